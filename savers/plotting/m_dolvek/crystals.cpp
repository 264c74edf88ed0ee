// m_dolvek.scr's frame: the descriptor and entry, the window procedure, the
// picture start that draws the grid's probabilities, and the draw step.
#include "savers/plotting/m_dolvek/crystals.h"
#include <cstdlib>
#include "savers/plotting/common/plotting_common.h"

CrystalsState Crystals;

namespace {

constexpr int PointsPerStep = 200;
constexpr uint32_t StepMs = 20;
// PointCounter runs through the multiples of 8 modulo 2^16; 65528 is the
// largest count a run can reach.
constexpr uint16_t LargestPointCount = 65528;

// A run ends once PointCounter, compared unsigned, exceeds RunLength. A value
// whose 16-bit RunLength no count can exceed would make one run endless; it is
// taken as the nearer end of the slider's range. Other values, 0 and negative
// ones included, give runs of at most a few hundred steps and are kept.
int16_t KeepCrystalsSlider(int16_t loaded) {
    const uint16_t runLength = static_cast<uint16_t>(loaded * 120);
    if (runLength < LargestPointCount)
        return loaded;
    return loaded < 0 ? 1 : 21;
}

int ChooseMap(double u) {
    const CrystalsState& s = Crystals;
    int j = 0;
    double sum = s.MapProbability[0];
    for (int i = 1; i < s.MapCount; i++) {
        if (u > sum) {
            j = i;
            sum = sum + s.MapProbability[i];
        }
    }
    return j;
}

// Mirrored cells (r and k*k - 1 - r) get one value; the centre cell of an odd
// k is its own mirror and counts once.
void DrawCellValues(int k) {
    CrystalsState& s = Crystals;
    const int cells = k * k;
    for (int i = 0; i < (cells + 1) / 2; i++) {
        const int16_t v = RandMod(static_cast<int16_t>(k));
        const int mirror = cells - 1 - i;
        s.CellValues[i] = v;
        s.CellValues[mirror] = v;
        s.ValueCount[v] += mirror == i ? 1 : 2;
    }
}

// The used values share [0, 1) in parts cut at random points; each value's
// part is spread evenly over its cells.
void DrawProbabilities(int k) {
    CrystalsState& s = Crystals;
    s.UsedValues = 0;
    for (int v = 0; v < k; v++)
        if (s.ValueCount[v] > 0)
            s.UsedValues++;

    const int cuts = s.UsedValues - 1;
    for (int i = 0; i < cuts; i++)
        s.CutPoints[i] = RandMod(32000) / 32000.0;
    std::qsort(s.CutPoints, static_cast<size_t>(cuts), sizeof(double), CompareDoubles);
    if (cuts == 0) {
        s.ValueParts[0] = 1.0;
    } else {
        s.ValueParts[0] = s.CutPoints[0];
        for (int i = 1; i < cuts; i++)
            s.ValueParts[i] = s.CutPoints[i] - s.CutPoints[i - 1];
        s.ValueParts[cuts] = 1.0 - s.CutPoints[cuts - 1];
    }

    int q = 0;
    for (int v = 0; v < k; v++) {
        if (s.ValueCount[v] > 0) {
            s.ValueProbability[v] = s.ValueParts[q] / s.ValueCount[v];
            q++;
        }
    }
    for (int r = 0; r < k * k; r++)
        s.MapProbability[r] = s.ValueProbability[s.CellValues[r]];
}

COLORREF ColourOfPoint(int j) {
    CrystalsState& s = Crystals;
    switch (s.ColourMode) {
    case 0: {
        const COLORREF colour = s.MapColours[s.PrevMap];
        s.PrevMap = static_cast<int16_t>(j);
        return colour;
    }
    case 1:
        return s.MapColours[j];
    default:
        return s.MapColours[3];
    }
}

}  // namespace

const SaverDescriptor CrystalsDescriptor = {
    .ClassName = "Quorvane Screen Saver.M_dolvek",
    .DialogCaption = "Crystals Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE,
    .ChangeId = IDC_CHANGE_PASSWORD,
    .WndProc = CrystalsWndProc,
    .SettingsDlgProc = CrystalsSettingsDlgProc,
    .DrawStep = PlotGridPoints,
    .LoadSettings = LoadOneSliderSettings,
    .SaveSettings = SaveOneSliderSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const OneSliderValues CrystalsSlider = {
    .DefaultValue = 5, .Minimum = 1, .Maximum = 21, .PageStep = 5, .KeepUsable = KeepCrystalsSlider,
};

const tavik::ProgramInfo CrystalsProgram = {
    "m_dolvek.scr", "CARDEL", "SCRNSAVE:Tavik Crystals", CrystalsEntry, &CrystalsResources,
};

int CrystalsEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Crystals = {};
    Crystals.RunsPerPicture = 120;
    OneSlider = {.Values = &CrystalsSlider, .Slide1 = 0};
    return SaverMain(CrystalsDescriptor, instance, previousInstance, commandTail, showCommand);
}

BOOL CrystalsSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return OneSliderDialogMessage(CrystalsSlider, dialog, message, wParam, lParam);
}

int CompareDoubles(const void* a, const void* b) {
    const double left = *static_cast<const double*>(a);
    const double right = *static_cast<const double*>(b);
    if (left < right)
        return -1;
    if (left > right)
        return 1;
    return 0;
}

LRESULT CrystalsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::TickCount);
        Crystals.BlackBrush = CreateBlackBrush();
        break;
    case WM_USER:
        StartPictureOnWindow(window, StartCrystal);
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void StartCrystal(HDC dc) {
    CrystalsState& s = Crystals;
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);
    // The run under way goes on with the new maps until PointCounter wraps.
    s.RunCounter = 0;
    s.RunLength = static_cast<int16_t>(OneSlider.Slide1 * 120);

    const int k = RandMod(7) + 2;
    s.GridSize = k;
    s.MapCount = k * k;

    for (int r = 0; r < 64; r++) {
        s.CellValues[r] = 0;
        s.MapProbability[r] = 0.0;
        s.CellShiftX[r] = 0.0;
        s.CellShiftY[r] = 0.0;
    }
    for (int v = 0; v < 8; v++) {
        s.ValueCount[v] = 0;
        s.CutPoints[v] = 0.0;
        s.ValueParts[v] = 0.0;
        s.ValueProbability[v] = 0.0;
    }
    s.UsedValues = 0;
    s.x = 0.0;
    s.y = 0.0;

    // The square [0, k] x [0, k] fills the screen.
    s.ViewLeft = 0.0;
    s.ViewTop = 0.0;
    s.ViewRight = k;
    s.ViewBottom = k;
    s.ViewWidth = k;
    s.ViewHeight = k;
    s.GridScaleX = 1.0 / k;
    s.GridScaleY = 1.0 / k;

    DrawCellValues(k);
    DrawProbabilities(k);

    for (int i = 0; i < k; i++) {
        for (int j = 0; j < k; j++) {
            s.CellShiftX[i * k + j] = j;
            s.CellShiftY[i * k + j] = i;
        }
    }

    s.ColourMode = RandMod(3);

    // Each map index keeps its colour for as long as the program runs.
    if (!s.ColoursDrawn) {
        for (int i = 0; i < 64; i++)
            s.MapColours[i] = BrightRandomColour(400);
        s.ColoursDrawn = true;
    }
}

void PlotGridPoints(HWND window) {
    CrystalsState& s = Crystals;
    HDC dc = GetDC(window);
    if (s.PointCounter == 0) {
        s.RunCounter++;
        s.x = 0.0;
        s.y = 0.0;
    }
    const uint32_t start = GetTickCount();
    const int width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    for (int point = 0; point < PointsPerStep; point++) {
        const double u = RandMod(32000) / 32000.0;
        const int j = ChooseMap(u);
        s.x = s.GridScaleX * s.x + s.CellShiftX[j];
        s.y = s.GridScaleY * s.y + s.CellShiftY[j];
        const double px = (s.x - s.ViewLeft) / s.ViewWidth * width;
        const double py = (s.y - s.ViewTop) / s.ViewHeight * height;
        // A point at x = k or y = k falls just off the screen.
        SetPixel(dc, static_cast<int>(px), static_cast<int>(py), ColourOfPoint(j));
    }
    WaitForStepEnd(start, StepMs);
    ReleaseDC(window, dc);

    s.PointCounter = static_cast<int16_t>(s.PointCounter + PointsPerStep);
    if (s.RunCounter == s.RunsPerPicture) {
        s.RunCounter = 0;
        PostMessage(window, WM_USER, 0, 0);
    }
    if (static_cast<uint16_t>(s.PointCounter) > static_cast<uint16_t>(s.RunLength))
        s.PointCounter = 0;
}
