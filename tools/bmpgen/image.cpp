// Colour tables, BMP encoding and the colour helpers shared by every picture.
#include "tools/bmpgen/image.h"
#include <stdexcept>

namespace bmpgen {

IndexedImage ToIndexed(const RgbImage& image, const std::vector<Rgb>& first, int tableSize) {
    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    out.palette = first;
    out.pixels.reserve(image.pixels.size());
    for (const Rgb& c : image.pixels) {
        size_t i = 0;
        while (i < out.palette.size() && !(out.palette[i] == c)) ++i;
        // Reaching the end of the table means the colour is new, and i is already the index it
        // will get. The limit is tested before the push because index 255 is the last that fits a
        // byte.
        if (i == out.palette.size()) {
            if (i == 256) throw std::runtime_error("picture needs more than 256 colours");
            out.palette.push_back(c);
        }
        out.pixels.push_back(uint8_t(i));
    }
    while (int(out.palette.size()) < tableSize) out.palette.push_back(out.palette[0]);
    return out;
}

// Writes the low byte first, the byte order BMP headers use on every host; put32 builds on it, low
// half first.
static void put16(std::vector<unsigned char>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

static void put32(std::vector<unsigned char>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

std::vector<unsigned char> EncodeBmp8(const IndexedImage& image) {
    const uint32_t colours = uint32_t(image.palette.size());
    // Rounds the width up to a multiple of four: 30 becomes 32, while 200 stays 200.
    const uint32_t rowBytes = (uint32_t(image.width) + 3) & ~3u;
    const uint32_t bitsSize = rowBytes * uint32_t(image.height);
    // The pixels follow both headers and four bytes per table entry, so a full table puts them at
    // 14 + 40 + 1024 = 1078.
    const uint32_t offBits = 14 + 40 + 4 * colours;
    std::vector<unsigned char> v;
    v.reserve(offBits + bitsSize);
    v.push_back('B');
    v.push_back('M');
    put32(v, offBits + bitsSize);
    put32(v, 0);
    put32(v, offBits);
    put32(v, 40);
    put32(v, uint32_t(image.width));
    put32(v, uint32_t(image.height));
    put16(v, 1);
    put16(v, 8);
    put32(v, 0);  // BI_RGB
    put32(v, bitsSize);
    put32(v, 0);
    put32(v, 0);
    put32(v, colours == 256 ? 0 : colours);
    put32(v, 0);
    for (const Rgb& c : image.palette) {
        v.push_back(c.b);
        v.push_back(c.g);
        v.push_back(c.r);
        v.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = &image.pixels[size_t(y) * image.width];
        v.insert(v.end(), row, row + image.width);
        for (uint32_t pad = uint32_t(image.width); pad < rowBytes; ++pad) v.push_back(0);
    }
    return v;
}

Rgb ColourOfBrightness(Rgb tint, int brightness) {
    // Clamping keeps sum at or below 765, which three channels can hold; with more, the sharing
    // loop below would never end.
    if (brightness < 0) brightness = 0;
    if (brightness > 255) brightness = 255;
    const int sum = 3 * brightness;
    int w[3] = {tint.r, tint.g, tint.b};
    int weights = w[0] + w[1] + w[2];
    // A black tint has no proportions and would divide by zero, so it yields a grey.
    if (weights == 0) {
        w[0] = w[1] = w[2] = 1;
        weights = 3;
    }
    int c[3];
    int given = 0;
    for (int i = 0; i < 3; ++i) {
        c[i] = sum * w[i] / weights;
        // Only the capped value is counted in given, so the excess is still owed. Tint (255, 230,
        // 0) at 164 needs 492: the shares 255, 233 and 0 leave 4, and the loop ends at (255, 235,
        // 2).
        if (c[i] > 255) c[i] = 255;
        given += c[i];
    }
    // Round robin over the channels that still have room keeps the hue of
    // what is left over as neutral as possible.
    for (int i = 0; given < sum; i = (i + 1) % 3) {
        if (c[i] < 255) {
            ++c[i];
            ++given;
        }
    }
    return Rgb{uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])};
}

Rgb HsvToRgb(int hue, int saturation, int value) {
    // The second modulo brings negative hues into range: -8 becomes 352.
    hue = ((hue % 360) + 360) % 360;
    const int sector = hue / 60;
    // The position inside the sector, 0 to 250. Hue 90 at full saturation and value gives sector 1
    // and f 127, so q is 128 and the colour (128, 255, 0).
    const int f = (hue % 60) * 255 / 60;
    const int p = value * (255 - saturation) / 255;
    const int q = value * (255 - saturation * f / 255) / 255;
    const int t = value * (255 - saturation * (255 - f) / 255) / 255;
    int r, g, b;
    switch (sector) {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    default: r = value; g = p; b = q; break;
    }
    return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
}

uint64_t Random::next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::below(int n) {
    // An empty range returns 0 without drawing, so the sequence does not advance.
    return n <= 0 ? 0 : int(next() % uint64_t(n));
}

int Random::range(int lo, int hi) {
    // Both ends are included; if hi is below lo the result is lo.
    return lo + below(hi - lo + 1);
}

}  // namespace bmpgen
