// Program start: the layer set up from the platform settings, the command
// tail rebuilt from argv, the entry called, the snapshot written at the end;
// and the run limit (TAVIK_RUN_SECONDS) that the message loops watch.
#include <cstdio>
#include <cstdlib>

#include "platform/core/core.h"

namespace tavik::core {
namespace {
uint32_t runStartTicks = 0;
bool runLimitOn = false;
}  // namespace

void start_run_limit() {
    runLimitOn = settings().runSeconds > 0;
    if (runLimitOn) runStartTicks = clock_ticks();
}

void stop_run_limit() { runLimitOn = false; }

void check_run_limit() {
    if (!runLimitOn) return;
    double limitMs = settings().runSeconds * 1000.0;
    uint32_t elapsed = clock_ticks() - runStartTicks;
    if (static_cast<double>(elapsed) < limitMs) return;
    runLimitOn = false;
    if (!settings().snapshot.empty() && !write_png(settings().snapshot))
        std::fprintf(stderr, "cannot write the snapshot %s\n", settings().snapshot.c_str());
    std::fflush(nullptr);
    std::exit(0);
}

int run_entry(const ProgramInfo& info, const std::string& tail) {
    HINSTANCE inst = instance_create(&info);
    HINSTANCE prev = 0;
    if (instance_previous_running(info.fileName)) {
        // Only a non-zero value is asked of the previous instance: the program
        // cannot reach another process's data.
        prev = static_cast<HINSTANCE>(0xFFF0);
    }
    std::string buffer = tail;
    buffer.push_back('\0');
    if (!info.entry) return 1;
    return info.entry(inst, prev, buffer.data(), SW_SHOWNORMAL);
}

}  // namespace tavik::core

namespace {

struct BackendChoice {
    const char* name;   // as TAVIK_BACKEND names it
    std::unique_ptr<tavik::Backend> (*make)();
};
const BackendChoice backendChoices[] = {
    {"sdl", tavik::make_sdl_backend},
    {"headless", tavik::make_headless_backend},
};

// "vorn.scr" -> "vorn": what the user's desktop calls the program's windows.
std::string program_name(const char* fileName) {
    std::string name = fileName ? fileName : "tavik";
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

int tavik::RunProgram(const ProgramInfo& info, int argc, char** argv) {
    load_settings_from_env();
    Settings& s = settings();
    std::unique_ptr<Backend> b;
    std::string wanted = s.backend.empty() ? "sdl" : s.backend;
    for (const BackendChoice& c : backendChoices)
        if (wanted == c.name) b = c.make();
    if (!b) {
        std::fprintf(stderr, "%s: unknown backend \"%s\" (use sdl or headless)\n", info.fileName, s.backend.c_str());
        return 2;
    }
    const IconResource* icon =
        info.resources && !info.resources->icons.empty() ? &info.resources->icons.front() : nullptr;
    b->set_program(program_name(info.fileName), icon ? icon->bmp : nullptr, icon ? icon->size : 0);
    int width = s.width, height = s.height;
    std::string error;
    if (!b->open(width, height, error)) {
        std::fprintf(stderr, "%s: %s\n", info.fileName, error.empty() ? "cannot open the display" : error.c_str());
        return 2;
    }
    clock_use_virtual(!b->real_clock());
    // What the user's screen shows now is the desktop the program starts on.
    std::vector<uint32_t> screen;
    if (!b->read_screen(width, height, screen)) screen.clear();
    set_backend(std::move(b));
    display_init(width, height, s.palette);
    display_use_screen_picture(std::move(screen));
    display_show_desktop();
    core::input_reset();
    // The cursor starts where the real pointer is, so the first motion the
    // window reports is no movement (a saver would end on it).
    int pointerX = 0, pointerY = 0;
    if (backend()->pointer_position(pointerX, pointerY)) core::cursor_set_pos(pointerX, pointerY);
    dialogs_register_classes();

    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail.push_back(' ');
        tail += argv[i];
    }
    core::start_run_limit();
    int result = core::run_entry(info, tail);
    core::stop_run_limit();
    if (!s.snapshot.empty() && !write_png(s.snapshot))
        std::fprintf(stderr, "%s: cannot write the snapshot %s\n", info.fileName, s.snapshot.c_str());
    set_backend(nullptr);
    return result;
}
