#include "plateforme/traduction_qt.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* traduire_qt(const QString& dossier) {
    auto* traducteur = new QTranslator(QCoreApplication::instance());
    if (!traducteur->load(QStringLiteral("qtbase_fr"), dossier) || !QCoreApplication::installTranslator(traducteur)) {
        delete traducteur;
        return nullptr;
    }
    return traducteur;
}
