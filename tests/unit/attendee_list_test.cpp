// Full and incremental attendee lists driven with the texts the server
// pushes, observed as events through the real bus and callback.
#include "solvane_attendee_list.h"

#include <atomic>

#include "conf_state_fixture.h"
#include "log_capture.h"
#include "mav_commonlib.h"

using namespace confstate;

namespace {

// Server texts are parsed and handed straight to the two receive handlers, and the outcome is read
// in two places: the list-update events flushed from the event store, and the manager's lookups on
// the record's status. A case usually pushes a starting list, flushes the event it caused, then
// pushes the message under test, so that a check for one event counts that message alone. The
// handlers and lookups share one record, so pushes inside a case build on each other and their
// order matters.
class AttendeeListTest : public ConfStateTest {
protected:
    // Only the action AttendeesNotify goes to the booked-attendee handler; any other action, or
    // none, goes to the participant handler. The handler gets a pointer to a local message that
    // ends with this call.
    void Push(const std::string &text)
    {
        Json::Value msg = Parse(text);
        if (GetJsonStdString(msg["action"]) == "AttendeesNotify") {
            solvane_OnRecvAttendeesInfo(record_, &msg);
        } else {
            solvane_OnRecvParticipantsInfoAndPublish(record_, &msg);
        }
    }
    // Flushing empties the store, events of other kinds included, so a second call returns only
    // what was published in between. Calls with the result thrown away use this to start the next
    // check from nothing.
    std::vector<Event> Published()
    {
        std::vector<Event> out;
        for (auto &e : Events::Get().Flush()) {
            if (e.id == CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND) {
                out.push_back(e);
            }
        }
        return out;
    }
    // The result points into the caller's list and is good only while that list lives unchanged.
    // An unknown pid gives null, so callers assert on it before reading a field.
    static const Participant *Find(const std::vector<Participant> &list, const char *pid)
    {
        for (const auto &p : list) {
            if (std::strcmp(p.pId, pid) == 0) {
                return &p;
            }
        }
        return nullptr;
    }
};

// These are the members of a pinfoMap without its braces. Numeric values such as STATE and ROLE
// are sent as texts too.
const char *kAlice = "\"NAME\":\"Alice\",\"TEL\":\"5551001\",\"STATE\":\"0\",\"MUTE\":\"0\",\"ROLE\":\"0\","
                     "\"CLIENT_LOGIN_TYPE\":\"Desktop\"";
// Bob is the Mobile one, which the lookup by number and login type 1 relies on, and he starts with
// no MUTE or ROLE at all.
const char *kBob = "\"NAME\":\"Bob\",\"TEL\":\"5551002\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Mobile\"";
const char *kSelf = "\"NAME\":\"Me\",\"TEL\":\"5551000\",\"STATE\":\"0\",\"ROLE\":\"1\",\"CLIENT_LOGIN_TYPE\":\"Desktop\"";

TEST_F(AttendeeListTest, FullListThenIncrementsReachTheApplicationAsPushed)
{
    Push(Participants(0, {Item("self-pid", kSelf), Item("p-a", kAlice), Item("p-b", kBob)}));
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].p1, record_->uiHandle);
    EXPECT_EQ(ev[0].status.publishType, 1u);
    ASSERT_EQ(ev[0].participants.size(), 3u);
    // Nobody was held before, so a first full list reports each of its three records as changed.
    EXPECT_EQ(ev[0].changed.size(), 3u);
    const Participant *self = Find(ev[0].participants, "self-pid");
    ASSERT_NE(self, nullptr);
    // The own record is known by its pid, not by its data: the vote test below gives self-pid the
    // data of Alice and it still counts. ROLE 1 of this record also becomes the record's selfRole.
    EXPECT_EQ(self->is_self, 1u);
    EXPECT_EQ(record_->selfRole, 1u);
    // The worker-kept lists stay with the record.
    EXPECT_EQ(ev[0].status.sensitiveWords, nullptr);
    EXPECT_EQ(ev[0].status.textDriverSpeakers, nullptr);

    // The steps run in order on one list, and count is the size of the whole list after each.
    // Carol's join takes 3 to 4, her leave keeps 4 because she stays as a left entry, and delType
    // 2 takes it down to 3.
    struct Step {
        const char *what;
        std::string text;
        const char *pid;
        size_t count;
    } steps[] = {
        {"join", Participants(1, {Item("p-c", "\"NAME\":\"Carol\",\"TEL\":\"5551003\",\"STATE\":\"0\"")}), "p-c", 4},
        {"rename", Participants(1, {Item("p-a", "\"NAME\":\"Alice B\"")}), "p-a", 4},
        {"mute", Participants(1, {Item("p-b", "\"MUTE\":\"1\"")}), "p-b", 4},
        {"role", Participants(1, {Item("p-b", "\"ROLE\":\"1\"")}), "p-b", 4},
        {"leave", Participants(1, {"{\"mode\":1,\"pid\":\"p-c\"}"}), "p-c", 4},
        {"removed", Participants(1, {"{\"mode\":1,\"pid\":\"p-c\",\"delType\":2}"}), "p-c", 3},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        Push(s.text);
        auto got = Published();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].participants.size(), s.count);
        // One message may queue more than one change, so only the last one is tied to the step's
        // pid.
        ASSERT_GE(got[0].changed.size(), 1u);
        EXPECT_STREQ(got[0].changed.back().pId, s.pid);
    }
    const Participant *a = Mgr().GetParticipantByPid(Status(), "p-a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->name, "Alice B");
    EXPECT_EQ(a->is_mute, 0u);  // untouched by the rename
    // Login type 1 is what Mobile is stored as, so this finds Bob. Mute and role came in two
    // separate increments, and the second must not undo the first.
    const Participant *b = Mgr().GetParticipantByNumberAndType(Status(), "5551002", 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->is_mute, 1u);
    EXPECT_EQ(b->role, 1u);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p-c"), nullptr);
}

// A publication shares the participant array with its event. While the
// application still holds the event, every change goes to a copy and the
// event keeps the list as it was published; once every event is released,
// changes are written in place again.
TEST_F(AttendeeListTest, AHeldPublicationKeepsTheListAsItWasPublished)
{
    Push(Participants(0, {Item("self-pid", kSelf), Item("p-a", kAlice), Item("p-b", kBob)}));
    (void)Published();
    // What a publication hands its event, kept as a body not released yet.
    CONFCTRL_S_CONF_STATUS held{};
    // Sharing hands out the live array itself, as the equal pointers below show, and not a copy.
    // It has to be paired with the free call further down, or later changes would keep going to a
    // copy.
    held.participants = Mgr().ShareParticipants(Status());
    ASSERT_NE(held.participants, nullptr);
    EXPECT_EQ(held.participants, Status()->participants);
    held.participantCount = Status()->participantCount;
    // A copy by value is needed as the baseline, because the held pointer is the very array that a
    // wrong write would alter.
    const std::vector<Participant> asPublished(held.participants, held.participants + held.participantCount);

    // Each text changes the list in another way: fields edited, a record removed, a record added,
    // and a full list that leaves p-a out.
    const std::string changes[] = {
        Participants(1, {Item("p-a", "\"MUTE\":\"1\",\"NAME\":\"Alice B\"")}),
        Participants(1, {"{\"mode\":1,\"pid\":\"p-b\",\"delType\":2}"}),
        Participants(1, {Item("p-c", "\"NAME\":\"Carol\",\"TEL\":\"5551003\",\"STATE\":\"0\"")}),
        Participants(0, {Item("self-pid", kSelf), Item("p-c", "\"NAME\":\"Carol\",\"TEL\":\"5551003\"")}),
    };
    for (const auto &text : changes) {
        Push(text);
    }
    // The live list has moved to another array, while the held pointer still leads to the
    // published one.
    EXPECT_NE(held.participants, Status()->participants);
    ASSERT_EQ(held.participantCount, asPublished.size());
    // Comparing bytes catches a write to any field, not just to those the four texts touch.
    EXPECT_EQ(0, std::memcmp(held.participants, asPublished.data(), sizeof(Participant) * asPublished.size()))
        << "the held list changed under the application";
    // The last full list did not name p-a, yet it is found under its new name, since a full list
    // keeps missing people as left entries. p-b was removed with delType 2 before that and is
    // gone.
    const Participant *a = Mgr().GetParticipantByPid(Status(), "p-a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->name, "Alice B");
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p-b"), nullptr);
    EXPECT_NE(Mgr().GetParticipantByPid(Status(), "p-c"), nullptr);
    // Lookups by pid and number have to agree with the list after the copy, the removal and the
    // full replacement.
    EXPECT_TRUE(Mgr().IndexesMatch(Status()));

    mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, &held);
    EXPECT_EQ(held.participants, nullptr);
    // Every body is released by now: the next change is made in place.
    (void)Published();
    // The pointer is read only after the held body is freed and the flushed events are dropped,
    // because any holder left would send the next change to a copy.
    const Participant *live = Status()->participants;
    Push(Participants(1, {Item("p-a", "\"MUTE\":\"0\"")}));
    EXPECT_EQ(Status()->participants, live);
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    const Participant *pa = Find(ev[0].participants, "p-a");
    ASSERT_NE(pa, nullptr);
    // Mute was set to 1 by the first of the four changes, so 0 proves that the write in place
    // reached the published list.
    EXPECT_EQ(pa->is_mute, 0u);
}

TEST_F(AttendeeListTest, LeftParticipantStaysAsLeftEntryInAFullList)
{
    Push(Participants(0, {Item("p-a", kAlice), Item("p-b", kBob)}));
    (void)Published();
    // Bob is simply missing here; no leave message is sent for him. That alone turns his state
    // from 0 to 3 and fills in the leave reason.
    Push(Participants(0, {Item("p-a", kAlice)}));
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    const Participant *b = Find(ev[0].participants, "p-b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->state, 3u);
    EXPECT_EQ(b->leave_reason, 3u);
}

TEST_F(AttendeeListTest, DroppedMessagesLeaveTheListAlone)
{
    Push(Participants(0, {Item("p-a", kAlice), Item("p-b", kBob)}));
    (void)Published();
    // No confID: dropped, the list is kept.
    Push(Participants(1, {Item("p-a", "\"MUTE\":\"1\"")}, nullptr));
    EXPECT_EQ(Status()->participantCount, 2u);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p-a")->is_mute, 0u);
    // A second item without pinfoMap stops the message after the first.
    Push(Participants(1, {Item("p-a", "\"NAME\":\"A2\""), "{\"mode\":0,\"pid\":\"p-b\"}",
                          Item("p-b", "\"NAME\":\"B2\"")}));
    // Items are applied one by one and nothing is rolled back. Alice's rename stands, the broken
    // second item ends the loop, and Bob's rename in third place is never reached.
    EXPECT_STREQ(Mgr().GetParticipantByPid(Status(), "p-a")->name, "A2");
    EXPECT_STREQ(Mgr().GetParticipantByPid(Status(), "p-b")->name, "Bob");
    (void)Published();
    // Another conference's list releases the participant data.
    Push(Participants(1, {Item("p-x", kAlice)}, "7777"));
    // A count of 0 also shows that p-x, listed by that other conference, was not taken in.
    EXPECT_EQ(Status()->participantCount, 0u);
    EXPECT_EQ(Mgr().GetParticipantByPid(Status(), "p-a"), nullptr);
    // Before the own id is known nothing is applied or published.
    record_->bRecvPartId = 0;
    Push(Participants(0, {Item("p-a", kAlice)}));
    EXPECT_EQ(Status()->participantCount, 0u);
    // Nothing was flushed since the other conference's list, so an empty result covers that
    // message as well: releasing the participants sent no list update either.
    EXPECT_TRUE(Published().empty());
}

TEST_F(AttendeeListTest, BookedAttendeesAreMergedAsLeftEntries)
{
    Push(Participants(0, {Item("p-a", kAlice)}));
    (void)Published();
    // Alice's phone matches the participant already listed, so she is not added twice. Erin has no
    // phone, and her accountId serves as the number.
    Push("{\"action\":\"AttendeesNotify\",\"msgMode\":0,\"data\":["
         "{\"name\":\"Alice\",\"phone\":\"5551001\"},"
         "{\"name\":\"Dave\",\"phone\":\"5551004\"},"
         "{\"name\":\"Erin\",\"accountId\":\"erin-acc\"}]}");
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    ASSERT_EQ(ev[0].participants.size(), 3u);  // Alice once, Dave and Erin added
    // The message names no login type for a booked attendee, and a lookup with type 99 finds such
    // an entry.
    const Participant *d = Mgr().GetParticipantByNumberAndType(Status(), "5551004", 99);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->state, 3u);
    const Participant *e = Mgr().GetParticipantByNumberAndType(Status(), "erin-acc", 99);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->is_account_number, 1u);
    // Removal by number removes every login type of it.
    Push("{\"action\":\"AttendeesNotify\",\"msgMode\":1,\"data\":[{\"mode\":1,\"phone\":\"5551004\"}]}");
    EXPECT_EQ(Mgr().GetParticipantByNumberAndType(Status(), "5551004", 99), nullptr);
    // Of Alice, Dave and Erin only Dave goes, which leaves 2.
    EXPECT_EQ(Status()->participantCount, 2u);
}

TEST_F(AttendeeListTest, RejoinUnderANewIdReplacesTheLeftEntry)
{
    Push(Participants(0, {Item("p-a", kAlice)}));
    // Without delType the record stays in the list as left, which is the entry the rejoin has to
    // replace.
    Push(Participants(1, {"{\"mode\":1,\"pid\":\"p-a\"}"}));
    (void)Published();
    // Number and login type are the same as before and only the pid is new, so the list must end
    // with one record and not two.
    Push(Participants(1, {Item("p-a2", kAlice)}));
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    ASSERT_EQ(ev[0].participants.size(), 1u);
    EXPECT_STREQ(ev[0].participants[0].pId, "p-a2");
    // Order matters here: both notices of type 3 come before the notice of type 1, the type a
    // newly listed record gets.
    ASSERT_EQ(ev[0].changed.size(), 3u);
    EXPECT_EQ(ev[0].changed[0].notify_type, 3u);
    EXPECT_EQ(ev[0].changed[1].notify_type, 3u);
    EXPECT_EQ(ev[0].changed[2].notify_type, 1u);
}

TEST_F(AttendeeListTest, ListPastTheLimitIsHeldToItAndEveryChangeReachesTheCopyOnce)
{
    std::vector<std::string> items;
    // Five more than the list can take, each with its own pid and number so that none of them
    // merge.
    const uint32_t listed = PARTICIPANT_MAX_COUNT + 5;
    for (uint32_t i = 0; i < listed; i++) {
        items.push_back(Item("p" + std::to_string(i),
                             "\"NAME\":\"N" + std::to_string(i) + "\",\"TEL\":\"" + std::to_string(700000 + i) +
                                 "\",\"STATE\":\"0\",\"CLIENT_LOGIN_TYPE\":\"Desktop\""));
    }
    const std::string full = Participants(0, items);
    Push(full);
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    ASSERT_EQ(ev[0].participants.size(), PARTICIPANT_MAX_COUNT);
    ASSERT_EQ(ev[0].changed.size(), PARTICIPANT_MAX_COUNT);
    // First, middle and last entry are sampled to show that the changes keep the order of the
    // message. Index 600 needs a limit above 600, or it would read past the end.
    for (uint32_t i : {0u, 600u, PARTICIPANT_MAX_COUNT - 1}) {
        EXPECT_EQ(ev[0].changed[i].notify_type, 1u);
        EXPECT_EQ(std::string(ev[0].changed[i].pId), "p" + std::to_string(i));
    }
    // The last one sent is refused; it does not push out an earlier record.
    EXPECT_FALSE(Mgr().IsPidExist(("p" + std::to_string(listed - 1)).c_str()));

    // The same list again: each held record is hung up, then refreshed back.
    Push(full);
    ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    ASSERT_EQ(ev[0].changed.size(), 2u * PARTICIPANT_MAX_COUNT);
    // All the left entries come first, then all the refreshed ones. The last of each half, at
    // limit minus 1 and twice the limit minus 1, is therefore the same participant.
    const Participant &left = ev[0].changed[PARTICIPANT_MAX_COUNT - 1];
    const Participant &back = ev[0].changed[2u * PARTICIPANT_MAX_COUNT - 1];
    EXPECT_EQ(left.state, 3u);
    EXPECT_EQ(back.state, 0u);
    EXPECT_STREQ(left.pId, back.pId);
    EXPECT_EQ(Status()->participantCount, PARTICIPANT_MAX_COUNT);
    // Publishing has to empty the queue of changes, or the next event would repeat them.
    EXPECT_EQ(Mgr().PendingNotifyCount(), 0u);
}

TEST_F(AttendeeListTest, ALoginTypeChangeQueuesTheRefreshedRecordUnderItsOldType)
{
    // Here changed is the number of entries expected in the event: 1 when the login type stays
    // Desktop, 2 when it turns to Mobile.
    struct Case {
        const char *type;
        size_t changed;
    } cases[] = {{"Desktop", 1}, {"Mobile", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        Push(Participants(0, {Item("p-a", kAlice)}));
        (void)Published();
        Push(Participants(1, {Item("p-a", std::string("\"NAME\":\"Alice B\",\"CLIENT_LOGIN_TYPE\":\"") + c.type +
                                              "\"")}));
        auto ev = Published();
        ASSERT_EQ(ev.size(), 1u);
        ASSERT_EQ(ev[0].changed.size(), c.changed);
        const Participant &now = ev[0].changed.back();
        EXPECT_EQ(now.notify_type, 2u);
        EXPECT_STREQ(now.name, "Alice B");
        // Records are looked up by number and login type together. The old pair gets a notice of
        // type 3 with login type 0, ahead of the type 2 notice with login type 1.
        if (c.changed == 2) {
            const Participant &was = ev[0].changed[0];
            EXPECT_EQ(was.notify_type, 3u);
            EXPECT_EQ(was.client_login_type, 0);
            EXPECT_STREQ(was.name, "Alice B") << "the refreshed record, not the one before";
            EXPECT_STREQ(was.pId, "p-a");
            EXPECT_EQ(now.client_login_type, 1);
        }
        // delType 2 removes the record for good, so the next case does not begin with a left
        // entry.
        Push(Participants(1, {"{\"mode\":1,\"pid\":\"p-a\",\"delType\":2}"}));
        (void)Published();
    }
}

// Booked attendees the merge cannot take (no number) are skipped with a line,
// and the map holds no more attendees than the participant list could.
TEST_F(AttendeeListTest, RemovalByParticipantIdLogsTheIdMasked)
{
    // The confID has to be the record's own, since a list for another conference releases the
    // participants and adds nobody.
    Push("{\"action\":\"ParticipantsNotify\",\"confID\":\"" + std::string(record_->confId) +
         "\",\"msgMode\":0,\"data\":[{\"mode\":0,\"pid\":\"pid-8812-5566\",\"pinfoMap\":{" + kAlice + "}}]}");
    ASSERT_TRUE(Mgr().IsPidExist("pid-8812-5566"));
    LogCapture log;
    Push("{\"action\":\"AttendeesNotify\",\"msgMode\":1,\"data\":[{\"mode\":1,\"participantID\":\"pid-8812-5566\"}]}");
    EXPECT_FALSE(Mgr().IsPidExist("pid-8812-5566"));
    EXPECT_TRUE(log.Has(MAV_LOG_INFO,
                        "remove attendee by participantID:" + LogStream::FilterWord("pid-8812-5566", MAV_SENSITIVE_NUMBER)));
    // The check above builds its text with the same filter, so it would pass even if the filter
    // changed nothing. Looking for the plain id rules that out.
    EXPECT_FALSE(log.Has(MAV_LOG_INFO, "remove attendee by participantID:pid-8812-5566"));
    (void)Published();
}

TEST_F(AttendeeListTest, BookedAttendeesWithoutNumberAreSkippedAndTheMapIsBounded)
{
    LogCapture log;
    Push("{\"action\":\"AttendeesNotify\",\"msgMode\":0,\"data\":["
         "{\"name\":\"Zed\",\"participantID\":\"p-z\"},"
         "{\"name\":\"Dave\",\"phone\":\"5551004\"}]}");
    EXPECT_TRUE(log.Has(MAV_LOG_INFO, "booked attendee without number skipped"));
    // Zed comes first and is skipped, yet Dave is still merged: a missing number skips one item
    // and does not stop the message.
    EXPECT_NE(Mgr().GetParticipantByNumberAndType(Status(), "5551004", 99), nullptr);
    EXPECT_FALSE(Mgr().IsPidExist("p-z"));
    EXPECT_EQ(Mgr().NeedMergeBookMember(), 0u);
    // A later increment is merged as well.
    Push("{\"action\":\"AttendeesNotify\",\"msgMode\":1,\"data\":["
         "{\"mode\":0,\"name\":\"Fay\",\"phone\":\"5551005\"}]}");
    EXPECT_NE(Mgr().GetParticipantByNumberAndType(Status(), "5551005", 99), nullptr);
    (void)Published();

    std::string list;
    for (uint32_t i = 0; i < PARTICIPANT_MAX_COUNT + 10; i++) {
        // The comma goes before every item but the first, which keeps the array valid. Pids and
        // numbers are distinct, so ten entries are over the limit.
        list += std::string(i ? "," : "") + "{\"name\":\"b\",\"participantID\":\"b" + std::to_string(i) +
                "\",\"phone\":\"" + std::to_string(800000 + i) + "\"}";
    }
    Push("{\"action\":\"AttendeesNotify\",\"msgMode\":0,\"data\":[" + list + "]}");
    EXPECT_EQ(Mgr().AttendeeCount(), static_cast<size_t>(PARTICIPANT_MAX_COUNT));
    EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "too many booked attendees"));
    (void)Published();
}

// The hooks are plain functions and cannot capture, so what they answer and count is kept in
// globals that each case sets again.
std::atomic<uint32_t> g_listVoteOn{0};
std::atomic<int> g_listVoteStarts{0};
uint32_t ListVoteOn() { return g_listVoteOn.load(); }
void CountListVoteStart(const char *, const char *, const char *) { ++g_listVoteStarts; }

// A publication whose list holds this client's own record starts the vote
// once the vote can start, whatever message published it; a list without
// its own record never does, and a started vote is not started again.
TEST_F(AttendeeListTest, APublicationListingSelfStartsTheVoteOnce)
{
    ConfStatusVoteHooks hooks{ListVoteOn, CountListVoteStart};
    solvane_SetConfStatusVoteHooks(&hooks);
    struct Case {
        const char *name;
        const char *firstPid;  // the one attendee of the full list
        // Starts are counted after two publications with the vote on, so 1 also proves that the
        // second did not start it again.
        int starts;
    };
    const Case cases[] = {
        {"own record listed", "self-pid", 1},
        {"own record not listed", "p-a", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same record, so the list, the started flag and the counter are
        // cleared first. A flag left set by the first case would hide a wrong start in the second.
        Mgr().ReleaseAllParticipants(Status());
        g_bInitVoteStarted = 0;
        g_listVoteStarts = 0;
        Status()->supportVote = 1;
        // Listed while the vote cannot start: nothing starts.
        g_listVoteOn = 0;
        Push(Participants(0, {Item(c.firstPid, kAlice)}));
        ASSERT_EQ(Published().size(), 1u);
        EXPECT_EQ(g_listVoteStarts.load(), 0);
        // The next publications, of booked attendees, with the vote on.
        g_listVoteOn = 1;
        for (int i = 0; i < 2; i++) {
            // An increment with no attendees changes nobody but still publishes, which makes it a
            // plain trigger for the vote check.
            Push("{\"action\":\"AttendeesNotify\",\"msgMode\":1,\"data\":[]}");
            ASSERT_EQ(Published().size(), 1u);
        }
        EXPECT_EQ(g_listVoteStarts.load(), c.starts);
    }
    // Hooks and flag outlive this test, so they are put back for the tests that follow.
    solvane_SetConfStatusVoteHooks(nullptr);
    g_bInitVoteStarted = 0;
}

}  // namespace
