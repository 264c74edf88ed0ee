// parity.scr as the layer starts it: its file, module names, entry and resources.
#pragma once
#include "platform/program.h"

extern const tavik::ProgramInfo ParityProgram;
