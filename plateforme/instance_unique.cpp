#include "plateforme/instance_unique.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QVariantMap>
#include <memory>
#include <utility>

#include "plateforme/repondeur_activation.h"

namespace {

// The game's name on the player's session bus is its desktop file's, as
// desktops expect of an application that answers there, and its object's
// path that name's, dots made slashes; the bus gives the name to one program
// at a time and takes it back from one that dies, even by kill -9.
QString nom_bus() { return QGuiApplication::desktopFileName(); }
QString chemin_objet() { return QLatin1Char('/') + nom_bus().replace(QLatin1Char('.'), QLatin1Char('/')); }
// The running game answers as soon as its event loop turns, a little after
// it took the name; one that does not answer by then is stopped or hung.
constexpr int attente_ms = 2000;
// A daemon gives or refuses the name in a few milliseconds; Qt would wait
// 25 s on a bus that let the game in and never answers.
constexpr int attente_nom_ms = 300;

// Category zelk.instance, silenced as the others with QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(journal_instance, "zelk.instance", QtWarningMsg)

// The later start's side: the request, with this start's token if it has
// one. Whether the running game answered.
bool prevenir_instance(const QDBusConnection& bus) {
    QDBusMessage demande =
        QDBusMessage::createMethodCall(nom_bus(), chemin_objet(), interface_application, QStringLiteral("Activate"));
    QVariantMap donnees;
    if (const QByteArray jeton = qgetenv("XDG_ACTIVATION_TOKEN"); !jeton.isEmpty()) {
        donnees.insert(cle_jeton, QString::fromUtf8(jeton));
    }
    demande << donnees;
    // Waiting for the answer makes sure the request left before this start
    // ends.
    const QDBusMessage reponse = bus.call(demande, QDBus::Block, attente_ms);
    if (reponse.type() == QDBusMessage::ErrorMessage) {
        qCWarning(journal_instance, "La partie deja ouverte ne repond pas (%s) : celle-ci se joue a part.",
                  qPrintable(reponse.errorName()));
        return false;
    }
    return true;
}

}  // namespace

bool premiere_instance(VenirAuPremierPlan venir) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus there is no one to ask: the game plays on its own.
    if (!bus.isConnected()) {
        return true;
    }
    // The object is in place before the name is taken, so that a request
    // coming the moment the name is ours finds it.
    auto repondeur = std::make_unique<RepondeurActivation>(bus, chemin_objet(), std::move(venir));
    QDBusConnectionInterface* annuaire = bus.interface();
    annuaire->setTimeout(attente_nom_ms);
    const auto reponse = annuaire->registerService(nom_bus(), QDBusConnectionInterface::DontQueueService,
                                                   QDBusConnectionInterface::DontAllowReplacement);
    annuaire->setTimeout(-1);
    // A game that holds the name and does not answer (stopped, or another
    // program under its name) would leave the player with no window at
    // all: this start then plays on its own, without the name.
    if (reponse.isValid() && reponse.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        repondeur.reset();
        return !prevenir_instance(bus);
    }
    repondeur.release()->setParent(qApp);
    // The name goes back as soon as the player has closed the game, before
    // the toolkit's teardown: should that hang, later starts must not keep
    // finding a game that answers no more. A bus that refused the name, or
    // gave no answer in time, leaves the game playing, only without
    // answering later starts (or answering them, if the name came late).
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                     [] { QDBusConnection::sessionBus().unregisterService(nom_bus()); });
    return true;
}
