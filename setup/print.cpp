// Printing the readme.
#include "setup/setup.h"

int16_t PrintTextFile(HWND) { return 0; }
