// What a program of the 16-bit desktop sees of its platform. Programs include
// this header and nothing else of the layer (besides platform/program.h in main).
#pragma once
#include "platform/win/types.h"
#include "platform/win/user.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "platform/win/dialogs.h"
#include "platform/win/dde.h"
#include "platform/win/lz.h"
#include "platform/win/commdlg.h"
