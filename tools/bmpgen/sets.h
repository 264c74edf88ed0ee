// The pictures the generator makes and the sets they are embedded in.
#pragma once
#include <string>
#include <vector>
#include "tools/bmpgen/image.h"

namespace bmpgen {

RgbImage MakeTexture(int n);       // "Pat1".."Pat15": 100 x 100 colour speckle
RgbImage MakeDepthShape(int n);    // depth images "Shape1".."Shape5" of vorn.scr: 200 x 200
RgbImage MakeSeedPicture(int n);   // seed pictures "Shape1".."Shape3" of parity.scr: 200 x 200
RgbImage MakeLauncherIcon();       // 32 x 32
RgbImage MakeSetupIcon();          // 32 x 32

struct NamedBitmap {
    std::string name;
    std::vector<unsigned char> bmp;  // a whole .bmp file
};

enum class ResourceKind { Bitmap, Icon };

struct BitmapSet {
    const char* name;      // as given to bmpgen and tavik_bitmap_set
    const char* function;  // the function of tools/bitmaps.h that returns it
    ResourceKind kind;
    std::vector<NamedBitmap> (*build)();
};

const std::vector<BitmapSet>& BitmapSets();
const BitmapSet* FindBitmapSet(const std::string& name);

// The C++ source that embeds a set: byte arrays and the set's function.
std::string EmitSetSource(const BitmapSet& set);

}  // namespace bmpgen
