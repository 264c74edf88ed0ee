// DDEML and the layer's Program Manager: a client conversation that builds and
// removes a group, the groups file and desktop menu it leaves, the harness's
// injected failures, and the stand-in's strict reading of commands.
#include <gtest/gtest.h>
#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include "platform/dde/room.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened comes back as "", the same as an empty one, so a failed lookup
// shows up in the caller's comparison. Binary mode keeps the bytes as written.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The error_code form makes a missing directory an empty list instead of an exception, so a check
// for "nothing left" holds whether the directory is empty or gone. Directory order is unspecified,
// hence the sort.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct Notice { UINT type; HCONV conv; DWORD data1; std::thread::id thread; };
// Shared by every client in the process. Only SetUp empties it, so a test that counts notices
// counts from its own start, even across a dde_reset in the middle.
std::vector<Notice> notices;

// DdeInitialize takes a plain function with no user pointer, so what arrives has to go into a
// global. The thread is kept so that a test can check on which one a notice was delivered.
HDDEDATA callback(UINT type, UINT, HCONV conv, HSZ, HSZ, HDDEDATA, DWORD data1, DWORD) {
    notices.push_back({type, conv, data1, std::this_thread::get_id()});
    return 0;
}

// A client as the setup programs make one: one conversation on PROGMAN.
struct Client {
    // Zero asks DdeInitialize for a new instance. Any other value is taken as an instance to
    // initialise again, and an unknown one is refused.
    DWORD id = 0;
    HSZ service = 0, topic = 0;
    HCONV conv = 0;

    // Returns 0 once the conversation is open, otherwise the error, with conv left 0. Reading the
    // error also clears it, so the next call's error is not mixed up with this one.
    UINT connect() {
        EXPECT_EQ(DdeInitialize(&id, callback, APPCMD_CLIENTONLY, 0), 0);
        service = DdeCreateStringHandle(id, "PROGMAN", CP_WINANSI);
        topic = DdeCreateStringHandle(id, "PROGMAN", CP_WINANSI);
        conv = DdeConnect(id, service, topic, nullptr);
        return DdeGetLastError(id);
    }
    // The error an execute of `command` ends with (0: done).
    UINT execute(const std::string& command) {
        // The transaction takes a non-const pointer, so the command is copied into a buffer of its
        // own.
        std::string text = command;
        // The length counts the closing zero, so even an empty command sends one byte. The return
        // value is dropped because the last error, read next, tells success from each kind of
        // failure.
        DdeClientTransaction(text.data(), DWORD(text.size() + 1), conv, 0, CF_TEXT, XTYP_EXECUTE, 1000, nullptr);
        return DdeGetLastError(id);
    }
    // The data of a request, or "" with the error in *error.
    std::string request(const std::string& item, UINT* error = nullptr) {
        // Two kinds of emptiness must be told apart here: a refused request returns "" with an
        // error, while an answer with no content still holds its closing zero and so has size 1.
        HSZ hsz = DdeCreateStringHandle(id, item.c_str(), CP_WINANSI);
        HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, hsz, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
        // Taken straight after the transaction, before the data calls below can set an error of
        // their own.
        UINT e = DdeGetLastError(id);
        if (error)
            *error = e;
        std::string data;
        if (h) {
            // With no buffer DdeGetData only reports the size. The second call then copies that
            // many bytes, the closing zero included, and must report the same count.
            DWORD size = DdeGetData(h, nullptr, 0, 0);
            data.resize(size);
            EXPECT_EQ(DdeGetData(h, data.data(), size, 0), size);
            DdeFreeDataHandle(h);
        }
        DdeFreeStringHandle(id, hsz);
        return data;
    }
    // The string handles are freed while the instance they belong to still exists, so
    // uninitialising comes last. A client that never connected has id 0 and skips everything.
    ~Client() {
        if (conv)
            DdeDisconnect(conv);
        if (id) {
            DdeFreeStringHandle(id, service);
            DdeFreeStringHandle(id, topic);
            DdeUninitialize(id);
        }
    }
};

class DdeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tavik-dde-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        windir = root + "/windows";
        fs::create_directories(windir);
        // Both the groups file and the menu are steered into the temporary directory before a test
        // runs, so the desktop menu of whoever runs the tests is not touched.
        tavik::settings().windir = windir;
        tavik::progman_menu_dirs() = {root + "/share", root + "/config"};
        tavik::dde_reset();
        notices.clear();
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code form does not throw, so a failed clean-up does not turn into a failed
        // test.
        fs::remove_all(root, ignored);
    }
    std::string groupsFile() const { return read_all(windir + "/progman.grp"); }
    std::vector<std::string> desktopEntries() const { return names_in(root + "/share/applications"); }
    // The one desktop entry of that name ("" when none, all of them when more).
    std::string entryNamed(const std::string& name) const {
        // The match is on a whole line, and it is case sensitive: "Tavik" does not find an entry
        // named "tavik". The texts of several matches are joined, which lets a caller look for a
        // line from each.
        std::string found;
        for (const std::string& e : desktopEntries()) {
            std::string text = read_all(root + "/share/applications/" + e);
            if (text.find("\nName=" + name + "\n") != std::string::npos)
                found += text;
        }
        return found;
    }

    std::string root, windir;
};

TEST_F(DdeTest, ConversationBuildsAndRemovesAGroup) {
    Client c;
    ASSERT_EQ(c.connect(), 0u);
    ASSERT_NE(c.conv, 0u);
    EXPECT_EQ(c.execute("[CreateGroup(\"TAVIK\")]"), 0u);
    EXPECT_EQ(c.execute("[AddItem(C:\\WINDOWS\\tavik.exe,\"Tavik\")]"), 0u);
    EXPECT_EQ(c.execute("[AddItem(C:\\WINDOWS\\Tavin.exe,\"Readme/Uninstall\")]"), 0u);

    // The groups file, and the answers to the two requests the client parses.
    std::string file = groupsFile();
    EXPECT_NE(file.find("group=TAVIK\n"), std::string::npos);
    EXPECT_NE(file.find("item=Tavik\tC:\\WINDOWS\\tavik.exe\t"), std::string::npos);
    EXPECT_NE(file.find("item=Readme/Uninstall\tC:\\WINDOWS\\Tavin.exe\t"), std::string::npos);
    // The names are lines ended by CR LF with one zero after the last: 5 letters and 2 line-end
    // bytes make the 7, and the zero is added separately.
    EXPECT_EQ(c.request("Groups"), std::string("TAVIK\r\n", 7) + '\0');
    std::string group = c.request("TAVIK");
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group.back(), '\0');
    // rfind from position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(group.rfind("\"TAVIK\",", 0), 0u);
    // The first line describes the group. The items follow in the order they were added, so the
    // text after the first line end must open with the 8 characters of "Tavik", quotes and comma
    // included.
    size_t first = group.find("\r\n") + 2;
    EXPECT_EQ(group.substr(first, 8), "\"Tavik\",");
    EXPECT_NE(group.find("\r\n\"Readme/Uninstall\","), std::string::npos);

    // The desktop menu: a directory entry, a merge file and one entry per
    // item, each started in its program's directory.
    std::vector<std::string> entries = desktopEntries();
    ASSERT_EQ(entries.size(), 2u);
    // An entry's file name is the group's slug, a hyphen and a part of its own. Cutting at the
    // last hyphen gives the slug even when it has hyphens itself, and the directory, merge file
    // and category below must all use that same slug.
    std::string slug = entries[0].substr(0, entries[0].rfind('-'));
    EXPECT_EQ(read_all(root + "/share/desktop-directories/" + slug + ".directory"),
              "[Desktop Entry]\nType=Directory\nName=TAVIK\nComment=" + windir + "\n");
    std::string menu = read_all(root + "/config/menus/applications-merged/" + slug + ".menu");
    EXPECT_NE(menu.find("<Name>" + slug + "</Name>"), std::string::npos);
    EXPECT_NE(menu.find("<Category>X-" + slug + "</Category>"), std::string::npos);
    std::string tavik = entryNamed("Tavik");
    // The C:\WINDOWS of the command has become the real directory, and the same directory is
    // handed to the program through its environment.
    EXPECT_NE(tavik.find("\nExec=env TAVIK_WINDIR=" + windir + " " + windir + "/tavik.exe\n"), std::string::npos);
    EXPECT_NE(tavik.find("\nCategories=X-" + slug + ";\n"), std::string::npos);
    EXPECT_NE(tavik.find("\nPath=" + windir + "\n"), std::string::npos);
    EXPECT_NE(entryNamed("Readme/Uninstall").find("\nPath=" + windir + "\n"), std::string::npos);

    // Deleting an item leaves the other; deleting the group leaves nothing.
    EXPECT_EQ(c.execute("[DeleteItem(\"Tavik\")]"), 0u);
    EXPECT_EQ(desktopEntries().size(), 1u);
    EXPECT_EQ(groupsFile().find("item=Tavik\t"), std::string::npos);
    // The item is already gone, so the same command now fails. This is the one refusal the journal
    // check at the end expects.
    EXPECT_EQ(c.execute("[DeleteItem(\"Tavik\")]"), UINT(DMLERR_NOTPROCESSED));
    EXPECT_EQ(c.execute("[DeleteGroup(\"TAVIK\")]"), 0u);
    EXPECT_TRUE(desktopEntries().empty());
    EXPECT_TRUE(names_in(root + "/share/desktop-directories").empty());
    EXPECT_TRUE(names_in(root + "/config/menus/applications-merged").empty());
    // With no groups left the request still succeeds and its answer is the closing zero alone.
    // Asking for the deleted group by name, below, is an error instead.
    EXPECT_EQ(c.request("Groups"), std::string(1, '\0'));
    UINT error = 0;
    EXPECT_EQ(c.request("TAVIK", &error), "");
    EXPECT_EQ(error, UINT(DMLERR_NOTPROCESSED));

    // The journal holds every command with what the client was told.
    std::vector<std::string> executes;
    // The journal also holds entries of other kinds, such as disconnects, so only the executes are
    // picked out. A refused one is marked with " !".
    for (const tavik::DdeJournalEntry& e : tavik::dde_journal())
        if (e.kind == "execute")
            executes.push_back(e.text + (e.error ? " !" : ""));
    EXPECT_EQ(executes, (std::vector<std::string>{
                            "[CreateGroup(\"TAVIK\")]", "[AddItem(C:\\WINDOWS\\tavik.exe,\"Tavik\")]",
                            "[AddItem(C:\\WINDOWS\\Tavin.exe,\"Readme/Uninstall\")]", "[DeleteItem(\"Tavik\")]",
                            "[DeleteItem(\"Tavik\")] !", "[DeleteGroup(\"TAVIK\")]"}));
}

TEST_F(DdeTest, CommandsActOnTheActiveGroup) {
    Client c;
    ASSERT_EQ(c.connect(), 0u);
    // AddItem does not name a group, so it needs one to have been created or shown before it.
    EXPECT_EQ(c.execute("[AddItem(a.exe)]"), UINT(DMLERR_NOTPROCESSED));   // no group yet
    EXPECT_EQ(c.execute("[CreateGroup(\"One\")]"), 0u);
    EXPECT_EQ(c.execute("[CreateGroup(\"Two\")]"), 0u);
    EXPECT_EQ(c.execute("[AddItem(C:\\WINDOWS\\b.exe)]"), 0u);   // into Two, named after its program
    // ShowGroup also makes the group active, which is why the next item lands in One although Two
    // was created later.
    EXPECT_EQ(c.execute("[ShowGroup(\"One\", 1)]"), 0u);
    EXPECT_EQ(c.execute("[AddItem(C:\\WINDOWS\\a.exe,\"A\",C:\\WINDOWS\\a.exe,2,10,20,C:\\WINDOWS,\"^A\",1)]"), 0u);
    EXPECT_EQ(c.execute("[CreateGroup(\"two\")]"), 0u);   // names match ignoring case: Two again
    // ReplaceItem takes the old item out and the AddItem after it supplies the new one, so Two
    // ends with "C" and without "b".
    EXPECT_EQ(c.execute("[ReplaceItem(\"b\")]"), 0u);
    EXPECT_EQ(c.execute("[AddItem(C:\\WINDOWS\\c.exe,\"C\")]"), 0u);
    EXPECT_EQ(c.execute("[ShowGroup(\"Three\", 1)]"), UINT(DMLERR_NOTPROCESSED));
    // Still two groups, with the spelling first given: creating "two" only made Two active again.
    // Two lines of 5 bytes make the 10.
    EXPECT_EQ(c.request("Groups"), std::string("One\r\nTwo\r\n", 10) + '\0');
    // The reply orders the fields differently from AddItem. The command gave icon file, icon index
    // 2, then position 10,20 and the directory; the reply gives directory, icon file, 10,20 and
    // only then the 2.
    EXPECT_EQ(c.request("One"), std::string("\"One\",C:\\WINDOWS\\PROGMAN.GRP,1\r\n"
                                            "\"A\",\"C:\\WINDOWS\\a.exe\",C:\\WINDOWS,C:\\WINDOWS\\a.exe,10,20,2,^A,1\r\n") +
                                    '\0');
    std::string two = c.request("Two");
    EXPECT_NE(two.find("\r\n\"C\",\"C:\\WINDOWS\\c.exe\""), std::string::npos);
    EXPECT_EQ(two.find("\"b\""), std::string::npos);

    // A second program (a new server reading the same file) finds the same
    // active group: the remover deletes what the installer made.
    tavik::dde_register_server("PROGMAN", nullptr);
    Client later;
    EXPECT_EQ(later.connect(), UINT(DMLERR_NO_CONV_ESTABLISHED));
    tavik::dde_register_server("PROGMAN", tavik::dde::make_progman_server());
    Client remover;
    ASSERT_EQ(remover.connect(), 0u);
    // No group is named or shown in this conversation, so the command can only work if the new
    // server took the active group from the file.
    EXPECT_EQ(remover.execute("[DeleteItem(\"C\")]"), 0u);
    EXPECT_EQ(remover.request("Two").find("\"C\""), std::string::npos);
}

// An item named again replaces the older one in the menu (the group keeps
// both, as Program Manager does); an item's own directory is where it starts.
TEST_F(DdeTest, MenuShowsEachItemNameOnceTheLastAdded) {
    Client c;
    ASSERT_EQ(c.connect(), 0u);
    ASSERT_EQ(c.execute("[CreateGroup(\"TAVIK\")]"), 0u);
    // Three rounds of two items put six in the group, but each name keeps a single menu entry.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(c.execute("[AddItem(C:\\WINDOWS\\tavik.exe,\"Tavik\")]"), 0u);
        ASSERT_EQ(c.execute("[AddItem(C:\\WINDOWS\\Tavin.exe,\"Readme/Uninstall\")]"), 0u);
    }
    // Names are compared ignoring case, so this takes over the entry of "Tavik" and gives it the
    // new spelling and program.
    ASSERT_EQ(c.execute("[AddItem(C:\\WINDOWS\\SUB\\newer.exe,\"tavik\")]"), 0u);
    // The empty third field leaves the icon out while keeping the later fields in place, so that
    // C:\WORK is read as the item's directory.
    ASSERT_EQ(c.execute("[AddItem(C:\\WINDOWS\\SUB\\w.exe arg,\"Work\",,0,0,0,C:\\WORK)]"), 0u);
    // One entry each for tavik, Readme/Uninstall and Work.
    EXPECT_EQ(desktopEntries().size(), 3u);
    std::string tavik = entryNamed("tavik");
    EXPECT_NE(tavik.find(windir + "/sub/newer.exe\n"), std::string::npos) << tavik;
    EXPECT_NE(tavik.find("\nPath=" + windir + "/sub\n"), std::string::npos) << tavik;
    EXPECT_EQ(entryNamed("Tavik"), "");
    std::string work = entryNamed("Work");
    EXPECT_NE(work.find(windir + "/sub/w.exe arg\n"), std::string::npos) << work;
    EXPECT_NE(work.find("\nPath=" + fs::path(windir).parent_path().string() + "/work\n"), std::string::npos) << work;
    std::string file = groupsFile();
    // Eight item lines, six from the rounds and two added after them, plus three other lines.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3 + 8) << "every item stays in the group";

    // DeleteItem takes the oldest of a name; the entry stays while the group
    // still holds the name, and goes with the last of them.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(c.execute("[DeleteItem(\"TAVIK\")]"), 0u);
    // The group held four items of this name, three "Tavik" and one "tavik". Three deletions from
    // the oldest on leave the last added, so the entry still starts newer.exe.
    EXPECT_NE(entryNamed("tavik").find("/sub/newer.exe\n"), std::string::npos);
    ASSERT_EQ(c.execute("[DeleteItem(\"TAVIK\")]"), 0u);
    EXPECT_EQ(entryNamed("tavik"), "");
    EXPECT_EQ(desktopEntries().size(), 2u);
}

// Each Windows directory keeps a menu of its own: the same group in two of
// them makes two menus, and deleting it in one leaves the other's.
TEST_F(DdeTest, TwoWindowsDirectoriesKeepTheirOwnMenus) {
    // The second name has a space in it, so the paths written to the menu are tried with one as
    // well.
    std::string first = windir, second = root + "/other windows";
    fs::create_directories(second);
    for (const std::string& dir : {first, second}) {
        // Set before the client connects, so that each round's group and menu belong to its own
        // directory. The client goes out of scope before the setting changes again.
        tavik::settings().windir = dir;
        Client c;
        ASSERT_EQ(c.connect(), 0u);
        ASSERT_EQ(c.execute("[CreateGroup(\"TAVIK\")]"), 0u);
        ASSERT_EQ(c.execute("[AddItem(C:\\WINDOWS\\tavik.exe,\"Tavik\")]"), 0u);
    }
    EXPECT_EQ(desktopEntries().size(), 2u);
    EXPECT_EQ(names_in(root + "/share/desktop-directories").size(), 2u);
    EXPECT_EQ(names_in(root + "/config/menus/applications-merged").size(), 2u);
    // Both entries have the same name, so this is the text of the two joined, and each directory
    // must appear in it.
    std::string both = entryNamed("Tavik");
    EXPECT_NE(both.find("Path=" + first + "\n"), std::string::npos);
    EXPECT_NE(both.find("Path=" + second + "\n"), std::string::npos);

    Client c;   // still in the second directory
    ASSERT_EQ(c.connect(), 0u);
    ASSERT_EQ(c.execute("[DeleteGroup(\"TAVIK\")]"), 0u);
    EXPECT_EQ(desktopEntries().size(), 1u);
    EXPECT_NE(entryNamed("Tavik").find("Path=" + first + "\n"), std::string::npos);
    EXPECT_EQ(names_in(root + "/share/desktop-directories").size(), 1u);
    EXPECT_EQ(names_in(root + "/config/menus/applications-merged").size(), 1u);
    tavik::settings().windir = first;
}

TEST_F(DdeTest, MalformedCommandsAreRefusedWhole) {
    Client c;
    ASSERT_EQ(c.connect(), 0u);
    ASSERT_EQ(c.execute("[CreateGroup(\"Keep\")]"), 0u);
    ASSERT_EQ(c.execute("[AddItem(C:\\WINDOWS\\k.exe,\"K\")]"), 0u);
    // The bad commands aim at Keep and K, which exist, so a command carried out even in part would
    // change this text.
    std::string before = groupsFile();
    const char* bad[] = {
        "[CreateGroup(\"x\")][DeleteGroup(\"Keep\")]",   // a second command after the first
        "[DeleteItem(\"K\")] [DeleteGroup(\"Keep\")]",
        "[CreateGroup(\"x\"\")]",
        "[CreateGroup(\"x)]",
        "[CreateGroup(x\"y)]",
        "CreateGroup(\"x\")",
        "[CreateGroup(\"x\")",
        "[CreateGroup(\"\")]",
        "[CreateGroup(\"a\tb\")]",
        "[CreateGroup(\"a\nb\")]",
        "[Frobnicate(\"Keep\")]",
        "[DeleteGroup()]",
        "[DeleteGroup(\"Keep\",\"Keep\")]",
        "[ShowGroup(\"Keep\", 0)]",
        "[ShowGroup(\"Keep\", 9)]",
        "[ShowGroup(\"Keep\", x)]",
        "[AddItem()]",
        "[AddItem(a.exe,\"A\",a.ico,1,2)]",   // x without y
        "[AddItem(a.exe,\"A\",a.ico,one)]",
        "[AddItem(a.exe,\"A\",a.ico,1,2,3,C:\\,\"k\",2)]",
        "[AddItem(a.exe,\"A\",a.ico,1,2,3,C:\\,\"k\",1,0)]",
        "[ExitProgman(2)]",
        "",
    };
    for (const char* command : bad) {
        SCOPED_TRACE(command);
        // Each command gets the same refusal, the empty one included, which still reaches the
        // server as a single zero byte.
        EXPECT_EQ(c.execute(command), UINT(DMLERR_NOTPROCESSED));
    }
    // The smuggled name made nothing and deleted nothing.
    EXPECT_EQ(groupsFile(), before);
    EXPECT_EQ(c.execute(" [ Reload ( \"Keep\" ) ] "), 0u);   // blanks between the parts are fine
    EXPECT_EQ(c.execute("[ExitProgman(1)]"), 0u);
}

TEST_F(DdeTest, InjectedFailuresGiveTheirCodes) {
    struct Case {
        const char* what;
        tavik::DdeFaults faults;
        UINT second;         // error of the second command
        bool carriedOut;     // whether the second command's group exists afterwards
    };
    // Starts from the default faults and lets each table row switch on just one of them.
    auto faults = [](auto set) {
        tavik::DdeFaults f;
        set(f);
        return f;
    };
    // The 2 picks the transaction that is struck: the first command succeeds, the second gets the
    // error and the third succeeds again. "late" differs from the others in that the server does
    // the work and only the answer fails.
    const Case cases[] = {
        {"declined", faults([](tavik::DdeFaults& f) { f.decline = 2; }), DMLERR_NOTPROCESSED, false},
        {"late", faults([](tavik::DdeFaults& f) { f.late = 2; }), DMLERR_EXECACKTIMEOUT, true},
        {"busy", faults([](tavik::DdeFaults& f) { f.busy = 2; }), DMLERR_BUSY, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        tavik::dde_reset();
        // Set after the reset, which clears the faults; the other way round nothing would be
        // injected.
        tavik::dde_faults() = k.faults;
        Client c;
        ASSERT_EQ(c.connect(), 0u);
        EXPECT_EQ(c.execute("[CreateGroup(\"First\")]"), 0u);
        // The group is named after the case, so a group left by an earlier case cannot be taken
        // for this one.
        EXPECT_EQ(c.execute(std::string("[CreateGroup(\"") + k.what + "\")]"), k.second);
        EXPECT_EQ(c.execute("[CreateGroup(\"Third\")]"), 0u);
        std::string groups = c.request("Groups");
        EXPECT_EQ(groups.find(std::string(k.what) + "\r\n") != std::string::npos, k.carriedOut);
        // One entry comes before that of the "First" command, so the second command is at index 2.
        EXPECT_EQ(tavik::dde_journal()[2].error, k.second);
    }

    // A late answer to a request is a data time-out.
    tavik::dde_reset();
    // Here the first transaction is struck, since the request is the only one made.
    tavik::dde_faults().late = 1;
    Client r;
    ASSERT_EQ(r.connect(), 0u);
    UINT error = 0;
    EXPECT_EQ(r.request("Groups", &error), "");
    EXPECT_EQ(error, UINT(DMLERR_DATAACKTIMEOUT));
}

TEST_F(DdeTest, AbsentServiceAndDisconnection) {
    tavik::dde_faults().serviceAbsent = true;
    {
        Client c;
        EXPECT_EQ(c.connect(), UINT(DMLERR_NO_CONV_ESTABLISHED));
        EXPECT_EQ(c.conv, 0u);
    }
    // Takes back serviceAbsent, without which the next client could not connect either.
    tavik::dde_reset();
    tavik::dde_faults().disconnectAfter = 2;
    tavik::dde_faults().criticalError = 1;
    Client c;
    ASSERT_EQ(c.connect(), 0u);
    EXPECT_EQ(c.execute("[CreateGroup(\"A\")]"), 0u);
    // The error notice arrives although the command itself reports success. The assertion stops
    // the test before an index past the end is used.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, UINT(XTYP_ERROR));
    EXPECT_EQ(notices[0].data1, DWORD(DMLERR_LOW_MEMORY));
    EXPECT_EQ(c.execute("[CreateGroup(\"B\")]"), 0u);   // carried out, then the server hangs up
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].type, UINT(XTYP_DISCONNECT));
    EXPECT_EQ(notices[1].conv, c.conv);
    // The notice is delivered on the thread that made the call, so a client's callback needs no
    // locking against its own code.
    EXPECT_EQ(notices[1].thread, std::this_thread::get_id());
    EXPECT_EQ(c.execute("[CreateGroup(\"C\")]"), UINT(DMLERR_NO_CONV_ESTABLISHED));
    EXPECT_EQ(groupsFile().find("group=C\n"), std::string::npos);
}

TEST_F(DdeTest, LibraryCallsAndTheirErrors) {
    DWORD id = 0;
    EXPECT_EQ(DdeInitialize(&id, nullptr, APPCMD_CLIENTONLY, 0), UINT(DMLERR_INVALIDPARAMETER));
    EXPECT_EQ(DdeGetLastError(12345), UINT(DMLERR_DLL_NOT_INITIALIZED));
    ASSERT_EQ(DdeInitialize(&id, callback, APPCMD_CLIENTONLY, 0), 0u);
    DWORD again = id;
    // A non-zero id that is known is initialised again and kept, while the unknown 999 below is
    // refused.
    EXPECT_EQ(DdeInitialize(&again, callback, APPCMD_CLIENTONLY, 0), 0u);   // initialised again
    EXPECT_EQ(again, id);
    DWORD unknown = 999;
    EXPECT_EQ(DdeInitialize(&unknown, callback, APPCMD_CLIENTONLY, 0), UINT(DMLERR_INVALIDPARAMETER));

    HSZ a = DdeCreateStringHandle(id, "progman", CP_WINANSI);
    HSZ b = DdeCreateStringHandle(id, "PROGMAN", CP_WINANSI);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);   // one string, ignoring case
    char text[16];
    // The returned length leaves out the closing zero. The text has the spelling of the first
    // creation, although the second call gave capitals.
    EXPECT_EQ(DdeQueryString(id, a, text, sizeof text, CP_WINANSI), 7u);
    EXPECT_STREQ(text, "progman");
    HSZ topic = DdeCreateStringHandle(id, "Other", CP_WINANSI);
    EXPECT_EQ(DdeConnect(id, a, topic, nullptr), 0u);   // PROGMAN serves only its own topic
    EXPECT_EQ(DdeGetLastError(id), UINT(DMLERR_NO_CONV_ESTABLISHED));
    EXPECT_EQ(DdeGetLastError(id), 0u);                 // reading it cleared it

    HCONV conv = DdeConnect(id, a, b, nullptr);
    ASSERT_NE(conv, 0u);
    char command[] = "[CreateGroup(\"G\")]";
    DWORD result = 0;
    EXPECT_EQ(DdeClientTransaction(command, sizeof command, conv, 0, CF_TEXT, XTYP_EXECUTE, 1000, &result), 1u);
    EXPECT_EQ(result, DWORD(DDE_FACK));
    EXPECT_EQ(DdeClientTransaction(command, sizeof command, conv, 0, CF_TEXT, XTYP_POKE, 1000, nullptr), 0u);
    EXPECT_EQ(DdeGetLastError(id), UINT(DMLERR_INVALIDPARAMETER));
    HSZ groups = DdeCreateStringHandle(id, "Groups", CP_WINANSI);
    HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, groups, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(DdeGetData(h, nullptr, 0, 0), 4u);   // "G\r\n" and its zero
    char small[2] = {'x', 'x'};
    // A short buffer gets as many bytes as fit and no closing zero, which is why the string below
    // is built with an explicit length.
    EXPECT_EQ(DdeGetData(h, small, 2, 0), 2u);
    EXPECT_EQ(std::string(small, 2), "G\r");
    // Offset 9 lies past the 4 bytes of data, which gives 0 and an error to tell it from an empty
    // copy.
    EXPECT_EQ(DdeGetData(h, nullptr, 0, 9), 0u);
    EXPECT_EQ(DdeGetLastError(id), UINT(DMLERR_INVALIDPARAMETER));

    // Uninitialising ends the conversation and the data.
    EXPECT_TRUE(DdeUninitialize(id));
    EXPECT_EQ(DdeGetData(h, nullptr, 0, 0), 0u);
    EXPECT_FALSE(DdeDisconnect(conv));
    EXPECT_EQ(DdeGetLastError(id), UINT(DMLERR_DLL_NOT_INITIALIZED));
    // Uninitialising closed the open conversation and recorded that; the failed DdeDisconnect
    // above added nothing after it.
    EXPECT_EQ(tavik::dde_journal().back().kind, "disconnect");
}

TEST_F(DdeTest, TwoProgramsAtOnceLoseNothing) {
    Client setup;
    ASSERT_EQ(setup.connect(), 0u);
    ASSERT_EQ(setup.execute("[CreateGroup(\"Shared\")]"), 0u);
    const int perProcess = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child opens a conversation of its own instead of using the one copied from the
            // parent. It names no group, so its items go to Shared, the active one.
            Client c;
            int failures = c.connect() != 0;
            for (int i = 0; i < perProcess; ++i)
                failures += c.execute("[AddItem(C:\\WINDOWS\\p" + std::to_string(p) + ".exe,\"P" + std::to_string(p) +
                                      "-" + std::to_string(i) + "\")]") != 0;
            // _exit ends the child without running destructors or the rest of the test program. A
            // normal return would go on to TearDown and delete the directory the other processes
            // still use.
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The items were added in other processes, so the parent's server can only report them by
    // reading the shared file again.
    std::string group = setup.request("Shared");
    int items = 0;
    // Each item line starts with its quoted name, and the names here start with P, so a line end
    // followed by "P marks one item.
    for (size_t at = group.find("\r\n\"P"); at != std::string::npos; at = group.find("\r\n\"P", at + 1))
        ++items;
    EXPECT_EQ(items, 2 * perProcess);
    // The names run from P0-0 to P1-39 without a repeat, so the menu must have as many entries as
    // the group has items: 80.
    EXPECT_EQ(desktopEntries().size(), size_t(2 * perProcess));
}

}  // namespace
