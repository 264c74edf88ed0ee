// Printing the readme from the File menu to the layer's PDF printer: the pages
// and words read back from the PDF, and a failing page reported once.
#include <cstdio>
#include <sstream>
#include "tests/common/pdf_ink.h"
#include "tests/setup/setup_test.h"

using setuptest::SetupTest;

namespace {

// Splits at any whitespace, so blanks, CRLF, tabs and form feeds all vanish: "second mid\fline"
// gives second, mid, line. An empty text gives an empty vector, which is how an empty page
// compares equal to "".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// The same number for -f and -l limits the output to one page, and pages count from 1. Error
// output is dropped so that it cannot mix with the page's words.
std::vector<std::string> PdfPageWords(const std::string& path, int page) {
    return Words(printtest::RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path +
                     "' - 2>/dev/null"));
}

// The second argument is a count, not an end: Numbered(66, 4) gives line66 to line69. Each line
// ends in CRLF, the last one too.
std::string Numbered(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; i++)
        text += "line" + std::to_string(i) + "\r\n";
    return text;
}

// Gives the same words as Numbered() for the same arguments, so a readme and its expected page can
// be built from the same numbers.
std::string NumberedWords(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; i++)
        text += "line" + std::to_string(i) + " ";
    return text;
}

}  // namespace

class PrintTest : public SetupTest {
protected:
    // The printer's jobs and settings are global and outlive a test, so they are put back to known
    // values here. The base class goes first because the PDF path is taken from its session.
    void SetUp() override {
        SetupTest::SetUp();
        tavik::print_reset();
        tavik::print_settings() = {};
        tavik::print_settings().useCups = false;
        tavik::print_settings().paper = "a4";
        tavik::print_settings().pdfPath = s.windir() + "/readme.pdf";
    }

    // The readme is written before Install(), so that the program started there loads this text.
    void StartWithReadme(const std::string& text) {
        setuptest::WriteHostFile(s.cwd() + "/t_readme.txt", text);
        Install();
    }

    // File, Print, and OK in the print dialog with "PDF file" chosen.
    void Print() {
        FileMenu('P');
        auto dialog = s.findWindow("Print");
        // A failed ASSERT leaves only this helper. The calling test goes on and must make its own
        // checks on the jobs.
        ASSERT_TRUE(dialog) << "no print dialog";
        s.clickControl(dialog->hwnd, IDOK);
        s.idle(5);
        EXPECT_FALSE(s.findWindow("Print"));
        EXPECT_FALSE(s.findWindow("Message")) << "the progress box is closed";
    }

    // Only the exact text counts, so other boxes from the install do not disturb the number.
    int Aborted() const {
        int n = 0;
        for (const auto& b : s.messageBoxes())
            n += b.text == "Print aborted.";
        return n;
    }

    std::string Pdf() const { return tavik::print_settings().pdfPath; }
};

// The size of pages is also the expected page count, so an empty page needs its own "" entry.
struct PageCase {
    const char* name;
    std::string readme;
    std::vector<std::string> pages;   // the words of each page
};

class PrintPagesTest : public PrintTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PrintPagesTest, PagesHoldTheReadmesLines) {
    const PageCase& c = GetParam();
    StartWithReadme(c.readme);
    Print();
    EXPECT_EQ(Aborted(), 0);
    // This has to be an ASSERT, since the next checks index the first job.
    ASSERT_EQ(tavik::print_jobs().size(), 1u);
    EXPECT_TRUE(tavik::print_jobs()[0].done);
    EXPECT_EQ(tavik::print_jobs()[0].printer, "PDF file");
    // Checked before the loop so that a missing or surplus page is reported as such. In the loop p
    // counts from 0 and the PDF's pages from 1.
    ASSERT_EQ(printtest::PdfPages(Pdf()), static_cast<int>(c.pages.size()));
    for (size_t p = 0; p < c.pages.size(); p++)
        EXPECT_EQ(PdfPageWords(Pdf(), static_cast<int>(p + 1)), Words(c.pages[p])) << "page " << p + 1;
}

// A page takes 66 lines, so 70 lines split into line0 to line65 and line66 to line69. A readme of
// exactly 66 lines still ejects one more page at its end. A form feed at the start of a line ends
// the page and drops the rest of that line, while one inside a line breaks nothing. The last line
// is not printed when it has no line feed.
INSTANTIATE_TEST_SUITE_P(, PrintPagesTest,
    ::testing::Values(
        PageCase{"SeventyLinesMakeTwoPages", Numbered(0, 70), {NumberedWords(0, 66), NumberedWords(66, 4)}},
        PageCase{"ExactlyOnePageIsFollowedByAnEmptyOne", Numbered(0, 66), {NumberedWords(0, 66), ""}},
        PageCase{"EmptyReadmeEjectsOneEmptyPage", "", {""}},
        PageCase{"FormFeedAtTheStartOfALineBreaksThePage",
                 "first\r\n\fnot printed\r\nsecond\r\nmid\fline\r\nlast without line feed",
                 {"first", "second mid\fline"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The project's own readme prints every word it shows.
TEST_F(PrintTest, TheShippedReadmePrintsItsWords) {
    // No readme is written first, so the text already on the test's disk is the one printed.
    Install();
    Print();
    ASSERT_EQ(tavik::print_jobs().size(), 1u);
    std::string readme = setuptest::ReadHostFile(s.cwd() + "/t_readme.txt");
    std::vector<std::string> printed;
    for (int p = 1; p <= printtest::PdfPages(Pdf()); p++)
        for (const std::string& w : PdfPageWords(Pdf(), p))
            printed.push_back(w);
    // Compares the order of the words over all pages together. Spacing, line ends and page breaks
    // do not count here.
    EXPECT_EQ(printed, Words(readme));
}

// A full page of the longest lines the viewer holds stays inside the
// printer's margins on either paper: nothing is cut at the paper's edge.
TEST_F(PrintTest, FullPageLiesInsideTheMargins) {
    std::string readme;
    // 66 lines fill one page exactly, and 81 characters is the most the viewer keeps of a line.
    for (int i = 0; i < 66; i++)
        readme += std::string(81, i % 2 ? 'M' : 'W') + "\r\n";
    for (const char* paper : {"a4", "letter"}) {
        SCOPED_TRACE(paper);
        tavik::print_reset();
        tavik::print_settings().paper = paper;
        StartWithReadme(readme);
        Print();
        ASSERT_EQ(Aborted(), 0);
        printtest::Ink ink = printtest::PageInk(Pdf(), 1);
        // Without any ink on the page the distances below would mean nothing.
        ASSERT_TRUE(ink.any);
        // All four sides have a lower bound, but only left and top get an upper one below, because
        // the text need not reach the right or bottom margin.
        for (double margin : {ink.left, ink.top, ink.right, ink.bottom})
            EXPECT_GE(margin, 0.24);
        EXPECT_LE(ink.left, 0.3) << "the text starts at the printable area's corner";
        EXPECT_LE(ink.top, 0.3);
    }
}

// A lost page ends the job with one report, not one per line that follows.
TEST_F(PrintTest, FailingPageIsReportedOnceAndEndsTheJob) {
    // 150 lines need three pages, 66 + 66 + 18, so many lines still follow the lost page in both
    // rounds. A report for each of them would show in the count.
    for (int page : {1, 2}) {
        SCOPED_TRACE("page " + std::to_string(page));
        tavik::print_reset();
        tavik::print_faults().newFrame = page;
        StartWithReadme(Numbered(0, 150));
        Print();
        // One is expected in the second round too, so the first round's box must no longer be on
        // record by then.
        EXPECT_EQ(Aborted(), 1);
        EXPECT_EQ(s.messageBoxes().back().caption, "Error");
        EXPECT_TRUE(tavik::print_jobs().empty());
        EXPECT_TRUE(s.running());
    }
}

TEST_F(PrintTest, CancelledDialogReportsAbortedAndPrintsNothing) {
    StartWithReadme(Numbered(0, 5));
    // Print() cannot be used here, since it presses OK.
    FileMenu('P');
    auto dialog = s.findWindow("Print");
    ASSERT_TRUE(dialog);
    s.clickControl(dialog->hwnd, IDCANCEL);
    s.idle(5);
    EXPECT_EQ(Aborted(), 1);
    EXPECT_TRUE(tavik::print_jobs().empty());
}
