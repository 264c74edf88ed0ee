// PrintDlg: the layer's print dialog, listing "PDF file" and the system's CUPS
// printers, and the device names, device mode and printer DC it hands back.
// Also the CUPS side of printing: the destinations and the hand-over of a
// finished PDF.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include "platform/dialogs/room.h"
#include "platform/print/room.h"
#include <cups/cups.h>

namespace {

// Offers a list of printers, takes the user's pick and turns it into a device mode, device names
// and, if asked, a DC. PrintDlg fills a DialogState from printers(), PrintDialogProc stores the
// picked index in it while the dialog runs, and make_dev_mode and make_dev_names pack the result.
// Index 0 stands for the PDF file, so where_text and PrintDlg depend on the order printers()
// gives. The functions that talk to CUPS first ask system_printers_allowed. lastError keeps the
// outcome of the latest PrintDlg call for CommDlgExtendedError.
DWORD lastError = 0;

// These ids tie the controls in print_template to the messages PrintDialogProc sends and receives.
const int kPrinterList = 100;
const int kWhereText = 101;

// In headless and test runs the system's printers are never asked.
bool system_printers_allowed() {
    return tavik::print_settings().useCups && !tavik::clock_is_virtual() && tavik::backend_reaches_printers();
}

// "name/instance" of a CUPS destination, split.
void split_destination(const std::string& destination, std::string& name, std::string& instance) {
    // Splits at the first slash: "office/draft" gives "office" and "draft", while "office" gives
    // an empty instance.
    name = destination;
    instance.clear();
    size_t slash = name.find('/');
    if (slash != std::string::npos) {
        instance = name.substr(slash + 1);
        name = name.substr(0, slash);
    }
}

// Lives in PrintDlg's frame and reaches the dialog procedure through the init parameter. chosen
// starts at 0, which is also the answer when no dialog is shown.
struct DialogState {
    std::vector<std::string> printers;
    int chosen = 0;
};

// An index outside the list, such as the negative one a list box gives for no selection, yields an
// empty text.
std::string where_text(const DialogState& s, int index) {
    if (index < 0 || size_t(index) >= s.printers.size())
        return "";
    if (index == 0)
        return "Writes the file " + tavik::print_default_pdf_path();
    return "Prints on " + s.printers[size_t(index)];
}

BOOL PrintDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Shared by all calls of the procedure, so it serves one print dialog at a time; WM_INITDIALOG
    // points it at the current one.
    static DialogState* state = nullptr;
    switch (msg) {
    case WM_INITDIALOG:
        state = static_cast<DialogState*>(LParamToPtr(lParam));
        if (!state)
            return TRUE;
        for (const std::string& p : state->printers)
            SendDlgItemMessage(dialog, kPrinterList, LB_ADDSTRING, 0, PtrToLParam(p.c_str()));
        SendDlgItemMessage(dialog, kPrinterList, LB_SETCURSEL, 0, 0);
        SetDlgItemText(dialog, kWhereText, where_text(*state, 0).c_str());
        return TRUE;
    case WM_COMMAND:
        if (!state)
            return FALSE;
        // The 16-bit message layout: wParam holds the control's id and the high word of lParam the
        // notification code.
        if (wParam == kPrinterList && (HIWORD(lParam) == LBN_SELCHANGE || HIWORD(lParam) == LBN_DBLCLK)) {
            int sel = int(SendDlgItemMessage(dialog, kPrinterList, LB_GETCURSEL, 0, 0));
            SetDlgItemText(dialog, kWhereText, where_text(*state, sel).c_str());
            // A double click picks and confirms in one go, but only when it lands on an entry.
            if (HIWORD(lParam) == LBN_DBLCLK && sel >= 0) {
                state->chosen = sel;
                EndDialog(dialog, IDOK);
            }
            return TRUE;
        }
        if (wParam == IDOK) {
            int sel = int(SendDlgItemMessage(dialog, kPrinterList, LB_GETCURSEL, 0, 0));
            // OK without a selection means the first entry, the PDF file.
            state->chosen = sel < 0 ? 0 : sel;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Static because the items' vector should be built once and the returned reference must outlive
// the call.
const tavik::DialogTemplate& print_template() {
    static const tavik::DialogTemplate t = {
        {"PrintDlg", 0},
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        "Print",
        40, 40, 200, 112,
        nullptr, 0,
        {
            {"STATIC", "&Printer:", -1, SS_LEFT, 8, 6, 184, 8},
            {"LISTBOX", "", kPrinterList, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 8, 16, 184, 48},
            {"STATIC", "", kWhereText, SS_LEFT, 8, 68, 184, 16},
            {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 92, 50, 14},
            {"BUTTON", "Cancel", IDCANCEL, WS_TABSTOP, 110, 92, 50, 14},
        },
    };
    return t;
}

// Packs the structure and three zero-terminated names into one block. For "PDF" and "PDF file" the
// driver name starts right after the structure, the device name 4 bytes later and the output name
// 9 bytes after that.
HGLOBAL make_dev_names(const std::string& driver, const std::string& device, const std::string& output) {
    // The 3 is for the terminating zeros of the three names.
    DWORD size = DWORD(sizeof(DEVNAMES) + driver.size() + device.size() + output.size() + 3);
    if (size > 0xFFF0)
        return 0;
    HGLOBAL h = GlobalAlloc(GHND, size);
    char* p = static_cast<char*>(GlobalLock(h));
    if (!p)
        return h;
    DEVNAMES* dn = reinterpret_cast<DEVNAMES*>(p);
    UINT at = UINT(sizeof(DEVNAMES));
    dn->wDriverOffset = at;
    std::memcpy(p + at, driver.c_str(), driver.size() + 1);
    at = UINT(at + driver.size() + 1);
    dn->wDeviceOffset = at;
    std::memcpy(p + at, device.c_str(), device.size() + 1);
    at = UINT(at + device.size() + 1);
    dn->wOutputOffset = at;
    std::memcpy(p + at, output.c_str(), output.size() + 1);
    dn->wDefault = DN_DEFAULTPRN;
    GlobalUnlock(h);
    return h;
}

HGLOBAL make_dev_mode(const std::string& device, DEVMODE& dm) {
    // Zeroing first matters for the name as well: strncpy copies at most 31 characters, and the
    // 32nd byte stays zero as the terminator.
    dm = DEVMODE{};
    std::strncpy(dm.dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = UINT(sizeof(DEVMODE));
    dm.dmFields = DM_PAPERSIZE;
    bool letter = tavik::print::paper_is_letter();
    dm.dmPaperSize = letter ? DMPAPER_LETTER : DMPAPER_A4;
    // Tenths of a millimetre: letter is 8.5 by 11 inches, and 8.5 x 254 = 2159; A4 is 210 by 297
    // mm.
    dm.dmPaperWidth = letter ? 2159 : 2100;
    dm.dmPaperLength = letter ? 2794 : 2970;
    dm.dmCopies = 1;
    dm.dmPrintQuality = 300;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODE));
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, &dm, sizeof dm);
        GlobalUnlock(h);
    }
    return h;
}

}  // namespace

namespace tavik::print {

const char* const kPdfPrinter = "PDF file";

// The PDF entry is there even without CUPS, so the list is never empty and index 0 can be used
// unchecked.
std::vector<std::string> printers() {
    std::vector<std::string> list{kPdfPrinter};
    if (system_printers_allowed()) {
        cups_dest_t* dests = nullptr;
        int n = cupsGetDests(&dests);
        for (int pass = 0; pass < 2; ++pass)   // the system's default first
            for (int i = 0; i < n; ++i) {
                // Pass 0 keeps the default destination and pass 1 the rest, so each is listed once
                // and the others stay in CUPS's order.
                if ((dests[i].is_default != 0) != (pass == 0))
                    continue;
                std::string name = dests[i].name ? dests[i].name : "";
                if (dests[i].instance)
                    name += std::string("/") + dests[i].instance;
                if (!name.empty())
                    list.push_back(name);
            }
        cupsFreeDests(n, dests);
    }
    return list;
}

bool submit(const std::string& destination, const std::string& pdfPath, const std::string& title) {
    if (!system_printers_allowed())
        return false;
    std::string name, instance;
    split_destination(destination, name, instance);
    // cupsPrintFile returns the job's number, or 0 when the job was not accepted.
    return cupsPrintFile(name.c_str(), pdfPath.c_str(), title.c_str(), 0, nullptr) > 0;
}

namespace {

// A quarter of an inch all round, as the office printers of the time kept.
const int kPdfMargin = 75;

// An inch is 2540 hundredths of a millimetre. A letter sheet's 21590 gives 2550 dots; fractions
// are cut off, so A4's 21000 gives 2480.
int dots(int hundredthsOfMm) {
    return int(long(hundredthsOfMm) * 300 / 2540);
}

// The default media of a CUPS destination with its margins; false when the
// destination or its media cannot be had.
bool cups_page(const std::string& destination, Page& page) {
    if (!system_printers_allowed())
        return false;
    std::string name, instance;
    split_destination(destination, name, instance);
    // CUPS takes a null instance for the primary one, so an empty string is turned into null.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest)
        return false;
    bool ok = false;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        cups_size_t size{};
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 && size.length > 0) {
            page = Page{dots(size.width), dots(size.length), dots(size.left), dots(size.top), dots(size.right),
                        dots(size.bottom)};
            ok = page.left + page.right < page.width && page.top + page.bottom < page.height;
        }
        cupsFreeDestInfo(info);
    }
    // A destination from cupsGetNamedDest is freed as an array of one.
    cupsFreeDests(1, dest);
    return ok;
}

}  // namespace

// Starts from the paper at 300 dots per inch: letter is 8.5 x 300 = 2550 by 3300, A4 is 2480 by
// 3508.
Page page_of(const std::string& device, bool cups, bool letter) {
    Page page{letter ? 2550 : 2480, letter ? 3300 : 3508, kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin};
    if (cups)
        cups_page(device, page);
    return page;
}

// The program's setting wins over the system's file. When neither names a paper the string stays
// empty and the answer is A4; case is ignored, but the whole word must be "letter".
bool paper_is_letter() {
    std::string paper = print_settings().paper;
    if (paper.empty()) {
        std::ifstream in("/etc/papersize");
        in >> paper;
    }
    for (char& c : paper)
        c = char(std::tolower((unsigned char)c));
    return paper == "letter";
}

}  // namespace tavik::print

namespace tavik {

// Takes the configured path first, then print.pdf in the layer's Windows directory for
// virtual-clock runs or backends without printers, and last the home directory, or /tmp when HOME
// is unset or empty.
std::string print_default_pdf_path() {
    if (!print_settings().pdfPath.empty())
        return print_settings().pdfPath;
    if (clock_is_virtual() || !backend_reaches_printers())
        return host_windows_dir() + "/print.pdf";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/tavik-print.pdf";
}

}  // namespace tavik

BOOL PrintDlg(PRINTDLG* pd) {
    lastError = 0;
    if (!pd || pd->lStructSize != sizeof(PRINTDLG)) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    DialogState state;
    state.printers = tavik::print::printers();
    if (!(pd->Flags & PD_RETURNDEFAULT)) {
        // An owner window that no longer exists is dropped, and the dialog runs without one.
        HWND owner = pd->hwndOwner && IsWindow(pd->hwndOwner) ? pd->hwndOwner : 0;
        HWND dialog = tavik::dialogs::create_dialog(0, print_template(), owner, PrintDialogProc,
                                                    PtrToLParam(&state), true);
        if (!dialog) {
            lastError = CDERR_INITIALIZATION;
            return FALSE;
        }
        if (tavik::dialogs::run_modal(dialog, owner) != IDOK)
            return FALSE;   // cancelled: nothing is handed back
    }
    // A negative index becomes a huge size_t, so this one comparison catches both ends of the
    // range.
    size_t index = size_t(state.chosen) < state.printers.size() ? size_t(state.chosen) : 0;
    const std::string& device = state.printers[index];
    bool pdf = index == 0;
    std::string driver = pdf ? "PDF" : "CUPS";
    std::string output = pdf ? tavik::print_default_pdf_path() : "";
    DEVMODE dm;
    // The handles passed in are replaced, not reused. They are freed only here, past the cancel
    // path, so a cancelled dialog leaves the caller's handles valid.
    if (pd->hDevMode)
        GlobalFree(pd->hDevMode);
    if (pd->hDevNames)
        GlobalFree(pd->hDevNames);
    pd->hDevMode = make_dev_mode(device, dm);
    pd->hDevNames = make_dev_names(driver, device, output);
    pd->hDC = 0;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        // Both flags get the same kind of DC; a request for an information context is not treated
        // differently.
        pd->hDC = CreateDC(driver.c_str(), device.c_str(), output.c_str(), &dm);
        if (!pd->hDC) {
            lastError = PDERR_CREATEICFAILURE;
            return FALSE;
        }
    }
    return TRUE;
}

// Reading does not clear the code. After PrintDlg returns FALSE, 0 means the user cancelled and
// anything else is a failure.
DWORD CommDlgExtendedError(void) {
    return lastError;
}
