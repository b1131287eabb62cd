#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QThread>

#include "plateforme/instance_unique.h"

// The desktops' interface for an application that runs already, and the
// key under which its request carries the activation token.
inline const QString interface_application = QStringLiteral("org.freedesktop.Application");
inline const QString cle_jeton = QStringLiteral("activation-token");

class LecteurActivation;

// The running game's side of that request, Activate, answered at `chemin`
// on `bus` for as long as this object lives. Each request is read on a
// thread of its own, and no further than its token: platform data of any
// weight (the same user may send 20 MB of it) cost the window nothing, and
// nothing stays of it once answered. `venir` is called on this object's
// thread, with the token, or with nothing for one too long to be one.
class RepondeurActivation : public QObject {
public:
    RepondeurActivation(const QDBusConnection& bus, const QString& chemin, VenirAuPremierPlan venir,
                        QObject* parent = nullptr);
    ~RepondeurActivation() override;
    RepondeurActivation(const RepondeurActivation&) = delete;
    RepondeurActivation& operator=(const RepondeurActivation&) = delete;

private:
    QDBusConnection bus_;
    QString chemin_;
    QThread fil_;
    LecteurActivation* lecteur_;
};
