#include "ui/alerte.h"

#include <QPointer>

#include "ui/fenetre.h"
#include "ui/role_accessible.h"
#include "ui/styles.h"

namespace {

// Orca 43 speaks no alert but a window's; it does speak a new description
// of the widget that has the focus. The window's focused widget carries the text for
// as long as the panel lives, then gets its own description back.
void dire_au_focus(const QString& texte, QLabel* bandeau) {
    const QPointer<QWidget> focus = menu_fenetre->focusWidget();
    if (focus.isNull()) {
        return;
    }
    const QString sienne = focus->accessibleDescription();
    focus->setAccessibleDescription(QString());  // the same text again is a change too
    focus->setAccessibleDescription(texte);
    QObject::connect(bandeau, &QObject::destroyed, focus, [focus, sienne] { focus->setAccessibleDescription(sienne); });
}

}  // namespace

QLabel* bandeau_alerte(const QString& texte, int taille, const QColor& fond) {
    auto* bandeau = new QLabel;
    donner_role(bandeau, QAccessible::AlertMessage);
    bandeau->setText(texte);
    bandeau->setAccessibleName(texte);
    bandeau->setParent(menu_fenetre);
    dire_au_focus(texte, bandeau);
    return style_bandeau(bandeau, taille, 0, 0, fond);
}
