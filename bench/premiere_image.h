#pragma once

class QWidget;

// Ends the event loop once `fenetre` (a top-level widget, not yet painted)
// has shown its first frame; the start-up benchmarks' programs stop there.
void quitter_apres_premiere_image(QWidget& fenetre);
