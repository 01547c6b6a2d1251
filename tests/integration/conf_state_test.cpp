// The conference state as the application sees it, end to end: after a join
// the test server pushes attendee lists and conference information over the
// control link, and the status events (1025) that reach the callback carry
// what was pushed. Every body is read through its own arrays and released in
// the callback, so ASan proves the event owns them.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../unit/log_capture.h"
#include "confctrl_events.h"
#include "join_road_fixture.h"
#include "solvane_conf_status.h"
#include "solvane_floor_speakers.h"

namespace {

using namespace joinroad;
using TC = confctrl_test::TestConfControl;
constexpr uint32_t kStatusEvent = CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND;

// Event 1025 with the arrays its body pointed to.
struct Status {
    // A byte copy of the event's record. Its pointers still hold the addresses from the callback,
    // where the arrays have since been released, so tests read the counts here and the elements
    // from the vectors below.
    CONFCTRL_S_CONF_STATUS head{};
    std::vector<Participant> participants;
    // Holds just the participants this event reports as changed, each with its notify_type,
    // whereas participants carries the complete list.
    std::vector<Participant> changed;
    std::vector<CONFCTRL_S_LANGUAGE_CHANNEL> lanChannels;
    std::vector<CONFCTRL_S_LANGUAGE_CHANNEL> srcLanguages;
    std::vector<CONFCTRL_S_LANGUAGE_CHANNEL> dstLanguages;
    std::vector<ConfCtrlTextDriverSpeaker> textDriverSpeakers;
};

// Copies n whole elements, so an array shorter than its claimed count is read past its end and
// ASan reports it. A null pointer or a count of 0 gives an empty string.
template <typename T>
std::string Bytes(const T *p, uint32_t n)
{
    return p != nullptr && n != 0 ? std::string(reinterpret_cast<const char *>(p), sizeof(T) * n) : std::string();
}

// The reverse of Bytes. The bytes are copied into a vector of T because a string's buffer need not
// be aligned for T; a trailing part smaller than one element is dropped by the division.
template <typename T>
std::vector<T> Items(const std::string &bytes)
{
    std::vector<T> out(bytes.size() / sizeof(T));
    if (!out.empty()) {
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    }
    return out;
}

// Runs in the callback, before the body is released: every element of every
// array the body claims is read.
void ReadStatusArrays(Event &e, const void *body, uint32_t len)
{
    // Skips other events and bodies too short for the record. Their arrays stay empty, which
    // Decode recognises by the count.
    if (e.id != kStatusEvent || len < sizeof(CONFCTRL_S_CONF_STATUS)) {
        return;
    }
    // The body arrives behind the message header, not aligned for the
    // record: read it through an aligned copy.
    CONFCTRL_S_CONF_STATUS s;
    std::memcpy(&s, body, sizeof(s));
    // The order of these six texts is a contract with Decode, which picks them by index. A new
    // array has to be added in both places, along with the count Decode checks.
    e.arrays = {Bytes(s.participants, s.participantCount), Bytes(s.changedParticipants, s.changedParticipantCount),
                Bytes(s.lanChannels, s.lanChannelCount), Bytes(s.srcLanguages, s.srcLanguageCount),
                Bytes(s.dstLanguages, s.dstLanguageCount), Bytes(s.textDriverSpeakers, s.textDriverSpeakerCount)};
}

// Turns a recorded event back into typed data once the callback is over. A body of the wrong size
// leaves head all zero and a missing set of arrays leaves the vectors empty, so a malformed event
// fails the checks that follow.
Status Decode(const Event &e)
{
    Status s;
    if (e.body.size() == sizeof(CONFCTRL_S_CONF_STATUS)) {
        std::memcpy(&s.head, e.body.data(), sizeof(s.head));
    }
    if (e.arrays.size() == 6) {
        s.participants = Items<Participant>(e.arrays[0]);
        s.changed = Items<Participant>(e.arrays[1]);
        s.lanChannels = Items<CONFCTRL_S_LANGUAGE_CHANNEL>(e.arrays[2]);
        s.srcLanguages = Items<CONFCTRL_S_LANGUAGE_CHANNEL>(e.arrays[3]);
        s.dstLanguages = Items<CONFCTRL_S_LANGUAGE_CHANNEL>(e.arrays[4]);
        s.textDriverSpeakers = Items<ConfCtrlTextDriverSpeaker>(e.arrays[5]);
    }
    return s;
}

// Returns a pointer into the caller's vector, valid until that vector changes, or null if no entry
// has the pid.
const Participant *Find(const std::vector<Participant> &list, const std::string &pid)
{
    for (const auto &p : list) {
        if (pid == p.pId) {
            return &p;
        }
    }
    return nullptr;
}

// What the application should hold for one participant.
struct Expected {
    std::string pid;
    std::string name;
    uint32_t mute;
    uint32_t role;
    uint32_t state;  // 0 in the conference, 3 left
};

// Order does not matter: equal sizes plus a match for every wanted pid mean the same set, as long
// as the pids in want differ. A missing participant ends the comparison, while wrong fields are
// all reported.
void ExpectList(const std::vector<Participant> &got, const std::vector<Expected> &want)
{
    ASSERT_EQ(want.size(), got.size());
    for (const Expected &w : want) {
        SCOPED_TRACE(w.pid);
        const Participant *p = Find(got, w.pid);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(w.name, p->name);
        EXPECT_EQ(w.mute, p->is_mute);
        EXPECT_EQ(w.role, p->role);
        EXPECT_EQ(w.state, p->state);
    }
}

Json::Value Array(std::initializer_list<Json::Value> items)
{
    Json::Value a(Json::arrayValue);
    for (const auto &i : items) {
        a.append(i);
    }
    return a;
}

// Builds an object whose values are all texts, such as {"MUTE": "1"}, the form in which a change
// of a single attribute is pushed. A repeated key keeps its last value.
Json::Value Map(std::initializer_list<std::pair<const char *, const char *>> keys)
{
    Json::Value m(Json::objectValue);
    for (const auto &k : keys) {
        m[k.first] = k.second;
    }
    return m;
}

// Fixture for the status events. PushAndWait ties one push to one event and decodes it; the other
// helpers build the standard list of three, watch that list over several events or drain the
// notify queue.
class ConfStateTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // In place before the base set-up and removed after the base tear-down, so that a status
        // event arriving at either end still has its arrays copied while they exist.
        g_bodyReader = &ReadStatusArrays;
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        JoinRoadFixture::TearDown();
        g_bodyReader = nullptr;
    }

    // Pushes and returns the next status event.
    bool PushAndWait(const std::string &action, const Json::Value &members, Status *out)
    {
        // With four events on record this waits for a fifth and decodes index 4. No other status
        // event may be on its way, or it would be taken for the answer. When false is returned,
        // *out keeps its old content.
        const size_t before = Events(kStatusEvent).size();
        if (!control_.PushAction(action, members) || !WaitEvent(kStatusEvent, before + 1)) {
            return false;
        }
        *out = Decode(Events(kStatusEvent)[before]);
        return true;
    }

    // The own participant, Alice and Bob, in the conference.
    bool PushFullList(Status *out, const char *confId = kConfId)
    {
        // The M and T members give Alice site 1/2 and Bob site 1/3. The floor speaker tests name
        // speakers by these numbers alone, so their reports must agree with them.
        Json::Value alice = TC::PinfoMap("Alice", "5551001");
        alice["M"] = "1";
        alice["T"] = "2";
        Json::Value bob = TC::PinfoMap("Bob", "5551002", false, 0, "Mobile");
        bob["M"] = "1";
        bob["T"] = "3";
        Json::Value items = Array({TC::ParticipantItem(kOwnPid, TC::PinfoMap("Ada", "5550000", true, 1)),
                                   TC::ParticipantItem("p-alice", alice), TC::ParticipantItem("p-bob", bob)});
        // The 0 marks a full list, where the changes in the tests below pass 1. confId has to be
        // that of the conference joined at the moment.
        return PushAndWait("ParticipantsNotify", TC::ParticipantsNotify(confId, 0, items), out);
    }

    // Every status event from the one numbered from on holds the full list
    // untouched by the strange pushes, up to the one where Alice has name.
    bool ListHeldUntil(size_t from, const std::string &name)
    {
        // Two events at most: one the strange push may cause and one from the good push behind it.
        // With from at 1 these are the second and third, and the list is checked in both.
        for (size_t n = from + 1; n <= from + 2; ++n) {
            if (!WaitEvent(kStatusEvent, n)) {
                return false;
            }
            const Status got = Decode(Events(kStatusEvent)[n - 1]);
            EXPECT_EQ(3u, got.participants.size());
            EXPECT_EQ(nullptr, Find(got.participants, "p-xavier"));
            const Participant *a = Find(got.participants, "p-alice");
            if (a == nullptr) {
                return false;
            }
            // The strange push tried to mute Alice, so a 1 here would mean it was applied.
            EXPECT_EQ(0u, a->is_mute);
            if (name == a->name) {
                return true;
            }
        }
        return false;
    }

    // Goes through the notify queue after everything posted so far.
    void FlushNotify()
    {
        // The marker is posted from the worker and comes back as a hang-up event. Once it is seen,
        // whatever was queued before it has reached the callback, and a check that nothing came is
        // meaningful.
        const size_t before = Events(CONFCTRL_E_EVT_INCOMING_HANGUP).size();
        OnWorker([] { AddTrackAutoHangUp("marker", 0); });
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_INCOMING_HANGUP, before + 1));
    }
};

// Keeps its own model of the list beside the real one. Each step pushes one change, applies the
// same change to the model and compares the whole list, so a side effect on another participant is
// noticed too.
TEST_F(ConfStateTest, AttendeeListAndItsChangesReachTheApplicationAsPushed)
{
    const uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    Status s;
    ASSERT_TRUE(PushFullList(&s));
    // Attendee pushes publish with type 1; the conference information in the next test publishes
    // with 0.
    EXPECT_EQ(1u, s.head.publishType);
    std::vector<Expected> model = {
        {kOwnPid, "Ada", 1, 1, 0}, {"p-alice", "Alice", 0, 0, 0}, {"p-bob", "Bob", 0, 0, 0}};
    ExpectList(s.participants, model);
    EXPECT_EQ(1u, Find(s.participants, kOwnPid)->is_self);
    EXPECT_EQ(0u, Find(s.participants, "p-alice")->is_self);
    // With no list before it, the first full list reports all three participants as changed, each
    // with notify_type 1.
    ASSERT_EQ(3u, s.changed.size());
    for (const auto &c : s.changed) {
        EXPECT_EQ(1u, c.notify_type) << c.pId;
    }
    EXPECT_EQ(handle, Events(kStatusEvent).back().p1);

    struct Step {
        const char *what;
        Json::Value item;
        Expected after;  // the changed participant afterwards
        bool removed;
        uint32_t notifyType;
    };
    // The steps build on each other: Bob leaves under the name Robert that the third step gave
    // him. Leaving keeps him in the list with state 3, while the removal takes Carol out. Notify
    // type 1 stands for a new entry, 2 for a changed one and 3 for a removed one.
    const Step steps[] = {
        {"join", TC::ParticipantItem("p-carol", TC::PinfoMap("Carol", "5551003")), {"p-carol", "Carol", 0, 0, 0},
         false, 1},
        {"mute", TC::ParticipantItem("p-alice", Map({{"MUTE", "1"}})), {"p-alice", "Alice", 1, 0, 0}, false, 2},
        {"rename", TC::ParticipantItem("p-bob", Map({{"NAME", "Robert"}})), {"p-bob", "Robert", 0, 0, 0}, false, 2},
        {"role", TC::ParticipantItem("p-carol", Map({{"ROLE", "1"}})), {"p-carol", "Carol", 0, 1, 0}, false, 2},
        {"leave", TC::HangUpItem("p-bob"), {"p-bob", "Robert", 0, 0, 3}, false, 2},
        {"removed", TC::HangUpItem("p-carol", 2), {"p-carol", "", 0, 0, 0}, true, 3},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.what);
        ASSERT_TRUE(PushAndWait("ParticipantsNotify", TC::ParticipantsNotify(kConfId, 1, Array({st.item})), &s));
        bool known = false;
        for (auto it = model.begin(); it != model.end(); ++it) {
            if (it->pid == st.after.pid) {
                known = true;
                if (st.removed) {
                    // Erasing invalidates the iterator, so the break below must follow before the
                    // loop would advance it.
                    model.erase(it);
                } else {
                    *it = st.after;
                }
                break;
            }
        }
        if (!known) {
            // A pid the model does not hold is a join. For Carol this raises the list from three
            // to four, and her removal brings it back to three.
            model.push_back(st.after);
        }
        ExpectList(s.participants, model);
        ASSERT_EQ(1u, s.changed.size());
        EXPECT_EQ(st.after.pid, s.changed[0].pId);
        EXPECT_EQ(st.notifyType, s.changed[0].notify_type);
    }
    // Read from the event of the last step, which concerned Carol: Bob's entry and his leave
    // reason are still there two events after he was hung up.
    EXPECT_EQ(3u, Find(s.participants, "p-bob")->leave_reason);
}

TEST_F(ConfStateTest, BasicAndDynamicInformationArePublishedWithTheFieldsTheyChanged)
{
    // Captures from before the join, so the search for secrets at the end covers the join, the
    // subscription and both kinds of information.
    LogCapture log;
    ASSERT_NE(0u, Subscribed(Joined()));
    Status s;
    ASSERT_TRUE(PushFullList(&s));

    Json::Value basic(Json::objectValue);
    basic["confID"] = kConfId;
    basic["title"] = "Design review";
    basic["owner"] = "Grace";
    basic["ownerID"] = "grace-uuid";
    basic["pwds"] = Array({Map({{"role", "chair"}, {"pwd", "chair-pwd-77"}}),
                           Map({{"role", "general"}, {"pwd", "guest-pwd-88"}})});
    basic["recType"] = 2u;
    // Pushed as 5 and published as 21, so the value is not handed through unchanged.
    basic["media"] = 5u;
    // No language lists are sent with it, so the event must carry the default ones for kind 2.
    basic["realTimeSubtitle"] = 2;
    ASSERT_TRUE(PushAndWait("ConfBasicInfoNotify", basic, &s));
    EXPECT_EQ(0u, s.head.publishType);
    EXPECT_STREQ(kConfId, s.head.confID);
    EXPECT_STREQ("Design review", s.head.title);
    EXPECT_STREQ("Grace", s.head.owner);
    EXPECT_STREQ("grace-uuid", s.head.ownerID);
    EXPECT_STREQ("chair-pwd-77", s.head.chairPwd);
    EXPECT_STREQ("guest-pwd-88", s.head.generalPwd);
    EXPECT_EQ(2u, s.head.recType);
    EXPECT_EQ(21u, s.head.media);
    EXPECT_EQ(2, s.head.realTimeSubtitleSupport);
    // The default language lists, in the event's own arrays.
    std::vector<uint32_t> src;
    std::vector<uint32_t> dst;
    for (const auto &l : s.srcLanguages) {
        src.push_back(l.languageCode);
    }
    for (const auto &l : s.dstLanguages) {
        dst.push_back(l.languageCode);
    }
    // Both lists are compared in order, so the defaults must arrive in the same sequence as well
    // as with the same codes.
    EXPECT_EQ((std::vector<uint32_t>{2, 3}), src);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 5}), dst);
    EXPECT_EQ(3u, s.participants.size()) << "the list rides along";

    Json::Value dynamic(Json::objectValue);
    dynamic["lock"] = 1u;
    dynamic["mute"] = 1u;
    dynamic["recState"] = 1u;
    dynamic["allowRename"] = 0u;
    dynamic["endTime"] = "2026-12-27 18:00";
    dynamic["host"] = "Grace";
    dynamic["x1"] = 1;
    dynamic["watermarkState"] = 0;
    ASSERT_TRUE(PushAndWait("ConfDynamicInfoNotify", dynamic, &s));
    EXPECT_EQ(0u, s.head.publishType);
    EXPECT_EQ(1u, s.head.lock);
    EXPECT_EQ(1u, s.head.mute);
    EXPECT_EQ(1u, s.head.recState);
    EXPECT_EQ(0u, s.head.allowRename);
    // The separate query must agree with the published record, since an application may ask for
    // either.
    EXPECT_EQ(0u, mav_confctrl_is_allow_rename());
    EXPECT_STREQ("2026-12-27 18:00", s.head.endTime);
    EXPECT_STREQ("Grace", s.head.host);
    EXPECT_EQ(1, s.head.watermarkState) << "the short alias wins";
    EXPECT_EQ(1u, s.head.commercialStatus) << "absent: its fixed fallback";
    EXPECT_EQ(-1, s.head.mobileViewShare);
    EXPECT_STREQ("Design review", s.head.title) << "kept from the basic information";

    // Sends one key only. The value turns from 0 to 1, while the lock set by the push before must
    // survive.
    Json::Value rename(Json::objectValue);
    rename["allowRename"] = 1u;
    ASSERT_TRUE(PushAndWait("ConfDynamicInfoNotify", rename, &s));
    EXPECT_EQ(1u, s.head.allowRename);
    EXPECT_EQ(1u, s.head.lock) << "a dynamic information without the key keeps the lock";

    for (const char *secret : {"chair-pwd-77", "guest-pwd-88", kToken}) {
        // Goes through the levels by number from error to debug, so a password printed merely in a
        // debug line fails the test too.
        for (int level = MAV_LOG_ERROR; level <= MAV_LOG_DEBUG; ++level) {
            EXPECT_FALSE(log.Has(level, secret)) << secret;
        }
    }
}

TEST_F(ConfStateTest, ParticipantPushesWithoutTheConferenceIdNeverReleaseTheList)
{
    ASSERT_NE(0u, Subscribed(Joined()));
    Status s;
    ASSERT_TRUE(PushFullList(&s));
    // Muting Alice and adding Xavier both leave a visible trace, so ListHeldUntil can tell if any
    // part of the push was applied.
    const Json::Value strange =
        Array({TC::ParticipantItem("p-alice", Map({{"MUTE", "1"}})),
               TC::ParticipantItem("p-xavier", TC::PinfoMap("Xavier", "5559999"))});
    struct Case {
        const char *what;
        Json::Value confId;  // null: no member
    };
    const Case cases[] = {
        {"no confID", Json::Value()},
        {"confID a number", Json::Value(9876543)},
        {"confID an object", Json::Value(Json::objectValue)},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before the strange push, because that push may or may not produce an event of
        // its own.
        const size_t before = Events(kStatusEvent).size();
        Json::Value bad = TC::ParticipantsNotify(kConfId, 1, strange);
        bad.removeMember("confID");
        if (!c.confId.isNull()) {
            bad["confID"] = c.confId;
        }
        ASSERT_TRUE(control_.PushAction("ParticipantsNotify", bad));
        // A good push behind it on the same link shows where the list stands.
        const std::string name = "Alice " + std::to_string(++round);
        Json::Value good = TC::ParticipantsNotify(
            kConfId, 1, Array({TC::ParticipantItem("p-alice", Map({{"NAME", name.c_str()}}))}));
        ASSERT_TRUE(control_.PushAction("ParticipantsNotify", good));
        EXPECT_TRUE(ListHeldUntil(before, name));
    }
}

TEST_F(ConfStateTest, ArraysBeyondTheirCapacityAreCutWithALogLine)
{
    LogCapture log;
    const uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    Status s;
    ASSERT_TRUE(PushFullList(&s));
    struct Case {
        const char *what;
        uint32_t speakers;
        uint32_t channels;
        uint32_t priorities;
    };
    // The limits are 500 speakers, 31 channels and 10 priorities. The first case exceeds all
    // three. The second has 3 speakers after the 500 kept before, which tests clean-up, and still
    // exceeds the channels with 45.
    const Case cases[] = {
        {"all beyond", 600, 40, 15},
        {"within, after a longer list", 3, 45, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the first round's warnings, which would otherwise satisfy or break the checks for
        // the second.
        log.Clear();
        Json::Value dyn(Json::objectValue);
        dyn["simultaneousInterpretation"] = 1;
        for (uint32_t i = 0; i < c.speakers; ++i) {
            dyn["textDriverSpeakerList"][i]["account"] = "acc-" + std::to_string(i);
            dyn["textDriverSpeakerList"][i]["realNameAccount"] = "real-" + std::to_string(i);
        }
        for (uint32_t i = 0; i < c.channels; ++i) {
            // Alternating languages make a shifted or repeated entry visible: even positions must
            // come back as code 2 and odd ones as code 3.
            dyn["lanChannels"][i]["languageCode"] = i % 2 == 0 ? "zh" : "en";
            dyn["lanChannels"][i]["type"] = "AI";
        }
        for (uint32_t i = 0; i < c.priorities; ++i) {
            dyn["attendeePriorityList"][i]["index"] = i;
            dyn["attendeePriorityList"][i]["terminalType"] = 1u;
            dyn["attendeePriorityList"][i]["callNumber"] = "num-" + std::to_string(i);
        }
        ASSERT_TRUE(PushAndWait("ConfDynamicInfoNotify", dyn, &s));

        // The smaller of what was sent and the limit: 600 speakers become 500, and 3 stay 3.
        const uint32_t keptSpeakers = c.speakers < 500 ? c.speakers : 500;
        const uint32_t keptChannels = c.channels < 31 ? c.channels : 31;
        const uint32_t keptPriorities = c.priorities < 10 ? c.priorities : 10;
        EXPECT_EQ(c.speakers > 500, log.Has(MAV_LOG_WARN, "textDriverSpeakerList cut"));
        EXPECT_EQ(c.channels > 31, log.Has(MAV_LOG_WARN, "lanChannels cut"));
        EXPECT_EQ(c.priorities > 10, log.Has(MAV_LOG_WARN, "attendee priority list cut"));

        // The application gets the kept speakers in the event's own copy.
        EXPECT_EQ(keptSpeakers, s.head.textDriverSpeakerCount);
        ASSERT_EQ(keptSpeakers, s.textDriverSpeakers.size());
        for (uint32_t i = 0; i < keptSpeakers; ++i) {
            // Fatal inside the loop, so a wrong copy stops at its first bad index instead of
            // reporting up to 500 failures.
            ASSERT_STREQ(("acc-" + std::to_string(i)).c_str(), s.textDriverSpeakers[i].account) << i;
            ASSERT_STREQ(("real-" + std::to_string(i)).c_str(), s.textDriverSpeakers[i].realNameAccount) << i;
        }
        EXPECT_EQ(keptChannels, s.head.lanChannelCount);
        ASSERT_EQ(keptChannels, s.lanChannels.size());
        for (uint32_t i = 0; i < keptChannels; ++i) {
            EXPECT_EQ(i % 2 == 0 ? 2u : 3u, s.lanChannels[i].languageCode) << i;
            EXPECT_EQ(1u, s.lanChannels[i].type) << i;
        }
        EXPECT_EQ(keptPriorities, s.head.attendeePriorityCount);
        // The last kept entry shows that the end of the list is cut and not its start: of 15
        // entries index 9 must hold "num-9", of 2 entries index 1 holds "num-1".
        EXPECT_STREQ(("num-" + std::to_string(keptPriorities - 1)).c_str(),
                     s.head.attendeePriorityList[keptPriorities - 1].callNumber);
        // Looks at the record behind the event as well, on the worker. A fatal assertion in here
        // leaves the lambda only, and the loop over the cases goes on.
        OnWorker([&] {
            const CONFCTRL_S_CONF_STATUS &live = solvane_GetConfBasicByHandle(handle)->status;
            ASSERT_EQ(keptSpeakers, live.textDriverSpeakerCount);
            ASSERT_NE(nullptr, live.textDriverSpeakers);
            EXPECT_STREQ(("acc-" + std::to_string(keptSpeakers - 1)).c_str(),
                         live.textDriverSpeakers[keptSpeakers - 1].account);
            // The rest of the buffer holds nothing of a longer earlier list.
            for (uint32_t i = keptSpeakers; i < 500; ++i) {
                ASSERT_EQ('\0', live.textDriverSpeakers[i].account[0]) << i;
            }
        });
    }
}

// A floor report is posted only when it differs from the last one, so the remembered list shows
// through which reports produce an event. The test uses that twice: an empty report after the end
// must stay silent, and the old report in the next conference must be heard.
TEST_F(ConfStateTest, ConferenceEndResetsTheLastFloorSpeakers)
{
    uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    Status s;
    ASSERT_TRUE(PushFullList(&s));
    // Alice is site 1/2 at volume 50, Bob site 1/3 at volume 80.
    const uint8_t report[] = {1, 2, 50, 1, 3, 80};
    // Three bytes per speaker, so the count of 2 goes with 6 bytes. The report holds no names; the
    // number and participant id checked below come from matching the sites with the attendee list.
    OnWorker([&] { EXPECT_EQ(0u, solvane_SetFloorStatus(handle, 2, report, sizeof(report))); });
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND, 1));
    CONFCTRL_S_FLOOR_SPEAKERS list{};
    const auto first = Events(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND);
    // The size must match before the copy, which would otherwise read past a shorter body.
    ASSERT_EQ(sizeof(list), first[0].body.size());
    std::memcpy(&list, first[0].body.data(), sizeof(list));
    ASSERT_EQ(2u, list.count);
    // Bob was reported second but comes first, because his volume of 80 is above Alice's 50.
    EXPECT_STREQ("5551002", list.speakers[0].number);
    EXPECT_STREQ("p-bob", list.speakers[0].participantId);
    EXPECT_EQ(80u, list.speakers[0].volume);
    EXPECT_STREQ("5551001", list.speakers[1].number);

    ASSERT_EQ(0u, mav_confctrl_end_conf(handle, 0xFFFFFFFFu));
    ASSERT_TRUE(WaitEvent(1030, 1));
    OnWorker([&] { EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle)); });
    // An empty report differs from the last list only if the end kept it.
    OnWorker([&] { EXPECT_EQ(0u, solvane_SetFloorStatus(handle, 0, nullptr, 0)); });
    // The absence of an event can be judged only after the queue has been drained; without this
    // the count might be read too early.
    FlushNotify();
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND).size());

    // The next conference with the same speakers hears of them again.
    handle = Subscribed(Join());
    ASSERT_NE(0u, handle);
    ASSERT_TRUE(PushFullList(&s));
    OnWorker([&] { EXPECT_EQ(0u, solvane_SetFloorStatus(handle, 2, report, sizeof(report))); });
    // The report is byte for byte the one sent before the end. Had the old speakers been kept, it
    // would count as unchanged and this second event would not come.
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND, 2));
}

TEST_F(ConfStateTest, TheServerPushesOnlyTheTopicsTheClientSubscribedTo)
{
    // Joined but deliberately not subscribed, so that the first push finds no subscriber.
    const uint32_t handle = Joined();
    ASSERT_NE(0u, handle);
    Status s;
    EXPECT_FALSE(PushFullList(&s)) << "no subscription yet";
    ASSERT_EQ(handle, Subscribed(handle));
    ASSERT_TRUE(PushFullList(&s));
    EXPECT_EQ(3u, s.participants.size());

    // Withdrawn: the server stops pushing it, and only it.
    ASSERT_EQ(0u, mav_confctrl_subscribe_by_msg(handle, 0, "ParticipantsNotify"));
    ASSERT_TRUE(control_.WaitForCommand("CancelSubscribe", 1, kWait));
    EXPECT_FALSE(control_.Subscribed("ParticipantsNotify"));
    // Another topic is checked as well, since a cancel that dropped every subscription would also
    // stop the participant pushes.
    EXPECT_TRUE(control_.Subscribed("AttendeesNotify"));
    EXPECT_FALSE(PushFullList(&s));
    ASSERT_EQ(0u, mav_confctrl_subscribe_by_msg(handle, 1, "ParticipantsNotify"));
    // The server must have taken in the new subscription before the next push, or it would refuse
    // it as it did above.
    ASSERT_TRUE(control_.WaitForSubscription("ParticipantsNotify", kWait));
    ASSERT_TRUE(PushFullList(&s));
}

TEST_F(ConfStateTest, AJoinIntoAnotherConferenceDropsTheOldAttendeesAndFloorSpeakers)
{
    constexpr const char *kNextConf = "1234567";
    const uint8_t report[] = {1, 2, 50, 1, 3, 80};
    for (int32_t joinType : {1, 2, 3}) {
        SCOPED_TRACE(joinType);
        // Counts start from zero in each round, which is why the waits below can use fixed numbers
        // such as 1 and 2.
        ClearEvents();
        // The previous round left the server answering joins with the next conference's id, so the
        // ordinary answer is set again before Join.
        AnswerJoin();
        // The links are started in the first round only, and the later join types run over the
        // same ones.
        if (joinType == 1) {
            StartLinks();
        }
        const uint32_t handle = Subscribed(Join());
        ASSERT_NE(0u, handle);
        Status s;
        ASSERT_TRUE(PushFullList(&s));
        OnWorker([&] { EXPECT_EQ(0u, solvane_SetFloorStatus(handle, 2, report, sizeof(report))); });
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND, 1));

        // The same handle moves to the next conference.
        TestConfControl::Answer a;
        // The answer has to name the conference being joined, because the pushes that follow carry
        // its id.
        a.extra = TestConfControl::JoinAnswerData(kNextConf, kOwnPid);
        control_.SetAnswer("JOIN_RTC_CONF", a);
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        j.handle = handle;
        j.joinType = joinType;
        // At most size minus one characters are copied into a record that was zeroed, so the id
        // stays terminated.
        std::strncpy(j.confId, kNextConf, sizeof(j.confId) - 1);
        ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
        // The first event 1109 came from the round's own Join; the second belongs to the move, and
        // 0 in p2 means it succeeded.
        ASSERT_TRUE(WaitEvent(1109, 2));
        ASSERT_EQ(0u, Events(1109).back().p2);
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            ASSERT_NE(nullptr, r);
            EXPECT_EQ(0u, r->status.participantCount) << "no left entries of the previous conference";
        });

        // The same speakers in the next conference are news again.
        ASSERT_TRUE(PushFullList(&s, kNextConf));
        ExpectList(s.participants,
                   {{kOwnPid, "Ada", 1, 1, 0}, {"p-alice", "Alice", 0, 0, 0}, {"p-bob", "Bob", 0, 0, 0}});
        OnWorker([&] { EXPECT_EQ(0u, solvane_SetFloorStatus(handle, 2, report, sizeof(report))); });
        // Same speakers, same bytes: a second event comes only if the move made the client forget
        // the list of the conference it left.
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND, 2));

        // Ends the conference so that the next join type starts without one; waiting for event
        // 1030 keeps that event from slipping into the next round.
        ASSERT_EQ(0u, mav_confctrl_end_conf(handle, 0xFFFFFFFFu));
        ASSERT_TRUE(WaitEvent(1030, 1));
    }
}

}  // namespace

// Language lists sent in the conference information replace the lists the
// subtitle service kind would give, in the basic and the dynamic information.
TEST_F(ConfStateTest, LanguageListsSentInTheInformationReplaceTheDefaults)
{
    ASSERT_NE(0u, Subscribed(Joined()));
    Status s;
    ASSERT_TRUE(PushFullList(&s));

    struct Lang {
        std::string name;
        uint32_t code;
    };
    // Compares in order, unlike ExpectList. The name is expected in both text fields of the
    // record, so an entry sent as "zh" has "zh" as its language name and as its abbreviation.
    auto expectList = [](const std::vector<CONFCTRL_S_LANGUAGE_CHANNEL> &got, const std::vector<Lang> &want) {
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(want[i].name, got[i].languageName);
            EXPECT_EQ(want[i].name, got[i].abbreviation);
            EXPECT_EQ(want[i].code, got[i].languageCode);
        }
    };

    // Kind 2 with both lists: only what was sent; a number gives an empty
    // record, an unknown text the "none" code.
    Json::Value basic(Json::objectValue);
    basic["confID"] = kConfId;
    basic["realTimeSubtitle"] = 2;
    // All three entries must keep their place: "zh" gives code 2, the number 5 an empty record
    // with code 0 and "xx" code 37. None of them is skipped.
    basic["asrLang"] = Array({"zh", 5, "xx"});
    basic["realTimeSubtitleLang"] = Array({"en", "de"});
    ASSERT_TRUE(PushAndWait("ConfBasicInfoNotify", basic, &s));
    expectList(s.srcLanguages, {{"zh", 2}, {"", 0}, {"xx", 37}});
    expectList(s.dstLanguages, {{"en", 3}, {"de", 5}});

    // Kind 1 with only the speech list: the subtitle list is the default one.
    basic["realTimeSubtitle"] = 1;
    basic["asrLang"] = Array({"fr"});
    // The object from the first push is used again, so the subtitle list has to be taken out to
    // count as not sent.
    basic.removeMember("realTimeSubtitleLang");
    ASSERT_TRUE(PushAndWait("ConfBasicInfoNotify", basic, &s));
    expectList(s.srcLanguages, {{"fr", 4}});
    expectList(s.dstLanguages, {{"default", 1}, {"English", 3}});

    // The dynamic information replaces a list whole, an empty array empties it;
    // a list it does not send is kept.
    Json::Value dynamic(Json::objectValue);
    dynamic["realTimeSubtitleLang"] = Array({"ja", "ko", "custom1"});
    ASSERT_TRUE(PushAndWait("ConfDynamicInfoNotify", dynamic, &s));
    expectList(s.dstLanguages, {{"ja", 9}, {"ko", 10}, {"custom1", 17}});
    // Still the list from the last basic information, as this push carried no asrLang.
    expectList(s.srcLanguages, {{"fr", 4}});
    // An empty array is sent as a member, which is different from leaving the member out: the
    // first empties the list and the second would keep "fr".
    dynamic["asrLang"] = Json::Value(Json::arrayValue);
    ASSERT_TRUE(PushAndWait("ConfDynamicInfoNotify", dynamic, &s));
    EXPECT_TRUE(s.srcLanguages.empty());
    // Checked apart from the vector, which would also be empty if the event had a count but a null
    // pointer.
    EXPECT_EQ(0u, s.head.srcLanguageCount);
    expectList(s.dstLanguages, {{"ja", 9}, {"ko", 10}, {"custom1", 17}});
}
