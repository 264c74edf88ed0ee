// turmite.scr's frame: the descriptor and entry, the window procedure, the
// choice of the four colours, and the draw step of 200 moves.
#include "savers/evolving/turmite/termite.h"

// Walks a turmite over the screen, with the screen's own pixels as its only grid. Creating the
// window picks four colours and puts the walker at the centre. Each draw step then moves it one
// pixel at a time along its heading, wrapping at the edges, and TermiteMove reads the pixel
// reached, repaints it and turns. The colours must be settled before the first step, because a
// pixel's state is found by comparing it with them exactly.
TermiteState Termite;

namespace {

constexpr int16_t TermitePageStep = 10;

// One channel: 0 or `level`, by one draw.
int DrawLevel(int level) {
    return level * RandBelow(2);
}

}  // namespace

const SaverDescriptor TermiteDescriptor = {
    .ClassName = "Quorvane Screen Saver.TURMITE",
    .DialogCaption = "Termite Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = TermiteWndProc,
    .SettingsDlgProc = ThresholdSettingsDlgProc,
    .DrawStep = TermiteStep,
    .LoadSettings = LoadThresholdSettings,
    .SaveSettings = SaveThresholdSettings,
    .Background = SaverBackground::None,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo TermiteProgram = {
    "turmite.scr", "Termite", "SCRNSAVE:Tavik Termite", TermiteEntry, &TermiteResources,
};

int TermiteEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Termite = {};
    ThresholdSettings = {};
    // Set after the line above, which clears the whole structure, and before SaverMain, which may
    // open the settings dialog.
    ThresholdSettings.PageStep = TermitePageStep;
    return SaverMain(TermiteDescriptor, instance, previousInstance, commandTail, showCommand);
}

LRESULT TermiteWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // The walk never restarts: the WM_USER this posts, like the shell's, does nothing.
        StartSaverWindow(window, SaverSeed::TickCount);
        // Needs the random numbers and the screen size, so it follows StartSaverWindow.
        InitTermiteColours();
        Termite.PositionX = static_cast<int16_t>(Shell.ScreenWidth / 2);
        Termite.PositionY = static_cast<int16_t>(Shell.ScreenHeight / 2);
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void InitTermiteColours() {
    TermiteState& s = Termite;
    s.Heading = HeadingLeft;
    // The saver window is not yet known: the colours are tried on the screen.
    HDC dc = GetDC(0);
    for (int i = 0; i < 4; i++) {
        // Three statements fix the order of the draws; inside one RGB expression C++ would leave
        // it open.
        const int red = RandBelow(256);
        const int green = RandBelow(256);
        const int blue = RandBelow(256);
        s.TermiteColours[i] = RGB(red, green, blue);
    }
    // These replace the random colours and cannot coincide: C0 is red or yellow, C1 green or cyan,
    // C2 blue or magenta, and C3 has no channel above 128.
    if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
        // Colours of the display's static palette, which every palette shows.
        s.TermiteColours[0] = RGB(255, DrawLevel(255), 0);
        s.TermiteColours[1] = RGB(0, 255, DrawLevel(255));
        s.TermiteColours[2] = RGB(DrawLevel(255), 0, 255);
        const int red = DrawLevel(128);
        const int green = DrawLevel(128);
        const int blue = DrawLevel(128);
        s.TermiteColours[3] = RGB(red, green, blue);
    } else {
        // Each colour as the display shows it; the centre keeps C3.
        const int x = Shell.ScreenWidth / 2, y = Shell.ScreenHeight / 2;
        for (int i = 0; i < 4; i++) {
            // A display with fewer bits per channel rounds a colour. Keeping the value read back
            // lets the equality test in TermiteMove recognise the walker's own pixels.
            SetPixel(dc, x, y, s.TermiteColours[i]);
            s.TermiteColours[i] = GetPixel(dc, x, y);
        }
    }
    ReleaseDC(0, dc);
}

void TermiteStep(HWND window) {
    TermiteState& s = Termite;
    const int16_t width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    HDC dc = GetDC(window);
    // Only TermiteMove counts, so the passes that merely bring heading 0 or 5 back into range are
    // not moves: each call paints exactly MovesPerPass times.
    s.MoveCounter = 0;
    do {
        switch (s.Heading) {
        case HeadingUp:
            s.PositionY--;
            if (s.PositionY < 0)
                s.PositionY = static_cast<int16_t>(height - 1);
            TermiteMove(dc);
            break;
        case HeadingRight:
            s.PositionX++;
            if (s.PositionX == width)
                s.PositionX = 0;
            TermiteMove(dc);
            break;
        case HeadingDown:
            s.PositionY++;
            if (s.PositionY == height)
                s.PositionY = 0;
            TermiteMove(dc);
            break;
        case HeadingLeft:
            s.PositionX--;
            if (s.PositionX < 0)
                s.PositionX = static_cast<int16_t>(width - 1);
            TermiteMove(dc);
            break;
        // A right turn from left, 4 + 1. The heading becomes up here, and the next pass of the
        // loop makes the move.
        case 5:
            s.Heading = HeadingUp;
            break;
        default:
            // 0, a left turn from up.
            s.Heading = HeadingLeft;
            break;
        }
    } while (s.MoveCounter < MovesPerPass);
    ReleaseDC(window, dc);
}

void TermiteMove(HDC dc) {
    TermiteState& s = Termite;
    s.MoveCounter++;
    const COLORREF c = GetPixel(dc, s.PositionX, s.PositionY);
    // Every test is made: of colours that read back equal, the later wins.
    s.PixelState = 0;
    // If C1 and C3 read back equal, such a pixel gets state 4, not 2, and is painted C0.
    for (int16_t k = 0; k < 4; k++) {
        if (c == s.TermiteColours[k])
            s.PixelState = static_cast<int16_t>(k + 1);
    }
    // A pixel in none of the four colours still belongs to the picture. If its scanned channel
    // passes the threshold it counts as state 1, 2 or 3 by scan colour; otherwise it stays 0 and
    // is treated like C3.
    if (s.PixelState == 0) {
        uint16_t byte = 0;
        if (ScanChannelByte(c, ThresholdSettings.ScanColour, &byte) &&
            PassesThreshold(byte, ThresholdSettings.Threshold))
            s.PixelState = ThresholdSettings.ScanColour;
    }
    // States 1 and 2 turn right, the others left. With heading 1, state 3 paints C3 and leaves
    // heading 0, which the next pass of TermiteStep turns into left.
    switch (s.PixelState) {
    case 1:
        SetPixel(dc, s.PositionX, s.PositionY, s.TermiteColours[1]);
        s.Heading++;
        break;
    case 2:
        SetPixel(dc, s.PositionX, s.PositionY, s.TermiteColours[2]);
        s.Heading++;
        break;
    case 3:
        SetPixel(dc, s.PositionX, s.PositionY, s.TermiteColours[3]);
        s.Heading--;
        break;
    default:
        SetPixel(dc, s.PositionX, s.PositionY, s.TermiteColours[0]);
        s.Heading--;
        break;
    }
}
