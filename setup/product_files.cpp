// The product file table: what install.exe copies from the distribution disk
// into the Windows directory, and what tavin.exe deletes from there.
#include "setup/setup.h"

const char* const InstallSources[InstallPairCount] = {
    "box.sc_",  "chaos.sc_",   "vyr.sc_",      "cardel.sc_",  "cardel.hl_", "koru.sc_",
    "moire.sc_", "parity.sc_", "vorn.sc_",     "quilfen.sc_", "m_dolvek.sc_", "turmite.sc_",
    "twist.sc_", "korudll.dl_", "tavik.ex_",   "tavin.ex_",   "t_readme.txt",
};

const char* const ProductFiles[ProductFileCount] = {
    "box.scr",   "chaos.scr",   "vyr.scr",   "cardel.scr",  "cardel.hlp",   "koru.scr",    "moire.scr",
    "parity.scr", "vorn.scr",   "quilfen.scr", "m_dolvek.scr", "turmite.scr", "twist.scr", "korudll.dll",
    "tavik.exe", "tavin.exe",   "t_readme.txt", "fractal.ini", "parity.dat",
};
