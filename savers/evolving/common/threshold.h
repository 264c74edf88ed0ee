// The threshold settings template of vyr.scr and turmite.scr: "Slide1" (the
// colour threshold) and "Radio1" (the channel it tests) with the password
// keys, their loading and saving, the settings dialog 2500 that shows them,
// and the channel test both savers make with them.
#pragma once
#include <cstdint>
#include "platform/program.h"
#include "platform/win.h"

struct ThresholdState {
    int16_t PageStep;     // shaft clicks of the Threshold scroll bar; set by the saver's entry
    int16_t Threshold;    // "Slide1": 0 none, 1..255 a channel byte counts above 255 - Threshold
    int16_t ScanColour;   // "Radio1": 1 red, 2 green, 3 blue
};

extern ThresholdState ThresholdSettings;

enum : int {
    IDC_THRESHOLD = 300,
    IDC_SCAN_RED = 201,
    IDC_SCAN_GREEN = 202,
    IDC_SCAN_BLUE = 203,
};

// The LoadSettings hook: "Slide1", "Radio1", then the password keys; values as read.
void LoadThresholdSettings();
// The SaveSettings hook: the values the dialog's controls show, then the password keys.
void SaveThresholdSettings(HWND dialog);
// The SettingsDlgProc of dialog 2500.
BOOL ThresholdSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A threshold scroll bar's answer to WM_HSCROLL: the arrows step by 1, the
// shaft by pageStep, the thumb sets the position; the result is kept within
// 0..255, set with redraw and returned.
int ScrollThresholdBar(HWND bar, WPARAM code, LPARAM lParam, int pageStep);
// The descriptor's Threshold hook: "Slide1" as loaded.
int16_t LoadedThreshold();

// The byte of `colour` that the scan colour names. False for a scan colour
// outside 1..3, which names no channel.
bool ScanChannelByte(COLORREF colour, int16_t scanColour, uint16_t* byte);
// A channel byte passes when it exceeds 255 - threshold, both taken as
// unsigned 16-bit values: a threshold outside 0..255 passes nothing.
bool PassesThreshold(uint16_t byte, int16_t threshold);

// Dialog 2500 of a threshold saver: its caption, its title line and the height
// of the frame around the title.
tavik::DialogTemplate ThresholdDialog(const char* caption, const char* title, int titleFrameHeight);
