// The bitmaps and icons the build generates (tools/bmpgen) and embeds as BMP
// bytes. A program links the library of its set and puts the result of the
// matching function into its ResourceTable.
#pragma once
#include <vector>
#include "platform/program.h"

// vorn.scr: the textures "Pat1".."Pat15" (100 x 100) and the depth images
// "Shape1".."Shape5" (200 x 200); library tavik_bitmaps_depthweave.
std::vector<tavik::BitmapResource> DepthweaveBitmaps();

// parity.scr: the seed pictures "Shape1".."Shape3" (200 x 200, two colours);
// library tavik_bitmaps_parity.
std::vector<tavik::BitmapResource> ParityBitmaps();

// tavik.exe: the icon "Icon"; library tavik_icons_launcher.
std::vector<tavik::IconResource> LauncherIcons();

// install.exe and tavin.exe: the icon "Icon"; library tavik_icons_setup.
std::vector<tavik::IconResource> SetupIcons();
