#include "ui/fenetre.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "images/images.h"
#include "plateforme/systeme.h"
#include "ui/role_accessible.h"

QWidget* menu_fenetre = nullptr;

namespace {

FondLu& fond_menu() {
    static FondLu fond;
    return fond;
}

FondLu& fond_jeu() {
    static FondLu fond;
    return fond;
}

const QString titre_jeu = QStringLiteral("Jeu fléchettes Zelk");
const QString chemin_fond_menu = QStringLiteral("img/bg.jpg");
const QString chemin_fond_jeu = QStringLiteral("img/bg2.jpg");

// Started from a folder without its pictures, the game would show bare
// grey screens, the reason only on standard error. The background says
// which picture and which folder, at its foot, under every widget of the
// screen; the path is shortened in its middle to fit the window.
void dire_image_absente(QLabel* fond, const QString& chemin) {
    auto* message = new QLabel(fond);
    const QString dossier = message->fontMetrics().elidedText(QDir::toNativeSeparators(QDir::currentPath()),
                                                              Qt::ElideMiddle, taille_fenetre.width() - 40);
    message->setText(QStringLiteral("Image %1 introuvable ou illisible\nJeu lance depuis : %2").arg(chemin, dossier));
    message->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    message->setGeometry(fond->rect().adjusted(0, 0, 0, -8));
}

// A label over the whole window showing `image` centred and unscaled, above
// what the window holds, and the window's plain colour around it; where the
// picture could not be read, the message that says so.
void poser_fond(const QPixmap& image, const QString& chemin) {
    auto* label = new QLabel;
    // A backdrop, which screen readers pass over, not a picture without a name.
    donner_role(label, QAccessible::Client);
    label->setParent(menu_fenetre);
    label->setPixmap(image);
    label->setAlignment(Qt::AlignCenter);
    // Opaque: around a smaller picture, or instead of a missing one, the
    // window's plain colour shows, never a background laid before it.
    label->setAutoFillBackground(true);
    label->setGeometry(QRect(QPoint(0, 0), taille_fenetre));
    if (image.isNull()) {
        dire_image_absente(label, chemin);
    }
    label->show();
}

// The button being clicked is among the children: hide now, delete once its
// handler has returned. Labels let go of their pictures at once: when a
// background's file has changed, its old picture is then freed before the
// new one is decoded, and the new one takes its memory. Held both at once,
// they would leave the allocator one more 1.8 MiB block resident each time,
// and the game's memory would climb.
void detruire_contenu() {
    const auto enfants = menu_fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* enfant : enfants) {
        enfant->hide();
        if (auto* label = qobject_cast<QLabel*>(enfant)) {
            label->clear();
        }
        enfant->deleteLater();
    }
}

// Kept for every new window while the file stays the same: a new icon each
// time would leave new copies in the toolkit's pixmap cache on a real display.
void poser_icone() {
    static IconeLue icone;
    relire_icone(icone, QStringLiteral("img/logo.ico"), qGuiApp->devicePixelRatio());
    menu_fenetre->setWindowIcon(icone.image);
}

}  // namespace

const QPixmap& photo() { return fond_menu().image; }

const QPixmap& photo2() { return fond_jeu().image; }

void poser_fond_menu() { poser_fond(photo(), chemin_fond_menu); }

QPoint position_fenetre(QSize ecran) {
    // C++ division truncates toward zero, as the centring wants.
    return {(ecran.width() - taille_fenetre.width()) / 2, (ecran.height() - taille_fenetre.height()) / 2};
}

void creer_fenetre(const QString& titre) {
    menu_fenetre = new QWidget;
    // A frame, as screen readers expect of an application's window; a plain
    // widget would be a filler.
    donner_role(menu_fenetre, QAccessible::Window);
    menu_fenetre->setWindowTitle(titre);
    // Ctrl+Q ends the game on any screen, as the frame's close control does.
    auto* quitter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), menu_fenetre);
    QObject::connect(quitter, &QShortcut::activated, menu_fenetre, &QWidget::close);
    poser_icone();
    menu_fenetre->setFixedSize(taille_fenetre);
    menu_fenetre->move(position_fenetre(QGuiApplication::primaryScreen()->size()));
    relire_fond(fond_menu(), chemin_fond_menu, taille_fenetre);
    poser_fond_menu();
}

void vider_fenetre(const QString& titre) {
    detruire_contenu();
    menu_fenetre->setWindowTitle(titre);
    poser_fond_menu();
}

void eraser_fenetre() {
    detruire_contenu();
    menu_fenetre->setWindowTitle(titre_jeu);
    relire_fond(fond_jeu(), chemin_fond_jeu, taille_fenetre);
    poser_fond(photo2(), chemin_fond_jeu);
}

void detruire_fenetre() {
    QWidget* ancienne = menu_fenetre;
    // Its labels let go of the pictures before a new window reads them
    // again, so that a changed file's old picture is freed first.
    detruire_contenu();
    ancienne->hide();
    ancienne->deleteLater();
    menu_fenetre = nullptr;
    // Once it is deleted, its freed pages go back to the system: otherwise
    // where the new window's large buffers land decides how much memory the
    // allocator keeps, and it climbs for several matches.
    QTimer::singleShot(0, qApp, rendre_memoire_liberee);
}

void venir_au_premier_plan(const QByteArray& jeton) {
    if (menu_fenetre == nullptr) {
        return;
    }
    // Qt's Wayland plugin hands this token to the compositor when a window
    // asks to be activated; without one the compositor keeps the focus
    // where it is. X11 has no use for it.
    if (!jeton.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        qputenv("XDG_ACTIVATION_TOKEN", jeton);
    }
    // Back from the task bar if it was minimised, as Qt documents it.
    menu_fenetre->setWindowState((menu_fenetre->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    menu_fenetre->raise();
    menu_fenetre->activateWindow();
    // Where the desktop refuses the focus (no token, or a window manager
    // that prevents focus stealing), the window asks for attention instead;
    // Qt clears that request once the window is active.
    QApplication::alert(menu_fenetre);
}
