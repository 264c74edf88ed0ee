// Helpers every saver test uses: the screen to start on, FRACTAL.INI written
// before a run and read back after it, painting the desktop as another
// program would, and driving a settings dialog as a user would.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "tests/harness/harness.h"

namespace savertest {

inline harness::Config Screen(int width = 640, int height = 480, bool truecolour = true) {
    harness::Config config;
    config.width = width;
    config.height = height;
    config.truecolour = truecolour;
    return config;
}

// FRACTAL.INI holding `section` with these "key=value" lines.
inline void WriteSettings(harness::Session& s, const std::string& section, const std::vector<std::string>& keys) {
    std::string text = "[" + section + "]\r\n";
    for (const std::string& key : keys)
        text += key + "\r\n";
    s.writeFile("FRACTAL.INI", text);
}

using Ini = std::map<std::string, std::string>;

// The keys of `section` in FRACTAL.INI, values exactly as written (only the
// line ends are taken off).
inline Ini ReadSettings(const harness::Session& s, const std::string& section) {
    Ini keys;
    const std::string text = s.readFile("FRACTAL.INI");
    const std::string header = "[" + section + "]";
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[') {
            inSection = line == header;
            continue;
        }
        const size_t eq = line.find('=');
        if (inSection && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Paints a rectangle of the screen as another program would.
inline void PaintScreen(int left, int top, int right, int bottom, COLORREF colour) {
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect = {left, top, right, bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    ReleaseDC(0, dc);
}

// Starts the program for its settings (no run switch), with `keys` in its
// section when there are any; returns the dialog with this caption.
inline HWND OpenSettingsDialog(harness::Session& s, const tavik::ProgramInfo& program, const std::string& caption,
                               const std::string& section, const std::vector<std::string>& keys) {
    if (!keys.empty())
        WriteSettings(s, section, keys);
    s.start(program, "");
    auto dialog = s.findWindow(caption);
    EXPECT_TRUE(dialog.has_value());
    return dialog ? dialog->hwnd : 0;
}

// Clicks a control; the program handles it on its next pass.
inline void ClickControl(harness::Session& s, HWND dialog, int id) {
    s.clickControl(dialog, id);
    s.idle(1);
}

// Clicks a button that closes the dialog, which ends the program.
inline void CloseDialog(harness::Session& s, HWND dialog, int id) {
    s.clickControl(dialog, id);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

// Moves the focus with Tab until it reaches `control`.
inline void TabToControl(harness::Session& s, HWND control) {
    for (int i = 0; i < 30 && s.focusWindow() != control; i++) {
        s.key(VK_TAB);
        s.idle(1);
    }
    ASSERT_EQ(s.focusWindow(), control);
}

// Presses a button that closes the dialog from the keyboard: Tab to it, then
// the space bar.
inline void PressFromKeyboard(harness::Session& s, HWND dialog, int id) {
    TabToControl(s, s.control(dialog, id)->hwnd);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
}

}  // namespace savertest
