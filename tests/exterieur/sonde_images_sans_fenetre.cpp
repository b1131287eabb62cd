// Built only by the test images_sans_fenetre, which expects it to fail: the
// pictures' library gives its users no widget include path, so that reading
// a picture cannot reach for the window.
#include "images/images.h"
#include "ui/fenetre.h"

int main() { return 0; }
