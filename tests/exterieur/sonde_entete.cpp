// Built only by the probes of the layers, each of which expects it to fail:
// it includes ZELK_ENTETE_SONDE as a source of the library under test
// would, with that library's own flags.
#include ZELK_ENTETE_SONDE

int main() { return 0; }
