// Pictures as the generator builds them (RGB per pixel), their reduction to a
// colour table, and the BMP file bytes they end up as.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bmpgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct RgbImage {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row 0 is the top row
    RgbImage(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row 0 is the top row
    std::vector<Rgb> palette;     // 1..256 entries
};

// Builds the colour table from the colours in order of first use, after the
// colours of `first`; pads it with copies of entry 0 up to `tableSize`
// (0: no padding). Throws when more than 256 colours are needed.
IndexedImage ToIndexed(const RgbImage& image, const std::vector<Rgb>& first, int tableSize);

// A whole 8-bit BI_RGB .bmp file: file header, info header, colour table,
// bottom-up rows padded to four bytes. biClrUsed is 0 for a full table.
std::vector<unsigned char> EncodeBmp8(const IndexedImage& image);

// A colour of hue `tint` whose brightness (R + G + B) / 3 is exactly
// `brightness`: the channel sum 3 x brightness is shared out in the tint's
// proportions, and what a full channel cannot take goes to the others.
Rgb ColourOfBrightness(Rgb tint, int brightness);

// Hue 0..359, saturation and value 0..255, in integers.
Rgb HsvToRgb(int hue, int saturation, int value);

// The generator's own random numbers (splitmix64): the same on every machine.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t next();
    int below(int n);             // 0 .. n-1
    int range(int lo, int hi);    // lo .. hi
};

}  // namespace bmpgen
