// The real-window backend's present (conversion through the system palette and
// upload), against a bare SDL present of the same pixels already in the
// texture's format: the single window of TAVIK_SCREEN holding the whole screen,
// and host windows on a desktop of which one changes in every frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/internal/layer.h"

namespace {

const int Width = 1920, Height = 1080;

void PaletteFrame(tavik::Display& d, int width, int height) {
    d.width = width;
    d.height = height;
    d.palette = true;
    d.indices.resize(size_t(width) * height);
    for (size_t i = 0; i < d.indices.size(); ++i) d.indices[i] = uint8_t(i * 7 + i / width);
    for (int i = 0; i < 256; ++i) d.system[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
}

// The same frame with every pixel of `area` changed.
std::vector<uint8_t> Changed(const tavik::Display& d, const RECT& area) {
    std::vector<uint8_t> other = d.indices;
    for (int y = int(area.top); y < int(area.bottom); ++y)
        for (int x = int(area.left); x < int(area.right); ++x) other[size_t(y) * d.width + x] ^= 0x55;
    return other;
}

// A window, renderer and streaming texture as an SDL program makes them, and
// one present of a frame that is already in the texture's format.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;

    bool open(int w, int h) {
        width = w;
        height = h;
        window = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return false;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        return texture != nullptr;
    }
    void present(const std::vector<uint32_t>& pixels, int stride) {
        void* target = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &target, &pitch) != 0) return;
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(target) + size_t(y) * pitch, pixels.data() + size_t(y) * stride,
                        size_t(width) * 4);
        SDL_UnlockTexture(texture);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    ~BareWindow() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// The backend on SDL's offscreen display: w x h for one window holding the
// screen, 0 x 0 for host windows on a desktop of the display's size.
std::unique_ptr<tavik::Backend> OpenBackend(benchmark::State& state, int& w, int& h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    auto backend = tavik::make_sdl_backend();
    std::string error;
    if (backend->open(w, h, error)) return backend;
    state.SkipWithError(error.c_str());
    return nullptr;
}

void BM_PresentPaletteFrame(benchmark::State& state) {
    int w = Width, h = Height;
    auto backend = OpenBackend(state, w, h);
    if (!backend) return;
    tavik::Display d;
    PaletteFrame(d, Width, Height);
    std::vector<uint8_t> other = Changed(d, RECT{0, 0, Width, Height});
    for (auto _ : state) {
        d.indices.swap(other);
        ++d.frame;
        backend->present(d);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(Width) * Height);
}
BENCHMARK(BM_PresentPaletteFrame)->Unit(benchmark::kMillisecond);

// A launcher's two windows and a dialog on a 1920 x 1080 desktop; the 640 x 480
// window changes in every frame, the others stay as they are.
void BM_PresentHostWindows(benchmark::State& state) {
    int w = 0, h = 0;
    auto backend = OpenBackend(state, w, h);
    if (!backend) return;
    tavik::Display d;
    PaletteFrame(d, w, h);
    const RECT changing{100, 100, 740, 580};
    tavik::HostLayout layout;
    layout.windows = {
        tavik::HostWindow{.hwnd = 3, .rect = RECT{800, 300, 1350, 691}, .title = "dialog", .owner = 2},
        tavik::HostWindow{.hwnd = 2, .rect = changing, .title = "window"},
        tavik::HostWindow{.hwnd = 1, .rect = RECT{1000, 700, 1400, 1000}, .title = "other"},
    };
    layout.active = 3;
    backend->set_layout(layout);
    backend->present(d);
    std::vector<uint8_t> other = Changed(d, changing);
    for (auto _ : state) {
        d.indices.swap(other);
        ++d.frame;
        backend->present(d);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(640) * 480);
}
BENCHMARK(BM_PresentHostWindows)->Unit(benchmark::kMillisecond);

void BM_BareSdlPresent(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    int w = int(state.range(0)), h = int(state.range(1));
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    {
        BareWindow bare;
        if (!bare.open(w, h)) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        for (auto _ : state) bare.present(pixels, w);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetBytesProcessed(state.iterations() * int64_t(w) * h);
}
BENCHMARK(BM_BareSdlPresent)->Args({Width, Height})->Args({640, 480})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
