#pragma once

// The main menu's widgets, over the background that the window just laid.
void menu_principal();
