// What `make run` builds, read from CMake's own build graph (its file API):
// the targets of the `jeu` build preset, in the `jeu` configuration, with
// all they depend on. No test and no benchmark is among them, and that
// configuration is made without any of their packages.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "commande_externe.h"

namespace {

const QString preset = QStringLiteral("jeu");

QJsonObject lire_json(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(fichier.readAll()).object() : QJsonObject();
}

}  // namespace

class TestConstructionJeu : public QObject {
    Q_OBJECT

    QTemporaryDir construction_;
    QHash<QString, QJsonObject> cibles_;  // by id
    QStringList construites_;             // ids of what `make run` builds

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(construction_.isValid());
        QVERIFY(QDir(construction_.path()).mkpath(QStringLiteral(".cmake/api/v1/query")));
        QFile requete(construction_.filePath(QStringLiteral(".cmake/api/v1/query/codemodel-v2")));
        QVERIFY(requete.open(QIODevice::WriteOnly));
        requete.close();

        // Were any test or benchmark package looked for, it would not be found.
        const ResultatCommande configuration =
            executer(QStringLiteral(ZELK_CMAKE),
                     {QStringLiteral("--preset"), preset, QStringLiteral("-B"), construction_.path(),
                      QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"),
                      QStringLiteral("-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON")},
                     QProcessEnvironment::systemEnvironment(), QStringLiteral(ZELK_SOURCE_DIR));
        QVERIFY2(configuration.reussi(), qPrintable(configuration.compte_rendu()));

        const QDir reponses(construction_.filePath(QStringLiteral(".cmake/api/v1/reply")));
        const QStringList index = reponses.entryList({QStringLiteral("index-*.json")});
        QCOMPARE(index.size(), 1);
        QString modele;
        for (const QJsonValue objet :
             lire_json(reponses.filePath(index.constFirst()))[QLatin1String("objects")].toArray()) {
            if (objet[QLatin1String("kind")] == QLatin1String("codemodel")) {
                modele = objet[QLatin1String("jsonFile")].toString();
            }
        }
        QVERIFY(!modele.isEmpty());
        QHash<QString, QString> par_nom;
        const QJsonArray configurations =
            lire_json(reponses.filePath(modele))[QLatin1String("configurations")].toArray();
        QCOMPARE(configurations.size(), 1);
        for (const QJsonValue cible : configurations.first()[QLatin1String("targets")].toArray()) {
            const QString id = cible[QLatin1String("id")].toString();
            cibles_.insert(id, lire_json(reponses.filePath(cible[QLatin1String("jsonFile")].toString())));
            par_nom.insert(cible[QLatin1String("name")].toString(), id);
        }

        // The targets the build preset names, then what they depend on.
        QStringList a_voir;
        for (const QJsonValue presets :
             lire_json(QStringLiteral(ZELK_SOURCE_DIR "/CMakePresets.json"))[QLatin1String("buildPresets")].toArray()) {
            if (presets[QLatin1String("name")] == preset) {
                for (const QJsonValue cible : presets[QLatin1String("targets")].toArray()) {
                    QVERIFY2(par_nom.contains(cible.toString()), qPrintable(cible.toString()));
                    a_voir.append(par_nom.value(cible.toString()));
                }
            }
        }
        QVERIFY(!a_voir.isEmpty());
        while (!a_voir.isEmpty()) {
            const QString id = a_voir.takeLast();
            if (!construites_.contains(id)) {
                construites_.append(id);
                for (const QJsonValue dependance : cibles_.value(id)[QLatin1String("dependencies")].toArray()) {
                    a_voir.append(dependance[QLatin1String("id")].toString());
                }
            }
        }
    }

    // Every source compiled on the way is the game's: main.cpp is there,
    // nothing from the tests, benchmarks, fuzzer or tools.
    void sources_du_jeu_seulement() {
        QStringList sources;
        for (const QString& id : construites_) {
            for (const QJsonValue source : cibles_.value(id)[QLatin1String("sources")].toArray()) {
                sources.append(source[QLatin1String("path")].toString());
            }
        }
        QVERIFY(sources.contains(QStringLiteral("main.cpp")));
        for (const QString& source : sources) {
            for (const char* dossier : {"tests/", "bench/", "fuzz/", "tools/"}) {
                QVERIFY2(!source.startsWith(QLatin1String(dossier)), qPrintable(source));
            }
        }
    }

    // The configuration itself holds no test or benchmark target.
    void aucune_cible_de_test_ni_de_banc() {
        for (const QJsonObject& cible : std::as_const(cibles_)) {
            const QString nom = cible[QLatin1String("name")].toString();
            QVERIFY2(!nom.startsWith(QLatin1String("test_")) && !nom.startsWith(QLatin1String("bench")),
                     qPrintable(nom));
        }
    }
};

QTEST_GUILESS_MAIN(TestConstructionJeu)
#include "test_construction_jeu.moc"
