// vyr.scr: the program's main hands everything to the layer.
#include "savers/evolving/vyr/sellwisp.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(SellwispProgram, argc, argv);
}
