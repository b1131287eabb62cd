// Built only by the test regles_sans_qt, which expects it to fail: the rules
// library gives its users no Qt include path.
#include <QWidget>

#include "match/moteur.h"

int main() { return 0; }
