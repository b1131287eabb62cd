#include "plateforme/repondeur_activation.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <utility>

namespace {

// A desktop's platform data hold two or three entries; whatever comes
// after these is not read.
constexpr int entrees_lues = 16;
// A token is a few dozen bytes. A longer one is none, and would not pass
// the Wayland connection either (4 KiB a message).
constexpr qsizetype jeton_max = 1024;

// The token among the first entries of the platform data, each read and
// dropped in turn.
QByteArray lire_jeton(const QDBusArgument& donnees) {
    QByteArray jeton;
    donnees.beginMap();
    for (int lues = 0; lues < entrees_lues && !donnees.atEnd(); ++lues) {
        QString cle;
        QDBusVariant valeur;
        donnees.beginMapEntry();
        donnees >> cle >> valeur;
        donnees.endMapEntry();
        if (cle == cle_jeton) {
            jeton = valeur.variant().toString().toUtf8();
            break;
        }
    }
    // Closed wherever the reading stopped: an open map keeps its reader,
    // and the whole message with it.
    donnees.endMap();
    return jeton.size() <= jeton_max ? jeton : QByteArray();
}

}  // namespace

// Qt hands a virtual object each message whole but unread, in the
// object's thread: the platform data are read from the message itself,
// where an exported slot would have them made into a map first, every
// entry of it.
class LecteurActivation : public QDBusVirtualObject {
public:
    explicit LecteurActivation(std::function<void(const QByteArray&)> recu) : recu_(std::move(recu)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(R"(<interface name="%1"><method name="Activate">)"
                              R"(<arg name="platform_data" type="a{sv}" direction="in"/></method></interface>)")
            .arg(interface_application);
    }

    // The desktops' interface is answered here; Qt answers the rest
    // (Ping, Introspect), or says it is unknown.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        const bool activer = message.member() == QLatin1String("Activate");
        if (message.interface() != interface_application && !(message.interface().isEmpty() && activer)) {
            return false;
        }
        if (!activer) {
            bus.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
            return true;
        }
        if (message.signature() != QLatin1String("a{sv}")) {
            bus.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Activate takes a{sv}")));
            return true;
        }
        recu_(lire_jeton(qvariant_cast<QDBusArgument>(message.arguments().constFirst())));
        bus.send(message.createReply());
        return true;
    }

private:
    std::function<void(const QByteArray&)> recu_;
};

RepondeurActivation::RepondeurActivation(const QDBusConnection& bus, const QString& chemin, VenirAuPremierPlan venir,
                                         QObject* parent)
    : QObject(parent), bus_(bus), chemin_(chemin) {
    lecteur_ = new LecteurActivation([this, venir = std::move(venir)](const QByteArray& jeton) {
        QMetaObject::invokeMethod(
            this, [venir, jeton] { venir(jeton); }, Qt::QueuedConnection);
    });
    lecteur_->moveToThread(&fil_);
    fil_.start();
    bus_.registerVirtualObject(chemin_, lecteur_);
}

RepondeurActivation::~RepondeurActivation() {
    bus_.unregisterObject(chemin_);
    fil_.quit();
    fil_.wait();
    delete lecteur_;
}
