// The framebuffer the backends present: its set-up, what a pixel shows, the
// desktop picture under all windows (what the user's screen showed, else a
// picture of the layer's), and PNG snapshots.
#include <png.h>
#include <algorithm>
#include <cstring>
#include "platform/gdi/room.h"

namespace tavik::gdi {

namespace {

// The desktop picture in 0x00RRGGBB at screen size, and its static-colour
// indices for palette mode; made again when the screen or the setting changes.
struct Desktop {
    int width = 0, height = 0;
    std::string source;
    bool fromScreen = false;
    std::vector<uint32_t> rgb;
    std::vector<uint8_t> indices;
};
Desktop desk;
// What the user's screen showed when the program started, at the display's size.
std::vector<uint32_t> screenPicture;

bool load_png(const std::string& path, int& w, int& h, std::vector<uint32_t>& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    w = int(image.width);
    h = int(image.height);
    out.resize(size_t(w) * h);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (uint32_t(buf[3 * i]) << 16) | (uint32_t(buf[3 * i + 1]) << 8) | buf[3 * i + 2];
    return true;
}

// A picture with structure for the savers that read the screen: a diagonal
// gradient, large bright and dark shapes, and rows of bars like lines of text.
void generate(int W, int H, std::vector<uint32_t>& px) {
    px.resize(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int t = (x * 255 / std::max(W - 1, 1) + y * 255 / std::max(H - 1, 1)) / 2;
            uint32_t r = uint32_t(20 + t * 3 / 5), g = uint32_t(60 + t / 4), b = uint32_t(140 - t / 3);
            px[size_t(y) * W + x] = (r << 16) | (g << 8) | b;
        }
    auto disc = [&](int cx, int cy, int rad, uint32_t c) {
        for (int y = std::max(0, cy - rad); y < std::min(H, cy + rad + 1); ++y)
            for (int x = std::max(0, cx - rad); x < std::min(W, cx + rad + 1); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad) px[size_t(y) * W + x] = c;
    };
    auto box = [&](int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(W, x1); ++x) px[size_t(y) * W + x] = c;
    };
    int u = std::min(W, H);
    disc(W * 3 / 4, H / 3, u / 5, 0xFFF0A0);        // a bright sun
    disc(W / 5, H * 3 / 4, u / 6, 0x101830);         // a dark disc
    box(W / 10, H / 10, W / 10 + u / 4, H / 10 + u / 6, 0xE0E0FF);   // a bright window
    box(W / 2, H * 3 / 5, W / 2 + u / 3, H * 3 / 5 + u / 5, 0x202020);  // a dark panel
    // Text-like bars in the bright window and the dark panel.
    for (int line = 0; line < 5; ++line) {
        int y = H / 10 + u / 40 + line * (u / 40 + 3);
        for (int word = 0; word < 5; ++word) {
            int x = W / 10 + u / 60 + word * (u / 22);
            box(x, y, x + u / 30 - (word * 7 + line * 3) % (u / 80 + 1), y + u / 80 + 1, 0x000060);
        }
        int y2 = H * 3 / 5 + u / 40 + line * (u / 40 + 3);
        for (int word = 0; word < 6; ++word) {
            int x = W / 2 + u / 60 + word * (u / 20);
            box(x, y2, x + u / 28 - (word * 5 + line * 11) % (u / 70 + 1), y2 + u / 80 + 1, 0xF0F0F0);
        }
    }
}

void prepare_desktop() {
    Display& d = display();
    const std::string& want = settings().desktop;
    bool fromScreen = screenPicture.size() == size_t(d.width) * d.height;
    if (desk.width == d.width && desk.height == d.height && desk.source == want && desk.fromScreen == fromScreen &&
        !desk.rgb.empty())
        return;
    desk.width = d.width;
    desk.height = d.height;
    desk.source = want;
    desk.fromScreen = fromScreen;
    int pw = 0, ph = 0;
    std::vector<uint32_t> pic;
    if (fromScreen) {
        desk.rgb = screenPicture;
    } else if (!want.empty() && load_png(want, pw, ph, pic)) {
        desk.rgb.resize(size_t(d.width) * d.height);
        for (int y = 0; y < d.height; ++y) {
            int sy = int(int64_t(y) * ph / d.height);
            for (int x = 0; x < d.width; ++x)
                desk.rgb[size_t(y) * d.width + x] = pic[size_t(sy) * pw + int(int64_t(x) * pw / d.width)];
        }
    } else {
        generate(d.width, d.height, desk.rgb);
    }
    desk.indices.resize(desk.rgb.size());
    for (size_t i = 0; i < desk.rgb.size(); ++i) desk.indices[i] = uint8_t(nearest_static(rgb_to_colorref(desk.rgb[i])));
}

}  // namespace

void desktop_reset() { desk = Desktop{}; }

}  // namespace tavik::gdi

namespace tavik {

namespace gdi {
// Constant-initialised, so every room may reach it from its own static
// initialisers, and reaching it costs no guard on the pixel paths.
constinit Display theDisplay;
uint64_t displayEpoch = 1;
}  // namespace gdi

Display& display() { return gdi::theDisplay; }

void display_init(int width, int height, bool palette) {
    Display& d = display();
    d.width = std::max(width, 1);
    d.height = std::max(height, 1);
    d.palette = palette;
    size_t n = size_t(d.width) * d.height;
    d.indices.assign(palette ? n : 0, 0);
    d.pixels.assign(palette ? 0 : n, 0);
    ++gdi::displayEpoch;   // the pixel storage is new: DCs find their surface again
    gdi::pixels_changed();
    gdi::fill_static_colours();
    ++d.frame;
}

uint32_t display_rgb(int x, int y) {
    const Display& d = display();
    if (x < 0 || y < 0 || x >= d.width || y >= d.height) return 0;
    size_t i = size_t(y) * d.width + x;
    if (d.palette) {
        if (i >= d.indices.size()) return 0;
        const PALETTEENTRY& e = d.system[d.indices[i]];
        return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    }
    return i < d.pixels.size() ? d.pixels[i] : 0;
}

void display_paint_desktop(const RECT& screenRect) {
    Display& d = display();
    size_t n = size_t(d.width) * d.height;
    if ((d.palette ? d.indices.size() : d.pixels.size()) != n) display_init(d.width, d.height, d.palette);
    gdi::prepare_desktop();
    RECT r;
    if (!gdi::clip_rect(r, screenRect, RECT{0, 0, d.width, d.height})) return;
    for (int y = r.top; y < r.bottom; ++y) {
        size_t row = size_t(y) * d.width;
        if (d.palette)
            std::memcpy(&d.indices[row + r.left], &gdi::desk.indices[row + r.left], size_t(r.right - r.left));
        else
            std::memcpy(&d.pixels[row + r.left], &gdi::desk.rgb[row + r.left], size_t(r.right - r.left) * 4);
    }
    ++d.frame;
}

void display_use_screen_picture(std::vector<uint32_t> rgb) {
    gdi::screenPicture = std::move(rgb);
    gdi::desk.rgb.clear();
}

void display_show_desktop() { display_paint_desktop(RECT{0, 0, display().width, display().height}); }

bool load_desktop_png(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels) {
    return gdi::load_png(path, width, height, pixels);
}

bool write_png(const std::string& path) {
    const Display& d = display();
    std::vector<uint8_t> buf(size_t(d.width) * d.height * 3);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            uint32_t p = display_rgb(x, y);
            uint8_t* o = &buf[(size_t(y) * d.width + x) * 3];
            o[0] = uint8_t(p >> 16);
            o[1] = uint8_t(p >> 8);
            o[2] = uint8_t(p);
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(d.width);
    image.height = png_uint_32(d.height);
    image.format = PNG_FORMAT_RGB;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, buf.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace tavik
