#include "ui/alerte.h"

#include <QAccessible>

#include "ui/fenetre.h"
#include "ui/role_accessible.h"
#include "ui/styles.h"

// Orca 48 handles focus events first and queues the others behind the
// many that a change of screen sends; by the time it reaches a panel's
// showing event, a panel that hid again meanwhile is dropped unsaid. An
// announcement from the window, which lasts, is not. Qt has one from 6.8
// on; Qt 6.4 comes with Orca 43, which speaks the showing notification in
// its turn.
void annoncer(const QString& texte) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent annonce(menu_fenetre, texte.simplified());
    annonce.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&annonce);
#else
    Q_UNUSED(texte);
#endif
}

QLabel* bandeau_alerte(const QString& texte, int taille, int largeur, int hauteur, const QColor& fond) {
    auto* bandeau = new QLabel;
    // Orca 43 speaks a notification as it shows; an alert, only as a window.
    donner_role(bandeau, QAccessible::Notification);
    bandeau->setText(texte);
    bandeau->setAccessibleName(texte);
    bandeau->setParent(menu_fenetre);
    return style_bandeau(bandeau, taille, largeur, hauteur, fond);
}
