// PARITY.DAT in the Windows directory: the automaton's cells kept from one
// run to the next, rescaled by nearest cells to a screen of another size.
#include <cstring>
#include <new>
#include "savers/evolving/parity/parity.h"

static const char CellImageName[] = "PARITY.DAT";
// The cells are written here first, so a failed or interrupted write leaves
// the previous image in place.
static const char CellImageTempName[] = "PARITY.TMP";

std::string CellImagePath(const char* fileName) {
    UINT size = GetWindowsDirectory(nullptr, 0);
    std::string path(size + 1, '\0');
    UINT length = GetWindowsDirectory(path.data(), static_cast<UINT>(path.size()));
    path.resize(length < path.size() ? length : 0);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + fileName;
}

static int16_t ReadInt16(const BYTE* bytes) {
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

int16_t LoadCellImage() {
    ParityState& s = Parity;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    const std::string path = CellImagePath(CellImageName);
    HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR)
        return 0;

    // A file without a whole header or with no cells is no image: the start
    // seeds itself as without the file.
    BYTE header[4];
    if (_lread(file, header, 4) != 4) {
        _lclose(file);
        return 0;
    }
    const int fw = ReadInt16(header), fh = ReadInt16(header + 2);
    if (fw <= 0 || fh <= 0) {
        _lclose(file);
        return 0;
    }

    if (fw == w && fh == h) {
        // A short file leaves the rows it lacks as they are: dead.
        for (int r = 0; r < h; r++)
            _lread(file, s.CellRows[r], static_cast<UINT>(w));
    } else {
        const float xs = static_cast<float>(fw) / static_cast<float>(w);
        const float ys = static_cast<float>(fh) / static_cast<float>(h);
        float a = 0.0f;
        std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[fw]());
        if (!buffer) {
            _lclose(file);
            return 0;
        }
        for (int r = 0; r < h; r++) {
            a = a + ys;
            while (a >= 1.0f) {
                _lread(file, buffer.get(), static_cast<UINT>(fw));
                a = a - 1.0f;
            }
            BYTE* row = s.CellRows[r];
            for (int c = 0; c < w; c++) {
                int source = static_cast<int>(static_cast<float>(c) * xs);
                if (source > fw - 1)
                    source = fw - 1;
                row[c] = buffer[source];
            }
        }
    }
    _lclose(file);
    return 1;
}

void SaveCellImage() {
    const ParityState& s = Parity;
    // Before the first start, or after a start that found no seed picture,
    // the grid holds no image worth keeping over an earlier one.
    if (!s.AutomatonStarted || !s.CellRows || s.SeedMissing)
        return;
    const int w = Shell.ScreenWidth, h = Shell.ScreenHeight;
    const std::string temp = CellImagePath(CellImageTempName);
    const std::string path = CellImagePath(CellImageName);

    HFILE file = _lcreat(temp.c_str(), 0);
    if (file == HFILE_ERROR)
        return;
    const BYTE header[4] = {
        static_cast<BYTE>(w & 0xFF), static_cast<BYTE>((w >> 8) & 0xFF),
        static_cast<BYTE>(h & 0xFF), static_cast<BYTE>((h >> 8) & 0xFF),
    };
    bool written = _lwrite(file, header, 4) == 4;
    for (int r = 0; written && r < h; r++)
        written = _lwrite(file, s.CellRows[r], static_cast<UINT>(w)) == static_cast<UINT>(w);
    if (_lclose(file) == HFILE_ERROR)
        written = false;

    if (!written || crt_rename(temp.c_str(), path.c_str()) != 0) {
        OFSTRUCT of;
        OpenFile(temp.c_str(), &of, OF_DELETE);
    }
}
