// The seed pictures of parity.scr: two-colour pictures whose white parts are
// the live cells of the automaton's first generation.
#include "tools/bmpgen/sets.h"

namespace bmpgen {

namespace {

const int Side = 200;
const Rgb Black{0, 0, 0};
const Rgb White{255, 255, 255};

bool InSquare(int x, int y, int lo, int hi) {
    return x >= lo && x <= hi && y >= lo && y <= hi;
}

// Nested square rings: white runs 10-24, 43-56, 70-128, 142-155 and 174-188
// along either axis.
bool Squares(int x, int y) {
    return (InSquare(x, y, 10, 188) && !InSquare(x, y, 25, 173)) ||
           (InSquare(x, y, 43, 155) && !InSquare(x, y, 57, 141)) || InSquare(x, y, 70, 128);
}

// A frame on the edge, both diagonals, row 100, and a solid ellipse over
// columns 80-120 and rows 5-195.
bool Oval(int x, int y) {
    if (x == 0 || y == 0 || x == Side - 1 || y == Side - 1) return true;
    if (x == y || x + y == Side - 1 || y == 100) return true;
    const long a = 20, b = 95, dx = x - 100, dy = y - 100;
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

// 30 x 30 corner squares, a band over rows 90-110, bars on columns 95-104
// over rows 21-70 and 130-179.
bool Linsquare(int x, int y) {
    bool left = x < 30, right = x >= Side - 30, top = y < 30, bottom = y >= Side - 30;
    if ((left || right) && (top || bottom)) return true;
    if (y >= 90 && y <= 110) return true;
    return x >= 95 && x <= 104 && ((y >= 21 && y <= 70) || (y >= 130 && y <= 179));
}

}  // namespace

RgbImage MakeSeedPicture(int n) {
    const Rgb field = n == 3 ? Rgb{0, 0, 3} : Black;
    RgbImage image(Side, Side, field);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            bool white = n == 1 ? Squares(x, y) : n == 2 ? Oval(x, y) : Linsquare(x, y);
            if (white) image.at(x, y) = White;
        }
    }
    return image;
}

}  // namespace bmpgen
