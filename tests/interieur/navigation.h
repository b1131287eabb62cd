#pragma once

// Moving through the game as the player does: real clicks on the buttons
// shown in the main window, and typing into the turn-limit entry.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "ui/fenetre.h"
#include "ui/menus/nb_tours.h"

// Stops the calling test function once a helper has failed.
#define VERIFIE(appel)                    \
    do {                                  \
        appel;                            \
        if (QTest::currentTestFailed()) { \
            return;                       \
        }                                 \
    } while (false)

inline void vider_suppressions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline void fermer_fenetre() {
    delete menu_fenetre;
    menu_fenetre = nullptr;
    vider_suppressions();
}

// The window's widgets in stacking order, the lowest first.
inline QList<QWidget*> enfants_fenetre() {
    QList<QWidget*> enfants;
    for (QObject* objet : menu_fenetre->children()) {
        if (auto* widget = qobject_cast<QWidget*>(objet)) {
            enfants << widget;
        }
    }
    return enfants;
}

// The shown button with this text (the picture button: its accessible name).
inline QPushButton* bouton_affiche(const QString& texte) {
    for (QWidget* widget : enfants_fenetre()) {
        auto* bouton = qobject_cast<QPushButton*>(widget);
        if (bouton != nullptr && bouton->isVisibleTo(menu_fenetre) &&
            (bouton->text() == texte || bouton->accessibleName() == texte)) {
            return bouton;
        }
    }
    return nullptr;
}

// A click on the shown button with this text, and the deletion of the
// screen it leaves; false when no such button is shown.
inline bool cliquer(const QString& texte) {
    QPushButton* bouton = bouton_affiche(texte);
    if (bouton == nullptr) {
        return false;
    }
    QElapsedTimer traitement;
    traitement.start();
    QTest::mouseClick(bouton, Qt::LeftButton);
    vider_suppressions();
    // Qt Test's mouse clock moves only by its own steps: the next click is
    // never stamped sooner after this one than the game took to handle it,
    // or a screen slow to build (a large picture on a loaded machine) would
    // rightly take that click for one made before it showed.
    QTest::lastMouseTimestamp += static_cast<int>(traitement.elapsed());
    return true;
}

// A path step that types into the turn-limit entry instead of clicking.
inline QString saisir(const QString& texte) { return QStringLiteral("saisir:") + texte; }

// Clicks each named button for real. Each click leaves its screen: the
// clicked button is gone once deferred deletes have run, and one window
// remains.
inline void parcourir(const QStringList& etapes) {
    for (const QString& etape : etapes) {
        if (etape.startsWith(saisir({}))) {
            QTest::keyClicks(nb_tours_input, etape.mid(saisir({}).size()));
            continue;
        }
        QPointer<QPushButton> bouton = bouton_affiche(etape);
        QVERIFY2(cliquer(etape), qPrintable("pas de bouton \"" + etape + '"'));
        QVERIFY2(bouton.isNull(), qPrintable('"' + etape + "\" est reste apres son clic"));
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    }
}
