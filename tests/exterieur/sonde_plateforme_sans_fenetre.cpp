// Built only by the test plateforme_sans_fenetre, which expects it to fail:
// the platform library gives its users no widget include path, so that what
// the game asks of the system cannot reach for the window.
#include "plateforme/instance_unique.h"
#include "ui/fenetre.h"

int main() { return 0; }
