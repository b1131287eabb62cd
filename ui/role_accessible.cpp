#include "ui/role_accessible.h"

#include <QAccessibleWidget>

namespace {

const char* const propriete_role = "zelk_role_accessible";

QAccessibleInterface* interface_du_role(const QString&, QObject* objet) {
    const QVariant role = objet->property(propriete_role);
    if (!role.isValid() || !objet->isWidgetType()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(objet), role.value<QAccessible::Role>());
}

}  // namespace

void donner_role(QWidget* widget, QAccessible::Role role) {
    static const bool installee = [] {
        QAccessible::installFactory(interface_du_role);
        return true;
    }();
    Q_UNUSED(installee);
    widget->setProperty(propriete_role, QVariant::fromValue(role));
}
