// Each of the game's libraries and its sanitized twin, as the build compiles
// them (compile_commands.json): every definition, include folder and option
// a source of the library is compiled with, a source of its twin is
// compiled with too, so that the sanitizers watch the game the tests
// otherwise run. Only the library's precompiled headers stay its own: its
// twin compiles in batches instead. And every source of both takes the
// library's guard, which keeps the Qt modules it may not include out.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>

namespace {

using Options = QSet<QString>;

// The options of one compile command that shape what it compiles: its
// definitions, include folders and forced includes, warnings and code
// generation flags; not its input, output and dependency files.
Options options(const QString& commande) {
    static const QStringList avec_valeur = {QStringLiteral("-isystem"), QStringLiteral("-include")};
    static const QRegularExpression forme(QStringLiteral("^-(D|U|I|W|f|std=|g|O)"));
    const QStringList mots = QProcess::splitCommand(commande);
    Options retenues;
    for (qsizetype i = 0; i < mots.size(); ++i) {
        if (avec_valeur.contains(mots[i]) && i + 1 < mots.size()) {
            retenues.insert(mots[i] + QLatin1Char(' ') + mots[i + 1]);
            ++i;
        } else if (forme.match(mots[i]).hasMatch()) {
            retenues.insert(mots[i]);
        }
    }
    return retenues;
}

// The option sets of each object of <cible>, the twin's folders named as
// its library's.
QList<Options> commandes_de(const QJsonArray& base, const QString& cible, const QString& nom_commun) {
    const QString dossier = QStringLiteral("CMakeFiles/%1.dir/").arg(cible);
    QList<Options> trouvees;
    for (const QJsonValue entree : base) {
        QString commande = entree[QLatin1String("command")].toString();
        const qsizetype sortie = commande.indexOf(QLatin1String(" -o "));
        if (sortie < 0 || commande.indexOf(dossier, sortie) != sortie + 4) {
            continue;
        }
        trouvees.append(
            options(commande.replace(cible + QLatin1String("_autogen"), nom_commun + QLatin1String("_autogen"))));
    }
    return trouvees;
}

// The game's libraries, as zelk_bibliotheque() made them.
QStringList bibliotheques() { return QStringLiteral(ZELK_BIBLIOTHEQUES).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

class TestJumeaux : public QObject {
    Q_OBJECT

    QJsonArray base_;

private Q_SLOTS:
    void initTestCase() {
        QFile fichier(QStringLiteral(ZELK_BUILD_DIR "/compile_commands.json"));
        QVERIFY2(fichier.open(QIODevice::ReadOnly), qPrintable(fichier.fileName()));
        base_ = QJsonDocument::fromJson(fichier.readAll()).array();
        QVERIFY(!base_.isEmpty());
        QVERIFY(!bibliotheques().isEmpty());
    }

    void le_jumeau_prend_chaque_option_de_sa_bibliotheque_data() {
        QTest::addColumn<QString>("bibliotheque");
        for (const QString& bibliotheque : bibliotheques()) {
            QTest::newRow(qPrintable(bibliotheque)) << bibliotheque;
        }
    }

    void le_jumeau_prend_chaque_option_de_sa_bibliotheque() {
        QFETCH(QString, bibliotheque);
        const QList<Options> siennes = commandes_de(base_, bibliotheque, bibliotheque);
        const QList<Options> jumelles = commandes_de(base_, bibliotheque + QLatin1String("_asan"), bibliotheque);
        QVERIFY(!siennes.isEmpty());
        QVERIFY(!jumelles.isEmpty());
        for (Options attendues : siennes) {
            // Its precompiled headers, and the check that they serve.
            attendues.removeIf([](const QString& option) {
                return option.endsWith(QLatin1String("/cmake_pch.hxx")) || option == QLatin1String("-Winvalid-pch");
            });
            // What a debug build undoes, the twin undoes after it: the
            // options themselves stay.
            for (const Options& jumelle : jumelles) {
                const Options manquantes = Options(attendues).subtract(jumelle);
                QVERIFY2(manquantes.isEmpty(),
                         qPrintable(QStringList(manquantes.cbegin(), manquantes.cend()).join(u' ')));
                QVERIFY(jumelle.contains(QStringLiteral("-fsanitize=address,undefined")));
            }
        }
    }

    // Forced into the source, or at the end of the precompiled headers.
    void chaque_source_prend_la_garde_data() {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QString>("bibliotheque");
        for (const QString& bibliotheque : bibliotheques()) {
            QTest::newRow(qPrintable(bibliotheque)) << bibliotheque << bibliotheque;
            const QString jumeau = bibliotheque + QLatin1String("_asan");
            QTest::newRow(qPrintable(jumeau)) << jumeau << bibliotheque;
        }
    }
    void chaque_source_prend_la_garde() {
        QFETCH(QString, cible);
        QFETCH(QString, bibliotheque);
        const QString garde = QStringLiteral(ZELK_BUILD_DIR "/gardes/%1.h").arg(bibliotheque);
        const QString forcee = QLatin1String("-include ") + garde;
        const QList<Options> commandes = commandes_de(base_, cible, bibliotheque);
        QVERIFY(!commandes.isEmpty());
        for (const Options& commande : commandes) {
            if (commande.contains(forcee)) {
                continue;
            }
            const auto entetes = std::find_if(commande.cbegin(), commande.cend(), [](const QString& option) {
                return option.endsWith(QLatin1String("/cmake_pch.hxx"));
            });
            QVERIFY2(entetes != commande.cend(), qPrintable(garde));
            QFile precompile(entetes->mid(QLatin1String("-include ").size()));
            QVERIFY2(precompile.open(QIODevice::ReadOnly), qPrintable(precompile.fileName()));
            QVERIFY2(precompile.readAll().contains(garde.toUtf8()), qPrintable(garde));
        }
    }
};

QTEST_GUILESS_MAIN(TestJumeaux)
#include "test_jumeaux.moc"
