// parity.scr's frame: the descriptor and entry, the window procedure, the
// automaton's starts with their seed pictures, the row update of the draw
// step, and the loading of the settings.
#include <cstring>
#include <new>
#include "savers/evolving/parity/parity.h"
#include "savers/evolving/parity/parity_program.h"

// Runs a cellular automaton on a grid of one byte per screen pixel, updated in place one row at a
// time and drawn as it goes. The first WM_USER allocates the grid and fills it from the stored
// image or leaves it to be scanned from the screen; later ones clear it and draw a new seed
// picture. While ScanPending is set, the row update first turns the screen's pixels into cells, so
// the seed picture reaches the grid only through the window. ParityStepRow does the drawing work
// and relies on ActiveRow to continue where the last call stopped.
ParityState Parity;

const uint32_t BrainRules[BrainCount] = {
    0x96696996u,  // Parity
    0x10010110u,  // Bird Brain
    0xE220080Eu,  // HGLASS
    0x7FFFFFFDu,  // TBRAIN1
    0x7FF7DFFDu,  // TBRAIN2
    0x3CC3C33Cu,  // Cool Brain
};

// Shares its index with BrainRules, so a name and its rule must stay at the same position in both
// tables.
const char* const BrainNames[BrainCount] = {"Parity", "Bird Brain", "HGLASS", "TBRAIN1", "TBRAIN2", "Cool Brain"};

// Gives 0 until LoadParitySettings has run, because ParityEntry clears the state.
static int16_t ParityThreshold() {
    return Parity.Slide1;
}

const SaverDescriptor ParityDescriptor = {
    .ClassName = "Quorvane Screen Saver.PARITY",
    .DialogCaption = "Parity Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = ParityWndProc,
    .SettingsDlgProc = ParitySettingsDlgProc,
    .DrawStep = ParityStepRow,
    .LoadSettings = LoadParitySettings,
    .SaveSettings = SaveParitySettings,
    .Background = SaverBackground::NoneWhenThreshold,
    .Threshold = ParityThreshold,
    .LoadBeforeRegister = true,
    .ReleaseObjects = nullptr,
};

const tavik::ProgramInfo ParityProgram = {
    "parity.scr", "PARITY", "SCRNSAVE:Tavik Parity", ParityEntry, &ParityResources,
};

int ParityEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    // Clearing first makes AutomatonStarted false, so the first WM_USER takes the InitAutomaton
    // path.
    Parity = {};
    return SaverMain(ParityDescriptor, instance, previousInstance, commandTail, showCommand);
}

// The values are stored as read. Range checks come at their use: Slide2 in InitAutomaton, Slide1
// and Radio1 in ScannedCell.
void LoadParitySettings() {
    ParityState& s = Parity;
    s.Check1 = ReadSettingsInt("Check1", 0);
    s.Check2 = ReadSettingsInt("Check2", 0);
    s.Check3 = ReadSettingsInt("Check3", 0);
    s.Slide1 = ReadSettingsInt("Slide1", 0);
    s.Slide2 = ReadSettingsInt("Slide2", 0);
    s.Slide3 = ReadSettingsInt("Slide3", 0);
    s.Radio1 = ReadSettingsInt("Radio1", 1);
    ReadPasswordKeys();
}

// The cell rows and the three old-row buffers, all dead. False when the
// memory could not be had; the automaton then stays without cells.
static bool AllocateCells() {
    ParityState& s = Parity;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    if (w <= 0 || h <= 0)
        return false;
    // Rows are padded to a multiple of four bytes because each is passed to GDI as a DIB scan
    // line: a width of 1366 gives a stride of 1368.
    s.RowStride = static_cast<int16_t>((w + 3) & ~3);
    s.OldRowZero.reset(new (std::nothrow) BYTE[w]());
    s.OldRowAbove.reset(new (std::nothrow) BYTE[w]());
    s.OldRowCurrent.reset(new (std::nothrow) BYTE[w]());
    s.CellBlock.reset(new (std::nothrow) BYTE[static_cast<size_t>(s.RowStride) * h]());
    s.CellRows.reset(new (std::nothrow) BYTE*[h]);
    if (!s.OldRowZero || !s.OldRowAbove || !s.OldRowCurrent || !s.CellBlock || !s.CellRows) {
        // A null CellRows is the sign of failure that the draw step, the loading and the saving
        // test for.
        s.CellRows.reset();
        s.CellBlock.reset();
        return false;
    }
    for (int r = 0; r < h; r++)
        s.CellRows[r] = s.CellBlock.get() + static_cast<size_t>(s.RowStride) * r;
    return true;
}

static void ClearCells() {
    ParityState& s = Parity;
    if (s.CellBlock)
        std::memset(s.CellBlock.get(), 0, static_cast<size_t>(s.RowStride) * Shell.ScreenHeight);
}

static void DrawCellColours() {
    ParityState& s = Parity;
    for (RGBQUAD& entry : s.CellColours) {
        COLORREF colour = BrightRandomColourBlueFirst(500);
        entry.rgbBlue = GetBValue(colour);
        entry.rgbGreen = GetGValue(colour);
        entry.rgbRed = GetRValue(colour);
        entry.rgbReserved = 0;
    }
    // The single-colour case copies entry 0 to the others, so it must run before entry 0 is made
    // black for dead cells.
    if (s.Check3 != 0)
        for (int i = 1; i < 32; i++)
            s.CellColours[i] = s.CellColours[0];
    s.CellColours[0] = RGBQUAD{0, 0, 0, 0};
}

// A one-row 8-bit DIB whose colour table shows any byte: 0..31 the cell
// colours, everything above black.
static void BuildRowBitmapInfo() {
    ParityState& s = Parity;
    const UINT size = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    // LHND gives zeroed, movable memory: the zeroes make the entries above 31 black, and the block
    // must be locked before it has an address.
    s.RowBitmapMemory = LocalAlloc(LHND, size);
    if (s.RowBitmapMemory == 0)
        return;
    s.RowBitmapInfo = static_cast<BITMAPINFO*>(LocalLock(s.RowBitmapMemory));
    if (s.RowBitmapInfo == nullptr)
        return;
    BITMAPINFOHEADER& header = s.RowBitmapInfo->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = Shell.ScreenWidth;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    // The colours are copied once, so DrawCellColours has to run before this.
    std::memcpy(s.RowBitmapInfo->bmiColors, s.CellColours, sizeof(s.CellColours));
}

// Also handles a block whose lock failed, and does nothing on a second call since the handle is
// cleared.
static void FreeRowBitmapInfo() {
    ParityState& s = Parity;
    if (s.RowBitmapMemory == 0)
        return;
    LocalUnlock(s.RowBitmapMemory);
    LocalFree(s.RowBitmapMemory);
    s.RowBitmapMemory = 0;
    s.RowBitmapInfo = nullptr;
}

int16_t InitAutomaton() {
    ParityState& s = Parity;
    // A Slide2 outside the table gives rule 0 instead of reading past its end.
    s.BrainRule = s.Slide2 >= 0 && s.Slide2 < BrainCount ? BrainRules[s.Slide2] : 0;
    AllocateCells();
    DrawCellColours();
    BuildRowBitmapInfo();
    // Set even when the allocation failed, so a later WM_USER restarts and does not allocate
    // again; the draw step then returns at once.
    s.AutomatonStarted = true;
    // A loaded image already fills the grid, so ScanPending stays false and the screen is not read
    // over it.
    if (s.Check1 != 0 && s.CellRows && LoadCellImage() != 0)
        return 1;
    s.ScanPending = true;
    if (s.Slide1 == 0)
        return DrawSeedPicture();
    // No background brush: the first sweep reads what the screen shows.
    return 1;
}

// Keeps the memory, the rule and the colours of the first start. It does not look at the stored
// image or at Slide1.
void RestartAutomaton() {
    ParityState& s = Parity;
    ClearCells();
    // The scan ends at the last row, so it must begin at row 0 or the rows above would never be
    // read.
    s.ActiveRow = 0;
    DrawSeedPicture();
    s.ScanPending = true;
}

int16_t DrawSeedPicture() {
    ParityState& s = Parity;
    const HWND window = Shell.SaverWindow;
    HDC dc = GetDC(window);
    if (dc == 0)
        return 0;
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ previousBrush = SelectObject(dc, black);
    FillRect(dc, &Shell.ScreenRect, black);
    SelectObject(dc, previousBrush);
    DeleteObject(black);

    HDC memory = CreateCompatibleDC(dc);
    const int n = s.Slide3 != 0 ? s.Slide3 : RandBelow(3) + 1;
    char name[16];
    wsprintf(name, "Shape%d", n);
    HBITMAP shape = LoadBitmap(Shell.Instance, name);
    if (shape == 0) {
        DeleteDC(memory);
        ReleaseDC(window, dc);
        // SaveCellImage checks this flag. It is set before MessageBox, which runs its own message
        // loop and can let other window messages in.
        s.SeedMissing = true;
        MessageBox(window, "No shape loaded", "Screen Saver Error!", MB_SYSTEMMODAL);
        return 0;
    }
    s.SeedMissing = false;
    HGDIOBJ previousBitmap = SelectObject(memory, shape);

    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    // The square is two thirds of the height and centred: on 1024 x 768 its side is 512 and its
    // corner is (256, 128).
    const int side = 2 * h / 3;
    const int left = w / 2 - h / 3;
    const int top = h / 2 - h / 3;
    // The negative turns the live parts dead and the field alive.
    const DWORD rop = RandBelow(2) == 1 ? SRCCOPY : NOTSRCCOPY;
    StretchBlt(dc, left, top, side, side, memory, 0, 0, 200, 200, rop);

    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);
    DeleteObject(shape);
    ReleaseDC(window, dc);
    return 1;
}

// One screen pixel as a cell of the first generation.
static BYTE ScannedCell(COLORREF colour, BYTE present) {
    const ParityState& s = Parity;
    // A pixel under a covering window has no colour: it seeds nothing.
    if (colour == CLR_INVALID)
        return 0;
    if (s.Slide1 == 0)
        return colour != 0 ? 1 : 0;
    BYTE channel;
    switch (s.Radio1) {
    case 1:
        channel = GetRValue(colour);
        break;
    case 2:
        channel = GetGValue(colour);
        break;
    case 3:
        channel = GetBValue(colour);
        break;
    default:
        // A channel number outside 1..3 leaves the cell unchanged.
        return present;
    }
    // Unsigned 16 bits: a threshold above 255 or below 0 finds nothing.
    const uint16_t limit = static_cast<uint16_t>(255 - s.Slide1);
    return channel > limit ? 1 : 0;
}

// Needs CellRows to be allocated; ParityStepRow checks that before calling.
static void UpdateRow(HDC dc) {
    ParityState& s = Parity;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    const int r = s.ActiveRow;
    BYTE* row = s.CellRows[r];

    if (s.ScanPending) {
        for (int c = 0; c < w; c++)
            row[c] = ScannedCell(GetPixel(dc, c, r), row[c]);
        if (r == h - 1)
            s.ScanPending = false;
    }

    // Every neighbour is read as it was before this sweep reached it.
    BYTE* oldCurrent = s.OldRowCurrent.get();
    // Row 0 is kept for the whole sweep, because the last row needs it as its southern neighbour
    // after it has been overwritten.
    if (r == 0) {
        std::memcpy(s.OldRowZero.get(), row, w);
        std::memcpy(oldCurrent, row, w);
    } else {
        // The saved row moves up before it is replaced; it holds the old values of the row above,
        // which the grid no longer has.
        std::memcpy(s.OldRowAbove.get(), oldCurrent, w);
        std::memcpy(oldCurrent, row, w);
    }
    // The grid wraps from top to bottom. At row 0 the last row has not been updated yet in this
    // sweep, so it can be read directly.
    const BYTE* north = r == 0 ? s.CellRows[h - 1] : s.OldRowAbove.get();
    const BYTE* south = r == h - 1 ? s.OldRowZero.get() : s.CellRows[r + 1];

    for (int c = 0; c < w; c++) {
        // The row is overwritten from left to right, so west comes from the saved copy and east
        // from the row itself. At column 0 the wrapped cell is still old in the row; at the last
        // column the wrapped cell is not, and the copy is used.
        const BYTE west = c == 0 ? row[w - 1] : oldCurrent[c - 1];
        const BYTE east = c == w - 1 ? oldCurrent[0] : row[c + 1];
        // Five bits give a code of 0..31. A live cell with live north and east neighbours gives 1
        // + 2 + 16 = 19.
        int code = 0;
        if (row[c] != 0)
            code |= 1;
        if (north[c] != 0)
            code |= 2;
        if (south[c] != 0)
            code |= 4;
        if (west != 0)
            code |= 8;
        if (east != 0)
            code |= 16;
        row[c] = NextCellValue(s.BrainRule, code);
    }

    // The new cell bytes serve directly as indexes into the colour table. Without the table the
    // automaton still advances, but nothing is drawn.
    if (s.RowBitmapInfo != nullptr)
        SetDIBitsToDevice(dc, 0, r, w, 1, 0, 0, 0, 1, row, s.RowBitmapInfo, DIB_RGB_COLORS);

    s.ActiveRow = static_cast<int16_t>(r == h - 1 ? 0 : r + 1);
}

void ParityStepRow(HWND window) {
    ParityState& s = Parity;
    if (!s.AutomatonStarted || !s.CellRows)
        return;
    HDC dc = GetDC(window);
    if (dc == 0)
        return;
    const int last = Shell.ScreenHeight - 1;
    // With Check2 set, a call runs until the last row is next. On a height of 4 the first call
    // does rows 0, 1, 2 and the following ones 3, 0, 1, 2.
    do
        UpdateRow(dc);
    while (s.Check2 != 0 && s.ActiveRow != last);
    ReleaseDC(window, dc);
}

LRESULT ParityWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::ClockSeconds);
        break;
    case WM_USER:
        // Only the first start allocates; a restart reuses the grid.
        if (!Parity.AutomatonStarted)
            InitAutomaton();
        else
            RestartAutomaton();
        break;
    case WM_DESTROY:
        if (Parity.Check2 != 0)
            SaveCellImage();
        FreeRowBitmapInfo();
        break;
    }
    // The cases break instead of returning, so the base procedure also receives the messages
    // handled here.
    return SaverBaseWndProc(window, message, wParam, lParam);
}
