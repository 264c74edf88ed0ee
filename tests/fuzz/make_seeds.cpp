// make_seeds <dir>: writes the fuzz targets' binary seeds. bmp/: bitmaps the
// programs carry, with each kind of colour table they use; png/: desktop
// pictures as the layer snapshots them, and in PNG's other colour types;
// parity/: cell files of the cell-image target's screen size, of other sizes,
// and one cut short.
#include <png.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "tests/fuzz/fuzz_support.h"
#include "tools/bitmaps.h"

namespace {

std::string root;

void save(const std::string& name, const void* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
    fuzz::write_file(root + "/" + name, static_cast<const uint8_t*>(data), size);
}

void bitmaps() {
    struct Pick {
        std::vector<tavik::BitmapResource> set;
        const char* name;
        const char* file;
    } picks[] = {
        {DepthweaveBitmaps(), "Pat1", "bmp/texture.bmp"},     // 256 colours
        {ParityBitmaps(), "Shape3", "bmp/seed-picture.bmp"},  // a table of two
    };
    for (const Pick& p : picks)
        for (const tavik::BitmapResource& b : p.set)
            if (std::string(b.name.name) == p.name)
                save(p.file, b.bmp, b.size);
    const tavik::IconResource launcher = LauncherIcons().at(0), setup = SetupIcons().at(0);
    save("bmp/launcher-icon.bmp", launcher.bmp, launcher.size);  // as many colours as it uses
    save("bmp/setup-icon.bmp", setup.bmp, setup.size);
}

bool write_png_as(const std::string& name, uint32_t format, int w, int h, const void* pixels,
                  const void* colourMap = nullptr, int colours = 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = format;
    image.colormap_entries = png_uint_32(colours);
    std::string path = root + "/" + name;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, colourMap) != 0;
    png_image_free(&image);
    return ok;
}

bool pictures() {
    std::filesystem::create_directories(root + "/png");
    const int w = 24, h = 18;
    // The generated desktop, snapshot as the layer writes TAVIK_SNAPSHOT files.
    bool ok = true;
    for (bool palette : {true, false}) {
        tavik::display_init(w, h, palette);
        tavik::display_show_desktop();
        ok = ok && tavik::write_png(root + (palette ? "/png/snapshot-palette.png" : "/png/snapshot-truecolour.png"));
    }
    const std::vector<uint32_t> rgb = tavik::display().pixels;
    std::vector<uint8_t> gray, rgba, indices;
    std::vector<png_uint_16> linear;
    std::vector<uint8_t> map;
    for (int i = 0; i < 64; ++i)
        map.insert(map.end(), {uint8_t((i >> 4) * 85), uint8_t(((i >> 2) & 3) * 85), uint8_t((i & 3) * 85)});
    for (size_t i = 0; i < rgb.size(); ++i) {
        uint8_t r = uint8_t(rgb[i] >> 16), g = uint8_t(rgb[i] >> 8), b = uint8_t(rgb[i]);
        gray.push_back(uint8_t((r + g + b) / 3));
        rgba.insert(rgba.end(), {r, g, b, uint8_t(i * 7)});
        linear.insert(linear.end(), {png_uint_16(r * 257), png_uint_16(g * 257), png_uint_16(b * 257)});
        indices.push_back(uint8_t(((r >> 6) << 4) | ((g >> 6) << 2) | (b >> 6)));
    }
    ok = ok && write_png_as("png/gray.png", PNG_FORMAT_GRAY, w, h, gray.data());
    ok = ok && write_png_as("png/alpha.png", PNG_FORMAT_RGBA, w, h, rgba.data());
    ok = ok && write_png_as("png/sixteen-bit.png", PNG_FORMAT_LINEAR_RGB, w, h, linear.data());
    ok = ok && write_png_as("png/colour-map.png", PNG_FORMAT_RGB_COLORMAP, w, h, indices.data(), map.data(), 64);
    return ok;
}

// A cell file: the header, then `rows` rows of the pattern, then `extra` cells.
void cell_file(const std::string& name, int width, int height, int rows, int extra) {
    std::vector<uint8_t> bytes = {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
    for (int i = 0; i < rows * width + extra; ++i)
        bytes.push_back(uint8_t((i / width * 5 + i % width * 3) % 32));
    save(name, bytes.data(), bytes.size());
}

void cell_files() {
    const int w = fuzz::CellScreenWidth, h = fuzz::CellScreenHeight;
    cell_file("parity/screen.dat", w, h, h, 0);
    cell_file("parity/short.dat", w, h, h / 4, 7);
    cell_file("parity/doubled.dat", w / 2, h / 2, h / 2, 0);
    cell_file("parity/halved.dat", w * 2, h * 2, h * 2, 0);
    cell_file("parity/height-alone.dat", w, h / 2, h / 2, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <dir>\n");
        return 2;
    }
    root = argv[1];
    bitmaps();
    cell_files();
    if (!pictures()) {
        std::fprintf(stderr, "make_seeds: cannot write the PNG seeds\n");
        return 1;
    }
    return 0;
}
