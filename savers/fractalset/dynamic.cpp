// koru.scr's frame: the descriptor and entry, the binding of korudll.dll, the
// window procedure, the settings, the picture start and the draw step with its
// Detail wait.
#include "savers/fractalset/dynamic.h"
#include "savers/fractalset/dynamic_program.h"

DynamicState Dynamic;

static const char DialogCaption[] = "Dynamic Screen Saver";

const SaverDescriptor DynamicDescriptor = {
    .ClassName = "Quorvane Screen Saver.Korua",
    .DialogCaption = DialogCaption,
    .SettingsDialogId = IDD_DYNAMIC_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE_700,
    .ChangeId = IDC_CHANGE_PASSWORD_700,
    .WndProc = DynamicWndProc,
    .SettingsDlgProc = DynamicSettingsDlgProc,
    .DrawStep = DrawDynamicRow,
    .LoadSettings = LoadDynamicSettings,
    .SaveSettings = SaveDynamicSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo DynamicProgram = {
    "koru.scr", "Dynamic", "SCRNSAVE:Tavik Dynamic", DynamicEntry, &DynamicResources,
};

namespace {

// The Fractal list: index 1 .. 10 names one family; 0 is a random one.
const int16_t ListedTypes[11] = {
    0, TypeKorua, TypeCosz, TypeExpz, TypeSinz, TypeNewtExpz, TypeJulMMg, TypeMandel, TypeThreeFour, TypeCells, TypeMagmag,
};

template <class F>
F Bind(HINSTANCE module, int ordinal, int* missingOrdinal) {
    FARPROC proc = GetProcAddress(module, MAKEINTRESOURCE(ordinal));
    if (proc == nullptr && *missingOrdinal == 0)
        *missingOrdinal = ordinal;
    return FromFarProc<F>(proc);
}

}  // namespace

// Binds all fourteen exports; false (and the first missing ordinal, 0 when the
// library itself is missing) when the program cannot run with it.
bool BindKorudll(KorudllImports* imports, int* missingOrdinal) {
    *imports = {};
    *missingOrdinal = 0;
    HINSTANCE module = LoadLibrary("KORUDLL.DLL");
    if (module < 32)
        return false;
    imports->Module = module;
    for (int ordinal = OrdinalCOSZ; ordinal <= OrdinalCELLS; ordinal++)
        imports->Routines[ordinal] = Bind<FractalRoutineProc>(module, ordinal, missingOrdinal);
    imports->Wep = Bind<KorudllWepProc>(module, OrdinalWEP, missingOrdinal);
    imports->SetFractalFlag = Bind<SetFractalFlagProc>(module, OrdinalSET_FRACTAL_FLAG, missingOrdinal);
    imports->SetColours = Bind<SetColoursProc>(module, OrdinalSETCOLOURS, missingOrdinal);
    imports->SetupFractal = Bind<SetupFractalProc>(module, OrdinalSETUP_FRACTAL, missingOrdinal);
    if (*missingOrdinal != 0) {
        FreeLibrary(module);
        *imports = {};
        return false;
    }
    return true;
}

int DynamicEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Dynamic = {};
    // The engine's imports are bound before anything runs, in both runs:
    // without all of them the program does not start.
    int missing = 0;
    if (!BindKorudll(&Dynamic.Engine, &missing)) {
        char text[96];
        if (missing == 0)
            wsprintf(text, "Cannot start: the fractal library KORUDLL.DLL is missing.");
        else
            wsprintf(text, "Cannot start: KORUDLL.DLL has no export %d.", missing);
        MessageBox(0, text, DialogCaption, MB_OK | MB_ICONSTOP);
        return 1;
    }
    int result = SaverMain(DynamicDescriptor, instance, previousInstance, commandTail, showCommand);
    FreeLibrary(Dynamic.Engine.Module);
    Dynamic.Engine = {};
    return result;
}

void LoadDynamicSettings() {
    DynamicState& s = Dynamic;
    // The padded names read the keys written without blanks.
    s.Detail = ReadSettingsInt("Detail ", 1);
    s.Invert = ReadSettingsInt("Invert ", 0);
    s.Fractal = ReadSettingsInt("Fractal", 0);
    s.Index = ReadSettingsInt("Index  ", 0);
    s.Palette = ReadSettingsInt("Palette", 0);
    s.Delay = ReadSettingsInt("Delay", 0);
    ReadPasswordKeys();
}

LRESULT DynamicWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::ClockSeconds);
        Dynamic.Record.screen_height = Shell.ScreenHeight;
        break;
    case WM_USER: {
        HDC dc = GetDC(window);
        if (dc != 0) {
            StartDynamicPicture(dc);
            ReleaseDC(window, dc);
        }
        break;
    }
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

// The family of the next picture. A Fractal outside the list keeps the
// previous picture's family; before the first picture there is none, and a
// random one is drawn instead of leaving the screen black.
static int16_t ChooseFractalType() {
    const DynamicState& s = Dynamic;
    if (s.Fractal == 0)
        return s.Engine.SetFractalFlag();
    if (s.Fractal >= 1 && s.Fractal <= 10)
        return ListedTypes[s.Fractal];
    if (RoutineOrdinal(s.Record.fractal_type) != 0)
        return s.Record.fractal_type;
    return s.Engine.SetFractalFlag();
}

static MirrorKind MirrorOf(int16_t symmetry) {
    switch (symmetry) {
    case RowMirror: return MirrorKind::Row;
    case PointMirror: return MirrorKind::PointColumn;
    default: return MirrorKind::None;
    }
}

void StartDynamicPicture(HDC dc) {
    DynamicState& s = Dynamic;
    FractalRecord& record = s.Record;
    ProgressiveRenderer& r = s.Renderer;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;

    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &Shell.ScreenRect, black);
    DeleteObject(black);

    s.DelayWaiting = 0;
    s.Colours.palette_mode = s.Palette;
    s.DetailPass = 1;
    record.reference = 0.0f;
    record.armed = 0;
    record.invert = s.Invert == 2 ? RandBelow(2) : s.Invert;
    record.inside_colouring = s.Index == 3 ? RandBelow(3) : s.Index;
    record.fractal_type = ChooseFractalType();
    s.Engine.SetupFractal(&record, &s.Colours);

    r.Width = static_cast<int16_t>(w);
    r.Height = static_cast<int16_t>(h);
    r.Mirror = MirrorOf(record.symmetry);
    r.SweepEndRow = record.last_row;
    // On an odd height the middle row has no mirror: the top half then runs
    // one row further, so that the picture is covered.
    if (r.Mirror != MirrorKind::None && h - record.last_row > record.last_row)
        r.SweepEndRow = static_cast<int16_t>(h - record.last_row);
    r.RefineStartRow = static_cast<int16_t>(h == 600 ? -4 : 0);
    r.FirstRow = r.Mirror == MirrorKind::None ? 0 : r.RefineStartRow;
    r.SmallestBlock = 1;
    r.ColumnsIncludeWidth = true;
    r.Inversion = record.invert != 0 ? InversionKind::FullAngle : InversionKind::None;
    r.Left = record.view_left;
    r.Top = record.view_top;
    r.StepX = (static_cast<double>(record.view_right) - record.view_left) / w;
    r.StepY = (static_cast<double>(record.view_bottom) - record.view_top) / (h - 1);
    StartSweeps(r);

    s.Engine.SetColours(Shell.SaverWindow, &s.Colours);
}

// Step 4 of a pass: the picture is finished at its Detail level when the row
// 2 of the sweep that level ends with comes round. The pass is undone, so
// every later pass comes back here until the Delay is over.
static bool WaitingAtDetail() {
    DynamicState& s = Dynamic;
    ProgressiveRenderer& r = s.Renderer;
    if (s.DetailPass != s.Detail || r.SweepRow != 2)
        return false;
    if (s.DelayWaiting == 0) {
        s.WaitStartTick = GetTickCount();
        s.DelayWaiting = 1;
    }
    // Compared in 64 bits: a hand-edited negative Delay waits not at all, and
    // a large one does not wrap round.
    const int64_t waited = static_cast<uint32_t>(GetTickCount() - s.WaitStartTick);
    if (waited > static_cast<int64_t>(s.Delay) * 1000)
        PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    r.SweepRow = static_cast<int16_t>(r.SweepRow - r.BlockSize);
    return true;
}

void DrawDynamicRow(HWND window) {
    DynamicState& s = Dynamic;
    ProgressiveRenderer& r = s.Renderer;

    // Without a context the row waits for the next pass.
    HDC dc = GetDC(window);
    if (dc == 0)
        return;
    HPALETTE previous = 0;
    if (s.Colours.hpalette != 0)
        previous = SelectPalette(dc, s.Colours.hpalette, FALSE);

    // The 1-pixel sweep of Exp(z) and Newtexp(z) computes every block; the
    // setting is left alone by the other families, until the next such picture.
    if (s.Record.fractal_type == TypeExpz || s.Record.fractal_type == TypeNewtExpz)
        r.NoSkip = r.BlockSize == 1;

    NextSweepRow(r);
    bool draw = !WaitingAtDetail();
    if (draw) {
        if (r.SweepRow == 2)
            s.DetailPass++;
        if (!BeginSweepRow(r)) {
            // Complete at full detail: the next picture starts at once.
            PostMessage(window, WM_USER, 0, 0);
            draw = false;
        }
    }
    if (draw)
        DrawSweepRow(r, dc, IteratePoint);

    if (s.Colours.hpalette != 0)
        SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
}

// The renderer's point routine: the engine's colour index of the point, as
// PaintCell maps it. A type without an export computes and paints nothing.
bool IteratePoint(double x, double y, COLORREF* colour) {
    DynamicState& s = Dynamic;
    const int ordinal = RoutineOrdinal(s.Record.fractal_type);
    if (ordinal == 0)
        return false;
    s.Record.x = x;
    s.Record.y = y;
    *colour = PaintCell(s.Engine.Routines[ordinal](&s.Record));
    return true;
}

// The colour of a block for the colour index n: black with a beep for an
// index that means no colour, else the palette entry, wrapping round above 255.
COLORREF PaintCell(int16_t n) {
    if (n < 0 || n == 32767) {
        MessageBeep(MB_ICONQUESTION);
        return RGB(0, 0, 0);
    }
    return Dynamic.Colours.colours[ClampColourIndex(n)];
}
