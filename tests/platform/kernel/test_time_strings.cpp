// The clock (real and virtual), the programs' 15-bit generator, wsprintf and lstr.
#include <gtest/gtest.h>
#include <ctime>
#include "platform/internal/layer.h"

namespace {

// A read returns the count and then adds one. Three reads from 1000 leave it at 1003, so advancing
// by 500 makes the next read 1503.
TEST(Clock, VirtualTicksMoveOnWhenRead) {
    tavik::clock_use_virtual(true);
    tavik::clock_set_ticks(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(GetTickCount(), 1001u);
    EXPECT_EQ(GetCurrentTime(), 1002u);
    tavik::clock_advance(500);
    EXPECT_EQ(GetTickCount(), 1503u);
    // A pacing loop that waits for time to pass ends by itself.
    DWORD start = GetTickCount();
    // start is 1504, so the reads in the loop give differences of 1, 2 and so on. The 49
    // differences below 50 are counted, and the 50th read ends the loop.
    int reads = 0;
    while (GetTickCount() - start < 50)
        ++reads;
    EXPECT_EQ(reads, 49);
}

TEST(Clock, VirtualSecondsFollowTheTicks) {
    tavik::clock_use_virtual(true);
    tavik::clock_set_ticks(0);
    // Second 100 is tied to tick 0, and later seconds are 100 plus the whole thousands of elapsed
    // ticks: 999 gives 100, 1000 gives 101, 3500 gives 103 and 4000 gives 104.
    tavik::clock_set_seconds(100);
    tavik::clock_advance(999);
    EXPECT_EQ(crt_time(nullptr), 100);
    tavik::clock_advance(1);
    EXPECT_EQ(crt_time(nullptr), 101);
    tavik::clock_advance(2500);
    int32_t out = 0;
    EXPECT_EQ(crt_time(&out), 103);
    EXPECT_EQ(out, 103);
    tavik::clock_advance(500);
    EXPECT_EQ(tavik::clock_seconds(), 104);
    tavik::clock_advance(0xFFFFFFFFu);  // a tick count that wraps still counts its seconds
    EXPECT_EQ(tavik::clock_seconds(), 104 + 4294967);
}

TEST(Clock, RealClock) {
    // The clock mode is shared by the whole process, so each clock test sets the one it needs.
    tavik::clock_use_virtual(false);
    DWORD a = GetTickCount();
    DWORD b = GetTickCount();
    EXPECT_LE(b - a, 1000u);
    int32_t now = crt_time(nullptr);
    // The second may change between the two calls, so a difference of one is allowed.
    EXPECT_LE(std::labs((long)now - (long)std::time(nullptr)), 1L);
    tavik::clock_advance(100000);  // no effect on the real clock
    EXPECT_LE(GetTickCount() - b, 1000u);
}

TEST(Random, FifteenBitGenerator) {
    struct Case {
        unsigned seed;
        int first[3];
    } cases[] = {
        {1, {346, 130, 10982}},
        {0, {0, 346, 130}},  // state 0 gives 0 first, and the state becomes 1
        {12345, {15301, 24996, 10921}},
    };
    // Seed 0 gives the numbers of seed 1 one step late, because its first call only moves the
    // state to 1.
    for (const Case& c : cases) {
        crt_srand(c.seed);
        for (int expected : c.first)
            EXPECT_EQ(crt_rand(), expected) << c.seed;
    }
    crt_srand(1);
    for (int i = 0; i < 1000; ++i) {
        int v = crt_rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 0x7FFF);
    }
}

TEST(Wsprintf, Conversions) {
    char buf[1100];
    struct Case {
        std::string expected;
        int n;
    };
    // The text is copied out of buf into the Case, so the next call can use the same buffer.
    auto f = [&](auto... args) {
        int n = wsprintf(buf, args...);
        return Case{buf, n};
    };
    auto check = [](const Case& c, const char* expected) {
        EXPECT_EQ(c.expected, expected);
        EXPECT_EQ(c.n, (int)strlen(expected));
    };
    check(f("File not Found; error code = %d", 2), "File not Found; error code = 2");
    check(f("%d|%i|%u", -5, 7, 65535), "-5|7|65535");
    check(f("%d", 65535), "-1");           // a 16-bit int
    check(f("%u", -1), "65535");
    // The l prefix takes all 32 bits; cut to 16 bits, -70000 would print as -4464.
    check(f("%ld|%lu|%li", (LONG)-70000, (DWORD)4000000000u, (LONG)70000), "-70000|4000000000|70000");
    check(f("%x|%X|%lx|%lX", 0xBEEF, 0xbeef, 0x12345678, 0xABCDEF01u), "beef|BEEF|12345678|ABCDEF01");
    // Zeros go between the sign and the digits, and the sign counts towards the width.
    check(f("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]");
    // The precision cuts before the width pads: "abcdef" becomes "ab" and then gets four spaces.
    check(f("[%8s][%-8s][%.3s][%6.2s]", "abc", "abc", "abcdef", "abcdef"), "[     abc][abc     ][abc][    ab]");
    check(f("%c%c|%%|%s", 'o', 'k', (const char*)nullptr), "ok|%|(null)");
    check(f("[CreateGroup(%s)][AddItem(%s,\"%s\")]", "TAVIK", "C:\\WINDOWS\\tavik.exe", "Tavik"),
          "[CreateGroup(TAVIK)][AddItem(C:\\WINDOWS\\tavik.exe,\"Tavik\")]");
    check(f("%04X", 0x1F), "001F");
    check(f("100%"), "100%");
}

TEST(Wsprintf, WritesAtMost1024Bytes) {
    // The x filling shows where writing stopped. Of the 4000 characters asked for, 1023 fit with
    // the ending zero at index 1023, and index 1024 must keep its x.
    std::vector<char> buf(3000, 'x');
    std::string big(2000, 'a');
    int n = wsprintf(buf.data(), "%s%s", big.c_str(), big.c_str());
    EXPECT_EQ(n, 1023);
    EXPECT_EQ(buf[1023], 0);
    EXPECT_EQ(buf[1024], 'x');
    // Padding counts against the same limit as text.
    n = wsprintf(buf.data(), "%2000d", 1);
    EXPECT_LE(n, 1023);
    EXPECT_EQ(buf[1024], 'x');
}

TEST(Lstr, Functions) {
    char buf[32];
    EXPECT_EQ(lstrcpy(buf, "Twist"), buf);
    lstrcat(buf, ".SCR");
    EXPECT_STREQ(buf, "Twist.SCR");
    EXPECT_EQ(lstrlen(buf), 9);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcmpi("twist.scr", "TWIST.SCR"), 0);
    // Case is folded before ordering: by raw codes 'a' (97) would come after 'B' (66).
    EXPECT_LT(lstrcmpi("a", "B"), 0);
    EXPECT_GT(lstrcmp("b", "a"), 0);
    EXPECT_NE(lstrcmp("a", "A"), 0);
}

}  // namespace
