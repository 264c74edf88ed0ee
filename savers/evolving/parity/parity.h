// parity.scr (Parity): the saver's state and routines, shared by its source
// files. Every screen pixel is a cell of a two-dimensional automaton on a
// torus; a cell's next state is bit s of a rule word, s being the code of
// which of itself and its four neighbours are alive.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "platform/win.h"
#include "shell/shell.h"

struct ParityState {
    // Settings, under their keys in FRACTAL.INI.
    int16_t Check1;      // restore the saved image at the first start
    int16_t Check2;      // save the image on exit; each pass updates a whole sweep
    int16_t Check3;      // mono: every live cell one colour
    int16_t Slide1;      // threshold: 0 seeds from a seed picture
    int16_t Slide2;      // brain: index of the rule set
    int16_t Slide3;      // seed image: 0 random, 1..3 "Shape1".."Shape3"
    int16_t Radio1;      // scan colour: 1 red, 2 green, 3 blue

    // The automaton: one row of W cell bytes per screen row. Each row has room
    // for a whole DIB scan line (W rounded up to 4 bytes), since the row itself
    // is handed to SetDIBitsToDevice.
    int16_t RowStride;
    std::unique_ptr<BYTE[]> CellBlock;
    std::unique_ptr<BYTE*[]> CellRows;       // ScreenHeight entries
    std::unique_ptr<BYTE[]> OldRowZero;
    std::unique_ptr<BYTE[]> OldRowAbove;
    std::unique_ptr<BYTE[]> OldRowCurrent;
    uint32_t BrainRule;
    int16_t ActiveRow;
    bool ScanPending;
    bool AutomatonStarted;
    bool SeedMissing;    // the last start found no seed picture: the grid is not a picture to keep
    RGBQUAD CellColours[32];
    HLOCAL RowBitmapMemory;
    BITMAPINFO* RowBitmapInfo;               // header and 256 colour entries; null once freed
};

extern ParityState Parity;
extern const SaverDescriptor ParityDescriptor;

// The six brains, in the order of the settings list.
constexpr int BrainCount = 6;
extern const uint32_t BrainRules[BrainCount];
extern const char* const BrainNames[BrainCount];

// Frame.
LRESULT ParityWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int16_t InitAutomaton();
void RestartAutomaton();
void ParityStepRow(HWND window);
int16_t DrawSeedPicture();
void LoadParitySettings();
int ParityEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand);

// The next value of a cell whose neighbourhood code is `code`.
inline BYTE NextCellValue(uint32_t rule, int code) {
    return ((rule >> code) & 1u) != 0 ? static_cast<BYTE>(code) : 0;
}

// PARITY.DAT.
std::string CellImagePath(const char* fileName);
int16_t LoadCellImage();
void SaveCellImage();

// Settings dialog.
BOOL ParitySettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SaveParitySettings(HWND dialog);

// Resources.
extern const tavik::ResourceTable ParityResources;
