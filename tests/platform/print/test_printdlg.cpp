// The print dialog as a user meets it: a real dialog of the layer listing the
// printers and the file "PDF file" writes; Cancel hands back nothing, OK a
// printer DC.
#include <gtest/gtest.h>
#include "tests/harness/harness.h"

namespace {

// PrintingMain runs as a whole program under the harness, calls PrintDlg once and copies what came
// back into the global outcome. The tests work the dialog from outside and read outcome only after
// runUntilExit, since it is filled once the dialog has closed. The fixture resets outcome and the
// print settings first, so no result of an earlier test can pass for a new one.
struct Outcome {
    // Neither TRUE nor FALSE, so a program that ended before PrintDlg returned fails the Cancel
    // test as well as the OK test.
    BOOL result = -1;
    bool gotDc = false;
    int dpi = 0;
    bool devNames = false;
};
Outcome outcome;

int PrintingMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC;
    outcome.result = PrintDlg(&pd);
    outcome.gotDc = pd.hDC != 0;
    // Read while the DC still exists: it is deleted below, before the test looks at outcome.
    outcome.dpi = pd.hDC ? GetDeviceCaps(pd.hDC, LOGPIXELSY) : 0;
    outcome.devNames = pd.hDevNames != 0;
    if (pd.hDC)
        DeleteDC(pd.hDC);
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    return 0;
}

const tavik::ResourceTable resources{};
const tavik::ProgramInfo program{"printing.exe", "PRINTING", "Print dialog user", PrintingMain, &resources};

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        outcome = Outcome{};
        tavik::print_reset();
        tavik::print_settings() = {};
    }
};

TEST_F(PrintDialogTest, ListsThePdfPrinterAndCancelReturnsNothing) {
    harness::Session s;
    s.start(program, "");
    auto dialog = s.findWindow("Print");
    ASSERT_TRUE(dialog.has_value());
    auto where = s.control(dialog->hwnd, 101);
    ASSERT_TRUE(where.has_value());
    EXPECT_EQ(where->text, "Writes the file " + s.windir() + "/print.pdf");
    HWND list = GetDlgItem(dialog->hwnd, 100);
    ASSERT_NE(list, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1);   // no system printers in a test run
    // LB_GETTEXT is given no buffer size, so the array must hold the longest entry and its
    // terminator.
    char name[32] = {};
    SendMessage(list, LB_GETTEXT, 0, PtrToLParam(name));
    EXPECT_STREQ(name, "PDF file");
    s.clickControl(dialog->hwnd, IDCANCEL);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(outcome.result, FALSE);
    EXPECT_FALSE(outcome.gotDc);
    EXPECT_FALSE(outcome.devNames);
}

TEST_F(PrintDialogTest, OkReturnsAPrinterDc) {
    harness::Session s;
    s.start(program, "");
    auto dialog = s.findWindow("Print");
    ASSERT_TRUE(dialog.has_value());
    s.clickControl(dialog->hwnd, IDOK);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(outcome.result, TRUE);
    EXPECT_TRUE(outcome.gotDc);
    EXPECT_EQ(outcome.dpi, 300);
    EXPECT_TRUE(outcome.devNames);
}

}  // namespace
