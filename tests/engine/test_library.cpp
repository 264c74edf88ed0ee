// korudll.dll as koru.scr meets it: loaded from the installed tree, its
// fourteen exports found by ordinal and called with the shared records.
#include <gtest/gtest.h>
#include <cmath>
#include "engine/fractal_records.h"
#include "platform/internal/layer.h"
#include "platform/win.h"

namespace {

template <class F>
F Import(HINSTANCE library, int ordinal) {
    FARPROC proc = GetProcAddress(library, MAKEINTRESOURCE(ordinal));
    EXPECT_NE(proc, nullptr) << ordinal;
    return FromFarProc<F>(proc);
}

}  // namespace

TEST(Library, EveryExportByOrdinal) {
    tavik::clock_use_virtual(true);
    tavik::clock_set_seconds(65536 * 3);
    tavik::display_init(640, 480, true);
    HINSTANCE library = LoadLibrary("KORUDLL.DLL");
    ASSERT_GE(library, 32);

    auto setFractalFlag = Import<SetFractalFlagProc>(library, OrdinalSET_FRACTAL_FLAG);
    auto setupFractal = Import<SetupFractalProc>(library, OrdinalSETUP_FRACTAL);
    auto setColours = Import<SetColoursProc>(library, OrdinalSETCOLOURS);
    auto wep = Import<KorudllWepProc>(library, OrdinalWEP);
    ASSERT_TRUE(setFractalFlag && setupFractal && setColours && wep);
    EXPECT_EQ(setFractalFlag(), TypeKorua);  // low 16 bits of the clock 0

    struct Routine {
        int ordinal;
        int16_t type;
    };
    const Routine routines[] = {{OrdinalCOSZ, TypeCosz},       {OrdinalSINZ, TypeSinz},
                                {OrdinalEXPZ, TypeExpz},       {OrdinalNEWT_EXPZ, TypeNewtExpz},
                                {OrdinalJUL_M_MG, TypeJulMMg}, {OrdinalKORUA, TypeKorua},
                                {OrdinalTHREE_FOUR, TypeThreeFour}, {OrdinalMANDEL, TypeMandel},
                                {OrdinalMAGMAG, TypeMagmag},   {OrdinalCELLS, TypeCells}};
    for (const Routine& r : routines) {
        FractalRecord record{};
        record.fractal_type = r.type;
        record.screen_height = 480;
        PaletteRecord palette{};
        palette.palette_mode = PaletteRandom;
        EXPECT_EQ(setupFractal(&record, &palette), 0);
        EXPECT_GT(record.max_iter, 0) << r.type;
        EXPECT_EQ(setColours(0, &palette), 1);
        EXPECT_EQ(uint32_t(palette.colours[0]), 0u);
        EXPECT_EQ(RoutineOrdinal(r.type), r.ordinal);
        auto routine = Import<FractalRoutineProc>(library, r.ordinal);
        ASSERT_TRUE(routine);
        // A point far out escapes at once: black for every family but SINZ,
        // which counts from 1, and MAGMAG, whose escapes start at 90.
        record.x = 1e5;
        record.y = 1e5;
        EXPECT_EQ(routine(&record), r.type == TypeMagmag ? 90 : r.type == TypeSinz ? 1 : 0) << r.type;
        record.x = 0.1;
        record.y = 0.2;
        int16_t index = routine(&record);
        EXPECT_GE(index, 0) << r.type;
    }

    EXPECT_EQ(RoutineOrdinal(3), 0);
    EXPECT_EQ(RoutineOrdinal(-1), 0);

    // KORUA through the library: z^2 with c = 0 from 1.5 escapes at n = 1.
    auto korua = Import<FractalRoutineProc>(library, OrdinalKORUA);
    FractalRecord k{};
    k.limit = 8.0f;
    k.max_iter = 700;
    k.x = 1.5;
    EXPECT_EQ(korua(&k), 1);

    // The names lead to the same procedures as the ordinals.
    const char* names[] = {nullptr, "WEP", "COSZ", "SINZ", "EXPZ", "NEWT_EXPZ", "JUL_M_MG", "KORUA", "THREE_FOUR",
                           "MANDEL", "MAGMAG", "CELLS", "SET_FRACTAL_FLAG", "SETCOLOURS", "SETUP_FRACTAL"};
    for (int ordinal = 1; ordinal <= 14; ordinal++)
        EXPECT_EQ(GetProcAddress(library, names[ordinal]), GetProcAddress(library, MAKEINTRESOURCE(ordinal)));
    typedef int (*LibMainProc)(HINSTANCE, WORD, WORD, LPSTR);
    auto libMain = FromFarProc<LibMainProc>(GetProcAddress(library, "LibMain"));
    ASSERT_NE(libMain, nullptr);
    char commandLine[1] = {0};
    EXPECT_EQ(libMain(library, 1, 0, commandLine), 1);  // heap size 0: nothing to unlock

    EXPECT_EQ(wep(0), 1);
    EXPECT_TRUE(FreeLibrary(library));
}
