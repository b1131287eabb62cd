#pragma once

// Clicks in quick succession, as a hand makes them. QTest spaces every click
// of its own from the next by more than a double-click interval, so that its
// clicks never form a series; these come `ecart_ms` apart in the events'
// time, through the same platform entry, and the toolkit tells double-clicks
// from them as it does from a player's.

#include <QtTest>

#include "navigation.h"

// One left click at each point of the main window, a press every
// `ecart_ms`, each let go halfway to the next. Each goes to the window that
// shows at the time (a new one after "RETOUR"); between two clicks the
// screens that clicks leave are deleted, as the event loop does while the
// hand moves. A press is never stamped sooner after the release before it
// than the game took to handle that release: a press made while the game
// was still building its screen takes nothing there, which is not what a
// series is about.
inline void cliquer_en_serie(const QList<QPoint>& points, int ecart_ms) {
    int instant = QTest::lastMouseTimestamp;
    int lacher = instant;
    QElapsedTimer depuis_le_lacher;
    depuis_le_lacher.start();
    for (const QPoint& point : points) {
        instant = std::max(instant + ecart_ms, lacher + static_cast<int>(depuis_le_lacher.elapsed()) + 1);
        QWindow* fenetre = menu_fenetre->windowHandle();
        const QPointF ecran = fenetre->mapToGlobal(QPointF(point));
        qt_handleMouseEvent(fenetre, point, ecran, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            instant);
        lacher = instant + ecart_ms / 2;
        depuis_le_lacher.restart();
        qt_handleMouseEvent(fenetre, point, ecran, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            lacher);
        QCoreApplication::processEvents();
        vider_suppressions();
    }
    // QTest's next click comes as a new series, as it would after ours.
    QTest::lastMouseTimestamp = instant + QTest::mouseDoubleClickInterval;
}
