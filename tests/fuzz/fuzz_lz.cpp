// Fuzz target: LZ expansion. The input is a file on the distribution disk as
// install.exe expands it (LZOpenFile, LZCopy). What must hold: a plain file
// copies unchanged; a compressed one either expands to exactly the length its
// header gives, all of it in the target, or is refused with an error code.
#include <cstring>
#include <fstream>
#include <sstream>
#include "tests/fuzz/fuzz_support.h"

namespace {

const unsigned char Szdd[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
const unsigned char Qbasic[8] = {'S', 'Z', ' ', 0x88, 0xF0, 0x27, 0x33, 0xD1};

uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& windir = fuzz::windir();
    fuzz::write_file(windir + "/source.ex_", data, size);
    std::remove((windir + "/target.exe").c_str());
    const bool szdd = size >= 8 && std::memcmp(data, Szdd, 8) == 0;
    const bool qbasic = size >= 8 && std::memcmp(data, Qbasic, 8) == 0;

    OFSTRUCT of;
    HFILE in = LZOpenFile("C:\\WINDOWS\\SOURCE.EX_", &of, OF_READ);
    if (in < 0) {
        FUZZ_CHECK(szdd || qbasic);  // a plain file always opens
        return 0;
    }
    HFILE out = LZOpenFile("C:\\WINDOWS\\TARGET.EXE", &of, OF_CREATE);
    FUZZ_CHECK(out >= 0);
    LONG n = LZCopy(in, out);
    LZClose(in);
    LZClose(out);

    std::ifstream target(windir + "/target.exe", std::ios::binary);
    std::stringstream written;
    written << target.rdbuf();
    const std::string result = written.str();
    if (!szdd && !qbasic) {
        FUZZ_CHECK(n == LONG(size));
        FUZZ_CHECK(result == std::string(reinterpret_cast<const char*>(data), size));
    } else if (n >= 0) {
        const uint32_t length = szdd ? u32(data + 10) : u32(data + 8);
        FUZZ_CHECK(uint32_t(n) == length);
        FUZZ_CHECK(result.size() == length);
    }
    return 0;
}
