// Fuzz target: the desktop picture, the PNG file that TAVIK_DESKTOP names.
// What must hold: a picture that loads has a size within the loader's bounds
// and a pixel for every point; shown as the desktop, every screen pixel is one
// of its pixels. A picture that does not load shows the generated desktop.
#include <algorithm>
#include <vector>
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int Width = 24, Height = 18;

// The screen in true colour, showing the desktop picture of the setting.
std::vector<uint32_t> show_desktop(const std::string& picture) {
    tavik::settings().desktop = picture;
    tavik::display_init(Width, Height, false);
    tavik::display_show_desktop();
    return tavik::display().pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint32_t> generated = show_desktop("");
    // Two names in turn: the desktop is made again whenever its file changes name.
    static int turn = 0;
    const std::string path = fuzz::windir() + (++turn % 2 ? "/desktop-a.png" : "/desktop-b.png");
    fuzz::write_file(path, data, size);

    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    const bool loaded = tavik::load_desktop_png(path, w, h, pixels);
    const std::vector<uint32_t> screen = show_desktop(path);
    if (!loaded) {
        FUZZ_CHECK(screen == generated);
        return 0;
    }
    FUZZ_CHECK(w >= 1 && w <= 16384 && h >= 1 && h <= 16384);
    FUZZ_CHECK(pixels.size() == size_t(w) * size_t(h));
    std::sort(pixels.begin(), pixels.end());
    FUZZ_CHECK(pixels.back() <= 0xFFFFFF);
    for (uint32_t p : screen)
        FUZZ_CHECK(std::binary_search(pixels.begin(), pixels.end(), p));
    return 0;
}
