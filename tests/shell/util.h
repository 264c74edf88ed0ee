// Helpers of the shell's tests: the settings file as sections of keys, the
// shell's windows found by what they show, and stored forms of passwords.
#pragma once
#include <gtest/gtest.h>
#include <sodium.h>
#include <map>
#include <optional>
#include <string>
#include "tests/harness/harness.h"
#include "tests/shell/test_saver.h"

namespace shelltest {

using Ini = std::map<std::string, std::map<std::string, std::string>>;

// Gives the shell's tests a common way to look at results: the settings file parsed into a map of
// sections, windows picked out by caption and controls, and password forms made and checked with
// libsodium directly. A test typically writes a section, lets the saver run, then reads the file
// back through the parser. The window finders return a copy or nullopt, and each call searches the
// windows open at that moment.
inline Ini ParseIni(const std::string& text) {
    Ini ini;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Naming the section creates it, so a header without keys still shows up as an empty
            // entry.
            ini[section];
            continue;
        }
        // Splits at the first equals sign only, since Argon2 forms contain more of them, as in
        // m=65536. A key given twice keeps its last value, and a line without the sign is skipped.
        size_t eq = line.find('=');
        if (eq != std::string::npos)
            ini[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return ini;
}

inline std::string Section(const std::string& keys) {
    return std::string("[") + ClassName + "]\r\n" + keys;
}

// libsodium's own stored form, made here, not by the shell.
inline std::string StoredForm(const std::string& password) {
    // sodium_init returns 1 when it has already run, so calling it here each time is allowed; only
    // a negative result is a failure.
    EXPECT_GE(sodium_init(), 0);
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(out, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    return out;
}

inline bool FormVerifies(const std::string& form, const std::string& password) {
    EXPECT_GE(sodium_init(), 0);
    return crypto_pwhash_str_verify(form.c_str(), password.c_str(), password.size()) == 0;
}

inline bool HasControl(const harness::WindowInfo& w, int id) {
    for (const auto& c : w.controls)
        if (c.id == id)
            return true;
    return false;
}

// The prompt: the saver's caption and the password edit 1070.
inline std::optional<harness::WindowInfo> FindPrompt(const harness::Session& s) {
    for (const auto& w : s.windows())
        if (w.caption == Caption && HasControl(w, IDC_PROMPT_EDIT))
            return w;
    return std::nullopt;
}

// Incorrect-password boxes: the saver's caption, an OK button and no edit.
inline int CountInvalidBoxes(const harness::Session& s) {
    int n = 0;
    for (const auto& w : s.windows())
        if (w.caption == Caption && HasControl(w, IDOK) && !HasControl(w, IDC_PROMPT_EDIT))
            n++;
    return n;
}

inline std::optional<harness::WindowInfo> FindInvalidBox(const harness::Session& s) {
    for (const auto& w : s.windows())
        if (w.caption == Caption && HasControl(w, IDOK) && !HasControl(w, IDC_PROMPT_EDIT))
            return w;
    return std::nullopt;
}

inline std::optional<harness::WindowInfo> FindSettings(const harness::Session& s) {
    return s.findWindow(SettingsCaption);
}

inline std::optional<harness::WindowInfo> FindChangeDialog(const harness::Session& s) {
    return s.findWindow("Change Password");
}

inline std::string ControlText(const harness::Session& s, HWND dialog, int id) {
    // The marker makes a control that does not exist differ from one with empty text.
    auto c = s.control(dialog, id);
    return c ? c->text : std::string("<missing>");
}

}  // namespace shelltest
