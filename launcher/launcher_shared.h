// The two routines tavik.exe shares with install.exe and tavin.exe: the main
// window's creation hook and the OK/Cancel dialog procedure of their small boxes.
#pragma once
#include <cstdint>
#include "platform/win.h"

// WM_CREATE of the main window: 1, creation may go on.
int16_t OnCreate(HWND window, const CREATESTRUCT* creation);

// The about and help boxes: OK or Cancel ends the box with that id.
BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
