// System metrics and colours: the screen's size and the sizes and colours of
// the standard desktop at VGA resolution with its default colour scheme.
#include "platform/core/core.h"

using namespace tavik;

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return display().width;
    case SM_CYSCREEN: return display().height;
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return core::caption_height();
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 4;
    case SM_CYDLGFRAME: return 4;
    case SM_CYVTHUMB: return 17;
    case SM_CXHTHUMB: return 17;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return display().width;
    case SM_CYFULLSCREEN: return display().height - core::caption_height() + 1;
    case SM_CYVSCROLL: return 17;
    case SM_CXHSCROLL: return 17;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    default: return 0;
    }
}

COLORREF GetSysColor(int index) {
    static const COLORREF scheme[] = {
        RGB(192, 192, 192),  // COLOR_SCROLLBAR
        RGB(192, 192, 192),  // COLOR_BACKGROUND
        RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
        RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
        RGB(255, 255, 255),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
        RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
        RGB(255, 255, 232),  // COLOR_APPWORKSPACE
        RGB(0, 0, 128),      // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    };
    if (index < 0 || index >= static_cast<int>(sizeof scheme / sizeof scheme[0])) return 0;
    return scheme[index];
}
