#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "plateforme/traduction_qt.h"
#include "ui/menus/nb_tours.h"

namespace {

// A record that no match start would leave: a failed press must keep it.
void remplir_record_temoin() {
    etat_partie = EtatPartie{};
    etat_partie.tour = 7;
    etat_partie.nb_tours_nb = 99;
}

void verifier_record_temoin() {
    QCOMPARE(etat_partie.tour, 7);
    QCOMPARE(etat_partie.nb_tours_nb, 99);
}

// "COMMENCER" clicked for real; on a failed entry the screen stays.
void appuyer_commencer() {
    QPushButton* commencer = bouton_affiche(QStringLiteral("COMMENCER"));
    QVERIFY(commencer);
    QTest::mouseClick(commencer, Qt::LeftButton);
    vider_suppressions();
}

Ecran avec_messages(Ecran ecran, int nombre) {
    for (int i = 0; i < nombre; ++i) {
        ecran.widgets << attendu::entree_invalide();
    }
    return ecran;
}

// Measures a message's life: started just before its press, stopped when
// the message is hidden, which the player sees as its end.
class DureeDeVie : public QObject {
public:
    void demarrer() { depuis_appui_.start(); }
    void suivre(QWidget* message) { message->installEventFilter(this); }
    bool finie() const { return duree_ >= 0; }
    qint64 duree() const { return duree_; }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Hide && duree_ < 0) {
            duree_ = depuis_appui_.elapsed();
        }
        return false;
    }

private:
    QElapsedTimer depuis_appui_;
    qint64 duree_ = -1;
};

// The items of the context menu that `ouvrir` opens, read while it is open,
// without their "&" and shortcuts; the menu is closed after. None if no
// menu opened.
QStringList articles_menu_contextuel(const std::function<void()>& ouvrir) {
    QStringList articles;
    // Fires in the menu's own event loop, once it shows.
    QTimer lecture;
    lecture.setSingleShot(true);
    QObject::connect(&lecture, &QTimer::timeout, [&articles] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                articles << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            }
        }
        menu->close();
    });
    lecture.start(0);
    ouvrir();
    return articles;
}

// Counts the times a widget is painted: a blinking caret paints it again
// and again.
class Peintures : public QObject {
public:
    explicit Peintures(QWidget* widget) { widget->installEventFilter(this); }
    int nombre() const { return nombre_; }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            ++nombre_;
        }
        return false;
    }

private:
    int nombre_ = 0;
};

// Whether the widget goes unpainted for a whole second, within a few: once
// the pasted text is shown, a blinking caret paints it twice a second (the
// platform's 1000 ms flash time), a still one never.
bool au_repos(const Peintures& peintures) {
    for (int essai = 0; essai < 5; ++essai) {
        const int avant = peintures.nombre();
        QTest::qWait(1000);
        if (peintures.nombre() == avant) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The turn-limit screen, reached from the main menu by real clicks in an
// active window.
class TestNbTours : public QObject {
    Q_OBJECT

    std::optional<MenuOuvert> menu;

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void init() {
        menu.emplace();
        QVERIFY(QTest::qWaitForWindowActive(menu_fenetre));
        parcourir({"JOUER", attendu::mode_defini});
    }

    void cleanup() { menu.reset(); }

    void entree_valide_lance_une_partie_limitee_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<qint64>("limite");
        QTest::newRow("12") << "12" << qint64{12};
        QTest::newRow("blanks, sign, underscore") << " -0_5 " << qint64{-5};
        QTest::newRow("thirty digits, held at the top")
            << "123456789012345678901234567890" << std::numeric_limits<qint64>::max();
        QTest::newRow("thirty digits below zero, held at the bottom")
            << "-123456789012345678901234567890" << std::numeric_limits<qint64>::min();
    }
    void entree_valide_lance_une_partie_limitee() {
        QFETCH(QString, saisie);
        QFETCH(qint64, limite);

        VERIFIE(parcourir({saisir(saisie), "COMMENCER"}));

        VERIFIE(verifier_ecran(attendu::tour(1, 50, 50)));
        QCOMPARE(etat_partie.nb_tours_nb, limite);
    }

    void entree_invalide_laisse_l_ecran_tel_quel_data() {
        QTest::addColumn<QString>("saisie");
        for (const char* saisie : {"", "   ", "7.5", "7,5", "1e3", "sept", "- 5", "1 2", "1__2"}) {
            QTest::addRow("\"%s\"", saisie) << QString::fromLatin1(saisie);
        }
    }
    void entree_invalide_laisse_l_ecran_tel_quel() {
        QFETCH(QString, saisie);
        remplir_record_temoin();
        QTest::keyClicks(nb_tours_input, saisie);

        VERIFIE(appuyer_commencer());

        VERIFIE(verifier_ecran(avec_messages(attendu::nb_tours(saisie), 1)));
        verifier_record_temoin();
    }

    // Pasted rather than typed: the entry keeps the whole text, and the
    // letter past Qt's default limit of 32767 characters makes it invalid.
    void texte_colle_de_plus_de_32767_caracteres() {
        const QString saisie = QStringLiteral("12") + QString(40000, QLatin1Char(' ')) + QStringLiteral("x");
        remplir_record_temoin();
        QGuiApplication::clipboard()->setText(saisie);
        QTest::mouseClick(nb_tours_input, Qt::LeftButton);
        QTest::keyClick(nb_tours_input, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(nb_tours_input->text().size(), saisie.size());

        VERIFIE(appuyer_commencer());

        VERIFIE(verifier_ecran(avec_messages(attendu::nb_tours(saisie), 1)));
        verifier_record_temoin();
    }

    void texte_colle_au_repos_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<bool>("curseur_clignotant");
        QTest::newRow("a turn count: the caret blinks as the platform wants") << "12" << qint64{12} << true;
        QTest::newRow("a million digits: the caret stands still, the game does nothing")
            << QString(1'000'000, QLatin1Char('7')) << std::numeric_limits<qint64>::max() << false;
    }
    // Once pasted, the text stays whole and converts as before; left alone,
    // the entry is painted again only when its caret blinks, which made Qt
    // shape a megabyte of text twice a second.
    void texte_colle_au_repos() {
        QFETCH(QString, saisie);
        QFETCH(qint64, limite);
        QFETCH(bool, curseur_clignotant);
        const Peintures peintures(nb_tours_input);
        QGuiApplication::clipboard()->setText(saisie);
        QTest::mouseClick(nb_tours_input, Qt::LeftButton);
        QTest::keyClick(nb_tours_input, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(nb_tours_input->text(), saisie);
        QCOMPARE(au_repos(peintures), !curseur_clignotant);

        VERIFIE(appuyer_commencer());
        VERIFIE(verifier_ecran(attendu::tour(1, 50, 50)));
        QCOMPARE(etat_partie.nb_tours_nb, limite);
    }

    void entree_corrigee_apres_un_echec() {
        QTest::keyClicks(nb_tours_input, QStringLiteral("3x"));
        VERIFIE(appuyer_commencer());
        QPointer<QWidget> message = enfants_fenetre().last();

        QTest::keyClick(nb_tours_input, Qt::Key_Backspace);
        VERIFIE(parcourir({"COMMENCER"}));

        QVERIFY(message.isNull());  // gone with its screen
        VERIFIE(verifier_ecran(attendu::tour(1, 50, 50)));
        QCOMPARE(etat_partie.nb_tours_nb, 3);
    }

    // On a short clock, their order is what counts: 150 ms between presses
    // keeps it clear of any delay in the event loop.
    void chaque_message_part_avec_sa_propre_minuterie() {
        const auto duree_reelle = duree_entree_invalide;
        duree_entree_invalide = std::chrono::milliseconds{600};
        const auto remettre = qScopeGuard([duree_reelle] { duree_entree_invalide = duree_reelle; });
        // One left behind: RETOUR takes it with its screen.
        QTest::keyClicks(nb_tours_input, QStringLiteral("x"));
        VERIFIE(appuyer_commencer());
        QPointer<QWidget> delaisse = enfants_fenetre().last();
        VERIFIE(parcourir({"RETOUR"}));
        QVERIFY(delaisse.isNull());
        VERIFIE(parcourir({"JOUER", attendu::mode_defini}));
        VERIFIE(verifier_ecran(attendu::nb_tours()));  // a new, empty entry

        // Three on the new screen, stacked, the newest on top.
        QTest::keyClicks(nb_tours_input, QStringLiteral("x"));
        QList<QPointer<QWidget>> messages;
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                QTest::qWait(150);
            }
            VERIFIE(appuyer_commencer());
            messages << enfants_fenetre().last();
        }
        VERIFIE(verifier_ecran(avec_messages(attendu::nb_tours("x"), 3)));

        // The one left behind fires first and finds nothing to do; then
        // each goes, oldest first, leaving the rest of the screen untouched.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(QTest::qWaitFor([&] { return messages[i].isNull(); }, 5000));
            for (qsizetype j = i + 1; j < messages.size(); ++j) {
                QVERIFY2(!messages[j].isNull(), "a later message went with an earlier one");
            }
            VERIFIE(verifier_ecran(avec_messages(attendu::nb_tours("x"), 2 - i)));
        }
    }

    // The real three seconds, never early: ten presses 100 ms apart fall at
    // every phase of a second, where a coarse timer would end one of them
    // at least 50 ms before its time.
    void chaque_message_dure_3000_ms_apres_son_appui() {
        const qint64 trois_secondes = 3000;
        QCOMPARE(std::chrono::milliseconds{trois_secondes}, duree_entree_invalide);
        QTest::keyClicks(nb_tours_input, QStringLiteral("x"));
        std::array<DureeDeVie, 10> vies;
        for (std::size_t i = 0; i < vies.size(); ++i) {
            if (i > 0) {
                QTest::qWait(100);
            }
            vies[i].demarrer();
            VERIFIE(appuyer_commencer());
            vies[i].suivre(enfants_fenetre().last());
        }

        QVERIFY(QTest::qWaitFor(
            [&] { return std::all_of(vies.begin(), vies.end(), [](const DureeDeVie& vie) { return vie.finie(); }); },
            2 * trois_secondes));
        for (std::size_t i = 0; i < vies.size(); ++i) {
            const QByteArray duree = QByteArray::number(i) + ": " + QByteArray::number(vies[i].duree()) + " ms";
            QVERIFY2(vies[i].duree() >= trois_secondes, duree.constData());
        }
        VERIFIE(verifier_ecran(attendu::nb_tours("x")));
    }

    // The toolkit's own texts in French whatever the locale (the test runs
    // under LANG=C), in the menu of a real right click; without Qt's French
    // file, English as before.
    void menu_contextuel_de_l_entree_data() {
        QTest::addColumn<bool>("fichier_francais");
        QTest::addColumn<QStringList>("articles");
        QTest::newRow("French from Qt's translations")
            << true
            << QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"};
        QTest::newRow("no French file: English")
            << false << QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    }
    void menu_contextuel_de_l_entree() {
        QFETCH(bool, fichier_francais);
        QFETCH(QStringList, articles);
        const QTemporaryDir sans_traduction;
        const std::unique_ptr<QTranslator> traducteur(fichier_francais ? traduire_qt()
                                                                       : traduire_qt(sans_traduction.path()));
        QCOMPARE(traducteur != nullptr, fichier_francais);

        // Through the window, as the system sends it: Qt makes the context
        // menu's request from the window's events. The pointer comes onto
        // the entry first, as a real one does: Qt 6.11 sends the request to
        // the widget the pointer was last seen entering. The clicks that
        // reach this screen go to their buttons directly and leave the
        // pointer where the previous row's right click did: a press there,
        // with no move into this new window, would find no widget.
        QWindow* fenetre = menu_fenetre->windowHandle();
        const QPoint entree = nb_tours_input->mapTo(menu_fenetre, nb_tours_input->rect().center());
        QTest::mouseMove(fenetre, QPoint(0, 0));
        QTest::mouseMove(fenetre, entree);
        const QStringList ouverts = articles_menu_contextuel(
            [&] { QTest::mouseClick(fenetre, Qt::RightButton, {}, entree); });

        QCOMPARE(ouverts, articles);
    }

    // Once its screen is gone, by either button, the entry is named no
    // more: its old address could be a new widget's.
    void entree_oubliee_avec_son_ecran_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::newRow("RETOUR") << QStringList{"RETOUR"};
        QTest::newRow("COMMENCER") << QStringList{saisir(QStringLiteral("3")), "COMMENCER"};
    }
    void entree_oubliee_avec_son_ecran() {
        QFETCH(QStringList, clics);
        VERIFIE(parcourir(clics));
        QVERIFY(nb_tours_input.isNull());
    }

    // The screen gives the entry no focus, and Return in it starts
    // nothing, the keypad's Enter neither: "COMMENCER" alone submits.
    void touche_entree_ne_lance_rien() {
        QVERIFY(!nb_tours_input->hasFocus());
        remplir_record_temoin();
        QTest::keyClicks(nb_tours_input, QStringLiteral("12"));

        QTest::keyClick(nb_tours_input, Qt::Key_Return);
        QTest::keyClick(nb_tours_input, Qt::Key_Enter);

        VERIFIE(verifier_ecran(attendu::nb_tours("12")));
        verifier_record_temoin();
    }
};

QTEST_MAIN(TestNbTours)
#include "test_nb_tours.moc"
