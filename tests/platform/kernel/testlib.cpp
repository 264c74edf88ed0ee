// A tiny library as LoadLibrary loads it: an export table with LibMain, WEP and
// one routine. It reports its entry and exit to the program that loaded it,
// through a function the test program exports.
#include "platform/program.h"

extern "C" void kernel_test_library_event(const char* what, int value);

static int LoadCount = 0;

static int LibMain(HINSTANCE inst, WORD, WORD heapSize, LPSTR) {
    ++LoadCount;
    kernel_test_library_event("LibMain", heapSize != 0 && inst >= 32 ? LoadCount : -1);
    return 1;
}

static int Wep(int exitCode) {
    kernel_test_library_event("WEP", exitCode);
    return 1;
}

static int Add(int a, int b) {
    return a + b;
}

extern "C" const ModuleExport module_exports[] = {
    {1, "WEP", AsFarProc(Wep)},
    {2, "ADD", AsFarProc(Add)},
    {5, "LibMain", AsFarProc(LibMain)},
    {0, nullptr, nullptr},
};
