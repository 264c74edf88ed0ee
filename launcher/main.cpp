// tavik.exe: the program's main hands everything to the layer.
#include "launcher/launcher.h"

int main(int argc, char** argv) { return tavik::RunProgram(LauncherProgram, argc, argv); }
