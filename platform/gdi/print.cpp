// Printer DCs and the document escapes. A printer DC has a page of 300 dots
// per inch (Letter or A4, or a CUPS printer's media) and no pixels: its text
// goes into a PDF through cairo, one PDF page per NEWFRAME, so the words stay
// words. As on a real printer the DC covers the printable area only: its
// origin is the corner inside the margins, and nothing lands outside them. "PDF file" keeps
// the PDF where the print dialog said; a CUPS printer gets it at ENDDOC. The
// display's DCs answer every document call with SP_ERROR.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <strings.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <map>
#include "platform/gdi/room.h"
#include "platform/print/room.h"

namespace tavik::gdi {

namespace {

const int kDpi = 300;

// What a printer DC needs beyond its Dc. start_doc takes it from idle to inDoc, and end_doc or
// abort_doc takes it back; lost counts only within inDoc. surface and cr are raw cairo references
// that no destructor frees, so an open entry must pass through abandon before it is erased, and it
// may be copied only while both are null.
struct Printer {
    std::string device;        // "PDF file" or a CUPS destination
    std::string path;          // the PDF being written
    bool cups = false;
    bool letter = false;
    tavik::print::Page sheet;  // the paper and its margins, in dots
    int width = 0, height = 0; // the printable area in dots
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool inDoc = false;
    bool lost = false;         // a failed NEWFRAME ended the job
    // Set by printer_text_out and cleared with each new page. end_doc emits the current page only
    // when it is set, so a NEWFRAME right before ENDDOC adds no blank sheet.
    bool pageDrawn = false;
    int pagesDone = 0;
    std::string title;
};

std::map<HDC, Printer> printers;
// Runs across all printer DCs and documents, not per job; faults.textOut is compared with it.
int textOutCount = 0;
tavik::PrintFaults faults;
tavik::PrintSettings printSettings;
std::vector<tavik::PrintJob> jobs;

// Null for stale handles and for DCs of another kind. The pointer goes into a std::map node, so it
// stays good while other printers come and go, until printer_release erases this one.
Printer* printer_of(HDC hdc) {
    Dc* dc = dc_of(hdc);
    if (!dc || dc->dcKind != DcKind::Printer) return nullptr;
    auto it = printers.find(hdc);
    return it == printers.end() ? nullptr : &it->second;
}

// ---- fonts: the DejaVu faces, sized in dots ----

FT_Library ftLibrary = nullptr;
std::map<std::string, cairo_font_face_t*> cairoFaces;

cairo_font_face_t* cairo_face(const std::string& file) {
    auto it = cairoFaces.find(file);
    if (it != cairoFaces.end()) return it->second;
    cairo_font_face_t* face = nullptr;
    FT_Face ft = nullptr;
    if ((ftLibrary || FT_Init_FreeType(&ftLibrary) == 0) &&
        FT_New_Face(ftLibrary, (std::string(TAVIK_FONT_DIR) + "/" + file).c_str(), 0, &ft) == 0) {
        face = cairo_ft_font_face_create_for_ft_face(ft, 0);
        // The face lives as long as the process; cairo holds it from here on.
    }
    // A failed load is stored as null too, so a missing font file is tried once and not again for
    // every text call.
    cairoFaces[file] = face;
    return face;
}

struct PrinterFont {
    cairo_font_face_t* face = nullptr;
    double em = 0;             // in dots
    bool fixed = false, bold = false;
};

// Chooses a face and size from the selected font. A stock font leaves lf zeroed, which gives the
// regular sans face at the printer's own size. A positive lfHeight is a cell height and a negative
// one the em itself: 50 gives an em of about 43 dots, -50 gives 50. The face stays null only if
// the fallback fails too, and callers must test for that before they call scaled.
PrinterFont printer_font(Dc& dc) {
    LOGFONT lf{};
    if (Font* f = object<Font>(dc.s.font); f && !f->stock) lf = f->lf;
    std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    PrinterFont f;
    f.bold = lf.lfWeight >= FW_BOLD;
    // Pitch sits in the low two bits and family in the high four, hence the two masks. Any one
    // hint makes the font fixed, and fixed wins over serif below.
    f.fixed = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN ||
              strcasecmp(name.c_str(), "Courier") == 0 || strcasecmp(name.c_str(), "Courier New") == 0;
    bool serif = !f.fixed && ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN || strcasecmp(name.c_str(), "Tms Rmn") == 0 ||
                              strcasecmp(name.c_str(), "Times New Roman") == 0);
    std::string file = f.fixed ? (f.bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf")
                       : serif ? (f.bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf")
                               : (f.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    f.face = cairo_face(file);
    if (!f.face) f.face = cairo_face("DejaVuSans.ttf");
    // DejaVu's cell is 1.164 of its em. The printer's own size, for a height
    // of 0, is an em of 38.2 dots (about 9 points): 66 lines of it fit the
    // printable area of a Letter page, and its fixed-pitch characters are 23
    // dots wide, whole dots as a printer's are.
    if (lf.lfHeight > 0) f.em = lf.lfHeight / 1.164;
    else if (lf.lfHeight < 0) f.em = -lf.lfHeight;
    else f.em = 38.2;
    return f;
}

// The caller owns the result and must destroy it. With an identity matrix and a font matrix of em
// by em, its measures come out in dots, the unit of begin_page's coordinates.
cairo_scaled_font_t* scaled(const PrinterFont& f) {
    cairo_matrix_t fm, ctm;
    cairo_matrix_init_scale(&fm, f.em, f.em);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* opt = cairo_font_options_create();
    // Unhinted metrics keep fractional advances, so the width of a long string does not gather a
    // rounding error per character.
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* sf = cairo_scaled_font_create(f.face, &fm, &ctm, opt);
    cairo_font_options_destroy(opt);
    return sf;
}

// Windows-1252 text, taken as Latin-1, as UTF-8 for cairo.
std::string utf8(const char* text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        unsigned char c = (unsigned char)text[i];
        // A NUL ends the text even when count goes further.
        if (c == 0) break;
        if (c < 0x80) {
            out += char(c);
        } else {
            // Codes from 0x80 up take two bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
            // 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// ---- documents ----

// Every page in dots, from the printable area's corner, clipped to it.
void begin_page(Printer& p) {
    // The matrix and clip outlive cairo_show_page, so both are reset first; otherwise the second
    // page would be scaled by 0.24 twice.
    cairo_identity_matrix(p.cr);
    cairo_reset_clip(p.cr);
    // PDF units are points, 72 to the inch, so a dot is 0.24 points. The scale comes before the
    // translation so that the margins below can be given in dots.
    cairo_scale(p.cr, 72.0 / kDpi, 72.0 / kDpi);
    cairo_translate(p.cr, p.sheet.left, p.sheet.top);
    cairo_rectangle(p.cr, 0, 0, p.width, p.height);
    cairo_clip(p.cr);
}

// Finishing the surface writes out the rest of the PDF and closes its file, so whoever removes or
// hands on the file does so afterwards. It does nothing when no surface is open.
void close_surface(Printer& p) {
    if (p.cr) cairo_destroy(p.cr);
    if (p.surface) {
        cairo_surface_finish(p.surface);
        cairo_surface_destroy(p.surface);
    }
    p.cr = nullptr;
    p.surface = nullptr;
}

void abandon(Printer& p) {
    close_surface(p);
    // Only an open document's file is removed. Outside a document, path may name a PDF that
    // end_doc completed, and that one must survive the release of its DC.
    if (p.inDoc) ::unlink(p.path.c_str());
    p.inDoc = false;
    p.lost = false;
}

// Opens the PDF and its first page, so text may follow at once. inDoc is set last: a failure on
// the way leaves the DC idle. output counts only for the PDF printer; null or empty keeps the path
// it has.
int start_doc(HDC hdc, const std::string& title, const char* output) {
    Printer* p = printer_of(hdc);
    if (!p || p->inDoc) return SP_ERROR;
    if (faults.startDoc) return SP_ERROR;
    if (p->cups) {
        char temp[] = "/tmp/tavik-print-XXXXXX";
        int fd = mkstemp(temp);
        // mkstemp has created the file to reserve its name; the descriptor is not needed, as cairo
        // opens the file by path.
        if (fd < 0) return SP_ERROR;
        ::close(fd);
        p->path = temp;
    } else if (output && *output) {
        p->path = output;
    }
    // The surface is sized in points: a sheet 2550 dots wide is 2550 * 72 / 300 = 612.
    double wPt = p->sheet.width * 72.0 / kDpi, hPt = p->sheet.height * 72.0 / kDpi;
    p->surface = cairo_pdf_surface_create(p->path.c_str(), wPt, hPt);
    // cairo reports failure through the status of a surface object, not a null pointer, and that
    // object still has to be destroyed.
    if (cairo_surface_status(p->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(p->surface);
        p->surface = nullptr;
        return SP_ERROR;
    }
    if (!title.empty()) cairo_pdf_surface_set_metadata(p->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    p->cr = cairo_create(p->surface);
    begin_page(*p);
    p->inDoc = true;
    p->lost = false;
    p->pageDrawn = false;
    p->pagesDone = 0;
    p->title = title;
    return 1;
}

int new_frame(HDC hdc) {
    Printer* p = printer_of(hdc);
    if (!p || !p->inDoc || p->lost) return SP_ERROR;
    // The fault names a page counted from 1: a value of 2 lets the first NEWFRAME pass and fails
    // the second. 0 matches no page. inDoc stays set, so that end_doc can clean up.
    if (faults.newFrame == p->pagesDone + 1) {
        // As a spooler that gave up: the job is gone; ENDDOC says so.
        p->lost = true;
        return SP_ERROR;
    }
    cairo_show_page(p->cr);
    begin_page(*p);
    p->pageDrawn = false;
    ++p->pagesDone;
    return 1;
}

int end_doc(HDC hdc) {
    Printer* p = printer_of(hdc);
    if (!p || !p->inDoc) return SP_ERROR;
    // A lost job leaves neither a file nor an entry in jobs.
    if (p->lost) {
        abandon(*p);
        return SP_ERROR;
    }
    if (p->pageDrawn) {
        cairo_show_page(p->cr);
        ++p->pagesDone;
    }
    cairo_surface_flush(p->surface);
    cairo_surface_finish(p->surface);
    // Errors in writing the file may show only once the surface is finished, so the status is read
    // after that and before close_surface drops the reference.
    bool ok = cairo_surface_status(p->surface) == CAIRO_STATUS_SUCCESS;
    close_surface(*p);
    p->inDoc = false;
    if (ok && p->cups) {
        ok = tavik::print::submit(p->device, p->path, p->title.empty() ? "Document" : p->title);
        ::unlink(p->path.c_str());
    }
    // Failed jobs are recorded as well, with ok false. For a CUPS job that was submitted, path
    // names a temporary file already removed.
    jobs.push_back({p->device, p->path, p->title, p->pagesDone, ok});
    return ok ? 1 : SP_ERROR;
}

int abort_doc(HDC hdc) {
    Printer* p = printer_of(hdc);
    if (!p || !p->inDoc) return SP_ERROR;
    abandon(*p);
    return 1;
}

}  // namespace

// Makes the DC and its page geometry; no file is touched until start_doc. For CUPS the path set
// here is a placeholder that start_doc replaces with a temporary name.
HDC printer_create_dc(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    bool pdf = driver && strcasecmp(driver, "PDF") == 0;
    bool cups = driver && strcasecmp(driver, "CUPS") == 0;
    if ((!pdf && !cups) || (cups && (!device || !*device))) return 0;
    HDC h = new_dc(DcKind::Printer, 0, true, false);
    if (!h) return 0;
    Printer p;
    p.cups = cups;
    p.device = cups ? device : tavik::print::kPdfPrinter;
    p.path = output && *output ? output : tavik::print_default_pdf_path();
    p.letter = tavik::print::paper_is_letter();
    // A DEVMODE overrides the paper setting for Letter and A4; other sizes leave it as it was.
    if (const DEVMODE* dm = static_cast<const DEVMODE*>(initData)) {
        if (dm->dmPaperSize == DMPAPER_LETTER) p.letter = true;
        if (dm->dmPaperSize == DMPAPER_A4) p.letter = false;
    }
    p.sheet = tavik::print::page_of(p.device, cups, p.letter);
    p.width = p.sheet.width - p.sheet.left - p.sheet.right;
    p.height = p.sheet.height - p.sheet.top - p.sheet.bottom;
    printers[h] = p;
    return h;
}

// Looks in the map directly, not through printer_of, so it does not depend on the DC still being
// in the object table. Other DCs' handles pass through unharmed.
void printer_release(HDC hdc) {
    auto it = printers.find(hdc);
    if (it == printers.end()) return;
    abandon(it->second);
    printers.erase(it);
}

int printer_device_caps(HDC hdc, int index) {
    Printer* p = printer_of(hdc);
    if (!p) return 0;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return DT_RASPRINTER;
    // Millimetres, rounded down: 2400 dots are 2400 * 254 / 3000 = 203.
    case HORZSIZE: return p->width * 254 / (kDpi * 10);
    case VERTSIZE: return p->height * 254 / (kDpi * 10);
    case HORZRES: return p->width;
    case VERTRES: return p->height;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS: return 0;   // text only: no blits to paper
    case LOGPIXELSX:
    case LOGPIXELSY: return kDpi;
    default: return 0;
    }
}

// Draws with (x, y) as the top left corner of the text cell, in dots. Text drawn outside a
// document fails, while text after a lost page reports success and the loss surfaces at end_doc.
BOOL printer_text_out(HDC hdc, int x, int y, LPCSTR text, int count) {
    Printer* p = printer_of(hdc);
    Dc* dc = dc_of(hdc);
    if (!p || !dc || !text || count < 0) return FALSE;
    // Counted before the document is looked at, so calls made outside a document move the fault's
    // count too.
    ++textOutCount;
    if (faults.textOut == textOutCount) return FALSE;
    if (!p->inDoc) return FALSE;
    if (p->lost) return TRUE;   // the job is gone; nothing is left to draw on
    PrinterFont f = printer_font(*dc);
    if (!f.face) return FALSE;
    cairo_scaled_font_t* sf = scaled(f);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(sf, &fe);
    std::string s = utf8(text, count);
    cairo_t* cr = p->cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The background goes down before the glyphs, as wide as the text's advance and as high as
    // tmHeight, so lines set tmHeight apart leave no gap between their boxes.
    if (dc->s.bkMode == OPAQUE) {
        cairo_text_extents_t te;
        cairo_scaled_font_text_extents(sf, s.c_str(), &te);
        COLORREF b = dc->s.bkColour;
        cairo_set_source_rgb(cr, GetRValue(b) / 255.0, GetGValue(b) / 255.0, GetBValue(b) / 255.0);
        cairo_rectangle(cr, 0, 0, te.x_advance, std::ceil(fe.ascent) + std::ceil(fe.descent));
        cairo_fill(cr);
    }
    COLORREF c = dc->s.textColour;
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_set_scaled_font(cr, sf);
    // cairo places text by its baseline, so the start moves down by the ascent, rounded up as in
    // tmAscent.
    cairo_move_to(cr, 0, std::ceil(fe.ascent));
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
    cairo_scaled_font_destroy(sf);
    // Set even for an empty string, so such a page is still emitted by end_doc.
    p->pageDrawn = true;
    return TRUE;
}

// Measures with the same font and rounding as printer_text_out but needs no open document, so a
// program can lay out its pages before STARTDOC.
BOOL printer_text_metrics(HDC hdc, TEXTMETRIC* tm) {
    Printer* p = printer_of(hdc);
    Dc* dc = dc_of(hdc);
    if (!p || !dc || !tm) return FALSE;
    PrinterFont f = printer_font(*dc);
    if (!f.face) return FALSE;
    cairo_scaled_font_t* sf = scaled(f);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(sf, &fe);
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(sf, "x", &te);
    double ave = te.x_advance;
    // A fixed face is measured by one letter; a proportional one by the mean advance of the
    // lowercase alphabet.
    if (!f.fixed) {
        cairo_scaled_font_text_extents(sf, "abcdefghijklmnopqrstuvwxyz", &te);
        ave = te.x_advance / 26;
    }
    *tm = TEXTMETRIC{};
    // Ascent and descent are rounded up separately: 35.4 and 9.1 would give 36 + 10 = 46, not 45.
    // The text box and printer_text_extent add them the same way and must stay in step.
    tm->tmAscent = int(std::ceil(fe.ascent));
    tm->tmDescent = int(std::ceil(fe.descent));
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max(0, tm->tmHeight - int(std::lround(f.em)));
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = int(std::lround(ave));
    tm->tmMaxCharWidth = int(std::ceil(fe.max_x_advance));
    tm->tmWeight = f.bold ? FW_BOLD : FW_NORMAL;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    // The low bit of this field is set for proportional faces, the reverse of what FIXED_PITCH
    // means in a LOGFONT.
    tm->tmPitchAndFamily = BYTE((f.fixed ? FF_MODERN : (FF_SWISS | 1)) | 0x04);
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = kDpi;
    cairo_scaled_font_destroy(sf);
    return TRUE;
}

DWORD printer_text_extent(HDC hdc, LPCSTR text, int count) {
    Dc* dc = dc_of(hdc);
    if (!printer_of(hdc) || !dc) return 0;
    PrinterFont f = printer_font(*dc);
    if (!f.face) return 0;
    cairo_scaled_font_t* sf = scaled(f);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(sf, &fe);
    cairo_text_extents_t te;
    std::string s = utf8(text, count);
    cairo_scaled_font_text_extents(sf, s.c_str(), &te);
    cairo_scaled_font_destroy(sf);
    // Width in the low word and height in the high word, 16 bits each, so a width above 65535
    // would wrap. 0 stands for failure.
    return DWORD(MAKELONG(int(std::lround(te.x_advance)), int(std::ceil(fe.ascent) + std::ceil(fe.descent))));
}

}  // namespace tavik::gdi

namespace tavik {

PrintFaults& print_faults() { return gdi::faults; }
PrintSettings& print_settings() { return gdi::printSettings; }
std::vector<PrintJob>& print_jobs() { return gdi::jobs; }

// Restarts the count that faults.textOut refers to. The settings and the printers with their open
// documents stay as they are.
void print_reset() {
    gdi::faults = PrintFaults{};
    gdi::textOutCount = 0;
    gdi::jobs.clear();
}

}  // namespace tavik

using namespace tavik::gdi;

// SP_ERROR answers a DC that is no printer, while 0 means that the printer does not support the
// escape.
int Escape(HDC hdc, int escape, int inCount, const void* inData, void* outData) {
    Printer* p = printer_of(hdc);
    if (!p) return SP_ERROR;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!inData || inCount < 2) return 0;
        int asked = *static_cast<const int16_t*>(inData);
        // The query may be a 16-bit or a full int; two or three bytes are read as the former, four
        // or more as the latter.
        if (inCount >= int(sizeof(int))) asked = *static_cast<const int*>(inData);
        return asked == NEWFRAME || asked == ABORTDOC || asked == STARTDOC || asked == ENDDOC ||
                       asked == QUERYESCSUPPORT || asked == SETABORTPROC || asked == GETPHYSPAGESIZE ||
                       asked == GETPRINTINGOFFSET
                   ? 1
                   : 0;
    }
    case STARTDOC: {
        std::string title;
        // The title need not end in a NUL: inCount bounds the search for one. No data gives an
        // empty title, which end_doc submits as "Document".
        if (inData && inCount > 0) title.assign(static_cast<const char*>(inData), strnlen(static_cast<const char*>(inData), size_t(inCount)));
        return start_doc(hdc, title, nullptr);
    }
    case NEWFRAME: return new_frame(hdc);
    case ENDDOC: return end_doc(hdc);
    case ABORTDOC: return abort_doc(hdc);
    case SETABORTPROC: return 1;   // jobs run to their end in one message: nothing to ask
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!outData) return SP_ERROR;
        POINT* out = static_cast<POINT*>(outData);
        *out = escape == GETPHYSPAGESIZE ? POINT{p->sheet.width, p->sheet.height} : POINT{p->sheet.left, p->sheet.top};
        return 1;
    }
    default: return 0;             // not supported
    }
}

int StartDoc(HDC hdc, const DOCINFO* di) {
    return start_doc(hdc, di && di->lpszDocName ? di->lpszDocName : "", di ? di->lpszOutput : nullptr);
}
int EndDoc(HDC hdc) { return end_doc(hdc); }
// start_doc and new_frame have already set the page up, so this only reports whether there is one
// to draw on.
int StartPage(HDC hdc) {
    Printer* p = printer_of(hdc);
    return p && p->inDoc && !p->lost ? 1 : SP_ERROR;
}
// Ends the page even if nothing was drawn, so blank pages between StartPage and EndPage are kept.
int EndPage(HDC hdc) { return new_frame(hdc); }
int AbortDoc(HDC hdc) { return abort_doc(hdc); }
