// Printing the readme: the print dialog's printer, 66 lines a page (fewer when
// the page is shorter), a form feed at the start of a line for a new page.
#include <cstring>
#include "setup/setup.h"

namespace {

void FreeDeviceData(PRINTDLG& pd) {
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
}

}  // namespace

int16_t PrintTextFile(HWND owner) {
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC;
    if (!PrintDlg(&pd) || pd.hDC == 0) {
        if (pd.hDC)
            DeleteDC(pd.hDC);
        FreeDeviceData(pd);
        ReportPrintAborted();
        return 0;
    }
    HDC dc = pd.hDC;
    LOGFONT lf{};
    lf.lfPitchAndFamily = FIXED_PITCH;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int lineStep = tm.tmHeight + tm.tmExternalLeading;
    if (lineStep < 1)
        lineStep = 1;
    int pageHeight = GetDeviceCaps(dc, VERTRES);

    int16_t result = 1;
    if (Escape(dc, STARTDOC, 0, nullptr, nullptr) < 0) {
        result = 0;
    } else {
        ProgressBox box;
        OpenProgressBox(box, owner);
        ShowStatus(box, 30, 15, "Printing....");
        int y = 0, n = 0;
        bool lineFailed = false;
        for (int i = 0; i < Setup.LineCount && result; i++) {
            const char* line = Setup.TextLines[i];
            if (line[0] == '\f') {
                if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) < 0)
                    result = 0;  // the job is lost with its page
                n = 0;
                y = 0;
                continue;
            }
            // A page shorter than 66 lines breaks before its bottom is passed.
            if (n > 0 && y + lineStep > pageHeight) {
                if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) < 0) {
                    result = 0;
                    break;
                }
                n = 0;
                y = 0;
            }
            if (!TextOut(dc, 1, y, line, static_cast<int>(strnlen(line, TextLineSize - 1))))
                lineFailed = true;
            y += lineStep;
            n++;
            if (n == 66) {
                if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) < 0)
                    result = 0;
                n = 0;
                y = 0;
            }
        }
        CloseProgressBox(box);
        if (result && Escape(dc, NEWFRAME, 0, nullptr, nullptr) < 0)
            result = 0;
        if (result) {
            if (Escape(dc, ENDDOC, 0, nullptr, nullptr) < 0)
                result = 0;
        } else {
            Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        }
        if (lineFailed)
            result = 0;
    }
    if (!result)
        ReportPrintAborted();  // once for the whole job
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    FreeDeviceData(pd);
    return result;
}
