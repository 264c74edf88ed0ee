// Printing: printer DCs from PrintDlg, their page and fonts, the document
// escapes, the PDF read back with poppler's tools, and injected failures.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "platform/internal/layer.h"
#include "tests/common/pdf_ink.h"

namespace fs = std::filesystem;

namespace {

std::string pdf_page_text(const std::string& path, int page) {
    return printtest::RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' - 2>/dev/null");
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavik-print-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root + "/windows");
        tavik::settings().windir = root + "/windows";
        tavik::print_reset();
        tavik::print_settings() = {};
        tavik::print_settings().pdfPath = root + "/out.pdf";
        tavik::print_settings().paper = "a4";
        tavik::print_settings().useCups = false;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The default printer's DC, as PrintDlg gives it without asking.
    HDC printerDc(PRINTDLG& pd) {
        pd = PRINTDLG{};
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDC | PD_RETURNDEFAULT;
        EXPECT_TRUE(PrintDlg(&pd));
        return pd.hDC;
    }

    // Selects the printer's own size of a fixed-pitch font, as a text printer
    // loop asks for it; `old` gets the font it replaced.
    static HFONT selectFixedFont(HDC dc, TEXTMETRIC& tm, HGDIOBJ& old) {
        LOGFONT lf{};
        lf.lfPitchAndFamily = FIXED_PITCH;
        HFONT font = CreateFontIndirect(&lf);
        old = SelectObject(dc, font);
        EXPECT_TRUE(GetTextMetrics(dc, &tm));
        return font;
    }

    // Prints `pages` pages of numbered lines with a fixed-pitch font, the way
    // a text printer loop does; returns ENDDOC's result.
    int printPages(HDC dc, int pages, int linesPerPage, std::vector<int>* newFrames = nullptr) {
        TEXTMETRIC tm;
        HGDIOBJ old;
        HFONT font = selectFixedFont(dc, tm, old);
        int step = tm.tmHeight + tm.tmExternalLeading;
        EXPECT_GT(Escape(dc, STARTDOC, 0, nullptr, nullptr), 0);
        for (int p = 1; p <= pages; ++p) {
            for (int l = 0; l < linesPerPage; ++l) {
                std::string line = "Page " + std::to_string(p) + " line " + std::to_string(l);
                TextOut(dc, 1, l * step, line.c_str(), int(line.size()));
            }
            int r = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
            if (newFrames)
                newFrames->push_back(r);
        }
        int end = Escape(dc, ENDDOC, 0, nullptr, nullptr);
        SelectObject(dc, old);
        DeleteObject(font);
        return end;
    }

    std::string root;
};

TEST_F(PrintTest, ThreePageJobReadsBackFromThePdf) {
    PRINTDLG pd;
    HDC dc = printerDc(pd);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    // A4 at 300 dots per inch, less a quarter of an inch all round.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);

    // The printer's own size of a fixed-pitch font.
    TEXTMETRIC tm;
    HGDIOBJ old;
    HFONT font = selectFixedFont(dc, tm, old);
    EXPECT_GT(tm.tmHeight, 30);
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 0);   // fixed pitch
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "abcd", 4)), 4 * tm.tmAveCharWidth);
    SelectObject(dc, old);
    DeleteObject(font);

    EXPECT_GT(printPages(dc, 3, 66), 0);
    EXPECT_TRUE(DeleteDC(dc));
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    std::string pdf = root + "/out.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(printtest::PdfPages(pdf), 3);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        std::string text = pdf_page_text(pdf, p);
        EXPECT_NE(text.find("Page " + std::to_string(p) + " line 0"), std::string::npos);
        EXPECT_NE(text.find("Page " + std::to_string(p) + " line 65"), std::string::npos);
        EXPECT_EQ(text.find("Page " + std::to_string(p % 3 + 1) + " line"), std::string::npos);
    }
    EXPECT_NE(printtest::RunCommand("pdffonts '" + pdf + "'").find("DejaVuSansMono"), std::string::npos);
    ASSERT_EQ(tavik::print_jobs().size(), 1u);
    EXPECT_EQ(tavik::print_jobs()[0].pages, 3);
    EXPECT_EQ(tavik::print_jobs()[0].printer, "PDF file");
}

TEST_F(PrintTest, DeviceNamesAndLetterPaper) {
    tavik::print_settings().paper = "letter";
    PRINTDLG pd;
    HDC dc = printerDc(pd);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300 - 150);
    const char* names = static_cast<const char*>(GlobalLock(pd.hDevNames));
    ASSERT_NE(names, nullptr);
    const DEVNAMES* dn = reinterpret_cast<const DEVNAMES*>(names);
    EXPECT_STREQ(names + dn->wDeviceOffset, "PDF file");
    EXPECT_EQ(std::string(names + dn->wOutputOffset), root + "/out.pdf");
    GlobalUnlock(pd.hDevNames);
    const DEVMODE* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode));
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_LETTER);
    GlobalUnlock(pd.hDevMode);
    DeleteDC(dc);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    PRINTDLG bad{};
    bad.lStructSize = 3;
    EXPECT_FALSE(PrintDlg(&bad));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

// The DC is the printable area: its origin is the corner inside the margins,
// and what is drawn past its edges does not reach the paper.
TEST_F(PrintTest, TextLiesInsideThePrintableArea) {
    struct Paper { const char* name; int width, height; double inchesWide, inchesHigh; };
    for (const Paper& paper : {Paper{"a4", 2480, 3508, 8.27, 11.69}, Paper{"letter", 2550, 3300, 8.5, 11.0}}) {
        SCOPED_TRACE(paper.name);
        tavik::print_settings().paper = paper.name;
        PRINTDLG pd;
        HDC dc = printerDc(pd);
        ASSERT_NE(dc, 0);
        POINT size{}, offset{};
        EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 0);
        EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
        EXPECT_EQ(size.x, paper.width);
        EXPECT_EQ(size.y, paper.height);
        EXPECT_EQ(offset.x, 75);
        EXPECT_EQ(offset.y, 75);
        int w = GetDeviceCaps(dc, HORZRES), h = GetDeviceCaps(dc, VERTRES);
        EXPECT_EQ(w, paper.width - 150);
        EXPECT_EQ(h, paper.height - 150);
        // 66 lines of the printer's own fixed-pitch size fit the area.
        TEXTMETRIC tm;
        HGDIOBJ old;
        HFONT font = selectFixedFont(dc, tm, old);
        EXPECT_LE(66 * (tm.tmHeight + tm.tmExternalLeading), h);
        ASSERT_GT(Escape(dc, STARTDOC, 0, nullptr, nullptr), 0);
        const std::string wide(200, 'W');
        TextOut(dc, 0, 0, "Top left", 8);
        TextOut(dc, w - 300, h - 20, wide.c_str(), int(wide.size()));   // runs past the right and bottom edges
        TextOut(dc, -500, -500, wide.c_str(), int(wide.size()));        // starts above and left of the area
        ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);

        printtest::Ink ink = printtest::PageInk(root + "/out.pdf", 1);
        ASSERT_TRUE(ink.any);
        EXPECT_NEAR(ink.width, paper.inchesWide, 0.02);
        EXPECT_NEAR(ink.height, paper.inchesHigh, 0.02);
        // A quarter of an inch stays blank on every side, and the text that
        // was cut reaches the edges of the area.
        for (double margin : {ink.left, ink.top, ink.right, ink.bottom}) {
            EXPECT_GE(margin, 0.24);
            EXPECT_LE(margin, 0.28);
        }
    }
}

TEST_F(PrintTest, InjectedNewFrameFailureLosesTheJob) {
    tavik::print_faults().newFrame = 2;
    PRINTDLG pd;
    HDC dc = printerDc(pd);
    ASSERT_NE(dc, 0);
    std::vector<int> frames;
    EXPECT_EQ(printPages(dc, 3, 10, &frames), SP_ERROR);   // ENDDOC reports the lost job
    EXPECT_EQ(frames, (std::vector<int>{1, SP_ERROR, SP_ERROR}));
    EXPECT_FALSE(fs::exists(root + "/out.pdf"));
    DeleteDC(dc);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

TEST_F(PrintTest, InjectedStartDocAndTextOutFailures) {
    PRINTDLG pd;
    HDC dc = printerDc(pd);
    ASSERT_NE(dc, 0);
    tavik::print_faults().startDoc = true;
    EXPECT_EQ(Escape(dc, STARTDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);   // no document
    tavik::print_faults() = {};
    tavik::print_faults().textOut = 2;
    ASSERT_GT(Escape(dc, STARTDOC, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Escape(dc, STARTDOC, 0, nullptr, nullptr), SP_ERROR);   // one at a time
    EXPECT_TRUE(TextOut(dc, 1, 0, "one", 3));
    EXPECT_FALSE(TextOut(dc, 1, 50, "two", 3));
    EXPECT_TRUE(TextOut(dc, 1, 100, "three", 5));
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);   // the drawn page comes out without NEWFRAME
    std::string pdf = root + "/out.pdf";
    EXPECT_EQ(printtest::PdfPages(pdf), 1);
    std::string text = pdf_page_text(pdf, 1);
    EXPECT_NE(text.find("three"), std::string::npos);
    EXPECT_EQ(text.find("two"), std::string::npos);
    // ABORTDOC throws a document away.
    fs::remove(pdf);
    ASSERT_GT(Escape(dc, STARTDOC, 5, "Title", nullptr), 0);
    TextOut(dc, 1, 0, "gone", 4);
    EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(fs::exists(pdf));
    DeleteDC(dc);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

TEST_F(PrintTest, DisplayDcsHaveNoDocuments) {
    HDC screen = GetDC(0);
    EXPECT_EQ(Escape(screen, STARTDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(screen, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    ReleaseDC(0, screen);
    EXPECT_EQ(CreateDC("NOSUCH", "x", nullptr, nullptr), 0);
    EXPECT_EQ(CreateDC("CUPS", nullptr, nullptr, nullptr), 0);
}

}  // namespace
