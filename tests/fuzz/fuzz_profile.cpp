// Fuzz target: profile files. The input is a FRACTAL.INI as a hand may have
// left it. What must hold: a value written to a key the file lists, to a new
// key and to a new section is what the next read finds, and nothing else
// that reads back changes with it; deleting a key or a section takes exactly
// that entry out of the lists.
#include <cctype>
#include <cstring>
#include <vector>
#include "tests/fuzz/fuzz_support.h"

namespace {

const char* const File = "FRACTAL.INI";

// Room for every name of the file at hand: lists are cut to the buffer.
size_t listRoom = 0;

// Names are matched as the layer matches them: in any case, without the blanks
// around them. (A name listed from a file with a zero byte in it is cut there,
// so a listed name may have blanks of its own.)
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

bool same(const std::string& x, const std::string& y) {
    std::string a = trimmed(x), b = trimmed(y);
    auto fold = [](std::string& s) {
        for (char& c : s)
            c = (char)std::tolower((unsigned char)c);
    };
    fold(a);
    fold(b);
    return a == b;
}

std::vector<std::string> list(const char* section) {
    std::vector<char> buf(listRoom);
    int n = GetPrivateProfileString(section, nullptr, "", buf.data(), (int)buf.size(), File);
    FUZZ_CHECK(n >= 0 && (size_t)n < buf.size() && buf[n] == 0);
    std::vector<std::string> names;
    for (int i = 0; i < n; i += (int)names.back().size() + 1)
        names.push_back(buf.data() + i);
    return names;
}

std::string value(const std::string& section, const std::string& key) {
    std::vector<char> buf(listRoom);
    GetPrivateProfileString(section.c_str(), key.c_str(), "(none)", buf.data(), (int)buf.size(), File);
    return buf.data();
}

void remove_first(std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (same(names[i], name)) {
            names.erase(names.begin() + (long)i);
            return;
        }
}

struct Entry {
    std::string section, key, value;
};

// What a reader sees of the first sections and keys.
std::vector<Entry> snapshot() {
    std::vector<Entry> seen;
    std::vector<std::string> sections = list(nullptr);
    for (size_t s = 0; s < sections.size() && s < 4; ++s) {
        std::vector<std::string> keys = list(sections[s].c_str());
        for (size_t k = 0; k < keys.size() && k < 8; ++k)
            seen.push_back(Entry{sections[s], keys[k], value(sections[s], keys[k])});
    }
    return seen;
}

void write_reads_back(const std::string& section, const std::string& key) {
    static int writes = 0;
    std::vector<Entry> before = snapshot();
    std::string v = "w" + std::to_string(++writes);
    FUZZ_CHECK(WritePrivateProfileString(section.c_str(), key.c_str(), v.c_str(), File));
    FUZZ_CHECK(value(section, key) == v);
    for (const Entry& e : before)
        if (!same(e.section, section) || !same(e.key, key))
            FUZZ_CHECK(value(e.section, e.key) == e.value);
}

void delete_key(const std::string& section, const std::string& key) {
    std::vector<std::string> expected = list(section.c_str());
    remove_first(expected, key);
    FUZZ_CHECK(WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, File));
    FUZZ_CHECK(list(section.c_str()) == expected);
}

void delete_section(const std::string& section) {
    std::vector<std::string> expected = list(nullptr);
    remove_first(expected, section);
    FUZZ_CHECK(WritePrivateProfileString(section.c_str(), nullptr, nullptr, File));
    FUZZ_CHECK(list(nullptr) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_file(fuzz::windir() + "/fractal.ini", data, size);
    listRoom = 2 * size + 1024;
    std::vector<std::string> sections = list(nullptr);
    for (size_t s = 0; s < sections.size() && s < 3; ++s) {
        std::vector<std::string> keys = list(sections[s].c_str());
        if (!keys.empty() && !trimmed(keys[0]).empty())  // a key cut at a zero byte may be empty
            write_reads_back(sections[s], keys[0]);
        write_reads_back(sections[s], "FuzzKey");
    }
    write_reads_back("Fuzz Section", "Key");
    // A listed name is cut at a zero byte, and then names no entry to delete.
    if (!sections.empty() && std::memchr(data, 0, size) == nullptr) {
        std::vector<std::string> keys = list(sections[0].c_str());
        if (!keys.empty())
            delete_key(sections[0], keys[0]);
        delete_section(sections[0]);
    }
    return 0;
}
