#include <QAccessible>
#include <QtTest>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "menu_ouvert.h"
#include "recap/recap.h"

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

    std::optional<MenuOuvert> menu;

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void init() { menu.emplace(); }

    void cleanup() { menu.reset(); }

    void entree_et_alerte() {
        VERIFIE(parcourir({"JOUER", attendu::mode_defini, saisir("x")}));
        VERIFIE(verifier_lecture(nb_tours_input, QAccessible::EditableText, QStringLiteral("Nombre de tours")));

        QTest::mouseClick(bouton_affiche(QStringLiteral("COMMENCER")), Qt::LeftButton);

        // The role that screen readers speak as it shows, like a message box.
        verifier_lecture(enfants_fenetre().last(), QAccessible::AlertMessage, QStringLiteral("Entree invalide !"));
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
