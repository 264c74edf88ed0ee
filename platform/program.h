// How a program describes itself to the layer: its file name, module name and
// description, its entry, and its resources (dialog templates, menus, bitmaps,
// icons, cursors), written as C++ tables in the program's resources file.
#pragma once
#include <cstddef>
#include <vector>
#include "platform/win.h"

namespace tavik {

// A resource is asked for by name (case-insensitive) or by number; an entry may
// carry both.
struct ResourceName {
    const char* name = nullptr;  // nullptr when the resource has only a number
    int number = 0;              // 0 when the resource has only a name
};

struct DialogItemTemplate {
    const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"
    const char* text;
    int id;
    DWORD style;            // WS_CHILD | WS_VISIBLE are added by the dialog manager
    int x, y, cx, cy;       // dialog units
};

struct DialogTemplate {
    ResourceName name;
    DWORD style;
    const char* caption;
    int x, y, cx, cy;       // dialog units
    const char* fontName;   // nullptr: the system font
    int pointSize;
    std::vector<DialogItemTemplate> items;
};

struct MenuItemTemplate {
    const char* text;       // nullptr for a separator
    int id;                 // command id; ignored for popups
    UINT flags;             // MF_POPUP, MF_GRAYED, MF_CHECKED, MF_SEPARATOR
    std::vector<MenuItemTemplate> popup;  // items of a popup
};

struct MenuTemplate {
    ResourceName name;
    std::vector<MenuItemTemplate> items;
};

struct BitmapResource {
    ResourceName name;
    const unsigned char* bmp;  // a whole .bmp file
    size_t size;
};

struct IconResource {
    ResourceName name;
    const unsigned char* bmp;  // a .bmp file; black (0,0,0) pixels of a 32x32 icon are drawn, or all pixels
    size_t size;
};

struct ResourceTable {
    std::vector<const DialogTemplate*> dialogs;
    std::vector<const MenuTemplate*> menus;
    std::vector<BitmapResource> bitmaps;
    std::vector<IconResource> icons;
};

typedef int (*ProgramEntry)(HINSTANCE inst, HINSTANCE prev, LPSTR commandTail, int show);

struct ProgramInfo {
    const char* fileName;     // "vorn.scr": the program file as installed; keys the single-instance rule
    const char* moduleName;   // "Depthweave"
    const char* description;  // "SCRNSAVE:Tavik Depthweave"
    ProgramEntry entry;
    const ResourceTable* resources;
};

// The whole of a program's main: sets the layer up from the platform settings,
// rebuilds the command tail from argv, computes the previous instance, runs the
// entry and returns its result as the exit status.
int RunProgram(const ProgramInfo& info, int argc, char** argv);

}  // namespace tavik

// A library loaded with LoadLibrary carries this table, ending with ordinal 0;
// GetProcAddress finds its procedures by ordinal or by name.
struct ModuleExport {
    int ordinal;
    const char* name;
    FARPROC proc;
};
#define TAVIK_MODULE_EXPORTS_SYMBOL "module_exports"

