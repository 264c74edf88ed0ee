// twist.scr: the program's main hands everything to the layer.
#include "savers/plotting/twist/twist.h"

int main(int argc, char** argv) {
    return tavik::RunProgram(TwistProgram, argc, argv);
}
