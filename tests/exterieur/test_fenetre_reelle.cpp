// The game's real window on a real X server, seen from outside as a window
// manager sees it: the built game runs under an Xvfb of its own, on a
// 965 x 767 screen, in a folder holding img/.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include "dossier_jeu.h"
#include "fin_du_jeu.h"
#include "parcours_du_jeu.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

const QSize taille_ecran{965, 767};
// Centred on that screen, halves truncated toward zero.
const QRect place_attendue{82, 83, 800, 600};
// Inside the banner, left of its text: painted once the menu is.
const QPoint point_repere_bandeau{190, 50};
constexpr int attente_ms = 20000;

// Opaque colours compared on their red, green and blue alone.
bool meme_couleur(const QColor& une, const QColor& autre) { return une.rgb() == autre.rgb(); }

// The `cle: 800 by 600` line of xprop's WM_NORMAL_HINTS.
QSize taille_indiquee(const QString& indications, const QString& cle) {
    const QRegularExpression ligne(QRegularExpression::escape(cle) + QStringLiteral(R"(: (\d+) by (\d+))"));
    const QRegularExpressionMatch trouvee = ligne.match(indications);
    return trouvee.hasMatch() ? QSize(trouvee.captured(1).toInt(), trouvee.captured(2).toInt()) : QSize();
}

}  // namespace

class TestFenetreReelle : public QObject {
    Q_OBJECT

    DossierJeu dossier_;
    ServeurX serveur_{taille_ecran};
    QProcess jeu_;
    QString fenetre_;
    QImage ecran_;

    QString xprop(const QStringList& arguments) const {
        return serveur_.interroger(QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), fenetre_} + arguments);
    }

    // The screen once the menu is painted: the window is mapped before Qt
    // has drawn it. After the wait, the last capture either way.
    const QImage& ecran_peint() {
        const QDeadlineTimer limite(attente_ms);
        while (ecran_.isNull() ||
               !meme_couleur(ecran_.pixelColor(place_attendue.topLeft() + point_repere_bandeau), teinte::gris)) {
            if (limite.hasExpired()) {
                break;
            }
            QThread::msleep(100);
            ecran_ = serveur_.capture();
        }
        return ecran_;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(serveur_.erreur().isEmpty(), qPrintable(serveur_.erreur()));
        demarrer_jeu(jeu_, serveur_, dossier_.chemin(QStringLiteral(".")));
        if (QTest::currentTestFailed()) {
            return;
        }
        fenetre_ = serveur_.attendre_fenetre(titre::menu, attente_ms);
        QVERIFY2(!fenetre_.isEmpty(), "aucune fenetre du menu n'est apparue");
    }

    // WM_NAME for older window managers, _NET_WM_NAME in UTF-8 for the others.
    void titre_data() {
        QTest::addColumn<QString>("propriete");
        QTest::newRow("WM_NAME") << QStringLiteral("WM_NAME");
        QTest::newRow("_NET_WM_NAME") << QStringLiteral("_NET_WM_NAME");
    }
    void titre() {
        QFETCH(QString, propriete);
        const QString sortie = xprop({propriete});
        // PROPERTY(TYPE) = "value", the value decoded to UTF-8 by xprop.
        const QRegularExpression ligne(QRegularExpression::escape(propriete) +
                                       QStringLiteral(R"re(\(\w+\) = "(.*)")re"));
        QCOMPARE(ligne.match(sortie).captured(1), titre::menu);
    }

    // The menu entry finds its window by StartupWMClass: both the instance
    // and the class of WM_CLASS are that name.
    void classe_de_la_fenetre() {
        QFile entree(QStringLiteral(ZELK_ENTREE_MENU));
        QVERIFY(entree.open(QIODevice::ReadOnly));
        const QString classe =
            QRegularExpression(QStringLiteral("^StartupWMClass=(.+)$"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(entree.readAll()))
                .captured(1);
        QVERIFY(!classe.isEmpty());
        QCOMPARE(xprop({QStringLiteral("WM_CLASS")}).trimmed(),
                 QStringLiteral(R"(WM_CLASS(STRING) = "%1", "%1")").arg(classe));
    }

    // Minimum = maximum: a window manager offers no resizing.
    void taille_fixe_data() {
        QTest::addColumn<QString>("cle");
        QTest::newRow("minimum") << QStringLiteral("program specified minimum size");
        QTest::newRow("maximum") << QStringLiteral("program specified maximum size");
    }
    void taille_fixe() {
        QFETCH(QString, cle);
        const QString indications = xprop({QStringLiteral("WM_NORMAL_HINTS")});
        QCOMPARE(taille_indiquee(indications, cle), place_attendue.size());
    }

    void place_sur_l_ecran() { QCOMPARE(serveur_.geometrie(fenetre_), place_attendue); }

    void icone() {
        // Only the first icon's width and height: the whole property is large.
        const QString sortie =
            xprop({QStringLiteral("-notype"), QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"),
                   QStringLiteral("32c"), QStringLiteral(" = $0 $1\\n"), QStringLiteral("_NET_WM_ICON")});
        const QRegularExpressionMatch taille = QRegularExpression(QStringLiteral(R"(= (\d+) (\d+))")).match(sortie);
        QVERIFY2(taille.hasMatch(), qPrintable(QStringLiteral("pas d'icone : ") + sortie));
        QVERIFY(taille.captured(1).toInt() > 0);
        QCOMPARE(taille.captured(2), taille.captured(1));
    }

    // The banner, about 440 x 60 at (180, 40) in the window: its colour near
    // each corner inside, the menu's background just outside each side.
    void bandeau_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("dans_le_bandeau");
        QTest::newRow("upper-left corner inside") << QPoint(184, 44) << true;
        QTest::newRow("upper-right corner inside") << QPoint(608, 44) << true;
        QTest::newRow("lower-left corner inside") << QPoint(184, 98) << true;
        QTest::newRow("lower-right corner inside") << QPoint(608, 98) << true;
        QTest::newRow("the landmark that finds the window") << point_repere_bandeau << true;
        QTest::newRow("just above") << QPoint(400, 32) << false;
        QTest::newRow("just left") << QPoint(172, 70) << false;
        QTest::newRow("just right") << QPoint(626, 70) << false;
        QTest::newRow("just below") << QPoint(400, 112) << false;
    }
    void bandeau() {
        QFETCH(QPoint, point);
        QFETCH(bool, dans_le_bandeau);
        const QImage& ecran = ecran_peint();
        QVERIFY2(!ecran.isNull(), "capture d'ecran impossible");
        const QColor couleur = ecran.pixelColor(place_attendue.topLeft() + point);
        QVERIFY2(meme_couleur(couleur, teinte::gris) == dans_le_bandeau, qPrintable(couleur.name()));
    }

    // Last: the window is gone afterwards.
    void fermeture() {
        QVERIFY(serveur_.demander_fermeture(fenetre_));
        verifier_fin_du_jeu(jeu_, attente_ms);
    }

    void cleanupTestCase() { arreter_jeu(jeu_); }
};

QTEST_GUILESS_MAIN(TestFenetreReelle)
#include "test_fenetre_reelle.moc"
