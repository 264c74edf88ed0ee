// The settings dialog's shell controls and the change-password dialog, judged
// by what FRACTAL.INI holds after each path.
#include "tests/shell/util.h"

using namespace shelltest;

namespace {

// Drives the saver's settings dialog and its change-password dialog through the harness: clicks
// and keys go in, and the checks look at controls, message boxes and the keys written to the
// settings file. A fixture test opens the dialog, works in it and usually closes it with finish,
// which also waits for the program to end. The parameterised test goes one step further and starts
// the saver itself on the file the dialog left. The idle calls let the program handle input before
// the next check.
class Settings : public ::testing::Test {
protected:
    harness::Session s;
    HWND dialog = 0;

    void open(const std::string& keys = "") {
        // An empty string leaves the settings file alone, so a test can write its own text first,
        // as CancelWritesNothing does, or run with no file. The ASSERT_ macros return from the
        // enclosing function and need it to be void, hence the dialog is handed back through the
        // member.
        if (!keys.empty())
            s.writeFile("FRACTAL.INI", Section(keys));
        s.start(TestSaverInfo, "");
        s.idle(2);
        auto d = FindSettings(s);
        ASSERT_TRUE(d.has_value());
        dialog = d->hwnd;
    }
    void openWithPassword(const std::string& password) {
        // Level 7 differs from DefaultLevel, 3, so a check can tell a loaded level from a default
        // one. Each call makes a new salted form, so a test that compares forms reads the stored
        // text back from the file.
        open("Level=7\r\nPassOn=1\r\nPass2=" + StoredForm(password) + "\r\n");
    }
    void press(HWND d, int id) {
        s.clickControl(d, id);
        s.idle(3);
    }
    void finish(int id) {
        press(dialog, id);
        ASSERT_TRUE(s.runUntilExit(1000));
        EXPECT_EQ(s.exitCode(), 0);
    }
    // Reads the file afresh on each call, so the result is what has been written up to that
    // moment. A missing section gives an empty map, and indexing a missing key gives the same
    // empty string as a key without a value; comparing the whole map tells these two apart.
    std::map<std::string, std::string> keys() { return ParseIni(s.readFile("FRACTAL.INI"))[ClassName]; }
    bool checked() { return s.control(dialog, PasswordEnableId)->check == BST_CHECKED; }
    bool changeEnabled() { return s.control(dialog, ChangeId)->enabled; }

    HWND openChange() {
        // A missing dialog is recorded as a failure and answered with 0; ASSERT_ cannot be used in
        // a function that returns a value.
        press(dialog, ChangeId);
        auto c = FindChangeDialog(s);
        EXPECT_TRUE(c.has_value());
        return c ? c->hwnd : 0;
    }
    void typeInto(HWND d, int id, const std::string& text) {
        s.clickControl(d, id);
        s.type(text);
        s.idle(1);
    }
    bool enabled(HWND d, int id) { return s.control(d, id)->enabled; }
};

TEST_F(Settings, OkWritesTheSaversKeysAndBothPasswordKeys) {
    open();
    EXPECT_FALSE(checked());
    EXPECT_FALSE(changeEnabled());
    EXPECT_TRUE(s.helpCalls().empty());
    finish(IDOK);
    // Without a file the level comes from DefaultLevel. Comparing the whole map also proves that
    // no other key was added and that Pass2 is present though empty.
    std::map<std::string, std::string> expected = {{"Level", "3"}, {"PassOn", "0"}, {"Pass2", ""}};
    EXPECT_EQ(keys(), expected);
}

TEST_F(Settings, CancelWritesNothing) {
    // The text has no Pass2 key, while a save writes one, so even a save of unchanged values would
    // make the file differ.
    const std::string before = Section("Level=9\r\nPassOn=0\r\n");
    s.writeFile("FRACTAL.INI", before);
    open();
    press(dialog, PasswordEnableId);
    EXPECT_TRUE(checked());
    EXPECT_TRUE(changeEnabled());
    finish(IDCANCEL);
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
}

TEST_F(Settings, PasswordEnableTogglesTheMarkAndChangeAndOkSavesIt) {
    open();
    press(dialog, PasswordEnableId);
    EXPECT_TRUE(checked());
    EXPECT_TRUE(changeEnabled());
    press(dialog, PasswordEnableId);
    EXPECT_FALSE(checked());
    EXPECT_FALSE(changeEnabled());
    // The third press leaves the mark set: off, on, off, on. OK therefore writes 1, with an empty
    // Pass2 because no password was set.
    press(dialog, PasswordEnableId);
    finish(IDOK);
    EXPECT_EQ(keys()["PassOn"], "1");
    EXPECT_EQ(keys()["Pass2"], "");
}

TEST_F(Settings, DefaultRestoresTheSaversValuesButNotThePassword) {
    std::string form = StoredForm("Secret");
    open("Level=7\r\nPassOn=1\r\nPass2=" + form + "\r\n");
    EXPECT_TRUE(checked());
    EXPECT_TRUE(changeEnabled());
    // DEFAULT saves and closes by itself, so finish sees the exit without an OK. Level goes from 7
    // back to 3 while PassOn and the stored form stay as loaded.
    finish(IDC_SETTINGS_DEFAULT);
    std::map<std::string, std::string> expected = {{"Level", "3"}, {"PassOn", "1"}, {"Pass2", form}};
    EXPECT_EQ(keys(), expected);
}

TEST_F(Settings, HelpOpensTheHelpFileAndKeepsTheDialog) {
    open();
    press(dialog, IDC_SETTINGS_HELP);
    ASSERT_EQ(s.helpCalls().size(), 1u);
    EXPECT_EQ(s.helpCalls()[0].hwnd, dialog);
    EXPECT_EQ(s.helpCalls()[0].file, "cardel.hlp");
    EXPECT_EQ(s.helpCalls()[0].command, HELP_FORCEFILE);
    EXPECT_EQ(s.helpCalls()[0].data, 0u);
    EXPECT_TRUE(FindSettings(s).has_value());
    finish(IDCANCEL);
}

// A password switched off and saved is still written, but it is not read
// again while "PassOn" is 0: the next save drops it, and CHANGE no longer asks for it.
TEST_F(Settings, SwitchedOffPasswordLastsUntilTheNextSave) {
    openWithPassword("Secret");
    const std::string form = keys()["Pass2"];
    press(dialog, PasswordEnableId);
    finish(IDOK);
    EXPECT_EQ(keys()["PassOn"], "0");
    EXPECT_EQ(keys()["Pass2"], form);

    // The same session is started again, so the second run reads the file the first one saved. The
    // fixture's dialog handle belongs to the ended run and must be looked up anew.
    s.start(TestSaverInfo, "");
    s.idle(2);
    dialog = FindSettings(s)->hwnd;
    EXPECT_FALSE(checked());
    press(dialog, PasswordEnableId);
    HWND change = openChange();
    EXPECT_FALSE(enabled(change, IDC_OLD_EDIT));
    EXPECT_TRUE(enabled(change, IDC_NEW_EDIT));
    s.key(VK_ESCAPE);
    s.idle(2);
    finish(IDOK);
    EXPECT_EQ(keys()["PassOn"], "1");
    EXPECT_EQ(keys()["Pass2"], "");
}

// A hand-edited value other than 0 or 1 shows as set and is written back as 1.
TEST_F(Settings, HandEditedPassOnShowsCheckedAndIsWrittenAsOne) {
    open("PassOn=7\r\nPass2=\r\n");
    EXPECT_TRUE(checked());
    finish(IDOK);
    EXPECT_EQ(keys()["PassOn"], "1");
}

// A malformed "Pass2" cannot be given as the old password, but switching the
// password off still works.
TEST_F(Settings, MalformedPass2CanBeSwitchedOff) {
    open("PassOn=1\r\nPass2=Secret\r\n");
    HWND change = openChange();
    EXPECT_TRUE(enabled(change, IDC_OLD_EDIT));
    // The typed text equals the stored text and is still refused: Pass2 is taken as a hash form,
    // and a plain word is not one that can be verified.
    typeInto(change, IDC_OLD_EDIT, "Secret");
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_TRUE(FindInvalidBox(s).has_value());
    s.key(VK_RETURN);
    s.idle(2);
    s.key(VK_ESCAPE);
    s.idle(2);
    EXPECT_FALSE(FindChangeDialog(s).has_value());
    press(dialog, PasswordEnableId);
    EXPECT_FALSE(checked());
    finish(IDOK);
    EXPECT_EQ(keys()["PassOn"], "0");
}

TEST_F(Settings, ChangeSetsAPasswordWithoutEverWritingIt) {
    open("Level=5\r\n");
    // A value changed in the settings dialog but not yet saved goes with the change.
    s.clickControl(dialog, LevelEdit);
    // End puts the caret behind the single digit wherever the click landed, Backspace removes the
    // 5, and after the typing the field holds just 8.
    s.key(VK_END);
    s.key(VK_BACK);
    s.type("8");
    press(dialog, PasswordEnableId);
    HWND change = openChange();
    ASSERT_NE(change, 0);
    // No stored password: the old-password stage is skipped.
    EXPECT_FALSE(enabled(change, IDC_OLD_LABEL));
    EXPECT_FALSE(enabled(change, IDC_OLD_EDIT));
    EXPECT_TRUE(enabled(change, IDC_NEW_EDIT));
    EXPECT_EQ(s.focusWindow(), s.control(change, IDC_NEW_EDIT)->hwnd);
    typeInto(change, IDC_NEW_EDIT, "Open Sesame");
    typeInto(change, IDC_RETYPE_EDIT, "Open Sesame");
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_FALSE(FindChangeDialog(s).has_value());
    ASSERT_TRUE(FindSettings(s).has_value());

    // Saved at once, every key from the settings dialog, "Password Enable" included.
    auto saved = keys();
    EXPECT_EQ(saved["Level"], "8");
    EXPECT_EQ(saved["PassOn"], "1");
    const std::string form = saved["Pass2"];
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(form.rfind("$argon2id$", 0), 0u) << form;
    EXPECT_TRUE(FormVerifies(form, "Open Sesame"));
    EXPECT_FALSE(FormVerifies(form, "open sesame"));
    const std::string file = s.readFile("FRACTAL.INI");
    EXPECT_EQ(file.find("Open Sesame"), std::string::npos);
    EXPECT_EQ(file.find("Sesame"), std::string::npos);

    // CANCEL of the settings dialog afterwards keeps what the change saved.
    finish(IDCANCEL);
    EXPECT_EQ(keys()["Pass2"], form);
    EXPECT_EQ(keys()["PassOn"], "1");
    EXPECT_EQ(keys()["Level"], "8");
}

// Every store draws a fresh salt: the same password stored twice gives two forms.
TEST_F(Settings, StoringTheSamePasswordAgainGivesAnotherForm) {
    openWithPassword("Secret");
    const std::string first = keys()["Pass2"];
    HWND change = openChange();
    typeInto(change, IDC_OLD_EDIT, "Secret");
    s.key(VK_RETURN);
    s.idle(3);
    typeInto(change, IDC_NEW_EDIT, "Secret");
    typeInto(change, IDC_RETYPE_EDIT, "Secret");
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_FALSE(FindChangeDialog(s).has_value());
    const std::string second = keys()["Pass2"];
    EXPECT_NE(second, first);
    EXPECT_TRUE(FormVerifies(second, "Secret"));
    finish(IDCANCEL);
}

TEST_F(Settings, ChangeAsksForTheOldPasswordFirst) {
    openWithPassword("Secret");
    const std::string oldForm = keys()["Pass2"];
    HWND change = openChange();
    EXPECT_TRUE(enabled(change, IDC_OLD_EDIT));
    EXPECT_FALSE(enabled(change, IDC_NEW_LABEL));
    EXPECT_FALSE(enabled(change, IDC_RETYPE_LABEL));
    EXPECT_FALSE(enabled(change, IDC_NEW_EDIT));
    EXPECT_FALSE(enabled(change, IDC_RETYPE_EDIT));
    EXPECT_EQ(s.focusWindow(), s.control(change, IDC_OLD_EDIT)->hwnd);

    // A wrong old password: the modal box, then the same stage with the text kept.
    typeInto(change, IDC_OLD_EDIT, "secret");
    s.key(VK_RETURN);
    s.idle(3);
    auto box = FindInvalidBox(s);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->owner, change);
    s.key(VK_ESCAPE);  // Escape does not close the box
    s.idle(2);
    ASSERT_TRUE(FindInvalidBox(s).has_value());
    s.key(VK_RETURN);
    s.idle(2);
    EXPECT_FALSE(FindInvalidBox(s).has_value());
    EXPECT_EQ(ControlText(s, change, IDC_OLD_EDIT), "secret");
    EXPECT_FALSE(enabled(change, IDC_NEW_EDIT));

    // The refused text is still in the edit. End and six Backspaces remove the six letters of
    // "secret"; without them the right password would be added to the wrong one.
    s.clickControl(change, IDC_OLD_EDIT);
    s.key(VK_END);
    for (int i = 0; i < 6; i++)
        s.key(VK_BACK);
    s.type("Secret");
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_TRUE(enabled(change, IDC_NEW_EDIT));
    EXPECT_TRUE(enabled(change, IDC_RETYPE_EDIT));
    EXPECT_FALSE(enabled(change, IDC_OLD_EDIT));
    EXPECT_EQ(s.focusWindow(), s.control(change, IDC_NEW_EDIT)->hwnd);
    EXPECT_EQ(keys()["Pass2"], oldForm);  // nothing saved yet

    typeInto(change, IDC_NEW_EDIT, "Other");
    typeInto(change, IDC_RETYPE_EDIT, "Other");
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_FALSE(FindChangeDialog(s).has_value());
    const std::string newForm = keys()["Pass2"];
    EXPECT_TRUE(FormVerifies(newForm, "Other"));
    EXPECT_FALSE(FormVerifies(newForm, "Secret"));
    finish(IDCANCEL);
}

TEST_F(Settings, EmptyNewPasswordRemovesItAndKeepsPassOn) {
    openWithPassword("Secret");
    HWND change = openChange();
    typeInto(change, IDC_OLD_EDIT, "Secret");
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_TRUE(enabled(change, IDC_NEW_EDIT));
    // Both new-password edits are untouched here, so OK submits an empty password. It is saved at
    // once together with the other keys, before the settings dialog is closed.
    press(change, IDOK);
    EXPECT_FALSE(FindChangeDialog(s).has_value());
    EXPECT_EQ(keys()["Pass2"], "");
    EXPECT_EQ(keys()["PassOn"], "1");
    EXPECT_EQ(keys()["Level"], "7");
    // The settings dialog still takes keys: Escape is its CANCEL.
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.runUntilExit(1000));
    EXPECT_EQ(keys()["Pass2"], "");
}

TEST_F(Settings, MistypedRetypeIsRefusedAndNothingChanges) {
    // PassOn is 1 with no form stored, so CHANGE is enabled from the start and the dialog opens
    // straight at the new password.
    open("PassOn=1\r\nPass2=\r\n");
    const std::string before = s.readFile("FRACTAL.INI");
    HWND change = openChange();
    typeInto(change, IDC_NEW_EDIT, "Secret");
    typeInto(change, IDC_RETYPE_EDIT, "SecreT");
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_TRUE(FindInvalidBox(s).has_value());
    s.key(VK_RETURN);
    s.idle(2);
    EXPECT_TRUE(FindChangeDialog(s).has_value());
    EXPECT_EQ(ControlText(s, change, IDC_RETYPE_EDIT), "SecreT");
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
    // Escape leaves the dialog like Cancel; the password stays as it was.
    s.key(VK_ESCAPE);
    s.idle(2);
    EXPECT_FALSE(FindChangeDialog(s).has_value());
    finish(IDCANCEL);
    EXPECT_EQ(s.readFile("FRACTAL.INI"), before);
}

TEST_F(Settings, EmptyRetypeMovesTheFocusWithoutABox) {
    open();
    press(dialog, PasswordEnableId);
    HWND change = openChange();
    typeInto(change, IDC_NEW_EDIT, "Secret");
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_FALSE(FindInvalidBox(s).has_value());
    EXPECT_EQ(s.focusWindow(), s.control(change, IDC_RETYPE_EDIT)->hwnd);
    // Typed without a click: the text lands in the retype edit only because Return has moved the
    // focus there.
    s.type("Secret");
    s.key(VK_RETURN);
    s.idle(3);
    EXPECT_FALSE(FindChangeDialog(s).has_value());
    EXPECT_TRUE(FormVerifies(keys()["Pass2"], "Secret"));
    // The settings dialog goes on working after the change dialog.
    finish(IDOK);
    EXPECT_EQ(keys()["PassOn"], "1");
}

TEST_F(Settings, ChangeDialogLimitsTypingTo22Characters) {
    open();
    press(dialog, PasswordEnableId);
    HWND change = openChange();
    typeInto(change, IDC_NEW_EDIT, "abcdefghijklmnopqrstuvwxyz");
    // 26 letters are typed and the first 22, a to v, are kept.
    EXPECT_EQ(ControlText(s, change, IDC_NEW_EDIT), "abcdefghijklmnopqrstuv");
    s.key(VK_ESCAPE);
    s.idle(2);
    finish(IDCANCEL);
}

// The password set through the dialog is the one the running saver asks for;
// an emptied password lets an empty entry end it and refuses the old one.
struct RunCase {
    // Also becomes the last part of the test's name through the generator passed at the end, so it
    // must be unique and use only letters and digits.
    const char* name;
    const char* oldPassword;   // nullptr: none stored
    const char* newPassword;
};

// GoogleTest finds this by argument type and prints the name for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsThenRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(SettingsThenRun, TheRunningSaverAsksForThePasswordSetInTheDialog) {
    const RunCase& c = GetParam();
    harness::Session s;
    if (c.oldPassword != nullptr)
        s.writeFile("FRACTAL.INI", Section("PassOn=1\r\nPass2=" + StoredForm(c.oldPassword) + "\r\n"));
    s.start(TestSaverInfo, "");
    s.idle(2);
    HWND dialog = FindSettings(s)->hwnd;
    // With a stored password the file already has PassOn=1. Without one the box has to be ticked
    // first, because CHANGE is disabled until then.
    if (c.oldPassword == nullptr)
        s.clickControl(dialog, PasswordEnableId);
    s.clickControl(dialog, ChangeId);
    s.idle(3);
    HWND change = FindChangeDialog(s)->hwnd;
    if (c.oldPassword != nullptr) {
        s.clickControl(change, IDC_OLD_EDIT);
        s.type(c.oldPassword);
        s.key(VK_RETURN);
        s.idle(3);
    }
    s.clickControl(change, IDC_NEW_EDIT);
    s.type(c.newPassword);
    s.clickControl(change, IDC_RETYPE_EDIT);
    s.type(c.newPassword);
    s.key(VK_RETURN);
    s.idle(3);
    ASSERT_FALSE(FindChangeDialog(s).has_value());
    s.clickControl(dialog, IDCANCEL);
    ASSERT_TRUE(s.runUntilExit(1000));

    // The command tail selects the mode: the empty one opened the settings, "s" runs the saver on
    // the file just written.
    s.start(TestSaverInfo, "s");
    s.idle(2);
    s.key(VK_SPACE);
    s.idle(3);
    auto prompt = FindPrompt(s);
    ASSERT_TRUE(prompt.has_value());
    // The old password is tried first only where one existed and differs. In the "Removed" case
    // the new one is empty, so "Old" must be refused and a bare Return must then end the saver.
    if (c.oldPassword != nullptr && std::string(c.oldPassword) != c.newPassword) {
        s.type(c.oldPassword);
        s.key(VK_RETURN);
        s.idle(3);
        ASSERT_TRUE(s.running());
        ASSERT_EQ(CountInvalidBoxes(s), 1);
        s.key(VK_RETURN);
        s.idle(2);
        s.clickControl(prompt->hwnd, IDC_PROMPT_EDIT);
        s.key(VK_END);
        for (size_t i = 0; i < strlen(c.oldPassword); i++)
            s.key(VK_BACK);
    }
    s.type(c.newPassword);
    s.key(VK_RETURN);
    EXPECT_TRUE(s.runUntilExit(1000));
}

INSTANTIATE_TEST_SUITE_P(Passwords, SettingsThenRun,
                         ::testing::Values(RunCase{"SetWhereNoneWas", nullptr, "Pw"},
                                           RunCase{"Replaced", "Old", "New"}, RunCase{"Removed", "Old", ""}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
