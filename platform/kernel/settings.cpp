// The platform settings: the layer's environment variables, read once at start.
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include "platform/internal/layer.h"

namespace tavik {

// Keeps one Settings object for the whole process and fills it from environment variables.
// load_settings_from_env first resets the object and then sets it field by field, so a screen size
// or run time that fails its check leaves the default standing.
Settings& settings() {
    static Settings s;
    return s;
}

static std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An empty path stays empty, so an unset variable still reads as unset. A relative one is fixed
// against the current directory now, and a later chdir does not move it.
static std::string absolute(const std::string& path) {
    if (path.empty() || path[0] == '/')
        return path;
    char buf[4096];
    if (::getcwd(buf, sizeof buf) == nullptr)
        return path;
    return std::string(buf) + "/" + path;
}

static std::string default_windir() {
    std::string data = env("XDG_DATA_HOME");
    if (data.empty() || data[0] != '/') {
        std::string home = env("HOME");
        if (home.empty())
            home = "/tmp";
        data = home + "/.local/share";
    }
    return data + "/tavik/windows";
}

std::string windir_from_env() {
    std::string windir = env("TAVIK_WINDIR");
    windir = windir.empty() ? default_windir() : absolute(windir);
    // parent_of cuts at the last slash, so "/w/" would come out as its own parent "/w". A lone "/"
    // is kept.
    while (windir.size() > 1 && windir.back() == '/')
        windir.pop_back();
    return windir;
}

void load_settings_from_env() {
    Settings& s = settings();
    s = Settings{};
    s.windir = windir_from_env();

    s.backend = env("TAVIK_BACKEND");   // empty: the default; the program start knows the names

    int w = 0, h = 0;
    char x = 0;
    std::string screen = env("TAVIK_SCREEN");
    if (std::sscanf(screen.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
        w <= 16384 && h <= 16384) {
        s.width = w;
        s.height = h;
    }

    s.palette = env("TAVIK_DISPLAY_MODE") != "truecolour";
    s.snapshot = absolute(env("TAVIK_SNAPSHOT"));
    std::string seconds = env("TAVIK_RUN_SECONDS");
    if (!seconds.empty()) {
        char* end = nullptr;
        double v = std::strtod(seconds.c_str(), &end);
        // The upper bound also turns away infinity, and NaN fails both comparisons.
        if (end != seconds.c_str() && v > 0 && v < 1e9)
            s.runSeconds = v;
    }
    s.desktop = absolute(env("TAVIK_DESKTOP"));
}

}  // namespace tavik
