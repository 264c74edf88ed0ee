// DDEProgManager against a Program Manager that answers what a test tells it:
// command refusals, whole-name group search and data without an end.
#include "platform/dde/room.h"
#include "tests/setup/setup_test.h"

namespace {

// A server that answers every request with fixed data and records commands.
class FixedServer : public tavik::DdeServer {
public:
    // groups answers the item "Groups", and group answers every other item, whatever group name
    // was asked for.
    std::string groups, group;
    // Commands are kept in the order they arrive, so a test can also see that a refused one was
    // never sent.
    std::vector<std::string> commands;
    bool accepts(const std::string&) override { return true; }
    // The empty answer counts as success for the client: CreateGroup() returns true on it.
    tavik::DdeAnswer execute(const std::string&, const std::string& c) override {
        commands.push_back(c);
        return {};
    }
    tavik::DdeAnswer request(const std::string&, const std::string& item, UINT) override {
        if (item == "Groups")
            return {0, groups};
        return {0, group};
    }
};

class ProgmanClientTest : public ::testing::Test {
protected:
    // The record of message boxes is global, so it is emptied here for the tests that count boxes.
    // The fixture keeps its own pointer to the server, which lets a test change the answers after
    // registration.
    void SetUp() override {
        tavik::dde_reset();
        tavik::records().messageBoxes.clear();
        server = std::make_shared<FixedServer>();
        tavik::dde_register_server("PROGMAN", server);
    }
    // The layer's own Program Manager again, for the tests that follow.
    void TearDown() override { tavik::dde_register_server("PROGMAN", tavik::dde::make_progman_server()); }
    harness::Session s;
    std::shared_ptr<FixedServer> server;
};

}  // namespace

TEST_F(ProgmanClientTest, GroupSearchMatchesWholeNamesOnly) {
    // "MYTAVIK" contains the wanted name, so a plain substring search would find it. The group
    // data is there in both requests, and only the list of groups decides.
    server->groups = "MYTAVIK\r\nMain\r\n";
    server->group = "\"TAVIK\",x,2\r\n\"Tavik\",a\r\n";
    DDEProgManager pm;
    EXPECT_FALSE(pm.RequestGroup("TAVIK"));
    server->groups = "MYTAVIK\r\nTAVIK\r\n";
    EXPECT_TRUE(pm.RequestGroup("TAVIK"));
}

TEST_F(ProgmanClientTest, ParsersStayInsideDataWithoutEnds) {
    // items is what Data() must hold after the listing: one item name per line, each ended by
    // CRLF.
    struct Case { const char* groups; const char* group; const char* items; };
    // The first line of the data describes the group itself and gives no item. Each later line
    // gives its quoted name, and where the closing quote is missing the name runs to the end of
    // the data.
    const Case cases[] = {
        {"TAVIK", "\"TAVIK\",x,1\r\n\"Tavik\",a", "Tavik\r\n"},  // no last CRLF, no zero
        {"TAVIK\r\n", "\"TAVIK\"", ""},                          // the group line alone
        {"TAVIK\r\n", "", ""},                                   // nothing at all
        {"TAVIK\r\n", "\"TAVIK\"\r\n\"Unclosed", "Unclosed\r\n"},
    };
    for (const Case& c : cases) {
        server->groups = c.groups;
        server->group = c.group;
        DDEProgManager pm;
        // Empty group data is still a successful listing with no items. An empty list of groups,
        // checked after the loop, means the group is not found.
        ASSERT_TRUE(pm.ListGroupItems("TAVIK")) << c.group;
        EXPECT_EQ(std::string(pm.Data()), c.items) << c.group;
    }
    server->groups = "";
    DDEProgManager pm;
    EXPECT_FALSE(pm.RequestGroup("TAVIK"));
}

TEST_F(ProgmanClientTest, CommandsThatWouldBreakTheSyntaxOrNotFitAreRefused) {
    DDEProgManager pm;
    EXPECT_TRUE(pm.CreateGroup("TAVIK"));
    // A quote, a comma or a line break inside an argument would change how the command is read, so
    // the call is refused before anything is sent.
    EXPECT_FALSE(pm.CreateGroup("TA\"VIK"));
    EXPECT_FALSE(pm.AddItem("C:\\a.exe,evil", "Tavik"));
    EXPECT_FALSE(pm.AddItem("C:\\a.exe", "Tav\r\nik"));
    EXPECT_FALSE(pm.Execute(std::string(1100, 'x').c_str()));
    EXPECT_FALSE(pm.ShowGroup("TAVIK", 9));
    EXPECT_TRUE(pm.ExitProgman(5));
    // Only the two accepted commands reached the server, and the 5 given to ExitProgman() went out
    // as 1.
    EXPECT_EQ(server->commands, (std::vector<std::string>{"[CreateGroup(\"TAVIK\")]", "[ExitProgman(1)]"}));
    int refusals = 0;
    for (const auto& b : s.messageBoxes())
        if (b.caption == "General Error" && b.text == "Parameter out of bounds")
            refusals++;
    // Five calls return false but four boxes are expected, so one of the refusals comes without
    // this box.
    EXPECT_EQ(refusals, 4);
}

TEST_F(ProgmanClientTest, FailedConnectionIsTriedAgainByTheNextCommand) {
    tavik::dde_faults().serviceAbsent = true;
    {
        // One object makes all three calls, so a failed connection must not be remembered. The
        // block ends it before the counting, so that whatever its destructor sends or reports is
        // counted too.
        DDEProgManager pm;
        EXPECT_FALSE(pm.CreateGroup("TAVIK"));
        EXPECT_FALSE(pm.DeleteGroup("TAVIK"));
        tavik::dde_faults().serviceAbsent = false;
        EXPECT_TRUE(pm.CreateGroup("TAVIK"));
    }
    int noConv = 0;
    for (const auto& b : s.messageBoxes())
        if (b.text == "DDE NO CONV")
            noConv++;
    // One box for each of the two failed commands, and none from the constructor.
    EXPECT_EQ(noConv, 2);
    // The failed commands are not kept and sent later: the server sees only the third call.
    EXPECT_EQ(server->commands, std::vector<std::string>{"[CreateGroup(\"TAVIK\")]"});
}
