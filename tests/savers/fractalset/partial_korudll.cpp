// A korudll.dll that lacks SETUP_FRACTAL (ordinal 14): the saver must refuse
// to start with it.
#include "engine/fractal_records.h"
#include "platform/program.h"

namespace {

// Stands in for all ten iteration exports, which share this signature; it leaves the record
// untouched.
int16_t NoPoint(FractalRecord*) {
    return 0;
}
int16_t NoType() {
    return TypeKorua;
}
int16_t NoColours(HWND, PaletteRecord*) {
    return 1;
}
int Wep(int) {
    return 1;
}

}  // namespace

// The extern "C" gives this const array external linkage, which a namespace-scope const lacks by
// default. Each entry states its own ordinal, so the gap shifts no other export. Keep the rest
// listed: the refusal test expects the message to name export 14. The null entry ends the table.
extern "C" const ModuleExport module_exports[] = {
    {OrdinalWEP, "WEP", AsFarProc(Wep)},
    {OrdinalCOSZ, "COSZ", AsFarProc(NoPoint)},
    {OrdinalSINZ, "SINZ", AsFarProc(NoPoint)},
    {OrdinalEXPZ, "EXPZ", AsFarProc(NoPoint)},
    {OrdinalNEWT_EXPZ, "NEWT_EXPZ", AsFarProc(NoPoint)},
    {OrdinalJUL_M_MG, "JUL_M_MG", AsFarProc(NoPoint)},
    {OrdinalKORUA, "KORUA", AsFarProc(NoPoint)},
    {OrdinalTHREE_FOUR, "THREE_FOUR", AsFarProc(NoPoint)},
    {OrdinalMANDEL, "MANDEL", AsFarProc(NoPoint)},
    {OrdinalMAGMAG, "MAGMAG", AsFarProc(NoPoint)},
    {OrdinalCELLS, "CELLS", AsFarProc(NoPoint)},
    {OrdinalSET_FRACTAL_FLAG, "SET_FRACTAL_FLAG", AsFarProc(NoType)},
    {OrdinalSETCOLOURS, "SETCOLOURS", AsFarProc(NoColours)},
    {0, nullptr, nullptr},
};
