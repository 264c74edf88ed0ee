// The library's entry and exit, and the export table the platform's
// GetProcAddress reads (by ordinal, or by name).
#include "engine/engine.h"
#include "platform/program.h"

// There is no data segment here to unlock: loading always succeeds.
int LibMain(HINSTANCE, WORD, WORD, LPSTR) {
    return 1;
}

int WEP(int) {
    return 1;
}

extern "C" const ModuleExport module_exports[] = {
    {OrdinalWEP, "WEP", AsFarProc(WEP)},
    {OrdinalCOSZ, "COSZ", AsFarProc(COSZ)},
    {OrdinalSINZ, "SINZ", AsFarProc(SINZ)},
    {OrdinalEXPZ, "EXPZ", AsFarProc(EXPZ)},
    {OrdinalNEWT_EXPZ, "NEWT_EXPZ", AsFarProc(NEWT_EXPZ)},
    {OrdinalJUL_M_MG, "JUL_M_MG", AsFarProc(JUL_M_MG)},
    {OrdinalKORUA, "KORUA", AsFarProc(KORUA)},
    {OrdinalTHREE_FOUR, "THREE_FOUR", AsFarProc(THREE_FOUR)},
    {OrdinalMANDEL, "MANDEL", AsFarProc(MANDEL)},
    {OrdinalMAGMAG, "MAGMAG", AsFarProc(MAGMAG)},
    {OrdinalCELLS, "CELLS", AsFarProc(CELLS)},
    {OrdinalSET_FRACTAL_FLAG, "SET_FRACTAL_FLAG", AsFarProc(SET_FRACTAL_FLAG)},
    {OrdinalSETCOLOURS, "SETCOLOURS", AsFarProc(SETCOLOURS)},
    {OrdinalSETUP_FRACTAL, "SETUP_FRACTAL", AsFarProc(SETUP_FRACTAL)},
    {100, "LibMain", AsFarProc(LibMain)},
    {0, nullptr, nullptr},
};
