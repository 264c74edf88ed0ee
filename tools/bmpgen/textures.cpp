// The stereogram textures: fine colour speckle with no shape in it, since any
// structure in a texture shows through the relief. Each texture has its own
// colour family and grain so that pictures differ from one another.
#include "tools/bmpgen/sets.h"

namespace bmpgen {

namespace {

const int Side = 100;

// 0: every pixel drawn alone; 1: some pixels joined into 2-pixel tiles;
// 2: a dim field with bright flecks of contrasting colour.
const int Grain[15] = {0, 1, 0, 2, 0, 1, 2, 0, 1, 0, 1, 2, 0, 1, 2};

Rgb PaletteColour(int n, Random& rnd) {
    switch (n) {
    case 1: return HsvToRgb(rnd.below(360), rnd.range(160, 255), rnd.range(80, 255));
    case 2: return HsvToRgb(rnd.range(0, 55), rnd.range(150, 255), rnd.range(60, 255));
    case 3: return HsvToRgb(rnd.range(170, 260), rnd.range(120, 255), rnd.range(50, 255));
    case 4: return HsvToRgb(rnd.range(70, 165), rnd.range(120, 255), rnd.range(40, 255));
    case 5: return HsvToRgb(rnd.below(360), rnd.range(40, 130), rnd.range(170, 255));
    case 6: {
        int hue = rnd.below(2) ? rnd.range(270, 300) : rnd.range(45, 65);
        return HsvToRgb(hue, rnd.range(150, 255), rnd.range(70, 255));
    }
    case 7:
        if (rnd.below(8) == 0) return HsvToRgb(rnd.range(190, 210), rnd.range(100, 200), rnd.range(180, 255));
        return HsvToRgb(rnd.range(15, 45), rnd.range(90, 230), rnd.range(40, 210));
    case 8: {
        int value = rnd.below(2) ? rnd.range(40, 70) : rnd.range(220, 255);
        return HsvToRgb(rnd.below(360), 255, value);
    }
    case 9: return HsvToRgb(rnd.range(290, 350), rnd.range(80, 255), rnd.range(90, 255));
    case 10:
        if (rnd.below(2)) return HsvToRgb(rnd.below(360), rnd.range(200, 255), rnd.range(120, 255));
        return HsvToRgb(0, 0, rnd.range(30, 255));
    case 11: {
        static const int hues[6] = {0, 60, 120, 180, 240, 300};
        int pick = rnd.below(8);
        if (pick == 6) return HsvToRgb(0, 0, rnd.range(0, 40));
        if (pick == 7) return HsvToRgb(0, 0, rnd.range(215, 255));
        return HsvToRgb(hues[pick] + rnd.range(-8, 8), rnd.range(220, 255), rnd.range(150, 255));
    }
    case 12: {
        int hue = rnd.below(2) ? rnd.range(175, 200) : rnd.range(35, 50);
        return HsvToRgb(hue, rnd.range(60, 220), rnd.range(80, 255));
    }
    case 13:
        if (rnd.below(10) == 0) return HsvToRgb(50, rnd.range(0, 60), 255);
        return HsvToRgb(rnd.range(0, 50), rnd.range(200, 255), rnd.range(30, 255));
    case 14: return HsvToRgb(rnd.below(360), rnd.range(200, 255), rnd.range(200, 255));
    default:
        if (rnd.below(4) == 0) return HsvToRgb(rnd.below(360), 255, 255);
        return HsvToRgb(0, 0, rnd.range(40, 230));
    }
}

}  // namespace

RgbImage MakeTexture(int n) {
    Random rnd(0x7A31u + uint64_t(n) * 0x1000193u);
    Rgb palette[256];
    for (Rgb& c : palette) c = PaletteColour(n, rnd);
    if (Grain[n - 1] == 2) {
        // The fleck colours: the hue opposite to a field colour, at full value.
        for (int i = 192; i < 256; ++i) {
            const Rgb& f = palette[rnd.below(192)];
            palette[i] = Rgb{uint8_t(255 - f.r / 2), uint8_t(255 - f.g / 2), uint8_t(255 - f.b / 2)};
        }
    }

    RgbImage image(Side, Side);
    switch (Grain[n - 1]) {
    case 0:
        for (Rgb& p : image.pixels) p = palette[rnd.below(256)];
        break;
    case 1:
        for (Rgb& p : image.pixels) p = palette[rnd.below(256)];
        // Join a fifth of the pixels with a neighbour; the grid wraps so that
        // the tile repeats without a seam.
        for (int k = 0; k < Side * Side / 5; ++k) {
            int x = rnd.below(Side), y = rnd.below(Side);
            Rgb c = palette[rnd.below(256)];
            image.at(x, y) = c;
            if (rnd.below(2)) image.at((x + 1) % Side, y) = c;
            else image.at(x, (y + 1) % Side) = c;
        }
        break;
    default:
        for (Rgb& p : image.pixels) p = palette[rnd.below(192)];
        for (int k = 0; k < Side * Side / 8; ++k) {
            image.at(rnd.below(Side), rnd.below(Side)) = palette[rnd.range(192, 255)];
        }
        break;
    }
    return image;
}

}  // namespace bmpgen
