// The participant manager's indexes against its array: look-ups, re-keying,
// removal, growth and the limit.
#include "participant_manager.h"

#include <random>
#include <string>
#include <vector>

#include "mav_log.h"

#include "solvane_attendee_list.h"

#include "conf_state_fixture.h"

using namespace confstate;

namespace {

class ParticipantManagerTest : public ConfStateTest {
protected:
    void Refresh(const char *pid, const std::string &pinfo)
    {
        Json::Value map = Parse("{" + pinfo + "}");
        (void)RefreshOneParticipant(pid, map, record_, false);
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

// Look-ups in the array's order, out of it, and of ids that only share a
// beginning with the next record's: each finds its own record or none.
TEST_F(ParticipantManagerTest, FindsByIdWhateverTheOrderAsked)
{
    AddN(3);
    const struct {
        const char *pid;
        int pos;  // -1: none
    } asks[] = {{"p0", 0}, {"p1x", -1}, {"p1", 1}, {"p", -1}, {"p2", 2}, {"p0", 0}, {"p0", 0}, {"p2", 2}, {"p1", 1}};
    for (const auto &a : asks) {
        SCOPED_TRACE(a.pid);
        Participant *want = a.pos < 0 ? nullptr : &Status()->participants[a.pos];
        EXPECT_EQ(Mgr().GetParticipantByPid(Status(), a.pid), want);
    }
    // After p1 left, the last record holds its place.
    Mgr().RemoveOneParticipant("p1", Status());
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p0"), &Status()->participants[0]);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p1"), nullptr);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p2"), &Status()->participants[1]);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p2"), &Status()->participants[1]);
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
    OnHangUpOneParticipant("p-d", Status(), 0);
    ASSERT_EQ(Status()->participantCount, 2u);
    EXPECT_FALSE(Mgr().IsPidExist("p-d"));
    mobile = Mgr().GetParticipantByPid(Status(), "p-m");
    ASSERT_EQ(mobile, &Status()->participants[0]);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 1), mobile);
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "777", 0), nullptr);

    // Now alone under its number: kept as a left entry.
    OnHangUpOneParticipant("p-m", Status(), 0);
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



// Two records under one number and login type: the later one answers a
// look-up, and once it is gone the earlier one is found again.
TEST_F(ParticipantManagerTest, RecordsSharingANumberAndLoginTypeKeepTheirOwnEntries)
{
    struct Case {
        const char *what;
        const char *first;   // p-1
        const char *second;  // p-2, added
        const char *rekey;   // then p-2 refreshed with this (null: none)
        const char *number;
        int32_t type;
    } cases[] = {
        {"new unknown type beside one connected", "\"TEL\":\"955\",\"STATE\":\"0\"", "\"TEL\":\"955\",\"STATE\":\"0\"",
         nullptr, "955", 99},
        {"new unknown type beside one ringing", "\"TEL\":\"955\",\"STATE\":\"2\"", "\"TEL\":\"955\",\"STATE\":\"1\"",
         nullptr, "955", 99},
        {"re-key onto a held pair", "\"TEL\":\"956\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"",
         "\"TEL\":\"957\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"", "\"TEL\":\"956\"", "956", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Refresh("p-1", c.first);
        Refresh("p-2", c.second);
        if (c.rekey != nullptr) {
            Refresh("p-2", c.rekey);
        }
        ASSERT_EQ(Status()->participantCount, 2u);
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), c.number, c.type),
                  Mgr().GetParticipantByPid(Status(), "p-2"));
        Mgr().RemoveOneParticipant("p-2", Status());
        Participant *first = Mgr().GetParticipantByPid(Status(), "p-1");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), c.number, c.type), first);
        EXPECT_TRUE(Mgr().IndexesMatch(Status()));
        Mgr().RemoveOneParticipant("p-1", Status());
        EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), c.number, c.type), nullptr);
    }
}

// A seeded random run of the list messages the server pushes (increments,
// hang-ups, full lists, booked attendees added and removed) against a model
// that scans the array: after every message each record is found by its id
// and by its number and login type, and a pair no record holds finds none.
TEST_F(ParticipantManagerTest, IndexesFollowTheArrayThroughRandomListMessages)
{
    const char *const numbers[] = {"500", "501", "502"};
    const char *const types[] = {nullptr, "Desktop", "Mobile"};
    const int32_t typeIds[] = {0, 1, 2, PARTICIPANT_LOGIN_UNKNOWN};
    const char *const states[] = {"0", "1", "2", "3"};
    for (uint32_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        auto pid = [&]() { return "p" + std::to_string(pick(8)); };
        auto pinfo = [&]() {
            std::string s = "\"NAME\":\"n\"";
            if (pick(5) != 0) {
                s += std::string(",\"TEL\":\"") + numbers[pick(3)] + "\"";
            }
            s += std::string(",\"STATE\":\"") + states[pick(4)] + "\"";
            const char *t = types[pick(3)];
            if (t != nullptr) {
                s += std::string(",\"CLIENT_LOGIN_TYPE\":\"") + t + "\"";
            }
            return s;
        };
        for (int step = 0; step < 300; step++) {
            std::string text;
            const size_t op = pick(10);
            if (op < 4) {
                text = Participants(1, {Item(pid(), pinfo())});
            } else if (op < 6) {
                text = Participants(1, {"{\"mode\":1,\"pid\":\"" + pid() + "\",\"delType\":" +
                                        std::to_string(pick(3)) + "}"});
            } else if (op < 7) {
                std::vector<std::string> items;
                for (size_t i = pick(5); i > 0; i--) {
                    items.push_back(Item(pid(), pinfo()));
                }
                text = Participants(0, items);
            } else if (op < 8) {
                text = std::string("{\"action\":\"AttendeesNotify\",\"msgMode\":1,\"data\":[{\"mode\":1,") +
                       (pick(2) == 0 ? "\"phone\":\"" + std::string(numbers[pick(3)]) + "\""
                                     : "\"participantID\":\"" + pid() + "\"") +
                       "}]}";
            } else {
                std::string list;
                for (size_t i = pick(4); i > 0; i--) {
                    list += std::string(list.empty() ? "" : ",") + "{\"name\":\"b\",\"phone\":\"" +
                            numbers[pick(3)] + "\"}";
                }
                text = "{\"action\":\"AttendeesNotify\",\"msgMode\":" + std::to_string(pick(2)) + ",\"data\":[" +
                       list + "]}";
            }
            Json::Value msg = Parse(text);
            if (GetJsonStdString(msg["action"]) == "AttendeesNotify") {
                solvane_OnRecvAttendeesInfo(record_, &msg);
            } else {
                solvane_OnRecvParticipantsInfoAndPublish(record_, &msg);
            }
            SCOPED_TRACE(text);
            const CONFCTRL_S_CONF_STATUS *st = Status();
            ASSERT_TRUE(Mgr().IndexesMatch(st)) << step;
            for (uint32_t i = 0; i < st->participantCount; i++) {
                // A look-up may move an array an event still holds: the id
                // is taken aside and the slot read after it.
                const std::string id = st->participants[i].pId;
                Participant *got = Mgr().GetParticipantByPid(Status(), id.c_str());
                ASSERT_EQ(got, &Status()->participants[i]) << step;
            }
            for (const char *n : numbers) {
                for (int32_t t : typeIds) {
                    bool held = false;
                    for (uint32_t i = 0; i < st->participantCount; i++) {
                        held = held || (std::strcmp(st->participants[i].number, n) == 0 &&
                                        st->participants[i].client_login_type == t);
                    }
                    const Participant *got = Mgr().GetParticipantByNumberAndType(Status(), n, t);
                    ASSERT_EQ(got != nullptr, held) << step << " " << n << "_" << t;
                }
            }
            if (step % 50 == 49) {
                Events::Get().Clear();
            }
        }
        Mgr().ReleaseAllParticipants(Status());
        Events::Get().Clear();
    }
}

}  // namespace

namespace {

std::string Masked(const std::string &text)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    MavLogMaskText(buf.data());
    return buf.data();
}

// A refresh registers the record's personal texts even when no line is
// written; a refresh that changes nothing may skip it only while no word has
// left the list since.
TEST_F(ParticipantManagerTest, RefreshKeepsTheRecordsWordsRegistered)
{
    const int level = MavLogGetLevel();
    MavLogSetLevel(-1);
    MavLogClearSensitiveWords();
    const std::string line = "Hedwig Sample +4930555123 acc-77-a svc-77-b real-77-c";
    const std::string pinfo =
        "\"NAME\":\"Hedwig Sample\",\"TEL\":\"+4930555123\",\"ACCOUNT_ID\":\"acc-77-a\","
        "\"ACCOUNT\":\"svc-77-b\",\"REAL_NAME_ACCOUNT\":\"real-77-c\"";
    Refresh("p-w", pinfo);  // added from a record of its own
    Refresh("p-w", pinfo);  // refreshed in place
    for (const char *clear : {"Hedwig Sample", "+4930555123", "acc-77-a", "svc-77-b", "real-77-c"}) {
        EXPECT_EQ(Masked(line).find(clear), std::string::npos) << clear;
    }
    // Words gone (the list was cleared): the same texts again bring them back.
    MavLogClearSensitiveWords();
    ASSERT_EQ(Masked(line), line);
    Refresh("p-w", pinfo);
    EXPECT_EQ(Masked(line).find("Hedwig Sample"), std::string::npos);
    EXPECT_EQ(Masked(line).find("real-77-c"), std::string::npos);
    // A changed name is registered at once.
    Refresh("p-w", "\"NAME\":\"Irmgard Other\"");
    EXPECT_EQ(Masked("Irmgard Other").find("Irmgard Other"), std::string::npos);
    MavLogSetLevel(level);
}

// A list far past the limit: the records it refuses must not push the held
// records' words out of the capped word list.
TEST_F(ParticipantManagerTest, RefusedRecordsLeaveTheHeldRecordsWordsMasked)
{
    const int level = MavLogGetLevel();
    MavLogSetLevel(-1);
    MavLogClearSensitiveWords();
    const uint32_t listed = PARTICIPANT_MAX_COUNT + MAV_LOG_SENSITIVE_WORD_CAP;
    std::vector<std::string> items;
    items.reserve(listed);
    for (uint32_t i = 0; i < listed; i++) {
        const std::string n = std::to_string(i);
        items.push_back(Item("pid-" + n, "\"NAME\":\"Guest Number " + n + "\",\"TEL\":\"+49" +
                                             std::to_string(30000000 + i) + "\",\"ACCOUNT_ID\":\"acct-" + n +
                                             "\",\"STATE\":\"0\""));
    }
    Json::Value msg = Parse(Participants(0, items));
    uint32_t otherConf = 0;
    (void)OnRecvParticipantsInfo(record_, msg, &otherConf);
    ASSERT_EQ(Status()->participantCount, PARTICIPANT_MAX_COUNT);
    for (uint32_t i : {0u, PARTICIPANT_MAX_COUNT / 2, PARTICIPANT_MAX_COUNT - 1}) {
        const std::string n = std::to_string(i);
        for (const std::string &clear :
             {"Guest Number " + n, "+49" + std::to_string(30000000 + i), "acct-" + n}) {
            EXPECT_EQ(Masked("seen " + clear + " here").find(clear), std::string::npos) << clear;
        }
    }
    Mgr().ReleaseAllParticipants(Status());
    Events::Get().Clear();
    MavLogSetLevel(level);
}

}  // namespace
