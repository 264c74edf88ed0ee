// The shell's dialog resources as every saver carries them: names, captions,
// frames, sizes, fonts, and each control's kind, id, text and place.
#include <cstring>
#include "tests/shell/util.h"

using namespace shelltest;

namespace {

// Compares the dialog templates that ShellDialogs returns with fixed expectations, one test for
// each of three dialogs. A test passes its own caption, picks its dialog out of the list by name
// and stops at once if it is not there, because all later checks read through that pointer.
// Controls are then found by id and text, or taken by position where the order itself is checked,
// and their styles are tested bit by bit.
const tavik::DialogTemplate* FindTemplate(const std::vector<const tavik::DialogTemplate*>& all, const char* name) {
    for (const tavik::DialogTemplate* t : all)
        if (t->name.name != nullptr && strcmp(t->name.name, name) == 0)
            return t;
    return nullptr;
}

// The text narrows the search where an id is shared: both static texts of the password prompt have
// id -1. With a null text the id alone decides and the first match wins. An item whose own text is
// null does not match a given text, not even "".
const tavik::DialogItemTemplate* FindItem(const tavik::DialogTemplate& t, int id, const char* text = nullptr) {
    for (const tavik::DialogItemTemplate& item : t.items)
        if (item.id == id && (text == nullptr || (item.text != nullptr && strcmp(item.text, text) == 0)))
            return &item;
    return nullptr;
}

// Comparing with bits, not with zero, matters for masks of several bits: WS_CAPTION is 0x00C00000
// and includes WS_BORDER, 0x00800000, so a style with only the border gives false here.
bool Has(DWORD style, DWORD bits) {
    return (style & bits) == bits;
}

bool IsPasswordEdit(const tavik::DialogItemTemplate& item) {
    return strcmp(item.className, "EDIT") == 0 && Has(item.style, WS_BORDER | ES_PASSWORD | ES_OEMCONVERT);
}

// The button kind lives in the low four bits of the style.
DWORD ButtonKind(const tavik::DialogItemTemplate& item) {
    // BS_PUSHBUTTON is 0, so Has() would be true for it with any style; only comparing the masked
    // kind tells it from BS_DEFPUSHBUTTON, which is 1.
    return item.style & 0x0F;
}

TEST(ShellDialogs, ThePasswordPrompt) {
    auto all = ShellDialogs("Caption One");
    const tavik::DialogTemplate* t = FindTemplate(all, "DLG_ENTERPASSWORD");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "Caption One");
    EXPECT_TRUE(Has(t->style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE));
    EXPECT_FALSE(t->style & WS_SYSMENU);
    EXPECT_EQ(t->x, 200);
    EXPECT_EQ(t->y, 175);
    // Dialog templates measure in dialog units, which scale with the font, so the size on the
    // screen depends on the font name and point size checked below as well.
    EXPECT_EQ(t->cx, 170);
    EXPECT_EQ(t->cy, 78);
    EXPECT_STREQ(t->fontName, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_NE(FindItem(*t, -1,
                       "The screen saver you are using is password protected. You must type the screen saver "
                       "password to turn off the screen saver."),
              nullptr);
    EXPECT_NE(FindItem(*t, -1, "Password:"), nullptr);
    const tavik::DialogItemTemplate* edit = FindItem(*t, IDC_PROMPT_EDIT);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(IsPasswordEdit(*edit));
    const tavik::DialogItemTemplate* ok = FindItem(*t, IDC_PROMPT_OK, "OK");
    const tavik::DialogItemTemplate* cancel = FindItem(*t, IDC_PROMPT_CANCEL, "Cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ButtonKind(*ok), (DWORD)BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonKind(*cancel), (DWORD)BS_PUSHBUTTON);
}

TEST(ShellDialogs, TheIncorrectPasswordBox) {
    auto all = ShellDialogs("Caption Two");
    const tavik::DialogTemplate* t = FindTemplate(all, "DLG_INVALIDPASSWORD");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "Caption Two");
    EXPECT_TRUE(Has(t->style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE));
    EXPECT_EQ(t->cx, 174);
    EXPECT_EQ(t->cy, 60);
    EXPECT_STREQ(t->fontName, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_NE(FindItem(*t, -1, "Incorrect password;\n\nCheck your screen saver password, and try again."), nullptr);
    const tavik::DialogItemTemplate* ok = FindItem(*t, IDOK, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ButtonKind(*ok), (DWORD)BS_DEFPUSHBUTTON);
    // The text and the OK button found above have different ids, so a count of 2 means there is no
    // further control.
    EXPECT_EQ(t->items.size(), 2u);
}

TEST(ShellDialogs, TheChangePasswordDialog) {
    auto all = ShellDialogs("Caption Three");
    const tavik::DialogTemplate* t = FindTemplate(all, "DLG_CHANGEPASSWORD");
    ASSERT_NE(t, nullptr);
    // The caption passed in is not used for this dialog; its title is fixed.
    EXPECT_STREQ(t->caption, "Change Password");
    EXPECT_TRUE(Has(t->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    EXPECT_EQ(t->cx, 160);
    EXPECT_EQ(t->cy, 66);
    EXPECT_STREQ(t->fontName, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 10);

    struct Expected {
        const char* className;
        int id;
        const char* text;
        int x, y, cx, cy;
    };
    // The order of the rows is part of the check: dialog items are created in template order,
    // which sets the tab order, and the "&" key of a static text moves the focus to the next
    // control that takes it. Each label therefore has to stand right before its edit.
    const Expected expected[] = {
        {"STATIC", 1000, "&Old Password:", 4, 3, 70, 14},
        {"EDIT", 1040, "", 81, 3, 74, 12},
        {"STATIC", 1010, "&New Password:", 4, 19, 70, 14},
        {"EDIT", 1050, "", 81, 19, 74, 12},
        {"STATIC", 1020, "&Retype New Password:", 4, 35, 73, 14},
        {"EDIT", 1060, "", 81, 35, 74, 12},
        {"BUTTON", 1, "OK", 4, 50, 40, 14},
        {"BUTTON", 2, "Cancel", 116, 50, 40, 14},
    };
    // This has to stop the test on a mismatch, since the loop and the two button checks after it
    // index items directly.
    ASSERT_EQ(t->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        const tavik::DialogItemTemplate& item = t->items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.id);
        EXPECT_STREQ(item.className, e.className);
        EXPECT_EQ(item.id, e.id);
        // EXPECT_STREQ treats a null pointer and "" as different, so a missing text is turned into
        // "" first.
        EXPECT_STREQ(item.text != nullptr ? item.text : "", e.text);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        if (strcmp(e.className, "EDIT") == 0) {
            EXPECT_TRUE(IsPasswordEdit(item));
            EXPECT_TRUE(item.style & WS_TABSTOP);
        }
    }
    // Indexes 6 and 7 are the last two rows of the table, OK and Cancel.
    EXPECT_EQ(ButtonKind(t->items[6]), (DWORD)BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonKind(t->items[7]), (DWORD)BS_PUSHBUTTON);
}

}  // namespace
