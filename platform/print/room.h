// What the print room shares with the GDI room's printer DCs: the printers
// the system offers and the hand-over of a finished document to one of them.
#pragma once
#include <string>
#include <vector>
#include "platform/internal/layer.h"

namespace tavik::print {

extern const char* const kPdfPrinter;   // "PDF file"
// "PDF file" first, then the system's CUPS destinations (default first).
std::vector<std::string> printers();
// Sends a finished PDF to a CUPS destination; false when it cannot be queued.
bool submit(const std::string& destination, const std::string& pdfPath, const std::string& title);
bool paper_is_letter();

// A printer's sheet and the part of it that it prints on, in dots of 300 per
// inch: the printer DC's origin is the printable area's corner.
struct Page {
    int width = 0, height = 0;                  // the sheet
    int left = 0, top = 0, right = 0, bottom = 0;   // the margins it cannot print in
};
// The page of "PDF file" (the paper with the margins of a common office
// printer) or of a CUPS destination (its default media and the imageable
// area CUPS reports; the PDF page when CUPS does not say).
Page page_of(const std::string& device, bool cups, bool letter);

}  // namespace tavik::print
