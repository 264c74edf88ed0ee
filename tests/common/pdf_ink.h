// Printed PDF files read back through poppler's tools: a command's output, the
// page count, and where the ink of a page lies (the page rendered by pdftoppm,
// grey, 100 dots per inch, and the box around every dark pixel, in inches
// from the paper's edges).
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace printtest {

inline std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

inline int PdfPages(const std::string& path) {
    std::string info = RunCommand("pdfinfo '" + path + "' 2>/dev/null");
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

struct Ink {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;   // margins left blank, inches
    double width = 0, height = 0;                       // the paper, inches
};

inline Ink PageInk(const std::string& pdf, int page) {
    const int dpi = 100;
    char prefix[] = "/tmp/tavik-ink-XXXXXX";
    int fd = mkstemp(prefix);
    Ink ink;
    if (fd < 0)
        return ink;
    close(fd);
    unlink(prefix);
    std::string command = "pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f " + std::to_string(page) +
                          " -l " + std::to_string(page) + " '" + pdf + "' " + prefix + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return ink;
    std::string path = std::string(prefix) + ".pgm";
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::vector<unsigned char> pixels(size_t(w) * size_t(h));
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
    unlink(path.c_str());
    if (magic != "P5" || !in || w <= 0 || h <= 0)
        return ink;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (pixels[size_t(y) * size_t(w) + size_t(x)] < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    ink.width = double(w) / dpi;
    ink.height = double(h) / dpi;
    if (x1 < 0)
        return ink;
    ink.any = true;
    ink.left = double(x0) / dpi;
    ink.top = double(y0) / dpi;
    ink.right = double(w - 1 - x1) / dpi;
    ink.bottom = double(h - 1 - y1) / dpi;
    return ink;
}

}  // namespace printtest
