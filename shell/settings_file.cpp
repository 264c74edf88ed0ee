// The settings file every saver keeps its keys in: FRACTAL.INI, one section
// per saver, named by the saver's class name. A saver names only its keys.
#include "shell/shell.h"

namespace {

// Named without a path, so the profile functions keep it in the Windows directory.
const char SettingsFile[] = "FRACTAL.INI";

const char* SaverSection() {
    return Shell.Descriptor->ClassName;
}

}  // namespace

int16_t ReadSettingsInt(const char* key, int defaultValue) {
    // The profile reads 16-bit values: a hand-written -5 comes back as -5.
    return static_cast<int16_t>(GetPrivateProfileInt(SaverSection(), key, defaultValue, SettingsFile));
}

void WriteSettingsInt(const char* key, int value) {
    char text[16];
    wsprintf(text, "%d", value);
    WritePrivateProfileString(SaverSection(), key, text, SettingsFile);
}

void ReadSettingsText(const char* key, const char* defaultValue, char* buffer, int size) {
    GetPrivateProfileString(SaverSection(), key, defaultValue, buffer, size, SettingsFile);
}

void WriteSettingsText(const char* key, const char* value) {
    WritePrivateProfileString(SaverSection(), key, value, SettingsFile);
}
