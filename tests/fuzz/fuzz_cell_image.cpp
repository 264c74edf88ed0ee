// Fuzz target: PARITY.DAT. The input is the cell file parity.scr finds at its
// first start with "Restore saved image". What must hold: a file with a whole
// header and cells in it is taken, anything else is not (the start then seeds
// itself); a file of the screen's size gives its cells back one for one, the
// rows it lacks dead; a file of another size gives only cells of the file.
#include <array>
#include "savers/evolving/parity/parity.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::CellScreenHeight, fuzz::CellScreenWidth;
    fuzz::write_file(fuzz::windir() + "/parity.dat", data, size);
    Shell.ScreenWidth = CellScreenWidth;
    Shell.ScreenHeight = CellScreenHeight;
    Shell.ScreenRect = RECT{0, 0, CellScreenWidth, CellScreenHeight};
    ParityState& s = Parity;
    s.Check1 = 1;  // restore the saved image
    s.Slide1 = 1;  // a start without the file reads the screen: nothing is drawn
    s.ScanPending = false;
    s.AutomatonStarted = false;
    InitAutomaton();
    if (s.RowBitmapMemory != 0) {
        LocalUnlock(s.RowBitmapMemory);
        LocalFree(s.RowBitmapMemory);
        s.RowBitmapMemory = 0;
        s.RowBitmapInfo = nullptr;
    }

    const bool taken = !s.ScanPending;
    const int fw = size >= 2 ? int16_t(data[0] | (data[1] << 8)) : 0;
    const int fh = size >= 4 ? int16_t(data[2] | (data[3] << 8)) : 0;
    FUZZ_CHECK(taken == (size >= 4 && fw > 0 && fh > 0));
    if (!taken)
        return 0;
    if (fw == CellScreenWidth && fh == CellScreenHeight) {
        for (int r = 0; r < CellScreenHeight; r++)
            for (int c = 0; c < CellScreenWidth; c++) {
                size_t at = 4 + size_t(r) * CellScreenWidth + c;
                FUZZ_CHECK(s.CellRows[r][c] == (at < size ? data[at] : 0));
            }
        return 0;
    }
    std::array<bool, 256> inFile{};
    inFile[0] = true;  // rows before the first file row is read stay dead
    for (size_t i = 4; i < size; i++)
        inFile[data[i]] = true;
    for (int r = 0; r < CellScreenHeight; r++)
        for (int c = 0; c < CellScreenWidth; c++)
            FUZZ_CHECK(inFile[s.CellRows[r][c]]);
    return 0;
}
