#pragma once

#include <QProcess>
#include <QtTest>

// The built game, started by a test as a program of its own, at the end.

// Ended by itself once its window closed, normally, with status 0.
inline void verifier_fin_du_jeu(QProcess& jeu, int attente_ms) {
    QVERIFY2(jeu.waitForFinished(attente_ms), "le jeu tourne encore");
    QCOMPARE(jeu.exitStatus(), QProcess::NormalExit);
    QCOMPARE(jeu.exitCode(), 0);
}

// Whatever a failed check left running goes with the test.
inline void arreter_jeu(QProcess& jeu) {
    if (jeu.state() != QProcess::NotRunning) {
        jeu.kill();
        jeu.waitForFinished();
    }
}
