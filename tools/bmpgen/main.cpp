// bmpgen <set> <output.cpp>: writes the C++ source that embeds one bitmap set.
#include <cstdio>
#include <fstream>
#include "tools/bmpgen/sets.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bmpgen <set> <output.cpp>\n");
        return 2;
    }
    // The set is looked up before the output is opened, so an unknown name leaves an existing file
    // untouched.
    const bmpgen::BitmapSet* set = bmpgen::FindBitmapSet(argv[1]);
    if (!set) {
        std::fprintf(stderr, "bmpgen: no bitmap set named \"%s\"\n", argv[1]);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << bmpgen::EmitSetSource(*set);
    // Closing flushes the buffer first, so the test below catches late write errors as well as a
    // failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "bmpgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
