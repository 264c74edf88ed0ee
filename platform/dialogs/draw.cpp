// Drawing helpers the controls and boxes share: flat fills and lines, the raised
// button face, the dotted focus rectangle, and labels with wrapping and '&' keys.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/dialogs/room.h"

namespace tavik::dialogs {

COLORREF sys_colour(int index) { return GetSysColor(index); }

void fill(HDC hdc, const RECT& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(colour);
    if (!b) return;
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void hline(HDC hdc, int x0, int x1, int y, COLORREF colour) { fill(hdc, RECT{x0, y, x1, y + 1}, colour); }
void vline(HDC hdc, int x, int y0, int y1, COLORREF colour) { fill(hdc, RECT{x, y0, x + 1, y1}, colour); }

void frame(HDC hdc, const RECT& r, COLORREF colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    hline(hdc, r.left, r.right, r.top, colour);
    hline(hdc, r.left, r.right, r.bottom - 1, colour);
    vline(hdc, r.left, r.top, r.bottom, colour);
    vline(hdc, r.right - 1, r.top, r.bottom, colour);
}

void dotted_frame(HDC hdc, const RECT& r) {
    COLORREF c = RGB(0, 0, 0);
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(hdc, x, r.top, c);
        SetPixel(hdc, x, r.bottom - 1, c);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(hdc, r.left, y, c);
        SetPixel(hdc, r.right - 1, y, c);
    }
}

void button_face(HDC hdc, const RECT& r, bool pushed, bool thickBorder) {
    COLORREF black = RGB(0, 0, 0);
    COLORREF face = sys_colour(COLOR_BTNFACE), shadow = sys_colour(COLOR_BTNSHADOW), light = sys_colour(COLOR_BTNHIGHLIGHT);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w < 4 || h < 4) {
        fill(hdc, r, face);
        return;
    }
    // The corners stay the background's: a 3.1 button has no corner pixels.
    int b = thickBorder ? 2 : 1;
    for (int i = 0; i < b; ++i) {
        hline(hdc, r.left + 1, r.right - 1, r.top + i, black);
        hline(hdc, r.left + 1, r.right - 1, r.bottom - 1 - i, black);
        vline(hdc, r.left + i, r.top + 1, r.bottom - 1, black);
        vline(hdc, r.right - 1 - i, r.top + 1, r.bottom - 1, black);
    }
    RECT in{r.left + b, r.top + b, r.right - b, r.bottom - b};
    fill(hdc, in, face);
    if (pushed) {
        hline(hdc, in.left, in.right, in.top, shadow);
        vline(hdc, in.left, in.top, in.bottom, shadow);
        return;
    }
    hline(hdc, in.left, in.right - 1, in.top, light);
    vline(hdc, in.left, in.top, in.bottom - 1, light);
    hline(hdc, in.left + 1, in.right - 1, in.top + 1, light);
    vline(hdc, in.left + 1, in.top + 1, in.bottom - 2, light);
    hline(hdc, in.left, in.right, in.bottom - 1, shadow);
    vline(hdc, in.right - 1, in.top, in.bottom, shadow);
    hline(hdc, in.left + 1, in.right, in.bottom - 2, shadow);
    vline(hdc, in.right - 2, in.top + 1, in.bottom, shadow);
}

int text_width(HDC hdc, const std::string& s) {
    if (s.empty()) return 0;
    DWORD e = GetTextExtent(hdc, s.c_str(), static_cast<int>(s.size()));
    if (e == 0) return static_cast<int>(s.size()) * 7;   // no font to ask: a plain estimate
    return LOWORD(e);
}

int text_height(HDC hdc) {
    TEXTMETRIC tm{};
    if (GetTextMetrics(hdc, &tm) && tm.tmHeight > 0) return tm.tmHeight;
    return 16;
}

std::string strip_prefix(const std::string& text, int* underlined) {
    std::string out;
    if (underlined) *underlined = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && underlined && *underlined < 0) *underlined = static_cast<int>(out.size());
        }
        out += text[i];
    }
    return out;
}

namespace {

struct Segment {
    size_t start, len;
};

// Breaks text into lines of at most `width` pixels at blanks and at line
// breaks; a word longer than a line is cut where it no longer fits.
std::vector<Segment> wrap_segments(HDC hdc, const std::string& text, int width, bool wrap) {
    std::vector<Segment> lines;
    size_t i = 0, n = text.size();
    while (i <= n) {
        size_t eol = text.find('\n', i);
        if (eol == std::string::npos) eol = n;
        size_t end = eol;
        if (end > i && text[end - 1] == '\r') --end;
        if (!wrap) {
            lines.push_back({i, end - i});
        } else {
            size_t s = i;
            if (s == end) lines.push_back({s, 0});
            while (s < end) {
                if (text_width(hdc, text.substr(s, end - s)) <= width) {
                    lines.push_back({s, end - s});
                    break;
                }
                size_t lastFit = std::string::npos;
                for (size_t k = s + 1; k <= end; ++k) {
                    if (k == end || text[k] == ' ') {
                        if (text_width(hdc, text.substr(s, k - s)) <= width) lastFit = k;
                        else break;
                    }
                }
                if (lastFit == std::string::npos) {
                    size_t cut = s + 1;
                    while (cut < end && text_width(hdc, text.substr(s, cut + 1 - s)) <= width) ++cut;
                    lines.push_back({s, cut - s});
                    s = cut;
                } else {
                    lines.push_back({s, lastFit - s});
                    s = lastFit;
                    while (s < end && text[s] == ' ') ++s;
                }
            }
        }
        if (eol >= n) break;
        i = eol + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> wrap_lines(HDC hdc, const std::string& text, int width) {
    std::vector<std::string> out;
    for (const Segment& s : wrap_segments(hdc, text, width, true)) out.push_back(text.substr(s.start, s.len));
    return out;
}

int draw_label(HDC hdc, const std::string& text, const RECT& r, Align align, bool wrap, bool prefix, COLORREF colour,
               bool vcenter) {
    int underlined = -1;
    std::string plain = prefix ? strip_prefix(text, &underlined) : text;
    int lineHeight = text_height(hdc);
    auto lines = wrap_segments(hdc, plain, std::max(1, r.right - r.left), wrap);
    int total = lineHeight * static_cast<int>(lines.size());
    int y = r.top;
    if (vcenter) y = r.top + (r.bottom - r.top - total) / 2;
    int save = SaveDC(hdc);
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, colour);
    for (const Segment& s : lines) {
        std::string line = plain.substr(s.start, s.len);
        int w = text_width(hdc, line);
        int x = r.left;
        if (align == Align::Center) x = r.left + (r.right - r.left - w) / 2;
        else if (align == Align::Right) x = r.right - w;
        if (!line.empty()) TextOut(hdc, x, y, line.c_str(), static_cast<int>(line.size()));
        if (underlined >= 0 && static_cast<size_t>(underlined) >= s.start && static_cast<size_t>(underlined) < s.start + s.len) {
            size_t k = static_cast<size_t>(underlined) - s.start;
            int ux = x + text_width(hdc, line.substr(0, k));
            int uw = text_width(hdc, line.substr(k, 1));
            TEXTMETRIC tm{};
            int base = GetTextMetrics(hdc, &tm) && tm.tmAscent > 0 ? tm.tmAscent : lineHeight - 3;
            hline(hdc, ux, ux + uw, y + base + 1, colour);
        }
        y += lineHeight;
    }
    RestoreDC(hdc, save);
    return total;
}

HFONT select_font(HDC hdc, HFONT font) {
    return static_cast<HFONT>(SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT)));
}

void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control, code));
}

std::string window_class(HWND hwnd) {
    char name[64];
    int n = GetClassName(hwnd, name, sizeof name);
    std::string s(name, static_cast<size_t>(std::max(0, n)));
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace tavik::dialogs
