#include <QAccessible>
#include <QtTest>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "recap/recap.h"
#include "tirage_scripte.h"

Q_DECLARE_METATYPE(EtatPartie)

namespace {

// What a screen reader gets for a widget: its role and its texts.
struct Lecture {
    QAccessible::Role role;
    QString nom;
    QString description;
};

Lecture lire(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (interface == nullptr) {
        return {QAccessible::NoRole, QStringLiteral("(aucune interface)"), {}};
    }
    return {interface->role(), interface->text(QAccessible::Name), interface->text(QAccessible::Description)};
}

void verifier_lecture(QWidget* widget, QAccessible::Role role, const QString& nom, const QString& description = {}) {
    const Lecture lecture = lire(widget);
    QCOMPARE(lecture.role, role);
    QCOMPARE(lecture.nom, nom);
    QCOMPARE(lecture.description, description);
}

EtatPartie coups(int joueur, int ordinateur) {
    EtatPartie etat;
    etat.tab_x_joueur.assign(joueur, 0);
    etat.tab_y_joueur.assign(joueur, 0);
    etat.tab_x_ordi.assign(ordinateur, 0);
    etat.tab_y_ordi.assign(ordinateur, 0);
    return etat;
}

// The recap's chart: the one picture label that is not a background.
QWidget* graphique() {
    for (QWidget* widget : enfants_fenetre()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label != nullptr && !label->pixmap().isNull() && label->size() != taille_fenetre) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

// What a screen reader finds in the window, read through Qt's accessibility
// interfaces.
class TestAccessibilite : public QObject {
    Q_OBJECT

    TirageScripte tirage;
    std::optional<MenuOuvert> menu;

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void init() {
        nouveau_tirage(tirage);
        tirage.ajouter({0, 23, 25, 25});  // the player's 10, the computer's 0
        menu.emplace();
    }

    void cleanup() { menu.reset(); }

    void entree_et_alerte() {
        VERIFIE(parcourir({"JOUER", attendu::mode_defini, saisir("x")}));
        VERIFIE(verifier_lecture(nb_tours_input, QAccessible::EditableText, QStringLiteral("Nombre de tours")));

        QTest::mouseClick(bouton_affiche(QStringLiteral("COMMENCER")), Qt::LeftButton);

        // The role that screen readers speak as it shows.
        verifier_lecture(enfants_fenetre().last(), QAccessible::Notification, QStringLiteral("Entree invalide !"));
    }

    // The turn-limit screen gives the focus to nothing: its question is a
    // notification, spoken as it shows, like the refusal above.
    void question_du_nombre_de_tours() {
        VERIFIE(parcourir({"JOUER", attendu::mode_defini}));
        const QString question = QStringLiteral("Combien de tours voulez-vous\nfaire ?");
        QLabel* panneau = nullptr;
        for (QWidget* widget : enfants_fenetre()) {
            auto* label = qobject_cast<QLabel*>(widget);
            panneau = label != nullptr && label->text() == question ? label : panneau;
        }
        QVERIFY(panneau);
        verifier_lecture(panneau, QAccessible::Notification, question);
    }

    // The window is a frame with its title; each screen's background is a
    // filler that screen readers pass over, not a picture without a name.
    void fenetre_et_fonds_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QString>("titre");
        QTest::newRow("main menu") << QStringList{} << titre::menu;
        QTest::newRow("turn") << QStringList{"JOUER", attendu::mode_infini} << titre::jeu;
        QTest::newRow("recap, two backgrounds")
            << QStringList{"JOUER", attendu::mode_infini, "Stop", "RECAP"} << titre::jeu;
    }
    void fenetre_et_fonds() {
        QFETCH(QStringList, clics);
        QFETCH(QString, titre);
        VERIFIE(parcourir(clics));
        VERIFIE(verifier_lecture(menu_fenetre, QAccessible::Window, titre));
        for (QWidget* widget : enfants_fenetre()) {
            if (widget->size() == taille_fenetre) {
                VERIFIE(verifier_lecture(widget, QAccessible::Client, QString()));
            }
        }
    }

    void annonce_avec_l_action_principale_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("description");
        const QStringList au_tour{"JOUER", attendu::mode_infini};
        QTest::newRow("mode choice: its title")
            << QStringList{"JOUER"} << attendu::mode_defini << QStringLiteral("Choix du mode de jeu");
        QTest::newRow("credits: their text")
            << QStringList{"Crédits"} << QStringLiteral("RETOUR")
            << QStringLiteral(
                   "Jeu flechettes Zelk\nCree par l'equipe Zelk\nPolice : Aldo the Apache\n"
                   "Fait avec Qt et C++\n\nVersion " ZELK_VERSION);
        QTest::newRow("turn") << au_tour << QStringLiteral("ZONE A")
                              << QStringLiteral("Tour n°1\nScore :\nJoueur : 50\nOrdinateur : 50");
        QTest::newRow("player's result") << au_tour + QStringList{"ZONE B"} << QStringLiteral("Suivant")
                                         << QStringLiteral("Tu as fait 10 point(s) !\nBien joue !");
        QTest::newRow("computer's result") << au_tour + QStringList{"ZONE B", "Suivant"} << QStringLiteral("Suivant")
                                           << QStringLiteral("L'ordinateur a fait 0 point(s) !");
        QTest::newRow("next turn") << au_tour + QStringList{"ZONE B", "Suivant", "Suivant"} << QStringLiteral("ZONE A")
                                   << QStringLiteral("Tour n°3\nScore :\nJoueur : 40\nOrdinateur : 50");
        QTest::newRow("end") << au_tour + QStringList{"Stop"} << QStringLiteral("RECAP")
                             << QStringLiteral("La partie est finie !\nEgalite 50-50 !");
        QTest::newRow("recap") << au_tour + QStringList{"ZONE B", "Suivant", "Suivant", "Stop", "RECAP"}
                               << QStringLiteral("Menu")
                               << QStringLiteral(
                                      "Score final :\nJoueur : 40\nOrdinateur : 50\n"
                                      "Graphique de la partie : 1 fléchette du joueur, 1 de l'ordinateur");
    }
    // What the screen brings, spoken with its main action as the focus
    // reaches it; the button keeps its text as its name.
    void annonce_avec_l_action_principale() {
        QFETCH(QStringList, clics);
        QFETCH(QString, bouton);
        QFETCH(QString, description);
        VERIFIE(parcourir(clics));
        verifier_lecture(bouton_affiche(bouton), QAccessible::Button, bouton, description);
    }

    void graphique_decrit_data() {
        QTest::addColumn<EtatPartie>("etat");
        QTest::addColumn<QString>("description");
        QTest::newRow("12 and 11") << coups(12, 11) << QStringLiteral("12 fléchettes du joueur, 11 de l'ordinateur");
        QTest::newRow("one dart") << coups(1, 1) << QStringLiteral("1 fléchette du joueur, 1 de l'ordinateur");
        QTest::newRow("stopped before the first throw")
            << coups(0, 0) << QStringLiteral("0 fléchette du joueur, 0 de l'ordinateur");
    }
    void graphique_decrit() {
        QFETCH(EtatPartie, etat);
        QFETCH(QString, description);
        etat_partie = etat;

        recap();

        verifier_lecture(graphique(), QAccessible::Graphic, QStringLiteral("Graphique de la partie"), description);
    }
};

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
