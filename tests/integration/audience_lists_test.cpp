// The audience, waiting-room and manager lists the server pushes, through
// the public API: each reaches the application as its event with the records
// the server sent (invalid entries left out), the array released by the
// application's call; the audience counters go to the conference status.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_api_service.h"
#include "confctrl_events.h"
#include "confctrl_types_service_events.h"
#include "join_road_fixture.h"
#include "solvane_convert.h"

namespace {

using namespace joinroad;

// The records a list body points to, copied before their release.
void ReadLists(Event &e, const void *body, uint32_t len)
{
    // Audience and waiting lists share one body type and differ only in the record behind its
    // untyped pointer, so the event id picks the record size. The length is checked before the
    // body is read.
    if ((e.id == CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND || e.id == CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND) &&
        len >= sizeof(ConfCtrlListNotifyBody)) {
        ConfCtrlListNotifyBody b;
        std::memcpy(&b, body, sizeof(b));
        const size_t size = e.id == CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND ? sizeof(CONFCTRL_S_AUDIENCE_INFO)
                                                                           : sizeof(CONFCTRL_S_WAITING_INFO);
        // Record i starts i * size bytes into the array. A null array yields no records whatever
        // the count says.
        for (uint32_t i = 0; i < b.count && b.items != nullptr; ++i) {
            e.arrays.emplace_back(static_cast<const char *>(b.items) + i * size, size);
        }
    } else if (e.id == CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST &&
               len >= sizeof(CONFCTRL_S_WAITING_MANAGER_LIST)) {
        // The manager list has a typed array of its own, so indexing gives the record's place
        // without a computed offset.
        CONFCTRL_S_WAITING_MANAGER_LIST b;
        std::memcpy(&b, body, sizeof(b));
        for (uint32_t i = 0; i < b.count && b.items != nullptr; ++i) {
            e.arrays.emplace_back(reinterpret_cast<const char *>(&b.items[i]), sizeof(b.items[i]));
        }
    }
}

// Turns recorded bytes back into a record of type T, which must be plain data because it is filled
// with memcpy. A wrong length is reported but does not stop the test; only the shorter of the two
// sizes is copied, and the rest of the record stays zero.
template <typename T>
T As(const std::string &bytes)
{
    T v{};
    EXPECT_EQ(sizeof(T), bytes.size());
    std::memcpy(&v, bytes.data(), std::min(sizeof(T), bytes.size()));
    return v;
}

// Builds one list entry. A null pid or a negative mode leaves that member out altogether, which is
// how the tests make incomplete entries; mode 0 is written as a real value.
Json::Value Item(const char *pid, int mode, Json::Value pinfo)
{
    Json::Value item(Json::objectValue);
    if (pid != nullptr) {
        item["pid"] = pid;
    }
    if (mode >= 0) {
        item["mode"] = mode;
    }
    item["pinfoMap"] = pinfo;
    return item;
}

// Wraps entries in a push for the test conference. "data" is set to an array first, so a list
// without entries is sent as an empty array and not as null.
Json::Value List(int msgMode, std::vector<Json::Value> items)
{
    Json::Value m(Json::objectValue);
    m["confID"] = kConfId;
    m["msgMode"] = msgMode;
    m["data"] = Json::Value(Json::arrayValue);
    for (auto &i : items) {
        m["data"].append(i);
    }
    return m;
}

// All values become JSON strings, numbers and flags included, so MUTE is sent as "1". An empty
// list still gives an object.
Json::Value Map(std::initializer_list<std::pair<const char *, const char *>> kv)
{
    Json::Value m(Json::objectValue);
    for (const auto &p : kv) {
        m[p.first] = p.second;
    }
    return m;
}

// The lists are reached through pointers in the event body, so this fixture plugs ReadLists into
// the shared hook g_bodyReader, and the tests then find the copied records in the event's arrays.
class AudienceListsTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so no event of the fixture's start can come before the
        // reader.
        g_bodyReader = ReadLists;
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        // The base is taken down first and the hook cleared after it, so the reader stays in place
        // for as long as the fixture runs.
        JoinRoadFixture::TearDown();
        g_bodyReader = nullptr;
    }

    // Joins, subscribes to the six topics the tests push, and returns the conference handle; the
    // tests treat 0 as failure.
    uint32_t JoinForLists()
    {
        const uint32_t handle = Subscribed(Joined());
        const char *topics = "AudiencesNotify,SpeakingAudienceNotify,WaitingListNotify,WaitingRoomInfoNotify,"
                             "WaitingRoomManagerListNotify,WaitingListForUserNotify";
        EXPECT_EQ(0u, mav_confctrl_subscribe_by_msg(handle, 1, topics));
        // Waits for the last topic of the string to reach the server, so that pushes do not start
        // ahead of the subscription.
        EXPECT_TRUE(control_.WaitForSubscription("WaitingListForUserNotify", kWait));
        return handle;
    }

    // Pushes and waits for the next event of id.
    Event PushFor(const char *action, const Json::Value &members, uint32_t id)
    {
        // Counting first lets a test push the same kind repeatedly: with two events already there,
        // it waits for a third and returns index 2. If none comes, the empty event returned makes
        // the size check in As fail as well.
        const size_t before = Events(id).size();
        EXPECT_TRUE(control_.PushAction(action, members));
        EXPECT_TRUE(WaitEvent(id, before + 1));
        auto ev = Events(id);
        return ev.size() > before ? ev[before] : Event{};
    }
};

TEST_F(AudienceListsTest, AudienceListsCarryTheValidEntriesAsSent)
{
    const uint32_t handle = JoinForLists();
    ASSERT_NE(0u, handle);
    const uint32_t kAudience = CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND;

    // Three entries, the second without "pid": two records, in order.
    Event ev = PushFor("AudiencesNotify",
                       List(1, {Item("aud-1", 0,
                                     Map({{"NAME", "Ann"}, {"TEL", "5550111"}, {"MUTE", "1"}, {"VIDEO", "0"},
                                          {"SPEAKABLE", "0"}, {"ALLOW_SPEAK_TIME", "2026-12-28 01:00"},
                                          {"CLIENT_LOGIN_TYPE", "Mobile"}, {"CLIENT_CAPABILITIES", "1,2"},
                                          {"CLIENT_CAPABILITIES_V2", "1,2,3"}})),
                                Item(nullptr, 0, Map({{"NAME", "Nobody"}})), Item("aud-3", 1, Map({}))}),
                       kAudience);
    EXPECT_EQ(handle, ev.p1);
    // As reports a wrong size without stopping, so the size is asserted here before the fields are
    // used.
    ASSERT_EQ(sizeof(ConfCtrlListNotifyBody), ev.body.size());
    auto body = As<ConfCtrlListNotifyBody>(ev.body);
    EXPECT_EQ(1u, body.msgMode);
    // Three entries were sent and one had no pid, so the count is that of the records handed over,
    // not of the entries received.
    EXPECT_EQ(2u, body.count);
    ASSERT_EQ(2u, ev.arrays.size());
    auto a = As<CONFCTRL_S_AUDIENCE_INFO>(ev.arrays[0]);
    EXPECT_STREQ("aud-1", a.pId);
    EXPECT_STREQ("Ann", a.name);
    EXPECT_STREQ("5550111", a.number);
    EXPECT_EQ(0u, a.mode);
    // MUTE was sent and HAND was not, so is_mute_valid is 1 and hand_valid is 0. The valid flags
    // let the application tell a value of 0 from one that was not sent.
    EXPECT_EQ(1u, a.is_mute);
    EXPECT_EQ(1u, a.is_mute_valid);
    EXPECT_EQ(0u, a.hand_valid);
    EXPECT_EQ(1u, a.media_type);
    EXPECT_EQ(0u, a.speakable);
    EXPECT_EQ(1u, a.speakable_valid);
    // A time was sent, but in an entry with SPEAKABLE "0", and the record is expected to hold an
    // empty text with the valid flag still set.
    EXPECT_STREQ("", a.allow_speak_time);
    EXPECT_EQ(1u, a.allow_speak_time_valid);
    EXPECT_EQ(solvane_GetClientLoginType("Mobile"), a.client_login_type);
    EXPECT_EQ(1u, a.client_login_type_valid);
    // The entry carries both capability lists, "1,2" and "1,2,3"; the one from
    // CLIENT_CAPABILITIES_V2 is expected.
    EXPECT_STREQ("1,2,3", a.client_capabilities);
    EXPECT_EQ(0u, a.is_self);
    // The record after aud-1 is aud-3: the dropped entry leaves no gap in the array.
    auto c = As<CONFCTRL_S_AUDIENCE_INFO>(ev.arrays[1]);
    EXPECT_STREQ("aud-3", c.pId);
    EXPECT_EQ(1u, c.mode);

    // The speakers' list is the same event with its own msgMode; the own
    // entry makes this client an audience member.
    ev = PushFor("SpeakingAudienceNotify", List(0, {Item(kOwnPid, 0, Map({{"SPEAKABLE", "1"}, {"STATE", "3"}}))}),
                 kAudience);
    body = As<ConfCtrlListNotifyBody>(ev.body);
    EXPECT_EQ(0u, body.msgMode);
    ASSERT_EQ(1u, ev.arrays.size());
    a = As<CONFCTRL_S_AUDIENCE_INFO>(ev.arrays[0]);
    // The entry's pid is kOwnPid, which is what marks the record as this client.
    EXPECT_EQ(1u, a.is_self);
    EXPECT_EQ(1u, a.speakable);
    EXPECT_EQ(0u, a.state);  // the own state belongs to the conference record
    ConfBasic rec{};
    // The record is read on the worker and copied into a local, so the checks below work on a
    // snapshot and not on data the worker may change.
    OnWorker([&] { rec = *solvane_GetConfBasicByHandle(handle); });
    EXPECT_EQ(2u, rec.selfRole);
    // The STATE "3" that was left out of the list record above is found here.
    EXPECT_EQ(3u, rec.selfState);

    // Nothing valid: an empty list, no array handed over.
    ev = PushFor("AudiencesNotify", List(1, {Item(nullptr, 0, Map({})), Item("aud-9", -1, Map({}))}), kAudience);
    body = As<ConfCtrlListNotifyBody>(ev.body);
    // The first entry has no pid and the second no mode; an audience entry needs both to become a
    // record.
    EXPECT_EQ(0u, body.count);
    EXPECT_EQ(nullptr, body.items);
}

TEST_F(AudienceListsTest, WaitingRoomListsAndSettingsReachTheApplication)
{
    const uint32_t handle = JoinForLists();
    ASSERT_NE(0u, handle);

    Event ev = PushFor("WaitingListNotify",
                       List(0, {Item("wait-1", 0, Map({{"NAME", "Wendy"}, {"WAITINGSTATE", "2"}, {"HAND", "1"},
                                                       {"TEL", "5550133"}}))}),
                       CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND);
    EXPECT_EQ(handle, ev.p1);
    ASSERT_EQ(1u, ev.arrays.size());
    auto w = As<CONFCTRL_S_WAITING_INFO>(ev.arrays[0]);
    EXPECT_STREQ("wait-1", w.pId);
    EXPECT_STREQ("Wendy", w.name);
    EXPECT_STREQ("5550133", w.number);
    EXPECT_EQ(2u, w.waiting_state);
    EXPECT_EQ(1u, w.hand_up_status);

    // Shared by the empty and the filled manager list. The first call must see an empty list
    // reported as an event too, not swallowed.
    const uint32_t kManagers = CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST;
    ev = PushFor("WaitingRoomManagerListNotify", List(1, {}), kManagers);
    auto m = As<CONFCTRL_S_WAITING_MANAGER_LIST>(ev.body);
    // Unlike the audience and waiting lists, the manager list does not carry the conference handle
    // in p1.
    EXPECT_EQ(0u, ev.p1);
    EXPECT_EQ(0u, m.count);
    EXPECT_EQ(nullptr, m.items);
    EXPECT_EQ(1u, m.msgMode);
    // A manager without "mode" is still a record; without a login type 99.
    ev = PushFor("WaitingRoomManagerListNotify",
                 List(0, {Item("mgr-1", -1, Map({{"NAME", "Max"}, {"ROLE_TYPE", "cohost"}})),
                          Item("mgr-2", 0, Map({{"ROLE_TYPE", "chair"}, {"CLIENT_LOGIN_TYPE", "Desktop"}}))}),
                 kManagers);
    // mgr-1 has no mode, which would drop an audience entry, but it is kept here and its mode
    // reads 0.
    ASSERT_EQ(2u, ev.arrays.size());
    auto m1 = As<CONFCTRL_S_WAITING_MANAGER_INFO>(ev.arrays[0]);
    auto m2 = As<CONFCTRL_S_WAITING_MANAGER_INFO>(ev.arrays[1]);
    EXPECT_STREQ("mgr-1", m1.pId);
    EXPECT_STREQ("Max", m1.name);
    // ROLE_TYPE "cohost" gives 1, while the "chair" of the second manager gives 0.
    EXPECT_EQ(1u, m1.is_cohost);
    EXPECT_EQ(99u, m1.client_login_type);
    EXPECT_EQ(0u, m1.mode);
    EXPECT_EQ(0u, m2.is_cohost);
    EXPECT_EQ(solvane_GetClientLoginType("Desktop"), m2.client_login_type);

    // The own entry only, only while present: the removal posts nothing, so
    // the next event is the entry moved in by the chair.
    const uint32_t kSelf = CONFCTRL_E_EVT_WAITING_ROOM_SELF_UPDATE_IND;
    // Mode 1 on the own entry is the removal. It is pushed without PushFor, which would wait for
    // an event that must not come.
    ASSERT_TRUE(control_.PushAction("WaitingListForUserNotify", List(1, {Item(kOwnPid, 1, Map({}))})));
    // The own entry again, now with mode 0. It is a variable because its operator is changed and
    // the entry is pushed a second time below.
    Json::Value moved = Item(kOwnPid, 0, Map({{"NAME", "Ada"}, {"HAND", "1"}}));
    moved["operatorParticipantID"] = "pid-chair";
    ev = PushFor("WaitingListForUserNotify", List(1, {Item("someone-else", 0, Map({})), moved}), kSelf);
    // One event after two pushes: neither the removal nor the entry of someone else in the same
    // list may add one.
    EXPECT_EQ(1u, Events(kSelf).size());
    auto self = As<CONFCTRL_S_WAITING_SELF_INFO>(ev.body);
    EXPECT_STREQ(kOwnPid, self.pId);
    EXPECT_STREQ("Ada", self.name);
    // The operator "pid-chair" differs from the own id, so the move counts as made by another;
    // with the own id as operator the flag is 0.
    EXPECT_EQ(1u, self.is_moved_by_other);
    EXPECT_EQ(1u, self.hand_up_status);
    moved["operatorParticipantID"] = kOwnPid;
    ev = PushFor("WaitingListForUserNotify", List(1, {moved}), kSelf);
    EXPECT_EQ(0u, As<CONFCTRL_S_WAITING_SELF_INFO>(ev.body).is_moved_by_other);

    struct InfoCase {
        const char *imType;
        uint32_t isCim;
    };
    // The two spellings show that the match is case-sensitive: "cim" gives 0 and "CIM" gives 1.
    for (const InfoCase &ic : {InfoCase{"cim", 0}, InfoCase{"CIM", 1}}) {
        SCOPED_TRACE(ic.imType);
        // Built by hand and not with List, because this push has its members at the top level and
        // no "data" array.
        Json::Value info(Json::objectValue);
        info["msgMode"] = 1;
        info["confID"] = kConfId;
        info["waitingRoomNotice"] = "Please wait";
        info["waitingRoomIMGroupId"] = "grp-1";
        info["imType"] = ic.imType;
        ev = PushFor("WaitingRoomInfoNotify", info, CONFCTRL_E_EVT_WAITING_ROOM_INFO_IND);
        EXPECT_EQ(handle, ev.p1);
        auto wi = As<CONFCTRL_S_WAITING_ROOM_INFO>(ev.body);
        EXPECT_EQ(1u, wi.msgMode);
        EXPECT_STREQ(kConfId, wi.confID);
        EXPECT_STREQ("Please wait", wi.waitingRoomNotice);
        EXPECT_STREQ("grp-1", wi.waitingRoomIMGroupId);
        EXPECT_EQ(ic.isCim, wi.isCim);
    }
}

TEST_F(AudienceListsTest, AudienceCountersOfAnotherConferenceReleaseTheParticipantsOnlyWhenItIsNamed)
{
    const uint32_t handle = JoinForLists();
    ASSERT_NE(0u, handle);
    Json::Value items(Json::arrayValue);
    items.append(TestConfControl::ParticipantItem("pid-bob", TestConfControl::PinfoMap("Bob", "5550102")));
    // Counted before the push, so that the wait below is for the list with Bob in it and not for
    // one left from joining.
    const size_t lists = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
    ASSERT_TRUE(control_.PushAction("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, 0, items)));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, lists + 1));

    struct Case {
        const char *name;
        const char *confId;  // null: no "confID"
        uint32_t participants;
        uint32_t real;
    };
    // The order of the rows matters, as all share one conference. The last row empties the
    // participant list, so a row after it could no longer expect 1. It also expects the real count
    // of the row before, since counters of another conference are not taken.
    const Case cases[] = {
        {"this conference", kConfId, 1, 40},
        {"no conference named", nullptr, 1, 41},
        {"another conference", "1111111", 0, 41},
    };
    // Each push sends a new number: 40, 41, then 42. The last must not be stored, so the record
    // still shows 41, and distinct values make a wrongly accepted push visible.
    uint32_t real = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value m(Json::objectValue);
        // Without a name the member is left out, not sent empty; such counters are taken as those
        // of the current conference.
        if (c.confId != nullptr) {
            m["confID"] = c.confId;
        }
        m["totalAudienceCount"]["audienceCountReal"] = real++;
        m["totalAudienceCount"]["showAudienceMode"] = 1;
        ASSERT_TRUE(control_.PushAction("TotalAudienceInfoNotify", m));
        // Pushes are handled in order: once the next one is reported, the
        // counters have been taken.
        Json::Value marker(Json::objectValue);
        // The marker names this conference and carries nothing else; only its event matters, so
        // the result is dropped.
        marker["confID"] = kConfId;
        (void)PushFor("WaitingRoomInfoNotify", marker, CONFCTRL_E_EVT_WAITING_ROOM_INFO_IND);
        ConfBasic rec{};
        // Copied on the worker, after the marker's event, so participant count and audience count
        // come from the same moment.
        OnWorker([&] { rec = *solvane_GetConfBasicByHandle(handle); });
        EXPECT_EQ(c.participants, rec.status.participantCount);
        EXPECT_EQ(c.real, rec.status.audienceCountReal);
    }
}

}  // namespace
