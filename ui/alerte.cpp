#include "ui/alerte.h"

#include "ui/fenetre.h"
#include "ui/role_accessible.h"
#include "ui/styles.h"

QLabel* bandeau_alerte(const QString& texte, int taille, const QColor& fond) {
    auto* bandeau = new QLabel;
    // Orca 43 speaks a notification as it shows; an alert, only as a window.
    donner_role(bandeau, QAccessible::Notification);
    bandeau->setText(texte);
    bandeau->setAccessibleName(texte);
    bandeau->setParent(menu_fenetre);
    return style_bandeau(bandeau, taille, 0, 0, fond);
}
