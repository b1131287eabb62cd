#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The peak of a process's resident memory in bytes, as the kernel counts it
// (VmHWM): of the test's own process by default; -1 when unknown.
inline qint64 pic_memoire(const QString& processus = QStringLiteral("self")) {
    QFile etat(QStringLiteral("/proc/%1/status").arg(processus));
    if (etat.open(QIODevice::ReadOnly)) {
        for (const QByteArray& ligne : etat.readAll().split('\n')) {
            if (ligne.startsWith("VmHWM:")) {
                return ligne.mid(6).trimmed().split(' ').constFirst().toLongLong() * 1024;
            }
        }
    }
    return -1;
}
