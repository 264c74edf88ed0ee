// vorn.scr's frame: the descriptor and entry, the window procedure, the draw
// step, the picture start with its shape depth images, and the settings.
#include <new>
#include "savers/stereogram/depthweave.h"
#include "savers/stereogram/depthweave_program.h"

// Carries a picture from start to finish around one shared state object. On WM_USER,
// StartStereoPicture blackens the screen, loads a texture and puts the hidden image on the screen
// itself, where DrawStereoRow later reads it back as depth. Shapes are drawn at once and leave
// DrawPhase at 0, while a fractal sets it to 1 or 2 and takes the draw steps until its last row.
// LoadPattern has to run before the shapes, because they are placed by the PatternWidth it sets.
DepthweaveState Depthweave;

const SaverDescriptor DepthweaveDescriptor = {
    .ClassName = "Quorvane Screen Saver.Depthweave",
    .DialogCaption = "Depthweave Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = DepthweaveWndProc,
    .SettingsDlgProc = DepthweaveSettingsDlgProc,
    .DrawStep = DepthweaveDrawStep,
    .LoadSettings = LoadDepthweaveSettings,
    .SaveSettings = SaveDepthweaveSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = ReleaseDepthweaveObjects,
};

const tavik::ProgramInfo DepthweaveProgram = {
    "vorn.scr", "Depthweave", "SCRNSAVE:Tavik Depthweave", DepthweaveEntry, &DepthweaveResources,
};

int DepthweaveEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    // Zeroing PatternWidth keeps DrawStereoRow idle until a picture has been started. The two GDI
    // handles are overwritten without being deleted, so this belongs before any are created.
    Depthweave = {};
    return SaverMain(DepthweaveDescriptor, instance, previousInstance, commandTail, showCommand);
}

void LoadDepthweaveSettings() {
    DepthweaveState& s = Depthweave;
    s.Delay = ReadSettingsInt("Slide1", 14);
    // A list index, not inches: PatternWidthFor adds 7, so 7 means a 14 inch screen.
    s.MonitorSize = ReadSettingsInt("Slide2", 7);
    s.FractalView = ReadSettingsInt("List1", 2);
    s.ShapeLayout = ReadSettingsInt("List2", 2);
    s.HiddenImage = ReadSettingsInt("radio", 2);
    ReadPasswordKeys();
}

// Clearing each handle makes a second call harmless and keeps LoadPattern and BuildPalette from
// deleting it again.
void ReleaseDepthweaveObjects() {
    DepthweaveState& s = Depthweave;
    if (s.StretchedPattern != 0) {
        DeleteObject(s.StretchedPattern);
        s.StretchedPattern = 0;
    }
    if (s.FractalPalette != 0) {
        DeleteObject(s.FractalPalette);
        s.FractalPalette = 0;
    }
}

LRESULT DepthweaveWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Seeded from the clock first; the tick-count seed that follows is the one in force.
        SeedRandomFrom(SaverSeed::ClockSeconds);
        StartSaverWindow(window, SaverSeed::TickCount);
        // Without it every depth sample reads as the far plane.
        Depthweave.DepthRow.reset(new (std::nothrow) int16_t[Shell.ScreenWidth]());
        break;
    // HoldFinishedPicture posts this when the delay is over. The result can be ignored, since a
    // failed start still leaves rows to convert.
    case WM_USER:
        StartStereoPicture();
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void DepthweaveDrawStep(HWND) {
    if (Depthweave.DrawPhase != 0)
        DrawFractalRow();
    else
        DrawStereoRow();
}

int StartStereoPicture() {
    DepthweaveState& s = Depthweave;
    const HWND window = Shell.SaverWindow;
    HDC dc = GetDC(window);
    if (dc != 0) {
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(dc, &Shell.ScreenRect, black);
        DeleteObject(black);
        ReleaseDC(window, dc);
    }
    s.CurrentRow = 0;
    // A start that fails below converts the black screen; an unfinished
    // fractal of the last picture must not go on drawing over it.
    s.DrawPhase = 0;

    int loaded = LoadPattern();
    // Centres the texture strip: width 640 and pattern 108 give 320 - 54 = 266. It is set even
    // after a failed load, because the rows are still converted and need it.
    s.StartColumn = static_cast<int16_t>(Shell.ScreenWidth / 2 - s.PatternWidth / 2);
    if (!loaded)
        return 0;

    if (s.HiddenImage == 2) {
        int layout = s.ShapeLayout == 2 ? RandBelow(2) : s.ShapeLayout;
        if (layout == 0)
            return DrawShape(0);
        if (layout == 1) {
            // Each tile draws its own random shape and its own relief or hollow.
            for (int tile = 1; tile <= 4; tile++)
                if (!DrawShape(tile))
                    return 0;
        }
        return 1;
    }
    return StartFractal();
}

int DrawShape(int tile) {
    const DepthweaveState& s = Depthweave;
    const HWND window = Shell.SaverWindow;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);

    char name[16];
    wsprintf(name, "Shape%d", RandBelow(5) + 1);
    HBITMAP shape = LoadBitmap(Shell.Instance, name);
    if (shape == 0) {
        // Both contexts are given back before the message box, which waits for the user.
        DeleteDC(memory);
        ReleaseDC(window, dc);
        MessageBox(window, "No shape loaded", "Screen Saver Error!", MB_SYSTEMMODAL);
        return 0;
    }
    HGDIOBJ previous = SelectObject(memory, shape);

    // Tiles span from PatternWidth to the screen width less PatternWidth. At 640x480 with pattern
    // 108 the side is min(212, 240) = 212 and top is 14, so tile 1 covers columns 108 to 319 and
    // tile 2 covers 320 to 531.
    int side = w / 2 - s.PatternWidth;
    if (h / 2 < side)
        side = h / 2;
    const int top = (h / 2 - side) / 2;
    int x = 0, y = 0;
    switch (tile) {
    case 0:
        // One square as high as the screen, centred: at 640x480 it starts at column 80.
        x = (w - h) / 2;
        side = h;
        break;
    case 1:
        x = s.PatternWidth;
        y = top;
        break;
    case 2:
        x = w / 2;
        y = top;
        break;
    case 3:
        x = s.PatternWidth;
        y = top + h / 2;
        break;
    case 4:
        x = w / 2;
        y = top + h / 2;
        break;
    }

    BITMAP info = {};
    GetObject(shape, sizeof(info), &info);
    // The negative turns the relief into a hollow.
    DWORD rop = RandBelow(2) == 1 ? SRCCOPY : NOTSRCCOPY;
    StretchBlt(dc, x, y, side, side, memory, 0, 0, info.bmWidth, info.bmHeight, rop);

    // GDI does not delete a bitmap that is still selected, so the old one goes back first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(shape);
    ReleaseDC(window, dc);
    return 1;
}
