// The two records that koru.scr and korudll.dll share, their enumerations, the
// library's export ordinals and procedure types. Both deliverables include this
// one header, so the byte layout below is the only definition of the records.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include "platform/win/types.h"

static_assert(std::endian::native == std::endian::little, "the records are little-endian");

#pragma pack(push, 1)

struct FractalRecord {
    double x;                  // the point of this call (MANDEL: the parameter c)
    double y;
    float p;
    float c_im;
    float c_re;
    float limit;
    float escape_limit;
    float reference;
    float tolerance;
    int16_t armed;
    int16_t inside_colouring;  // InsideColouring
    int16_t max_iter;
    int16_t int_param;
    float view_left;
    float view_top;
    float view_right;
    float view_bottom;
    int16_t symmetry;          // FractalSymmetry
    int16_t fractal_type;      // FractalType
    int16_t last_row;
    int16_t screen_height;
    int16_t invert;
};

struct PaletteRecord {
    uint16_t hpalette;
    uint32_t colours[256];     // Windows colour values; entry 0 is black
    int16_t palette_mode;      // PaletteMode
};

#pragma pack(pop)

static_assert(offsetof(FractalRecord, x) == 0);
static_assert(offsetof(FractalRecord, y) == 8);
static_assert(offsetof(FractalRecord, p) == 16);
static_assert(offsetof(FractalRecord, c_im) == 20);
static_assert(offsetof(FractalRecord, c_re) == 24);
static_assert(offsetof(FractalRecord, limit) == 28);
static_assert(offsetof(FractalRecord, escape_limit) == 32);
static_assert(offsetof(FractalRecord, reference) == 36);
static_assert(offsetof(FractalRecord, tolerance) == 40);
static_assert(offsetof(FractalRecord, armed) == 44);
static_assert(offsetof(FractalRecord, inside_colouring) == 46);
static_assert(offsetof(FractalRecord, max_iter) == 48);
static_assert(offsetof(FractalRecord, int_param) == 50);
static_assert(offsetof(FractalRecord, view_left) == 52);
static_assert(offsetof(FractalRecord, view_top) == 56);
static_assert(offsetof(FractalRecord, view_right) == 60);
static_assert(offsetof(FractalRecord, view_bottom) == 64);
static_assert(offsetof(FractalRecord, symmetry) == 68);
static_assert(offsetof(FractalRecord, fractal_type) == 70);
static_assert(offsetof(FractalRecord, last_row) == 72);
static_assert(offsetof(FractalRecord, screen_height) == 74);
static_assert(offsetof(FractalRecord, invert) == 76);
static_assert(sizeof(FractalRecord) == 78);
static_assert(offsetof(PaletteRecord, hpalette) == 0);
static_assert(offsetof(PaletteRecord, colours) == 2);
static_assert(offsetof(PaletteRecord, palette_mode) == 1026);
static_assert(sizeof(PaletteRecord) == 1028);
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

enum FractalType : int16_t {
    TypeKorua = 2,
    TypeCosz = 5,
    TypeExpz = 7,
    TypeSinz = 8,
    TypeNewtExpz = 10,
    TypeJulMMg = 20,
    TypeThreeFour = 21,
    TypeMandel = 22,
    TypeCells = 23,
    TypeMagmag = 24,
};

enum InsideColouring : int16_t {
    InsideNone = 0,
    InsideInfimum = 1,
    InsideIndex = 2,
};

enum FractalSymmetry : int16_t {
    RowMirror = 0,
    PointMirror = 1,
    NoMirror = 3,
};

enum PaletteMode : int16_t {
    PaletteRandom = 0,
    PaletteStatic = 1,
    PaletteGrey = 2,
    PaletteRed = 3,
    PaletteGreen = 4,
    PaletteBlue = 5,
    BandedRandom = 6,
    AllRandom = 99,
};

// Export ordinals of KORUDLL.
enum KorudllOrdinal {
    OrdinalWEP = 1,
    OrdinalCOSZ = 2,
    OrdinalSINZ = 3,
    OrdinalEXPZ = 4,
    OrdinalNEWT_EXPZ = 5,
    OrdinalJUL_M_MG = 6,
    OrdinalKORUA = 7,
    OrdinalTHREE_FOUR = 8,
    OrdinalMANDEL = 9,
    OrdinalMAGMAG = 10,
    OrdinalCELLS = 11,
    OrdinalSET_FRACTAL_FLAG = 12,
    OrdinalSETCOLOURS = 13,
    OrdinalSETUP_FRACTAL = 14,
};

// The export that computes a point of a family; 0 for a type that is none of
// the ten (the caller then computes and paints nothing).
inline int RoutineOrdinal(int16_t fractalType) {
    switch (fractalType) {
    case TypeKorua: return OrdinalKORUA;
    case TypeCosz: return OrdinalCOSZ;
    case TypeExpz: return OrdinalEXPZ;
    case TypeSinz: return OrdinalSINZ;
    case TypeNewtExpz: return OrdinalNEWT_EXPZ;
    case TypeJulMMg: return OrdinalJUL_M_MG;
    case TypeThreeFour: return OrdinalTHREE_FOUR;
    case TypeMandel: return OrdinalMANDEL;
    case TypeCells: return OrdinalCELLS;
    case TypeMagmag: return OrdinalMAGMAG;
    default: return 0;
    }
}

// The types the exports are called through (GetProcAddress gives a FARPROC).
typedef int16_t (*FractalRoutineProc)(FractalRecord* record);
typedef int16_t (*SetFractalFlagProc)(void);
typedef int16_t (*SetColoursProc)(HWND window, PaletteRecord* palette);
typedef int16_t (*SetupFractalProc)(FractalRecord* record, PaletteRecord* palette);
typedef int (*KorudllWepProc)(int exitCode);

// The entry of PaletteRecord.colours that a colour index may be looked up in:
// indices above 255 wrap around the 256 colours, and anything below 0 (which
// the caller paints black anyway) is kept to entry 0, so the lookup can never
// leave the table.
inline int ClampColourIndex(int index) {
    return index < 0 ? 0 : index % 256;
}
