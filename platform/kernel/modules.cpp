// Libraries (LoadLibrary, GetProcAddress by ordinal or name, FreeLibrary), the
// module file names, and callback instances. A library is a host shared object
// in the program's directory that carries the module_exports table.
#include <dlfcn.h>
#include <cstring>
#include "platform/kernel/room.h"

namespace tavik {
namespace {

using namespace kernel;

// Loads host shared objects as libraries and answers questions about modules from the table shared
// with the programs' instances. LoadLibrary resolves a name to a host path, reuses an entry with
// the same path or opens the file, registers it and runs its LibMain; FreeLibrary counts
// references down and undoes this in reverse. Exports are found by walking the library's own
// table, which ends at the entry with ordinal 0. A request that is a number matches ordinals, any
// other matches names without regard to case.
const ModuleExport* find_export(const ModuleExport* table, LPCSTR nameOrOrdinal) {
    if (table == nullptr || nameOrOrdinal == nullptr)
        return nullptr;
    int ordinal = resource_number(nameOrOrdinal);
    for (const ModuleExport* e = table; e->ordinal != 0; ++e) {
        if (ordinal >= 0 ? e->ordinal == ordinal : (e->name != nullptr && iequal(e->name, nameOrOrdinal)))
            return e;
    }
    return nullptr;
}

// The colon counts as a separator too, so "C:SOUND.DLL" gives "SOUND.DLL".
std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "A.B.DLL" becomes "A.B".
std::string without_extension(const std::string& name) {
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The library file: a bare name in the program's directory (with ".DLL" added
// when the name has no extension), any other name through the path mapping.
std::string library_path(LPCSTR fileName) {
    std::string name = fileName;
    if (name.find_first_of("\\/:") != std::string::npos)
        return map_dos_path(fileName);
    // "SOUND" is searched as "SOUND.DLL", while a name that has a dot anywhere is taken as it is.
    if (name.find('.') == std::string::npos)
        name += ".DLL";
    std::string dir = host_program_dir();
    std::string found = find_entry_nocase(dir, name);
    // Returns the spelling found in the directory, not the one asked for. "sound" and "SOUND.DLL"
    // thus give the same path, which LoadLibrary relies on to recognise a library it has already
    // loaded.
    return found.empty() ? "" : dir + "/" + found;
}

typedef int (*LibMainProc)(HINSTANCE, WORD dataSeg, WORD heapSize, LPSTR cmdLine);
typedef int (*WepProc)(int);

}  // namespace
}  // namespace tavik

// Failures come back as small numbers: 2 for no such file, 11 for a file that cannot be used as a
// library, 8 for a full module table, 20 when LibMain returns 0. Real handles never collide with
// them because the table slots below 32 are taken. Callers must therefore test for a result below
// 32, not for 0.
HINSTANCE LoadLibrary(LPCSTR fileName) {
    using namespace tavik;
    using namespace tavik::kernel;
    if (fileName == nullptr || fileName[0] == 0)
        return 2;
    std::string path = library_path(fileName);
    if (path.empty() || !is_regular_file(path))
        return 2;

    HINSTANCE loaded = 0;
    module_for_each([&](HINSTANCE h, ModuleEntry& e) {
        if (loaded == 0 && e.library != nullptr && e.hostPath == path)
            loaded = h;
    });
    if (loaded != 0) {
        // Another load of the same file only raises the count; LibMain does not run again, and
        // each load needs its own FreeLibrary.
        module_get(loaded)->references++;
        return loaded;
    }

    // RTLD_NOW makes unresolved functions fail here instead of at a later call, and RTLD_LOCAL
    // keeps the library's symbols from satisfying those of libraries loaded afterwards.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return 11;
    const ModuleExport* exports = (const ModuleExport*)::dlsym(library, TAVIK_MODULE_EXPORTS_SYMBOL);
    if (exports == nullptr) {
        ::dlclose(library);
        return 11;
    }
    ModuleEntry entry;
    entry.hostPath = path;
    entry.library = library;
    entry.exports = exports;
    entry.references = 1;
    // Registered before LibMain runs, since LibMain receives the handle and may already use it. A
    // refusal must therefore take the entry out again before the library is closed.
    HINSTANCE handle = module_add(entry);
    if (handle == 0) {
        ::dlclose(library);
        return 8;
    }
    // LibMain is optional: a library that does not export it, or exports it with a null procedure,
    // counts as started.
    if (const ModuleExport* e = find_export(exports, "LibMain")) {
        char commandLine[1] = {0};
        LibMainProc libMain = FromFarProc<LibMainProc>(e->proc);
        if (libMain != nullptr && libMain(handle, 1, 1024, commandLine) == 0) {
            module_remove(handle);
            ::dlclose(library);
            return 20;  // the library refused to start
        }
    }
    return handle;
}

BOOL FreeLibrary(HINSTANCE module) {
    using namespace tavik;
    using namespace tavik::kernel;
    ModuleEntry* e = module_get(module);
    // An instance made by instance_create has no library and is refused here, so a program's entry
    // cannot be removed this way.
    if (e == nullptr || e->library == nullptr)
        return FALSE;
    // After two loads the first call lowers the count from 2 to 1 and returns TRUE with the
    // library still in place; the second one unloads it.
    if (--e->references > 0)
        return TRUE;
    // Copied out because e is no longer valid after module_remove. WEP has to run before dlclose,
    // which may unmap its code along with the export table.
    void* library = e->library;
    if (const ModuleExport* wep = find_export(e->exports, "WEP")) {
        WepProc proc = FromFarProc<WepProc>(wep->proc);
        if (proc != nullptr)
            proc(0);
    }
    module_remove(module);
    ::dlclose(library);
    return TRUE;
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR nameOrOrdinal) {
    tavik::kernel::ModuleEntry* e = tavik::kernel::module_get(module);
    if (e == nullptr)
        return nullptr;
    // The procedure belongs to the library, so the pointer must not be called after the last
    // FreeLibrary.
    const ModuleExport* x = tavik::find_export(e->exports, nameOrOrdinal);
    return x ? x->proc : nullptr;
}

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
    using namespace tavik;
    if (buffer == nullptr || size <= 0)
        return 0;
    // Handle 0 asks for the current instance. If there is none, the lookup finds no entry and the
    // result is an empty string and 0.
    if (module == 0)
        module = instance_current();
    kernel::ModuleEntry* e = kernel::module_get(module);
    std::string name;
    if (e != nullptr && e->program != nullptr && e->program->fileName != nullptr)
        name = e->program->fileName;
    else if (e != nullptr && e->library != nullptr)
        name = base_name(e->hostPath);
    if (name.empty()) {
        buffer[0] = 0;
        return 0;
    }
    // The directory is fixed, so a program sees a DOS path whatever the host directory is.
    std::string dos = "C:\\WINDOWS\\" + kernel::upper(name);
    // Leaves room for the terminating zero, which the result does not count. With size 8,
    // "C:\\WINDOWS\\APP.EXE" is cut to its first 7 characters and 7 is returned; with size 1 only
    // the zero is written.
    int n = (int)dos.size() < size - 1 ? (int)dos.size() : size - 1;
    std::memcpy(buffer, dos.data(), (size_t)n);
    buffer[n] = 0;
    return n;
}

// Compares without directory, extension or case, so "C:\\WINDOWS\\sound.dll" finds a library
// loaded as "SOUND". The reference count does not change, so the result must not be paired with a
// FreeLibrary.
HMODULE GetModuleHandle(LPCSTR moduleName) {
    using namespace tavik;
    using namespace tavik::kernel;
    if (moduleName == nullptr)
        return 0;
    std::string want = without_extension(base_name(moduleName));
    HMODULE found = 0;
    module_for_each([&](HINSTANCE h, ModuleEntry& e) {
        // module_for_each cannot be stopped early, so the entries after the first match are passed
        // over here.
        if (found != 0)
            return;
        if (e.program != nullptr) {
            if ((e.program->moduleName && iequal(e.program->moduleName, want)) ||
                (e.program->fileName && iequal(without_extension(e.program->fileName), want)))
                found = h;
        } else if (e.library != nullptr && iequal(without_extension(base_name(e.hostPath)), want)) {
            found = h;
        }
    });
    return found;
}

// The procedure itself serves as its own callback instance: there are no data
// segments to bind here. The fault point lets tests see how a program copes.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE inst) {
    (void)inst;
    // Callers have to handle null even for a valid procedure, because the fault point can force
    // it.
    if (proc == nullptr || tavik::fault_hit(tavik::Fault::MakeProcInstance))
        return nullptr;
    return proc;
}

// MakeProcInstance allocates nothing, so there is nothing to release, and the procedure stays
// callable afterwards.
void FreeProcInstance(FARPROC proc) {
    (void)proc;
}

void Yield(void) {
}
