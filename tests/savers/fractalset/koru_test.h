// Helpers of koru.scr's tests: starting the saver with a settings file,
// watching the engine calls it makes (the bound exports wrapped by counting
// and recording stand-ins), and reading the screen.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "savers/fractalset/dynamic.h"
#include "savers/fractalset/dynamic_program.h"
#include "tests/common/saver_test.h"
#include "tests/harness/harness.h"

namespace korutest {

inline const char* const Section = "Quorvane Screen Saver.Korua";

inline harness::Config Screen(int width, int height, bool truecolour = true, int32_t seconds = 1000000) {
    harness::Config config = savertest::Screen(width, height, truecolour);
    config.startSeconds = seconds;
    return config;
}

// FRACTAL.INI holding the saver's section with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const std::vector<std::string>& keys) {
    savertest::WriteSettings(s, Section, keys);
}

using savertest::Ini;

// The keys of the saver's section in FRACTAL.INI, as written.
inline Ini ReadSettings(const harness::Session& s) {
    return savertest::ReadSettings(s, Section);
}

// One call of an iteration export as the saver made it.
struct PointCall {
    int16_t row;       // SweepRow of the call
    int16_t block;     // BlockSize
    double x, y;
    int16_t result;
};

// What the saver asked of the engine, in order.
struct EngineLog {
    std::vector<std::string> calls;         // "SET_FRACTAL_FLAG", "SETUP_FRACTAL", "SETCOLOURS"
    std::vector<PointCall> points;
    KorudllImports real;                    // the library's own exports
    int16_t (*fake)(const FractalRecord&);  // replaces every iteration export when set
    void (*afterSetup)(FractalRecord&);     // changes the engine's set-up when set
    bool recordPoints = true;
    long pointCalls = 0;
};

inline EngineLog Log;

inline int16_t LoggedRoutine(FractalRecord* record) {
    const int ordinal = RoutineOrdinal(record->fractal_type);
    const double x = record->x, y = record->y;
    int16_t result = Log.fake != nullptr ? Log.fake(*record) : Log.real.Routines[ordinal](record);
    Log.pointCalls++;
    if (Log.recordPoints)
        Log.points.push_back({Dynamic.Renderer.SweepRow, Dynamic.Renderer.BlockSize, x, y, result});
    return result;
}

inline int16_t LoggedSetFractalFlag() {
    Log.calls.push_back("SET_FRACTAL_FLAG");
    return Log.real.SetFractalFlag();
}

inline int16_t LoggedSetupFractal(FractalRecord* record, PaletteRecord* palette) {
    Log.calls.push_back("SETUP_FRACTAL");
    int16_t result = Log.real.SetupFractal(record, palette);
    if (Log.afterSetup != nullptr)
        Log.afterSetup(*record);
    return result;
}

inline int16_t LoggedSetColours(HWND window, PaletteRecord* palette) {
    Log.calls.push_back("SETCOLOURS");
    return Log.real.SetColours(window, palette);
}

// Puts the stand-ins in place of the exports the running saver bound.
inline void WatchEngine() {
    Log = {};
    Log.real = Dynamic.Engine;
    for (int ordinal = OrdinalCOSZ; ordinal <= OrdinalCELLS; ordinal++)
        Dynamic.Engine.Routines[ordinal] = LoggedRoutine;
    Dynamic.Engine.SetFractalFlag = LoggedSetFractalFlag;
    Dynamic.Engine.SetupFractal = LoggedSetupFractal;
    Dynamic.Engine.SetColours = LoggedSetColours;
}

inline int SetupCalls() {
    int n = 0;
    for (const std::string& c : Log.calls)
        n += c == "SETUP_FRACTAL";
    return n;
}

// Starts the next picture as the shell would (WM_USER), up to its first row.
inline void NewPicture(harness::Session& s) {
    PostMessage(Shell.SaverWindow, WM_USER, 0, 0);
    s.idle(1);
}

// Runs the saver full-screen, with the engine watched from the second
// picture on; returns at the first idle pass of that picture, no row drawn.
inline void StartWatched(harness::Session& s, const std::vector<std::string>& keys) {
    WriteSettings(s, keys);
    s.start(DynamicProgram, "s");
    ASSERT_TRUE(s.running());
    WatchEngine();
}

// The passes and point calls of the current picture until the next one starts.
struct PictureRun {
    int passes = 0;
    long calls = 0;
};

inline PictureRun RunToNextPicture(harness::Session& s, int maxPasses = 20000) {
    PictureRun run;
    const int setups = SetupCalls();
    const long before = Log.pointCalls;
    while (run.passes < maxPasses && SetupCalls() == setups) {
        s.idle(1);
        run.passes++;
    }
    run.calls = Log.pointCalls - before;
    return run;
}

using savertest::PaintScreen;

}  // namespace korutest
