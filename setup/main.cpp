// install.exe, or tavin.exe when built with SETUP_UNINSTALL: main hands
// everything to the layer.
#include "setup/setup.h"

int main(int argc, char** argv) {
#if SETUP_UNINSTALL
    return tavik::RunProgram(UninstallProgram, argc, argv);
#else
    return tavik::RunProgram(InstallProgram, argc, argv);
#endif
}
