#pragma once

#include <QAccessible>
#include <QWidget>

// Gives `widget` the role that screen readers know it by, where Qt's own
// guess misleads them. Called before the widget has a parent or a text: Qt
// keeps the first interface it makes for an object, and either may have it
// made at once.
void donner_role(QWidget* widget, QAccessible::Role role);
