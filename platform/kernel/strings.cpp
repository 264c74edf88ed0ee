// wsprintf and the lstr functions. wsprintf knows the platform's conversions
// only (no floating point); %d, %u, %x and %c take a 16-bit value, as the
// programs' int was, and the l forms a 32-bit one. At most 1024 bytes are
// written, the terminating zero included.
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string>
#include "platform/win.h"

// Formats text into a caller's buffer and copies, joins and compares zero-terminated strings,
// taking null sources as empty. wsprintf passes its arguments to format, which builds the whole
// result in a std::string, one padded field at a time, and copies it out only at the end, cut to
// this limit. The buffer's size is never passed in, so the caller must provide room for the
// result.
static const size_t WsprintfLimit = 1024;

// Width is a minimum: a longer body goes out uncut. With fill '0' and sign set, "-42" in width 6
// becomes "-00042"; left alignment pads with blanks whatever the fill.
static void pad_and_append(std::string& out, const std::string& body, bool left, char fill, int width,
                           bool sign = false) {
    int pad = width - (int)body.size();
    if (pad <= 0) {
        out += body;
        return;
    }
    if (left) {
        out += body;
        out.append((size_t)pad, ' ');
    } else if (fill == '0' && sign && !body.empty()) {
        out += body[0];  // the minus sign stays in front of the zeros
        out.append((size_t)pad, '0');
        out.append(body, 1, std::string::npos);
    } else {
        out.append((size_t)pad, fill);
        out += body;
    }
}

static std::string digits(uint32_t value, unsigned base, bool upperCase) {
    const char* set = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    // The loop body runs once even for zero, which gives "0" and not an empty string. Digits come
    // out lowest first, hence the insert at the front.
    do {
        s.insert(s.begin(), set[value % base]);
        value /= base;
    } while (value != 0);
    return s;
}

static int format(LPSTR out, LPCSTR fmt, va_list args) {
    std::string result;
    // The size is checked between fields only, so one long %s may overshoot the limit; the resize
    // after the loop cuts that off.
    for (const char* p = fmt; *p != 0 && result.size() < WsprintfLimit; ++p) {
        if (*p != '%') {
            result += *p;
            continue;
        }
        const char* start = p++;
        bool left = false, hash = false;
        char fill = ' ';
        for (;; ++p) {
            if (*p == '-')
                left = true;
            else if (*p == '0')
                fill = '0';
            else if (*p == '#')
                hash = true;
            else
                break;
        }
        int width = 0;
        // The bound stops the number before it can overflow an int; the value is brought down to
        // the limit further on.
        while (std::isdigit((unsigned char)*p) && width < 10000)
            width = width * 10 + (*p++ - '0');
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            while (std::isdigit((unsigned char)*p) && precision < 10000)
                precision = precision * 10 + (*p++ - '0');
        }
        bool isLong = false;
        if (*p == 'l' || *p == 'L') {
            isLong = true;
            ++p;
        }
        if (width > (int)WsprintfLimit)
            width = (int)WsprintfLimit;
        if (precision > (int)WsprintfLimit)
            precision = (int)WsprintfLimit;
        std::string body;
        bool sign = false;
        switch (*p) {
        case 'd':
        case 'i': {
            int v = va_arg(args, int);
            // Both forms take an int from the argument list and differ only in the narrowing:
            // 40000 prints as -25536 with %d and as 40000 with %ld.
            int32_t n = isLong ? (int32_t)v : (int32_t)(int16_t)v;
            // Negating as unsigned keeps the lowest value right: -2147483648 has no positive
            // int32_t, but its magnitude fits in uint32_t.
            uint32_t magnitude = n < 0 ? 0u - (uint32_t)n : (uint32_t)n;
            body = digits(magnitude, 10, false);
            // Precision zeros go in before the minus sign is added, so %.4d of -7 gives "-0007".
            if (precision > (int)body.size())
                body.insert(0, (size_t)(precision - (int)body.size()), '0');
            if (n < 0) {
                body.insert(body.begin(), '-');
                sign = true;
            }
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned v = va_arg(args, unsigned);
            // The upper half is dropped, so -1 prints as 65535 with %u and as ffff with %x.
            uint32_t n = isLong ? (uint32_t)v : (uint32_t)(uint16_t)v;
            body = digits(n, *p == 'u' ? 10 : 16, *p == 'X');
            if (precision > (int)body.size())
                body.insert(0, (size_t)(precision - (int)body.size()), '0');
            if (hash && *p != 'u' && n != 0) {
                body.insert(0, *p == 'X' ? "0X" : "0x");
                sign = false;
            }
            break;
        }
        case 'c':
            body = std::string(1, (char)va_arg(args, int));
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            if (s == nullptr)
                s = "(null)";
            // The length is measured before the precision is applied, so even %.3s needs a
            // terminated string.
            size_t len = std::strlen(s);
            if (precision >= 0 && (size_t)precision < len)
                len = (size_t)precision;
            body.assign(s, len);
            break;
        }
        case '%':
            body = "%";
            break;
        case 0:
            // A lone '%' at the end: written as it stands.
            result.append(start, (size_t)(p - start));
            // p stands on the terminating zero. Stepping back lets the loop's own ++p land on it
            // again and end the loop; without this the scan would run past the end of fmt.
            --p;
            continue;
        default:
            // Not a conversion of the platform's: the character itself.
            body = std::string(1, *p);
            break;
        }
        pad_and_append(result, body, left, left ? ' ' : fill, width, sign);
    }
    if (result.size() > WsprintfLimit - 1)
        result.resize(WsprintfLimit - 1);
    // The copy goes by size, so a zero byte put in by %c is copied and counted in the returned
    // length.
    std::memcpy(out, result.c_str(), result.size() + 1);
    return (int)result.size();
}

int wsprintf(LPSTR out, LPCSTR fmt, ...) {
    if (out == nullptr || fmt == nullptr)
        return 0;
    va_list args;
    va_start(args, fmt);
    int n = format(out, fmt, args);
    va_end(args);
    return n;
}

int lstrlen(LPCSTR s) {
    return s ? (int)std::strlen(s) : 0;
}

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
    if (dst == nullptr)
        return nullptr;
    // memmove allows the two strings to overlap, as when a caller drops a prefix with lstrcpy(s, s
    // + 2).
    std::memmove(dst, src ? src : "", (src ? std::strlen(src) : 0) + 1);
    return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
    if (dst == nullptr)
        return nullptr;
    // Both lengths are taken before a byte moves, so lstrcat(s, s) turns "ab" into "abab" and
    // still ends in a zero.
    if (src != nullptr)
        std::memmove(dst + std::strlen(dst), src, std::strlen(src) + 1);
    return dst;
}

int lstrcmp(LPCSTR a, LPCSTR b) {
    int r = std::strcmp(a ? a : "", b ? b : "");
    // strcmp promises only the sign of its result; callers here get exactly -1, 0 or 1.
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    // Unsigned bytes keep tolower within its valid range and sort bytes from 0x80 up after ASCII.
    const unsigned char* x = (const unsigned char*)(a ? a : "");
    const unsigned char* y = (const unsigned char*)(b ? b : "");
    // Testing x alone is enough: if y ends first, its zero differs from x's character and stops
    // the loop.
    while (*x != 0 && std::tolower(*x) == std::tolower(*y)) {
        ++x;
        ++y;
    }
    int d = std::tolower(*x) - std::tolower(*y);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}
