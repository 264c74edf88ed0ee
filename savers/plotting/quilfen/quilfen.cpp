// quilfen.scr's frame: the descriptor and entry, the window procedure, the
// picture start that builds the maps on a polygon, and the draw step.
#include "savers/plotting/quilfen/quilfen.h"
#include <cmath>
#include <cstdlib>
#include "savers/plotting/common/plotting_common.h"

// Plots pictures by the chaos game: a point is moved again and again by a randomly chosen map and
// drawn wherever it lands. WM_USER starts a picture through StartPolygonPicture, which fills
// Quilfen with the maps, their probabilities and the view; PlotPolygonPoints then adds 200 points
// per call. When enough runs have begun, the step posts WM_USER to its own window and the cycle
// repeats. A picture has to be started before the first step, because the step divides by
// ViewWidth and ViewHeight, which are zero until then.
QuilfenState Quilfen;

namespace {

const float Pi = 3.1415927f;
constexpr int PointsPerStep = 200;
constexpr int PointsPerRun = 5000;
constexpr uint32_t StepMs = 20;

// Below 0 a picture would last until the run count wraps at 16 bits; from
// 3276 on the run count itself wraps. Both would run for hours.
int16_t KeepQuilfenSlider(int16_t loaded) {
    if (loaded < 0)
        return 0;
    // 3276 * 10 + 10 is 32770, just past the 16-bit limit of 32767; 3275 still fits with 32760.
    if (loaded >= 3276)
        return 10;
    // Values above the scroll bar's 10 pass unchanged; 50 makes 510 runs.
    return loaded;
}

// The polygon's scales, the widths of the probability bands (in 1/10000) and
// the view, by the number of sides.
struct PolygonShape {
    // The outer band has no field: it is what the other two leave of 10000, so EdgeBand plus
    // CentreBand must stay below that.
    float OuterScale, EdgeRadius, EdgeScale, CentreScale;
    int16_t EdgeBand, CentreBand;
    float ViewLeft, ViewTop, ViewRight, ViewBottom;
};

// StartPolygonPicture passes m from 2 to 8; with another value the scales and the edge band would
// stay zero.
PolygonShape ShapeFor(int m) {
    PolygonShape p = {};
    p.CentreBand = 1000;
    p.ViewLeft = -1.0f;
    p.ViewTop = -1.0f;
    p.ViewRight = 1.0f;
    p.ViewBottom = 1.0f;
    switch (m) {
    case 2:
        p.OuterScale = 0.5f;
        p.EdgeRadius = 0.5f;
        p.EdgeScale = 0.5f;
        // The centre map leaves the point where it is.
        p.CentreScale = 1.0f;
        p.EdgeBand = 3333;
        break;
    case 3:
        p.OuterScale = 0.5f;
        p.EdgeRadius = 0.5f;
        p.EdgeScale = static_cast<float>(static_cast<double>(p.OuterScale) * p.EdgeRadius);
        p.CentreScale = p.EdgeScale;
        p.EdgeBand = static_cast<int16_t>(2000 + RandMod(2500));
        p.ViewLeft = -1.0f;
        p.ViewTop = -0.88f;
        p.ViewRight = 0.5f;
        p.ViewBottom = 0.88f;
        break;
    case 4:
        p.OuterScale = 0.5f;
        p.EdgeRadius = 0.5f;
        p.EdgeScale = 0.25f;
        p.CentreScale = 0.125f;
        p.EdgeBand = static_cast<int16_t>(1 + RandMod(1000));
        break;
    case 5:
        p.OuterScale = 0.381966f;
        p.EdgeRadius = p.OuterScale;
        p.EdgeScale = static_cast<float>(static_cast<double>(p.OuterScale) * p.EdgeRadius);
        p.CentreScale = p.EdgeScale;
        p.EdgeBand = static_cast<int16_t>(1000 + RandMod(2667));
        p.ViewLeft = -1.22f;
        p.ViewTop = -1.22f;
        p.ViewRight = 1.22f;
        p.ViewBottom = 1.22f;
        break;
    case 6:
        p.OuterScale = 0.333333f;
        p.EdgeRadius = 0.58f;
        p.EdgeScale = 0.185f;
        p.CentreScale = 0.333f;
        p.EdgeBand = static_cast<int16_t>(1 + RandMod(3828));
        break;
    case 7:
        p.OuterScale = 0.307f;
        p.EdgeRadius = 0.46f;
        p.EdgeScale = 0.145f;
        p.CentreScale = 0.21f;
        // This gives 1 to 6150, the widest edge band of the cases; with the centre's 1000 it still
        // leaves 2850 for the outer maps.
        p.EdgeBand = static_cast<int16_t>(1 + RandMod(6150));
        break;
    case 8:
        p.OuterScale = 0.294f;
        p.EdgeRadius = 0.535f;
        p.EdgeScale = 0.159f;
        p.CentreScale = 0.28f;
        p.EdgeBand = static_cast<int16_t>(1 + RandMod(4311));
        p.CentreBand = 2000;
        break;
    }
    return p;
}

// Equal scales and angles on both axes make the map a rotation with uniform scaling, followed by a
// shift.
void SetMap(PolygonMap& map, float scale, float angle, float shiftX, float shiftY) {
    map.ScaleX = map.ScaleY = scale;
    map.AngleX = map.AngleY = angle;
    map.ShiftX = shiftX;
    map.ShiftY = shiftY;
}

// The cut points split [0, 1) into the maps' probabilities: m - 1 points in
// the outer band, m in the edge band and one in the centre band, so that each
// group of maps gets its band and a random split within it.
void DrawProbabilities(int m, int outerBand, int edgeBand, int centreBand) {
    QuilfenState& s = Quilfen;
    const int cuts = 2 * m;
    const double outer = outerBand / 10000.0;
    const double edge = edgeBand / 10000.0;
    int c = 0;
    for (int i = 0; i < m - 1; i++)
        s.CutPoints[c++] = static_cast<float>(RandMod(static_cast<int16_t>(outerBand)) / 10000.0);
    for (int i = 0; i < m; i++)
        s.CutPoints[c++] = static_cast<float>(RandMod(static_cast<int16_t>(edgeBand)) / 10000.0 + outer);
    s.CutPoints[c++] = static_cast<float>(RandMod(static_cast<int16_t>(centreBand)) / 10000.0 + edge + outer);
    // Cuts fall in random order within a band; unsorted, the differences below could turn
    // negative.
    std::qsort(s.CutPoints, static_cast<size_t>(cuts), sizeof(float), CompareFloats);

    // For m = 2, sorted cuts of 0.3, 0.6, 0.8 and 0.95 give the five maps 0.3, 0.3, 0.2, 0.15 and
    // 0.05.
    s.MapProbability[0] = s.CutPoints[0];
    for (int i = 1; i < cuts; i++)
        s.MapProbability[i] = static_cast<float>(static_cast<double>(s.CutPoints[i]) - s.CutPoints[i - 1]);
    s.MapProbability[cuts] = static_cast<float>(1.0 - s.CutPoints[cuts - 1]);
}

int ChooseMap(float v) {
    const QuilfenState& s = Quilfen;
    int j = 0;
    float sum = s.MapProbability[0];
    for (int i = 1; i < s.MapCount; i++) {
        if (v > sum) {
            j = i;
            sum = static_cast<float>(static_cast<double>(sum) + s.MapProbability[i]);
        }
    }
    return j;
}

void ApplyMap(const PolygonMap& map) {
    QuilfenState& s = Quilfen;
    // Both new coordinates need the old pair, and s.x is overwritten before s.y is computed.
    const double x = s.x, y = s.y;
    s.x = static_cast<float>(map.ScaleX * std::cos(static_cast<double>(map.AngleX)) * x -
                             map.ScaleY * std::sin(static_cast<double>(map.AngleY)) * y + map.ShiftX);
    s.y = static_cast<float>(map.ScaleX * std::sin(static_cast<double>(map.AngleX)) * x +
                             map.ScaleY * std::cos(static_cast<double>(map.AngleY)) * y + map.ShiftY);
}

// The point's colour by the picture's colour mode, and the history it leaves.
COLORREF ColourOfSetPoint(int j) {
    QuilfenState& s = Quilfen;
    // Mode 3 has no case below, so its pictures use this one colour throughout.
    COLORREF colour = s.MapColours[3];
    switch (s.ColourMode) {
    case 0:
        // If maps 4, 1 and 2 were chosen in turn, the point made by map 2 gets the colour of map
        // 4.
        colour = s.MapColours[s.PrevPrevMap];
        s.PrevPrevMap = s.PrevMap;
        s.PrevMap = static_cast<int16_t>(j);
        break;
    case 1:
        colour = s.MapColours[s.PrevMap];
        s.PrevMap = static_cast<int16_t>(j);
        break;
    case 2:
        colour = s.MapColours[j];
        break;
    }
    return colour;
}

}  // namespace

// The two password ids must match the controls in this saver's settings dialog.
const SaverDescriptor QuilfenDescriptor = {
    .ClassName = "Quorvane Screen Saver.QUILFEN",
    .DialogCaption = "Quilfen Screen Saver",
    .SettingsDialogId = IDD_SETTINGS,
    .PasswordEnableId = IDC_PASSWORD_ENABLE_700,
    .ChangeId = IDC_CHANGE_PASSWORD_700,
    .WndProc = QuilfenWndProc,
    .SettingsDlgProc = OneSliderSettingsDlgProc,
    .DrawStep = PlotPolygonPoints,
    .LoadSettings = LoadOneSliderSettings,
    .SaveSettings = SaveOneSliderSettings,
    .Background = SaverBackground::Black,
    .Threshold = nullptr,
    .LoadBeforeRegister = false,
    .ReleaseObjects = nullptr,
};

const OneSliderValues QuilfenSlider = {
    .DefaultValue = 0, .Minimum = 0, .Maximum = 10, .PageStep = 2, .KeepUsable = KeepQuilfenSlider,
};

const tavik::ProgramInfo QuilfenProgram = {
    "quilfen.scr", "QUILFEN", "SCRNSAVE:Tavik New Quilfen", QuilfenEntry, &QuilfenResources,
};

int QuilfenEntry(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showCommand) {
    Quilfen = {};
    OneSlider = {.Values = &QuilfenSlider, .Slide1 = 0};
    return SaverMain(QuilfenDescriptor, instance, previousInstance, commandTail, showCommand);
}

BOOL OneSliderSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return OneSliderDialogMessage(QuilfenSlider, dialog, message, wParam, lParam);
}

// Compares instead of subtracting: the cuts lie in 0 to 1, so a difference cast to int would lose
// its fraction and make unequal cuts look equal.
int CompareFloats(const void* a, const void* b) {
    const float left = *static_cast<const float*>(a);
    const float right = *static_cast<const float*>(b);
    if (left < right)
        return -1;
    if (left > right)
        return 1;
    return 0;
}

LRESULT QuilfenWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        StartSaverWindow(window, SaverSeed::ClockSeconds);
        Quilfen.BlackBrush = CreateBlackBrush();
        break;
    case WM_USER:
        StartPictureOnWindow(window, StartPolygonPicture);
        break;
    }
    return SaverBaseWndProc(window, message, wParam, lParam);
}

void StartPolygonPicture(HDC dc) {
    QuilfenState& s = Quilfen;
    FillRect(dc, &Shell.ScreenRect, s.BlackBrush);
    // The run under way goes on from its point with the new maps.
    s.RunCounter = 0;
    // Slider values 0 to 10 give 10 to 110 runs.
    s.RunsPerPicture = static_cast<int16_t>(OneSlider.Slide1 * 10 + 10);

    // n is odd, from 5 to 17, so m is 2 to 8 and the 25 map slots suffice.
    const int n = RandMod(7) * 2 + 5;
    const int m = (n - 1) / 2;
    s.MapCount = static_cast<int16_t>(n);
    s.PolygonSides = static_cast<float>(m);
    s.ColourMode = RandMod(4);

    for (int i = 0; i < 25; i++) {
        s.PolygonMaps[i] = {};
        s.MapProbability[i] = 0.0f;
        s.CutPoints[i] = 0.0f;
    }

    const PolygonShape shape = ShapeFor(m);
    s.ViewLeft = shape.ViewLeft;
    s.ViewTop = shape.ViewTop;
    s.ViewRight = shape.ViewRight;
    s.ViewBottom = shape.ViewBottom;
    s.ViewWidth = static_cast<float>(static_cast<double>(s.ViewRight) - s.ViewLeft);
    s.ViewHeight = static_cast<float>(static_cast<double>(s.ViewBottom) - s.ViewTop);
    const int outerBand = 10000 - shape.EdgeBand - shape.CentreBand;

    const double sides = s.PolygonSides;
    for (int i = 0; i < m; i++) {
        const float t = static_cast<float>(i * 2.0 * Pi / sides);
        SetMap(s.PolygonMaps[i], shape.OuterScale, t, static_cast<float>(std::cos(static_cast<double>(t))),
               static_cast<float>(std::sin(static_cast<double>(t))));
        // Edge maps sit half a step on from the corners: for m = 4 the corners lie at 0, 90, 180
        // and 270 degrees, the edges at 45, 135, 225 and 315.
        const float u = static_cast<float>(i * 2.0 * Pi / sides + Pi / sides);
        SetMap(s.PolygonMaps[m + i], shape.EdgeScale, u,
               static_cast<float>(shape.EdgeRadius * std::cos(static_cast<double>(u))),
               static_cast<float>(shape.EdgeRadius * std::sin(static_cast<double>(u))));
    }
    // The order of corners, edges, centre has to match the order of the bands in
    // DrawProbabilities.
    SetMap(s.PolygonMaps[2 * m], shape.CentreScale, 0.0f, 0.0f, 0.0f);

    DrawProbabilities(m, outerBand, shape.EdgeBand, shape.CentreBand);

    // Each map index keeps its colour for as long as the program runs.
    if (!s.ColoursDrawn) {
        // Twenty colours cover the 17 maps of the largest polygon.
        for (int i = 0; i < 20; i++)
            s.MapColours[i] = BrightRandomColour(400);
        s.ColoursDrawn = true;
    }
}

void PlotPolygonPoints(HWND window) {
    QuilfenState& s = Quilfen;
    HDC dc = GetDC(window);
    // Runs are counted as they begin, so RunCounter includes the one under way.
    if (s.PointCounter == 0) {
        s.RunCounter++;
        s.x = 0.0f;
        s.y = 0.0f;
    }
    const uint32_t start = GetTickCount();
    const int width = Shell.ScreenWidth, height = Shell.ScreenHeight;
    for (int point = 0; point < PointsPerStep; point++) {
        const float v = static_cast<float>(RandMod(10000) / 10000.0);
        const int j = ChooseMap(v);
        ApplyMap(s.PolygonMaps[j]);
        // A view from -1 to 1 on a width of 800 puts x = 0.25 at 1.25 / 2 * 800 = 500.
        const float px = static_cast<float>((static_cast<double>(s.x) - s.ViewLeft) / s.ViewWidth * width);
        const float py = static_cast<float>((static_cast<double>(s.y) - s.ViewTop) / s.ViewHeight * height);
        // The test is on the float values, so -0.5 is turned away instead of being truncated into
        // column 0.
        if (px > 0 && px < width && py > 0 && py < height) {
            const COLORREF colour = ColourOfSetPoint(j);
            SetPixel(dc, static_cast<int>(px), static_cast<int>(py), colour);
        } else {
            // Points outside the view still enter the history, so in mode 0 the colours follow the
            // true sequence of maps.
            s.PrevPrevMap = s.PrevMap;
            s.PrevMap = static_cast<int16_t>(j);
        }
    }
    WaitForStepEnd(start, StepMs);
    ReleaseDC(window, dc);

    s.PointCounter = static_cast<int16_t>(s.PointCounter + PointsPerStep);
    // This holds after the first step of the last run, so the other 24 steps of that run go to the
    // next picture once WM_USER is handled. Clearing RunCounter keeps the following steps from
    // posting again.
    if (s.RunCounter == s.RunsPerPicture) {
        s.RunCounter = 0;
        PostMessage(window, WM_USER, 0, 0);
    }
    // 25 steps of 200 reach 5000 and close the run; the next call then begins a new one.
    if (s.PointCounter > PointsPerRun - 1)
        s.PointCounter = 0;
}
