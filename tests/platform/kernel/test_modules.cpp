// Libraries by LoadLibrary, their exports by ordinal and by name, program
// instances with their resources and file names, and callback instances.
#include <cstdlib>
#include <string>
#include <vector>
#include "kernel_fixture.h"

// The log of library start and end calls, in order. It is static and outlives a test, so the
// fixture empties it before the next one.
static std::vector<std::pair<std::string, int>> LibraryEvents;

extern "C" void kernel_test_library_event(const char* what, int value) {
    LibraryEvents.emplace_back(what, value);
}

namespace {

// Points the Windows directory at the built test modules, after the base fixture has done its own
// setup, so that LoadLibrary finds them by bare file name.
class Modules : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        setenv("TAVIK_WINDOWS_TREE", KERNEL_MODULE_DIR, 1);
        LibraryEvents.clear();
    }
};

TEST_F(Modules, LoadLibraryByOrdinalAndName) {
    HINSTANCE lib = LoadLibrary("KERNTEST.DLL");  // the file is KernTest.Dll
    // LoadLibrary returns a handle from 32 up; smaller values are error codes.
    ASSERT_GE(lib, 32);
    ASSERT_EQ(LibraryEvents.size(), 1u);
    EXPECT_EQ(LibraryEvents[0], std::make_pair(std::string("LibMain"), 1));

    typedef int (*AddProc)(int, int);
    // MAKEINTRESOURCE packs the ordinal into the name pointer. Ordinal 2, "#2" and "add" must all
    // lead to the same export.
    FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCE(2));
    ASSERT_NE(byOrdinal, nullptr);
    EXPECT_EQ(FromFarProc<AddProc>(byOrdinal)(2, 3), 5);
    EXPECT_EQ(GetProcAddress(lib, "add"), byOrdinal);
    EXPECT_EQ(GetProcAddress(lib, "#2"), byOrdinal);
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(99)), nullptr);
    EXPECT_EQ(GetProcAddress(lib, "NOSUCH"), nullptr);

    char name[64];
    GetModuleFileName(lib, name, sizeof name);
    EXPECT_STREQ(name, "C:\\WINDOWS\\KERNTEST.DLL");
    EXPECT_EQ(GetModuleHandle("kerntest"), lib);

    // A second load shares the first; the library ends with the last FreeLibrary.
    EXPECT_EQ(LoadLibrary("kerntest"), lib);
    // Two loads are now open but LibMain ran once. The first FreeLibrary leaves one load and logs
    // nothing; the second drops the last one and logs WEP, which makes two events.
    EXPECT_EQ(LibraryEvents.size(), 1u);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_EQ(LibraryEvents.size(), 1u);
    EXPECT_TRUE(FreeLibrary(lib));
    ASSERT_EQ(LibraryEvents.size(), 2u);
    EXPECT_EQ(LibraryEvents[1], std::make_pair(std::string("WEP"), 0));
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(2)), nullptr);  // the handle is stale now
    EXPECT_FALSE(FreeLibrary(lib));
}

TEST_F(Modules, LoadLibraryFailures) {
    // 2 is the code for a file that was not found, 11 the one for a file that is not a valid
    // library.
    EXPECT_EQ(LoadLibrary("MISSING.DLL"), 2);
    EXPECT_EQ(LoadLibrary("NOTABLE.DLL"), 11);  // a library without an export table
    std::string junk = std::string(KERNEL_MODULE_DIR) + "/junk.dll";
    write(junk, "not a library");
    EXPECT_EQ(LoadLibrary("junk.dll"), 11);
    // The junk file lies in the module directory that other tests use, so it has to go. The checks
    // above are EXPECTs, so this line runs even when one of them fails.
    std::filesystem::remove(junk);
}

// Each resource is keyed by a name, a number or both: this dialog has only a name, the next only
// 2500, and the icon below has "Icon" and 7. The lookups are compared by address, so these objects
// must outlive the instance.
const tavik::DialogTemplate SettingsDialog{{"Depthweave", 0}, 0, "Settings", 0, 0, 100, 100, nullptr, 0, {}};
const tavik::DialogTemplate NumberedDialog{{nullptr, 2500}, 0, "Numbered", 0, 0, 100, 100, nullptr, 0, {}};
const tavik::MenuTemplate Menu{{"Menu", 0}, {}};
const unsigned char Bytes[2] = {'B', 'M'};
// Dialogs and menus are held by pointer, but bitmaps and icons lie in the table itself, so the
// tests compare those with addresses inside Resources.
const tavik::ResourceTable Resources{
    {&SettingsDialog, &NumberedDialog}, {&Menu}, {{{"Logo", 0}, Bytes, 2}}, {{{"Icon", 7}, Bytes, 2}}};
int Entry(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
const tavik::ProgramInfo Program{"vorn.scr", "Depthweave", "SCRNSAVE:Tavik Depthweave", Entry, &Resources};

TEST_F(Modules, InstancesAndResources) {
    HINSTANCE inst = tavik::instance_create(&Program);
    ASSERT_NE(inst, 0);
    EXPECT_EQ(tavik::instance_current(), inst);
    EXPECT_EQ(tavik::instance_program(inst), &Program);
    // The next number up belongs to no instance, so it must give null and not the nearest program.
    EXPECT_EQ(tavik::instance_program((HINSTANCE)(inst + 1)), nullptr);
    EXPECT_EQ(tavik::find_dialog(inst, "DEPTHWEAVE"), &SettingsDialog);
    EXPECT_EQ(tavik::find_dialog(inst, MAKEINTRESOURCE(2500)), &NumberedDialog);
    EXPECT_EQ(tavik::find_dialog(inst, "#2500"), &NumberedDialog);
    EXPECT_EQ(tavik::find_dialog(inst, MAKEINTRESOURCE(2501)), nullptr);
    EXPECT_EQ(tavik::find_dialog(inst, "Other"), nullptr);
    EXPECT_EQ(tavik::find_menu(inst, "menu"), &Menu);
    EXPECT_EQ(tavik::find_bitmap(inst, "LOGO"), &Resources.bitmaps[0]);
    EXPECT_EQ(tavik::find_icon(inst, MAKEINTRESOURCE(7)), &Resources.icons[0]);
    EXPECT_EQ(tavik::find_icon(inst, "icon"), &Resources.icons[0]);
    EXPECT_EQ(tavik::find_dialog(0, "Depthweave"), nullptr);

    char name[144];
    // The result counts the characters without the ending zero: 11 for "C:\WINDOWS\" and 8 for
    // "VORN.SCR".
    EXPECT_EQ(GetModuleFileName(inst, name, sizeof name), 19);
    EXPECT_STREQ(name, "C:\\WINDOWS\\VORN.SCR");
    // A buffer of 8 holds 7 characters and the ending zero, so the path is cut and the result is
    // the cut length.
    EXPECT_EQ(GetModuleFileName(inst, name, 8), 7);
    EXPECT_STREQ(name, "C:\\WIND");
    // The module name is matched here, without regard to case; it differs from the file name
    // vorn.scr.
    EXPECT_EQ(GetModuleHandle("DEPTHWEAVE"), inst);
}

TEST_F(Modules, MakeProcInstanceFailsOnTheFault) {
    FARPROC proc = AsFarProc(Entry);
    EXPECT_EQ(MakeProcInstance(proc, 0), proc);
    // The 1 makes the next call fail, and the one after it works again. A successful call hands
    // back the same pointer it was given.
    tavik::fault_set(tavik::Fault::MakeProcInstance, 1);
    EXPECT_EQ(MakeProcInstance(proc, 0), nullptr);
    EXPECT_EQ(MakeProcInstance(proc, 0), proc);
}

}  // namespace
