#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

// Qt's own texts (an entry's context menu, for one) in French whatever the
// locale, as the rest of the game is: Qt's French translation, qtbase_fr.qm,
// read from `dossier` and installed in the application. Gives the installed
// translator, the application's child (deleting it brings the English texts
// back), or null when the file cannot be read: the texts then stay English
// and nothing else changes.
QTranslator* traduire_qt(const QString& dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
