// The 32 x 32 program icons. Their outlines are black so that the picture
// reads both when only the black pixels are drawn and when all are.
#include <cstdlib>
#include "tools/bmpgen/sets.h"

namespace bmpgen {

namespace {

const int Side = 32;
const Rgb Black{0, 0, 0};
const Rgb Grey{192, 192, 192};
const Rgb DarkGrey{128, 128, 128};
const Rgb White{255, 255, 255};
const Rgb Blue{0, 0, 192};

void Fill(RgbImage& image, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) image.at(x, y) = c;
}

void Frame(RgbImage& image, int x0, int y0, int x1, int y1, Rgb c) {
    Fill(image, x0, y0, x1, y0, c);
    Fill(image, x0, y1, x1, y1, c);
    Fill(image, x0, y0, x0, y1, c);
    Fill(image, x1, y0, x1, y1, c);
}

}  // namespace

// A monitor whose screen shows coloured rings.
RgbImage MakeLauncherIcon() {
    RgbImage image(Side, Side, Grey);
    Fill(image, 3, 3, 28, 22, DarkGrey);
    Frame(image, 2, 2, 29, 23, Black);
    static const Rgb rings[6] = {{255, 0, 0}, {255, 160, 0}, {255, 255, 0}, {0, 200, 0}, {0, 128, 255}, {160, 0, 255}};
    for (int y = 5; y <= 20; ++y) {
        for (int x = 5; x <= 26; ++x) {
            int dx = 2 * x - 31, dy = 2 * y - 25;
            int r2 = dx * dx + dy * dy;
            int ring = 0;
            while (ring < 5 && r2 > (ring + 1) * (ring + 1) * 16) ++ring;
            image.at(x, y) = rings[ring];
        }
    }
    Frame(image, 4, 4, 27, 21, Black);
    Fill(image, 13, 24, 18, 26, Black);
    Fill(image, 8, 27, 23, 29, Black);
    return image;
}

// A blue diskette with a white label and a grey shutter.
RgbImage MakeSetupIcon() {
    RgbImage image(Side, Side, Grey);
    Fill(image, 4, 3, 27, 28, Blue);
    Frame(image, 3, 2, 28, 29, Black);
    Fill(image, 8, 3, 23, 13, White);
    Frame(image, 8, 2, 23, 14, Black);
    for (int y = 5; y <= 11; y += 3) Fill(image, 10, y, 21, y, DarkGrey);
    Fill(image, 10, 19, 21, 28, Grey);
    Frame(image, 9, 18, 22, 29, Black);
    Fill(image, 17, 21, 19, 26, Black);
    return image;
}

}  // namespace bmpgen
