// The breakout commands the chair or an attendee sends to this client (a
// move, a help request, an answer): the command's data into the record its
// event carries, missing and wrong-typed members left empty or 0.
#include <gtest/gtest.h>

#include <cstring>

#include "conf_state_fixture.h"
#include "confctrl_types_service_share.h"
#include "solvane_breakout_notify.h"

namespace {

using namespace confstate;

// A command's data is parsed and given to its receive handler, which posts an event; Posted then
// copies the raw bytes of that event into the record type the test names. Type and event id have
// to belong together, since only the size is compared.
class BreakoutLocalControlTest : public ConfStateTest {
protected:
    template <typename T>
    T Posted(uint32_t id)
    {
        Event e;
        EXPECT_TRUE(Events::Get().WaitFor(id, 0, &e));
        T v{};
        EXPECT_EQ(sizeof(T), e.raw.size());
        // The smaller of both sizes is copied, so a body of the wrong size fails the check above
        // without a read or write past either end. What is not copied stays 0.
        std::memcpy(&v, e.raw.data(), std::min(sizeof(T), e.raw.size()));
        return v;
    }
};

TEST_F(BreakoutLocalControlTest, AMoveNamesTheTargetAndWhoMoved)
{
    Json::Value d = Parse(R"({"callNumber":"5550004","userAgent":"ua","forceMove":1,"moveTo":"bc-2",
        "moveToBCName":"Room 2","operator":"Grace"})");
    solvane_OnRecvMoveBreakoutConfAttendeeNotify(record_, &d);
    auto m = Posted<CONFCTRL_S_MOVE_BC_ATTENDEE_INFO>(CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE);
    EXPECT_STREQ("5550004", m.callNumber);
    EXPECT_EQ(1u, m.forceMove);
    EXPECT_STREQ("bc-2", m.moveTo);
    EXPECT_STREQ("Room 2", m.moveToBCName);
    // The JSON member operator arrives in the field operatorName.
    EXPECT_STREQ("Grace", m.operatorName);
}

TEST_F(BreakoutLocalControlTest, AHelpRequestWithoutItsTypeReadsZero)
{
    Json::Value d = Parse(R"({"conferenceID":"9001","callNumber":"5550009","askFrom":"bc-1","askerName":"Ada",
        "askFromBreakoutName":"Room 1","askerAliasCN":7})");
    solvane_OnRecvAskHelpNotify(record_, &d);
    auto a = Posted<CONFCTRL_S_ASK_HELP_INFO>(CONFCTRL_E_EVT_CONFCTRL_ASK_HELP);
    // helpType is missing and askerAliasCN is the number 7. The first reads 0 and the second an
    // empty text, while the members around them are still taken.
    EXPECT_EQ(0u, a.helpType);
    EXPECT_STREQ("9001", a.conferenceID);
    EXPECT_STREQ("bc-1", a.askFrom);
    EXPECT_STREQ("Ada", a.askerName);
    EXPECT_STREQ("Room 1", a.askFromBreakoutName);
    EXPECT_STREQ("", a.askerAliasCN);
}

TEST_F(BreakoutLocalControlTest, AnAnswerTakesItsTargetFromMoveTo)
{
    // Both moveTo and target are present with different values, so reading the wrong one would
    // show.
    Json::Value d = Parse(R"({"conferenceID":"9001","helpType":2,"callNumber":"5550009","moveTo":"bc-3",
        "target":"ignored"})");
    solvane_OnRecvAnswerHelpNotify(record_, &d);
    auto a = Posted<CONFCTRL_S_ANSWER_HELP_INFO>(CONFCTRL_E_EVT_CONFCTRL_ANSWER_HELP);
    EXPECT_EQ(2u, a.helpType);
    EXPECT_STREQ("bc-3", a.target);
    EXPECT_STREQ("5550009", a.callNumber);
}

}  // namespace
