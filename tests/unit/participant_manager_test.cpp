// The participant manager's indexes against its array: look-ups, re-keying,
// removal, growth and the limit.
#include "participant_manager.h"

#include "conf_state_fixture.h"

using namespace confstate;

namespace {

class ParticipantManagerTest : public ConfStateTest {
protected:
    void Refresh(const char *pid, const std::string &pinfo)
    {
        Json::Value map = Parse("{" + pinfo + "}");
        (void)Mgr().RefreshOneParticipant(pid, map, record_, false);
    }
    void AddN(uint32_t n)
    {
        for (uint32_t i = 0; i < n; i++) {
            const std::string id = "p" + std::to_string(i);
            Refresh(id.c_str(), "\"TEL\":\"" + std::to_string(1000 + i) + "\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"");
        }
    }
};

TEST_F(ParticipantManagerTest, FindsByIdAndByNumberAndType)
{
    Refresh("p-a", "\"TEL\":\"955\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"");
    Participant *byId = Mgr().GetParticipantByPid(Status(), "p-a");
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "955", 0), byId);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "955", 1), nullptr);
    EXPECT_TRUE(Mgr().IsPidExist("p-a"));
    EXPECT_FALSE(Mgr().IsPidExist(""));
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), nullptr), nullptr);
    // A duplicate id updates the record instead of adding a second.
    Refresh("p-a", "\"NAME\":\"Ann\"");
    EXPECT_EQ(Status()->participantCount, 1u);
    EXPECT_STREQ(byId->name, "Ann");
    // No number: not added.
    Refresh("p-none", "\"NAME\":\"Nobody\"");
    EXPECT_EQ(Status()->participantCount, 1u);
}

TEST_F(ParticipantManagerTest, RekeysWhenNumberOrLoginTypeChanges)
{
    struct Case {
        const char *first;
        const char *change;
        const char *oldNumber;
        int32_t oldType;
        const char *newNumber;
        int32_t newType;
    } cases[] = {
        {"\"TEL\":\"700\"", "\"CLIENT_LOGIN_TYPE\":\"Mobile\"", "700", 99, "700", 1},
        {"\"TEL\":\"701\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"", "\"CLIENT_LOGIN_TYPE\":\"Mobile\"", "701", 0, "701", 1},
        {"\"TEL\":\"702\",\"CLIENT_LOGIN_TYPE\":\"Pad\"", "\"TEL\":\"703\"", "702", 2, "703", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.newNumber);
        Refresh("p-k", c.first);
        Refresh("p-k", c.change);
        Participant *p = Mgr().GetParticipantByPid(Status(), "p-k");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), c.newNumber, c.newType), p);
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), c.oldNumber, c.oldType), nullptr);
        Mgr().RemoveOneParticipant("p-k", Status());
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), c.newNumber, c.newType), nullptr);
    }
}

TEST_F(ParticipantManagerTest, RemovalMovesTheLastRecordAndErasesOnlyItsKeys)
{
    AddN(3);
    Mgr().RemoveOneParticipant("p0", Status());
    ASSERT_EQ(Status()->participantCount, 2u);
    EXPECT_FALSE(Mgr().IsPidExist("p0"));
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "1000", 0), nullptr);
    Participant *moved = Mgr().GetParticipantByPid(Status(), "p2");
    ASSERT_EQ(moved, &Status()->participants[0]);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "1002", 0), moved);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p1"), &Status()->participants[1]);
    Mgr().RemoveOneParticipant("unknown", Status());
    EXPECT_EQ(Status()->participantCount, 2u);
}

// One number under several login types: each type keeps its own key through
// removals and moves, and a hang-up removes a record while the number stays
// listed under another type, leaving the last one as a left entry.
TEST_F(ParticipantManagerTest, OneNumberUnderSeveralLoginTypes)
{
    Refresh("p-d", "\"NAME\":\"Ann\",\"TEL\":\"777\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"");
    Refresh("p-x", "\"NAME\":\"Xavier\",\"TEL\":\"778\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"");
    Refresh("p-m", "\"NAME\":\"Ann\",\"TEL\":\"777\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Mobile\"");
    ASSERT_EQ(Status()->participantCount, 3u);
    Participant *mobile = Mgr().GetParticipantByPid(Status(), "p-m");
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 0), Mgr().GetParticipantByPid(Status(), "p-d"));
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 1), mobile);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 2), nullptr);

    // Shared number: the desktop record goes, the mobile one moves into its
    // slot under its own key.
    Mgr().OnHangUpOneParticipant("p-d", Status(), 0);
    ASSERT_EQ(Status()->participantCount, 2u);
    EXPECT_FALSE(Mgr().IsPidExist("p-d"));
    mobile = Mgr().GetParticipantByPid(Status(), "p-m");
    ASSERT_EQ(mobile, &Status()->participants[0]);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 1), mobile);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 0), nullptr);

    // Now alone under its number: kept as a left entry.
    Mgr().OnHangUpOneParticipant("p-m", Status(), 0);
    ASSERT_EQ(Status()->participantCount, 2u);
    EXPECT_EQ(mobile->state, PARTICIPANT_STATE_LEFT);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 1), mobile);

    // A type change moves only that record's key.
    Refresh("p-m", "\"CLIENT_LOGIN_TYPE\":\"Pad\"");
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 2), mobile);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 1), nullptr);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "778", 0), Mgr().GetParticipantByPid(Status(), "p-x"));
}

TEST_F(ParticipantManagerTest, GrowsByDoublingAndStopsAtTheLimit)
{
    AddN(76);
    EXPECT_EQ(Status()->participantCapacity, 150u);
    for (uint32_t i : {0u, 40u, 75u}) {
        const std::string id = "p" + std::to_string(i);
        Participant *p = Mgr().GetParticipantByPid(Status(), id.c_str());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), std::to_string(1000 + i).c_str(), 0), p);
    }
    ParticipantListScope scope;
    AddN(PARTICIPANT_MAX_COUNT + 5);
    EXPECT_EQ(Status()->participantCount, PARTICIPANT_MAX_COUNT);
    EXPECT_EQ(Status()->participantCapacity, PARTICIPANT_MAX_COUNT);
}

TEST_F(ParticipantManagerTest, ChangedQueueMovesIntoTheCopyOnce)
{
    AddN(2);
    CONFCTRL_S_CONF_STATUS copy{};
    ASSERT_EQ(Mgr().ParticipantNotifyListCpy(&copy), 0u);
    ASSERT_EQ(copy.changedParticipantCount, 2u);
    EXPECT_EQ(copy.changedParticipants[0].notify_type, 1u);
    mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, &copy);
    CONFCTRL_S_CONF_STATUS again{};
    ASSERT_EQ(Mgr().ParticipantNotifyListCpy(&again), 0u);
    EXPECT_EQ(again.changedParticipantCount, 0u);
    EXPECT_EQ(again.changedParticipants, nullptr);
    // A permission change updates a queued copy instead of adding one.
    Refresh("p0", "\"NAME\":\"x\"");
    Status()->clientRecMode = 1;
    Mgr().RefreshAllowClientRecord(Status());
    ASSERT_EQ(Mgr().ParticipantNotifyListCpy(&again), 0u);
    ASSERT_EQ(again.changedParticipantCount, 2u);  // p0 (refresh), p1 (permission)
    EXPECT_EQ(again.changedParticipants[0].is_allow_client_record, 1u);
    mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, &again);
}

TEST_F(ParticipantManagerTest, PermissionChangeUpdatesEveryQueuedCopyOfARecord)
{
    // Queued: p0 four times, p1 once, p2 added and removed.
    AddN(3);
    Mgr().RemoveOneParticipant("p2", Status());
    for (const char *name : {"a", "b", "c"}) {
        Refresh("p0", std::string("\"NAME\":\"") + name + "\"");
    }
    ASSERT_EQ(Mgr().PendingNotifyCount(), 7u);
    Status()->clientRecMode = 1;
    Mgr().RefreshAllowClientRecord(Status());
    CONFCTRL_S_CONF_STATUS drained{};
    ASSERT_EQ(Mgr().ParticipantNotifyListCpy(&drained), 0u);
    ASSERT_EQ(drained.changedParticipantCount, 7u);  // no copy added: every record had one
    for (uint32_t i = 0; i < drained.changedParticipantCount; i++) {
        const Participant &q = drained.changedParticipants[i];
        SCOPED_TRACE(q.pId);
        // The removed p2 keeps what it was queued with.
        EXPECT_EQ(q.is_allow_client_record, std::strcmp(q.pId, "p2") == 0 ? 0u : 1u);
    }
    mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, &drained);
    // Nothing queued: a change queues one copy per record.
    Status()->clientRecMode = 0;
    Mgr().RefreshAllowClientRecord(Status());
    CONFCTRL_S_CONF_STATUS next{};
    ASSERT_EQ(Mgr().ParticipantNotifyListCpy(&next), 0u);
    ASSERT_EQ(next.changedParticipantCount, 2u);
    EXPECT_EQ(next.changedParticipants[0].notify_type, 2u);
    EXPECT_EQ(next.changedParticipants[1].is_allow_client_record, 0u);
    mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, &next);
}

TEST_F(ParticipantManagerTest, InvitationResultsApplyToLeftParticipants)
{
    Mgr().ClearNameValue();
    Mgr().SetNameValue("1000", 100000123u);
    Mgr().SetNameValue("1001", 100000456u);
    Refresh("p0", "\"TEL\":\"1000\",\"STATE\":\"3\"");
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p0")->leave_reason, 100000123u);
    Refresh("p1", "\"TEL\":\"1001\",\"STATE\":\"0\"");
    // p0 is left and merged again; p1 is in the conference and its result was erased.
    EXPECT_EQ(Mgr().MergeParticipantState(record_), 1u);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p1")->leave_reason, 0u);
    Mgr().ClearNameValue();
}

}  // namespace
