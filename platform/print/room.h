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

}  // namespace tavik::print
