// The depth images of vorn.scr. Only their brightness (R + G + B) / 3 counts
// (brighter is nearer), so every colour is made with its brightness exact;
// the hues only make the pictures readable to a person.
#include <cmath>
#include <cstdlib>
#include "tools/bmpgen/sets.h"

namespace bmpgen {

namespace {

const int Side = 200;
const Rgb Grey{128, 128, 128};
const Rgb Green{40, 220, 40};
const Rgb Blue{30, 60, 255};
const Rgb Yellow{255, 230, 0};
const Rgb Brown{150, 90, 40};
const Rgb Lilac{200, 160, 255};
const Rgb OrangeRed{255, 70, 0};

// Round shapes are centred on pixel (100, 100) so that the centre value sits
// on a pixel; the straight-sloped ones are symmetric about the middle line.
const int Centre = 100;

double Distance(int x, int y, double cx, double cy) {
    const double dx = x - cx, dy = y - cy;
    return std::sqrt(dx * dx + dy * dy);
}

int Round(double v) {
    return int(std::floor(v + 0.5));
}

// A square pyramid: 32 on the border, 244 on the middle four pixels.
RgbImage Pyramid() {
    RgbImage image(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            int d = std::min(std::min(x, y), std::min(Side - 1 - x, Side - 1 - y));  // 0..99
            image.at(x, y) = ColourOfBrightness(Grey, 32 + (212 * d + 49) / 99);
        }
    }
    return image;
}

// A ring: 0 at the centre, rising straight to 177 on the circle of radius 50
// and falling back to 0 at radius 100 and beyond.
RgbImage Ring() {
    RgbImage image(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            double r = Distance(x, y, Centre, Centre);
            int level = r >= 100 ? 0 : Round(177.0 * (1.0 - std::fabs(r - 50.0) / 50.0));
            image.at(x, y) = ColourOfBrightness(Green, level);
        }
    }
    return image;
}

// A horizontal ridge (6 at the top and bottom rows, 104 along the middle)
// carrying a low dome on an ellipse 191 wide and 41 high (131 at its rim,
// 164 at its centre).
RgbImage RidgeAndEllipse() {
    RgbImage image(Side, Side);
    const double a = 95.0, b = 20.0;
    for (int y = 0; y < Side; ++y) {
        int dy = std::abs(2 * y - (Side - 1));  // 1 on the middle rows, 199 on the edges
        int ridge = 6 + 98 * (Side - 1 - dy) / (Side - 2);
        for (int x = 0; x < Side; ++x) {
            double ex = (x - Centre) / a, ey = (y - Centre) / b;
            double t = ex * ex + ey * ey;
            if (t <= 1.0) image.at(x, y) = ColourOfBrightness(Yellow, 131 + Round(33.0 * std::sqrt(1.0 - t)));
            else image.at(x, y) = ColourOfBrightness(Blue, ridge);
        }
    }
    return image;
}

// On black: a four-petalled cross along the axes, 49 at its centre rising to
// 176 at the petal tips, and at level 88 two squares (top left, bottom right)
// and two discs (top right, bottom left) in the corners between the petals.
RgbImage CrossAndCorners() {
    RgbImage image(Side, Side);
    const double tip = 96.0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            double r = Distance(x, y, Centre, Centre);
            double c = r == 0 ? 1.0 : std::fabs((x - Centre) * (x - Centre) - (y - Centre) * (y - Centre)) / (r * r);
            // c is |cos 2 theta|: 1 on the axes, 0 on the diagonals; the cube
            // keeps the petals clear of the corner pieces.
            if (r <= tip * c * c * c) image.at(x, y) = ColourOfBrightness(Brown, 49 + Round(127.0 * r / tip));
        }
    }
    const Rgb corner = ColourOfBrightness(Green, 88);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            bool square = (x >= 24 && x <= 75 && y >= 24 && y <= 75) || (x >= 124 && x <= 175 && y >= 124 && y <= 175);
            bool disc = Distance(x, y, 150, 50) <= 27.0 || Distance(x, y, 50, 150) <= 27.0;
            if (square || disc) image.at(x, y) = corner;
        }
    }
    return image;
}

bool InGlyphs(int x, int y) {
    // "3": two bowls open to the left, the upper without its lower left
    // quarter and the lower without its upper left quarter.
    const int cx3 = 62, upper = 76, lower = 124;
    double ru = Distance(x, y, cx3, upper), rl = Distance(x, y, cx3, lower);
    if (ru >= 12.0 && ru <= 26.0 && !(x < cx3 && y > upper)) return true;
    if (rl >= 12.0 && rl <= 26.0 && !(x < cx3 && y < lower)) return true;
    // "D": an upright bar and a half ring on its right.
    if (x >= 110 && x <= 124 && y >= 50 && y <= 150) return true;
    double rd = Distance(x, y, 124, 100);
    return x >= 124 && rd >= 36.0 && rd <= 50.0;
}

// "3D" at 206 on a flat field at 96: a green disc on an orange-red ground.
RgbImage ThreeD() {
    RgbImage image(Side, Side);
    const Rgb ground = ColourOfBrightness(OrangeRed, 96);
    const Rgb disc = ColourOfBrightness(Green, 96);
    const Rgb letters = ColourOfBrightness(Lilac, 206);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            if (InGlyphs(x, y)) image.at(x, y) = letters;
            else image.at(x, y) = Distance(x, y, Centre, Centre) <= 92.0 ? disc : ground;
        }
    }
    return image;
}

}  // namespace

RgbImage MakeDepthShape(int n) {
    switch (n) {
    case 1: return Pyramid();
    case 2: return Ring();
    case 3: return RidgeAndEllipse();
    case 4: return CrossAndCorners();
    default: return ThreeD();
    }
}

}  // namespace bmpgen
