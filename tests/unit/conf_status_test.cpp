// Publication of the conference status: when it happens, what the copy owns,
// and that a failed copy keeps the queued changes.
#include "solvane_conf_status.h"

#include "conf_state_fixture.h"
#include "solvane_attendee_list.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"

using namespace confstate;

namespace {

// Fills the live record, publishes it through solvan_PublishConfStatus or
// solvane_NotifyConfSensitiveWord2App, and compares the event that reaches the callback with the
// record. The callback copies the participant arrays and then releases the body, so the pointers
// left in a received status may be compared but not read. Published drains the shared event list,
// so a second call reports just what was posted since the first. The invitation test stands apart:
// it calls its converter directly and posts no event.
class ConfStatusTest : public ConfStateTest {
protected:
    // Adds one participant to the live record and leaves a change queued for the next publication.
    // The number is pasted into JSON text as it is, so it must hold no quote or backslash.
    void AddOne(const char *pid, const char *number)
    {
        Json::Value map = Parse(std::string("{\"TEL\":\"") + number + "\",\"NAME\":\"N\"}");
        (void)RefreshOneParticipant(pid, map, record_, false);
    }
    // Events with other ids are dropped here and are gone afterwards, because Flush has already
    // emptied the list.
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
};

TEST_F(ConfStatusTest, PublishesOnceThereIsAnAttendeeOrAWebinar)
{
    // SetUp creates a single record, so the next handle belongs to none and the call reports an
    // error.
    EXPECT_EQ(solvan_PublishConfStatus(record_->uiHandle + 1, 0), 414100030u);
    // The call returns 0 although nothing is posted. The return value alone does not tell whether
    // an event went out, hence the look at the queue.
    EXPECT_EQ(solvan_PublishConfStatus(record_->uiHandle, 0), 0u);
    EXPECT_TRUE(Published().empty());
    // The webinar flag is enough by itself: the record still has no participant, and the event
    // carries a null list.
    Status()->webinar = 1;
    EXPECT_EQ(solvan_PublishConfStatus(record_->uiHandle, 0), 0u);
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].status.publishType, 0u);
    EXPECT_EQ(ev[0].status.participants, nullptr);
}

TEST_F(ConfStatusTest, CopyOwnsItsArraysAndLeavesTheRecordAlone)
{
    // Allocated with the module's own allocator because the record holds the array from here on;
    // the test does not free it.
    CONFCTRL_S_LANGUAGE_CHANNEL *chans =
        static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL) * 2));
    // The name goes into the last element, so the later check on the live record reads the end of
    // the array.
    std::strcpy(chans[1].languageName, "en");
    Status()->lanChannels = chans;
    Status()->lanChannelCount = 2;
    ConfCtrlTextDriverSpeaker *speakers =
        static_cast<ConfCtrlTextDriverSpeaker *>(DRAV_MemMallocD(sizeof(ConfCtrlTextDriverSpeaker)));
    std::strcpy(speakers[0].account, "spk");
    Status()->textDriverSpeakers = speakers;
    Status()->textDriverSpeakerCount = 1;
    record_->selfState = 4;
    AddOne("p-a", "601");
    AddOne("p-b", "602");
    // Two additions are queued, so this copy lists both participants as present and both as
    // changed, and it uses up the queue.
    ASSERT_EQ(solvan_PublishConfStatus(record_->uiHandle, 1), 0u);
    auto ev = Published();  // the callback has released the body by now
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].participants.size(), 2u);
    EXPECT_EQ(ev[0].changed.size(), 2u);
    EXPECT_EQ(ev[0].status.selfState, 4u);
    EXPECT_EQ(ev[0].status.lanChannelCount, 2u);
    // The record's array is still allocated, so a separate copy must have another address. Equal
    // pointers would mean that the callback had released the record's own memory.
    EXPECT_NE(ev[0].status.lanChannels, chans);
    EXPECT_EQ(ev[0].status.textDriverSpeakerCount, 1u);
    EXPECT_NE(ev[0].status.textDriverSpeakers, speakers) << "the event's own copy";
    EXPECT_EQ(Status()->textDriverSpeakerCount, 1u);
    // The live record is intact after the release.
    ASSERT_EQ(Status()->participantCount, 2u);
    // Index 1 is p-b, the second one added. With a shared array this would read memory that the
    // callback has freed.
    EXPECT_STREQ(Status()->participants[1].number, "602");
    EXPECT_STREQ(Status()->lanChannels[1].languageName, "en");
    EXPECT_STREQ(Status()->textDriverSpeakers[0].account, "spk");
    // Nothing changed since: the next copy carries no changed records.
    ASSERT_EQ(solvan_PublishConfStatus(record_->uiHandle, 1), 0u);
    ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].status.changedParticipantCount, 0u);
    EXPECT_EQ(ev[0].status.changedParticipants, nullptr);
}

TEST_F(ConfStatusTest, FailedCopyKeepsTheQueuedChanges)
{
    AddOne("p-a", "601");
    // A language count without its array cannot be copied.
    Status()->srcLanguageCount = 3;
    // A copy that fails still returns 0; the missing event is the visible sign.
    ASSERT_EQ(solvan_PublishConfStatus(record_->uiHandle, 1), 0u);
    EXPECT_TRUE(Published().empty());
    EXPECT_EQ(Mgr().PendingNotifyCount(), 1u);
    // With the count back at zero it agrees with the absent array again, and the same call
    // succeeds.
    Status()->srcLanguageCount = 0;
    ASSERT_EQ(solvan_PublishConfStatus(record_->uiHandle, 1), 0u);
    auto ev = Published();
    ASSERT_EQ(ev.size(), 1u);
    // Exactly one change: the failed attempt neither lost it nor queued it twice.
    ASSERT_EQ(ev[0].changed.size(), 1u);
    EXPECT_STREQ(ev[0].changed[0].pId, "p-a");
}

TEST_F(ConfStatusTest, InvitationResultsKeepOnlyThisClientsOwn)
{
    const char agent[] = "agent-1";
    const char uuid[] = "uuid-1";
    // Stored before the conversion, which compares each result with these values. The size
    // includes the terminating zero, 8 bytes for "agent-1".
    ASSERT_EQ(MavSetGlobalCfg(50, agent, sizeof(agent)), 0u);
    ASSERT_EQ(MavSetGlobalCfg(49, uuid, sizeof(uuid)), 0u);
    Json::Value results = Parse(
        "[{\"inviterUserAgent\":\"agent-1\",\"inviterUserUuid\":\"uuid-1\",\"resultCode\":\"0\",\"callNumber\":\"1\"},"
        "{\"inviterUserAgent\":\"agent-1\",\"inviterUserUuid\":\"uuid-1\",\"resultCode\":\"12\",\"callNumber\":\"2\"},"
        "{\"inviterUserAgent\":\"other\",\"inviterUserUuid\":\"uuid-1\",\"resultCode\":\"13\",\"callNumber\":\"3\"}]");
    struct Case {
        uint32_t onlyFailures;
        uint32_t count;
    } cases[] = {{0, 2}, {1, 1}};
    // Without the filter, results 1 and 2 remain; with it, just number 2, whose code is not 0.
    // Number 3 drops out in both cases because its agent differs, although the uuid matches.
    for (const auto &c : cases) {
        CONFCTRL_S_INVITE_RESULT_LIST list{};
        DealRecvInviteResult(results, &list, c.onlyFailures);
        ASSERT_EQ(list.count, c.count);
        // Number 2 is last either way, at index 1 of two or index 0 of one. The assertion above
        // keeps count - 1 from wrapping on an empty list.
        EXPECT_STREQ(list.items[list.count - 1].callNumber, "2");
        // The code arrives as text and is offset: "12" becomes 100000000 + 12.
        EXPECT_EQ(list.items[list.count - 1].result, 100000012u);
        // The caller owns the items and must release them before the next round starts with a new
        // list.
        DRAV_MemFreeD(list.items);
    }
}

// The 1171 copy carries the sensitive words alone: the lists it leaves out
// are neither pointed to nor counted.
TEST_F(ConfStatusTest, SensitiveWordCopyClaimsNoListItLeavesOut)
{
    AddOne("p-a", "601");
    // Each list is filled in the record, so a null pointer or zero count in the event must come
    // from the copy and not from an empty source.
    Status()->srcLanguages =
        static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL) * 2));
    Status()->srcLanguageCount = 2;
    Status()->dstLanguages =
        static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
    Status()->dstLanguageCount = 1;
    Status()->lanChannels =
        static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL) * 3));
    Status()->lanChannelCount = 3;
    Status()->sensitiveWords = static_cast<CONFCTRL_S_SENSITIVE_WORDS *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_SENSITIVE_WORDS)));
    Status()->textDriverSpeakers =
        static_cast<ConfCtrlTextDriverSpeaker *>(DRAV_MemMallocD(sizeof(ConfCtrlTextDriverSpeaker) * 2));
    Status()->textDriverSpeakerCount = 2;
    // Drops whatever the setup posted, so index 0 below is the first 1171 event after this point.
    Events::Get().Clear();
    solvane_NotifyConfSensitiveWord2App(record_);
    Event ev;
    ASSERT_TRUE(Events::Get().WaitFor(1171u, 0, &ev));
    ASSERT_EQ(ev.bodyLen, sizeof(CONFCTRL_S_CONF_STATUS));
    EXPECT_NE(ev.status.sensitiveWords, nullptr);
    EXPECT_EQ(ev.status.participants, nullptr);
    EXPECT_EQ(ev.status.srcLanguages, nullptr);
    EXPECT_EQ(ev.status.dstLanguages, nullptr);
    EXPECT_EQ(ev.status.lanChannels, nullptr);
    EXPECT_EQ(ev.status.participantCount, 0u);
    EXPECT_EQ(ev.status.srcLanguageCount, 0u);
    EXPECT_EQ(ev.status.dstLanguageCount, 0u);
    EXPECT_EQ(ev.status.lanChannelCount, 0u);
    EXPECT_EQ(ev.status.textDriverSpeakers, nullptr);
    EXPECT_EQ(ev.status.textDriverSpeakerCount, 0u);
    // The counts are zeroed in the copy alone; the record keeps its lists.
    EXPECT_EQ(Status()->participantCount, 1u);
    EXPECT_EQ(Status()->srcLanguageCount, 2u);
}

}  // namespace
