// Basic and dynamic conference information pushed as the server sends it,
// merged into a real record and observed as published status events.
#include "solvane_conf_info_notify.h"

#include <atomic>
#include <functional>

#include "conf_state_fixture.h"
#include "log_capture.h"
#include "solvane_notify_router.h"
#include "mav_cfg.h"
#include "solvane_client_caps.h"

using namespace confstate;

namespace {

// Shared by the whole test binary, so SetUp puts it back to 0; without that a count left by one
// test would add to the next.
std::atomic<int> g_subtitleSubs{0};
// Takes the place of the real subtitle subscription. It adds one only when isSubscribe is exactly
// 1, so an unsubscribe leaves the count alone, and it answers 0 whatever it is given.
uint32_t CountSubtitleSub(uint32_t, uint32_t isSubscribe)
{
    g_subtitleSubs += isSubscribe == 1 ? 1 : 0;
    return 0;
}

// Each test writes into Status(), sends message fields through Basic or Dynamic, then reads the
// same record back and takes the published events from Events::Get(). Both helpers call the
// handler directly, so the merged record can be checked as soon as they return.
class ConfInfoNotifyTest : public ConfStateTest {
protected:
    void SetUp() override
    {
        ConfStateTest::SetUp();
        Status()->webinar = 1;  // publishes without an attendee list
        // The braces zero the structure, so hooks not named here are null pointers and not
        // leftover stack bytes.
        ConfInfoNotifyHooks hooks{};
        hooks.subscribeSubTitle = CountSubtitleSub;
        solvane_SetConfInfoNotifyHooks(&hooks);
        g_subtitleSubs = 0;
    }
    void TearDown() override
    {
        // Hooks and capabilities are set through free functions and belong to no record. They are
        // taken back here because a capability left set would change what the next test's messages
        // merge.
        solvane_SetConfInfoNotifyHooks(nullptr);
        solvane_SetClientCapabilities(nullptr);
        ConfStateTest::TearDown();
    }
    // The argument is the inside of a JSON object, without braces. The comma is added only when
    // something follows, as JSON allows no trailing one: "title":"x" becomes
    // {"action":"ConfBasicInfoNotify","title":"x"}, and an empty string leaves the action alone.
    void Basic(const std::string &fields)
    {
        Json::Value msg = Parse("{\"action\":\"ConfBasicInfoNotify\"" + (fields.empty() ? "" : "," + fields) + "}");
        solvane_OnRecvConfBasicInfoAndPublish(record_, &msg);
    }
    // Same building rule as Basic. An empty string matters here, because a dynamic message without
    // a field can still reset that field to its fallback.
    void Dynamic(const std::string &fields)
    {
        Json::Value msg = Parse("{\"action\":\"ConfDynamicInfoNotify\"" + (fields.empty() ? "" : "," + fields) + "}");
        solvane_OnRecvConfDynamicInfoAndPublish(record_, &msg);
    }
    // Joins n copies with commas into an array text: {} three times gives [{},{},{}], and n of 0
    // gives []. It lets a test send more entries than a field holds.
    static std::string Repeat(const std::string &item, int n)
    {
        std::string s = "[";
        for (int i = 0; i < n; i++) {
            s += (i ? "," : "") + item;
        }
        return s + "]";
    }
};

// The record is filled first with values the message does not carry, so that keeping a value can
// be told from writing a default over it.
TEST_F(ConfInfoNotifyTest, BasicInfoMergesOnlyWhatIsSentAndPublishesIt)
{
    Status()->recType = 7;
    Status()->supportCohost = 1;
    Status()->audienceListLimit = 50;
    Basic("\"title\":\"x\"");
    // Flush hands over what was collected so far. The size is asserted, not merely expected, since
    // ev[0] is read right after.
    auto ev = Events::Get().Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, static_cast<uint32_t>(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND));
    EXPECT_EQ(ev[0].p1, record_->uiHandle);
    EXPECT_EQ(ev[0].status.publishType, 0u);
    EXPECT_STREQ(ev[0].status.title, "x");
    // recType and supportCohost are absent from the message and keep 7 and 1. audienceListLimit is
    // absent too but does not follow that rule: its 50 drops to 0.
    EXPECT_EQ(Status()->recType, 7u);
    EXPECT_EQ(Status()->supportCohost, 1u);
    EXPECT_EQ(Status()->audienceListLimit, 0u);
}

// The rows run in order on one record and inherit what earlier rows stored. A row whose result
// depends on the old value therefore sets it in its before step; a new row should do the same.
// Some values are turned round or translated: supportWebinarGallery 1 is stored as 0 and 0 as 1,
// media 2 is stored as 21, while media sent as the text "1" leaves the old 5.
TEST_F(ConfInfoNotifyTest, BasicInfoFieldRules)
{
    struct Case {
        const char *fields;
        // A nullptr here makes an empty function, which would throw if called; the loop tests it
        // first.
        std::function<void(CONFCTRL_S_CONF_STATUS *)> before;
        std::function<void(const CONFCTRL_S_CONF_STATUS *)> check;
    } cases[] = {
        {"\"supportWebinarGallery\":1", nullptr, [](auto *s) { EXPECT_EQ(s->supportWebinarGallery, 0u); }},
        {"\"supportWebinarGallery\":0", nullptr, [](auto *s) { EXPECT_EQ(s->supportWebinarGallery, 1u); }},
        {"\"owner\":\"o\"", [](auto *s) { s->supportWebinarGallery = 1; },
         [](auto *s) { EXPECT_EQ(s->supportWebinarGallery, 1u); }},
        {"\"media\":1", nullptr, [](auto *s) { EXPECT_EQ(s->media, 1u); }},
        {"\"media\":2", nullptr, [](auto *s) { EXPECT_EQ(s->media, 21u); }},
        {"\"media\":\"1\"", [](auto *s) { s->media = 5; }, [](auto *s) { EXPECT_EQ(s->media, 5u); }},
        {"\"supportWatermark\":1", [](auto *s) { s->watermarkState = 0; },
         [](auto *s) { EXPECT_EQ(s->watermarkState, 1); }},
        {"\"owner\":\"o\"", [](auto *s) { s->supportWatermark = 0; s->watermarkState = 1; },
         [](auto *s) { EXPECT_EQ(s->watermarkState, 0); }},
        {"\"mmrInterpretation\":1", nullptr, [](auto *s) { EXPECT_EQ(s->mmrInterpretation, 0u); }},
        {"\"pwds\":[{\"role\":\"chair\",\"pwd\":\"c1\"},{\"role\":\"x\",\"pwd\":\"o1\"},"
         "{\"role\":\"chair\",\"pwd\":7}]",
         nullptr, [](auto *s) {
             // The second chair entry has a number as its password and is passed over, so "c1"
             // stays. A role that is not known, "x", goes to otherRolePwd. The next row shows that
             // with two valid passwords for one role the later one wins.
             EXPECT_STREQ(s->chairPwd, "c1");
             EXPECT_STREQ(s->otherRolePwd, "o1");
         }},
        {"\"pwds\":[{\"role\":\"general\",\"pwd\":\"g1\"},{\"role\":\"general\",\"pwd\":\"g2\"}]", nullptr,
         [](auto *s) { EXPECT_STREQ(s->generalPwd, "g2"); }},
        // Too many passwords: the texts before them are merged, nothing after.
        {"\"confID\":\"77\",\"title\":\"t\",\"recType\":3,\"pwds\":[{},{},{},{\"role\":\"chair\",\"pwd\":\"c\"}]",
         [](auto *s) { s->chairPwd[0] = '\0'; s->recType = 0; }, [](auto *s) {
             // Four entries are one too many, as the three of the earlier row are accepted. confID
             // and title are read before the list and stay merged; recType, sent as 3, comes after
             // it and keeps the 0 set beforehand.
             EXPECT_STREQ(s->confID, "77");
             EXPECT_STREQ(s->title, "t");
             EXPECT_EQ(s->recType, 0u);
             EXPECT_STREQ(s->chairPwd, "");
         }},
        // A text that does not fit leaves its field empty, the rest merged.
        {"\"confID\":\"0123456789abcdefXYZ\",\"owner\":\"o\"", [](auto *s) { strcpy(s->confID, "old"); },
         [](auto *s) {
             // The text sent has 19 characters. Starting from "old" shows that the field is
             // emptied, neither kept nor filled with a cut text, and owner proves that merging
             // went on.
             EXPECT_STREQ(s->confID, "");
             EXPECT_STREQ(s->owner, "o");
         }},
        {"\"state\":\"Created\"", nullptr, [](auto *s) { EXPECT_EQ(s->state, 2u); }},
        {"\"state\":\"Conclude\"", nullptr, [](auto *s) { EXPECT_EQ(s->state, 3u); }},
        {"\"state\":\"Whatever\"", [](auto *s) { s->state = 2; }, [](auto *s) { EXPECT_EQ(s->state, 2u); }},
        {"\"openCustomPara\":\"{\\\"mediaStatus\\\":\\\"open\\\"}\"", nullptr,
         [](auto *s) { EXPECT_EQ(s->mediaStatus, 1u); }},
        {"\"simultaneousInterpretationType\":\"AI\"", nullptr,
         [](auto *s) { EXPECT_EQ(s->simultaneousInterpretationType, 1u); }},
    };
    for (const auto &c : cases) {
        // The trace prints the message fields. Two rows send the same "owner" text, so the field
        // named in the failed check is needed to tell them apart.
        SCOPED_TRACE(c.fields);
        CONFCTRL_S_CONF_STATUS *st = Status();
        if (c.before) {
            c.before(st);
        }
        Basic(c.fields);
        c.check(st);
    }
    // These rows check the record and not the events, so what they published is dropped here.
    Events::Get().Clear();
}

// One JSON key feeds two record fields: the basic message sets mmrInterpretation and the dynamic
// one mmrInterpretationState. Both need the client's own capability flag.
TEST_F(ConfInfoNotifyTest, MmrInterpretationNeedsTheClientCapability)
{
    CONFCTRL_S_CLIENT_CAPABILITIES caps{};
    caps.isSupportMmrInterpret = 1;
    solvane_SetClientCapabilities(&caps);
    Basic("\"mmrInterpretation\":1");
    EXPECT_EQ(Status()->mmrInterpretation, 1u);
    Dynamic("\"mmrInterpretation\":1");
    EXPECT_EQ(Status()->mmrInterpretationState, 1u);
    solvane_SetClientCapabilities(nullptr);
    // The same message as before, now without the capability. The state goes from 1 back to 0, so
    // a missing capability clears the field and does not just leave it alone.
    Dynamic("\"mmrInterpretation\":1");
    EXPECT_EQ(Status()->mmrInterpretationState, 0u);
}

TEST_F(ConfInfoNotifyTest, SubtitleSupportGivesDefaultLanguagesUnlessListsAreSent)
{
    Basic("\"realTimeSubtitle\":2");
    EXPECT_EQ(Status()->realTimeSubtitleSupport, 2);
    // The counts are asserted because entry 3 is read below. A value of 2 gives two source and
    // four destination languages.
    ASSERT_EQ(Status()->srcLanguageCount, 2u);
    ASSERT_EQ(Status()->dstLanguageCount, 4u);
    EXPECT_STREQ(Status()->dstLanguages[3].languageName, "German");
    EXPECT_STREQ(Status()->dstLanguages[3].abbreviation, "German");
    EXPECT_EQ(Status()->dstLanguages[3].languageCode, 5u);
    auto ev = Events::Get().Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].status.dstLanguageCount, 4u);
    // The event must carry its own language array. If it pointed at the record's, a later message
    // would change or release what the receiver is still reading.
    EXPECT_NE(ev[0].status.dstLanguages, Status()->dstLanguages);

    // A value of 1 replaces the larger defaults with smaller ones: the source count goes from 2 to
    // 1 and the destination count from 4 to 2.
    Basic("\"realTimeSubtitle\":1");
    EXPECT_EQ(Status()->srcLanguageCount, 1u);
    EXPECT_EQ(Status()->dstLanguageCount, 2u);
    // Lists sent in the message are left to their own handling.
    Basic("\"realTimeSubtitle\":2,\"asrLang\":[],\"realTimeSubtitleLang\":[]");
    // Value 2 alone would have brought back 2 and 4. The counts stay at 1 and 2, so the presence
    // of the two list keys is enough to hold the defaults back, even with empty arrays.
    EXPECT_EQ(Status()->srcLanguageCount, 1u);
    EXPECT_EQ(Status()->dstLanguageCount, 2u);
    Events::Get().Clear();
}

// Unlike a basic message, a dynamic one resets many fields it does not carry. They are preset to
// something other than their fallback, so that a reset can be seen.
TEST_F(ConfInfoNotifyTest, DynamicInfoFixedFallbacksApplyToEveryMessage)
{
    CONFCTRL_S_CONF_STATUS *st = Status();
    // The counterexample: mute is not in the message either, yet it has no fallback and must still
    // be 1 afterwards.
    st->mute = 1;
    st->commercialStatus = 0;
    st->chatPermission = 4;
    st->breakoutConfStatus = 2;
    st->imType = 1;
    st->enableQosBroadcast = 1;
    st->attendeePriorityCount = 3;
    Dynamic("\"lock\":1");
    EXPECT_EQ(st->lock, 1u);
    EXPECT_EQ(st->mute, 1u);
    // The fallback is not zero for all fields. An absent commercialStatus becomes 1, hence the
    // preset 0 above, and an absent mobileViewShare becomes -1.
    EXPECT_EQ(st->commercialStatus, 1u);
    EXPECT_EQ(st->mobileViewShare, -1);
    EXPECT_EQ(st->cameraPermission, 0u);
    EXPECT_EQ(st->chatPermission, 0);
    EXPECT_EQ(st->breakoutConfStatus, 0u);
    EXPECT_EQ(st->imType, 0u);
    EXPECT_EQ(st->enableQosBroadcast, 0u);
    // The preset 3 had no list behind it; a message without a priority list brings the count to 0.
    EXPECT_EQ(st->attendeePriorityCount, 0u);
    auto ev = Events::Get().Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].status.lock, 1u);
    EXPECT_EQ(ev[0].status.publishType, 0u);
}

// The rows share one record as in the basic table. A numeric x1 of 1 forces watermarkState to 1
// although 0 is sent, while x1 as text has no effect. A sent cameraPermission of 1 is stored as 2
// when allowOpenCamera is 1 and as 1 when it is 0; a sent 2 is stored as 3. An unknown 7 keeps the
// old value, whereas leaving the key out gives 0.
TEST_F(ConfInfoNotifyTest, DynamicInfoFieldRules)
{
    struct Case {
        const char *fields;
        // Needed where the old value decides the result: audienceCountReal takes the sent 9 when
        // audienceListLimit is 0, but stays at 1 when the limit is 5.
        std::function<void(CONFCTRL_S_CONF_STATUS *)> before;
        std::function<void(const CONFCTRL_S_CONF_STATUS *)> check;
    } cases[] = {
        {"\"x1\":1,\"watermarkState\":0", nullptr, [](auto *s) { EXPECT_EQ(s->watermarkState, 1); }},
        {"\"x1\":\"1\",\"watermarkState\":0", nullptr, [](auto *s) { EXPECT_EQ(s->watermarkState, 0); }},
        {"\"allowOpenCamera\":1,\"cameraPermission\":1", nullptr, [](auto *s) { EXPECT_EQ(s->cameraPermission, 2u); }},
        {"\"allowOpenCamera\":0,\"cameraPermission\":1", nullptr, [](auto *s) { EXPECT_EQ(s->cameraPermission, 1u); }},
        {"\"cameraPermission\":2", nullptr, [](auto *s) { EXPECT_EQ(s->cameraPermission, 3u); }},
        {"\"cameraPermission\":7", [](auto *s) { s->cameraPermission = 3; },
         [](auto *s) { EXPECT_EQ(s->cameraPermission, 3u); }},
        {"\"audienceCountReal\":9", [](auto *s) { s->audienceListLimit = 5; s->audienceCountReal = 1; },
         [](auto *s) { EXPECT_EQ(s->audienceCountReal, 1u); }},
        {"\"audienceCountReal\":9", [](auto *s) { s->audienceListLimit = 0; },
         [](auto *s) { EXPECT_EQ(s->audienceCountReal, 9u); }},
        {"\"confExtendConfig\":\"{\\\"enableQosBroadcast\\\":1}\"", nullptr,
         [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 1u); }},
        {"\"confExtendConfig\":\"{\\\"enableQosBroadcast\\\":\\\"1\\\"}\"", nullptr,
         [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 1u); }},
        {"\"confExtendConfig\":\"not json\"", nullptr, [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 0u); }},
        {"\"imType\":\"CIM\",\"freeShare\":1", nullptr, [](auto *s) {
             // The word "CIM" is stored as 1. The rows above read confExtendConfig, a JSON text
             // inside the JSON message: its flag counts as number 1 or text "1", and a text that
             // does not parse leaves the fallback 0.
             EXPECT_EQ(s->imType, 1u);
             EXPECT_EQ(s->freeShare, 1u);
         }},
        {"\"speakerSpeechRecognitionMode\":\"TEXT\"", nullptr,
         [](auto *s) { EXPECT_EQ(s->speakerSpeechRecognitionMode, 1u); }},
        {"\"state\":\"Creating\"", nullptr, [](auto *s) { EXPECT_EQ(s->state, 1u); }},
        {"\"state\":\"Paused\"", [](auto *s) { s->state = 2; }, [](auto *s) { EXPECT_EQ(s->state, 2u); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        if (c.before) {
            c.before(Status());
        }
        Dynamic(c.fields);
        // Read straight from the record after each message, before the next row can overwrite the
        // field.
        c.check(Status());
    }
    Events::Get().Clear();
}

TEST_F(ConfInfoNotifyTest, DynamicArraysAreBoundedByTheirFields)
{
    CONFCTRL_S_CONF_STATUS *st = Status();
    // Language channels only while interpretation runs.
    Dynamic("\"lanChannels\":" + Repeat("{\"languageCode\":\"en\"}", 3));
    // Interpretation is not on yet, so the three channels sent are dropped and no array is kept.
    EXPECT_EQ(st->lanChannelCount, 0u);
    EXPECT_EQ(st->lanChannels, nullptr);
    Dynamic("\"simultaneousInterpretation\":1,\"lanChannels\":" +
            Repeat("{\"languageCode\":\"custom2\",\"languageName\":\"Klingon\",\"abbreviation\":\"kl\","
                   "\"type\":\"AI\"}",
                   40));
    // Forty channels were sent and 31 are kept, so index 30 is the last valid one. The assertion
    // guards the reads below.
    ASSERT_EQ(st->lanChannelCount, 31u);
    EXPECT_EQ(st->lanChannels[30].languageCode, 18u);
    EXPECT_STREQ(st->lanChannels[30].languageName, "Klingon");
    EXPECT_EQ(st->lanChannels[30].type, 1u);
    // This message does not mention simultaneousInterpretation. Its list is accepted because the
    // record still has interpretation on from the message before.
    Dynamic("\"lanChannels\":[{\"languageCode\":\"en\",\"languageName\":\"E\"}]");
    ASSERT_EQ(st->lanChannelCount, 1u);
    EXPECT_EQ(st->lanChannels[0].languageCode, 3u);
    // Only a custom code keeps the name the server sends: "custom2" stored "Klingon", while for
    // the known code "en" the sent "E" is dropped and the name stays empty.
    EXPECT_STREQ(st->lanChannels[0].languageName, "");

    // Priority list: ten entries at most, emptied by a message without it.
    Dynamic("\"attendeePriorityList\":" + Repeat("{\"index\":4,\"callNumber\":\"555\",\"terminalType\":2}", 12));
    ASSERT_EQ(st->attendeePriorityCount, 10u);
    // The last of the ten kept entries is read to show that the list was filled up to its bound,
    // and not merely counted.
    EXPECT_STREQ(st->attendeePriorityList[9].callNumber, "555");
    Dynamic("");
    EXPECT_EQ(st->attendeePriorityCount, 0u);

    // Text-driver speakers: the buffer's 500, whatever the server sends.
    Dynamic("\"textDriverSpeakerList\":" + Repeat("{\"account\":\"a\",\"realNameAccount\":\"r\"}", 600));
    ASSERT_EQ(st->textDriverSpeakerCount, 500u);
    EXPECT_STREQ(st->textDriverSpeakers[499].account, "a");
    // A shorter list after a full one. Entry 1 held "a" before and must now be empty, so old
    // speakers do not remain behind the new count of 1.
    Dynamic("\"textDriverSpeakerList\":[{\"account\":\"b\"}]");
    EXPECT_EQ(st->textDriverSpeakerCount, 1u);
    EXPECT_STREQ(st->textDriverSpeakers[0].account, "b");
    EXPECT_STREQ(st->textDriverSpeakers[1].account, "");
    Dynamic("\"textDriverSpeakerList\":[]");
    EXPECT_EQ(st->textDriverSpeakerCount, 0u);
    auto ev = Events::Get().Flush();
    ASSERT_FALSE(ev.empty());
    // The last event belongs to the message with the empty list: no speakers, hence a null
    // pointer. The language channels in it are again a separate array from the record's.
    EXPECT_EQ(ev.back().status.textDriverSpeakers, nullptr);
    EXPECT_NE(ev.back().status.lanChannels, st->lanChannels);
}

// These values are kept outside the status record, so they are read back through their own
// accessors. The second message reverses the first, which shows that 0 is written as well as 1.
TEST_F(ConfInfoNotifyTest, AllowRenameAndDataGuardReachTheirStores)
{
    Dynamic("\"allowRename\":0,\"x3\":1,\"enableDataGuardVideo\":1");
    EXPECT_EQ(mav_confctrl_is_allow_rename(), 0u);
    // The default of -1 is a value the messages never send, so an item that was not written cannot
    // pass for a stored 0 or 1.
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_DATA_GUARD_AUDIO, -1), 1);
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_DATA_GUARD_VIDEO, -1), 1);
    Dynamic("\"allowRename\":1,\"x3\":0,\"x4\":0");
    EXPECT_EQ(mav_confctrl_is_allow_rename(), 1u);
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_DATA_GUARD_AUDIO, -1), 0);
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_DATA_GUARD_VIDEO, -1), 0);
    Events::Get().Clear();
}

TEST_F(ConfInfoNotifyTest, SubtitleTurningOnSubscribesOnlyWhenTheUserAskedOnce)
{
    // The state turns to 1 but nothing is subscribed, because bUserOpenSubtitle has not been set.
    Dynamic("\"realTimeSubtitle\":1");
    EXPECT_EQ(g_subtitleSubs.load(), 0);
    EXPECT_EQ(Status()->realTimeSubtitleState, 1u);
    // Switching off first makes the next message a change from off to on. Of the two that follow,
    // the second finds the state already on and must not subscribe again, so the count ends at 1.
    Dynamic("\"realTimeSubtitle\":0");
    record_->bUserOpenSubtitle = 1;
    Dynamic("\"realTimeSubtitle\":1");
    Dynamic("\"realTimeSubtitle\":1");
    EXPECT_EQ(g_subtitleSubs.load(), 1);
    Events::Get().Clear();
}

TEST_F(ConfInfoNotifyTest, WebinarAudienceConferenceEndsOnlyOnTheEndWord)
{
    record_->isLiveWebinarJoin = 1;
    // Copied while the record exists. After the end word record_ no longer points to a live
    // conference, so the later checks go by the handle.
    const uint32_t handle = record_->uiHandle;
    Dynamic("\"state\":\"SomethingNew\"");
    // An unknown state word must not end the conference: the record is still found, and the
    // message publishes just its normal status update.
    ASSERT_EQ(solvane_GetConfBasicByHandle(handle), record_);
    auto ev = Events::Get().Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, static_cast<uint32_t>(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND));

    record_->endIndParam = 6;
    Dynamic("\"state\":\"Conclude\"");
    EXPECT_EQ(solvane_GetConfBasicByHandle(handle), nullptr);
    ev = Events::Get().Flush();
    ASSERT_EQ(ev.size(), 2u);
    // The order matters to a receiver: the last status arrives first, then the end of the
    // conference, which carries the handle because the record is already gone.
    EXPECT_EQ(ev[0].id, static_cast<uint32_t>(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND));
    EXPECT_EQ(ev[1].id, static_cast<uint32_t>(CONFCTRL_E_EVT_END_CONF_IND));
    EXPECT_EQ(ev[1].p1, handle);
    ASSERT_GE(ev[1].raw.size(), sizeof(uint32_t));
    uint32_t result = 0;
    // The result is the first four bytes of the raw body. They are copied out because a byte
    // buffer promises neither alignment nor type, and the size was asserted beforehand.
    memcpy(&result, ev[1].raw.data(), sizeof(result));
    EXPECT_EQ(result, CONFCTRL_ERR_WEBINAR_CONF_OVER);
}

// Numbers the wanted type cannot hold (too big, negative, fractional) or of
// another type, pushed through the router as the server sends them: each
// reads as absent, the worker goes on, and an out-of-range one is logged.
TEST_F(ConfInfoNotifyTest, OutOfRangeAndWrongTypedNumbersReadAsAbsent)
{
    // Here the text is a whole message, since these rows go through the router and cover
    // participant and attendee messages too.
    struct Case {
        const char *text;
        // Out-of-range numbers are logged: 18446744073709551615, -1 for an unsigned field, 1.5, or
        // 4294967296, which is one more than 32 bits hold. A wrong type such as true, null or "1"
        // is passed over silently.
        bool logged;  // "json number out of range"
        std::function<void(const CONFCTRL_S_CONF_STATUS *)> check;
    } cases[] = {
        {R"({"action":"ConfDynamicInfoNotify","confExtendConfig":"{\"enableQosBroadcast\":18446744073709551615}"})",
         true, [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 0u); }},
        {R"({"action":"ConfDynamicInfoNotify","confExtendConfig":"{\"enableQosBroadcast\":-1e19}"})",
         true, [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 0u); }},
        {R"({"action":"ConfDynamicInfoNotify","confExtendConfig":"{\"enableQosBroadcast\":1.5}"})", true,
         [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 0u); }},
        {R"({"action":"ConfDynamicInfoNotify","confExtendConfig":"{\"enableQosBroadcast\":1e300}"})", true,
         [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 0u); }},
        {R"({"action":"ConfDynamicInfoNotify","confExtendConfig":"{\"enableQosBroadcast\":true}"})", false,
         [](auto *s) { EXPECT_EQ(s->enableQosBroadcast, 0u); }},
        {R"({"action":"ConfDynamicInfoNotify","lock":"1","mute":true,"recordState":null})", false, [](auto *s) {
             EXPECT_EQ(s->lock, 0u);
             EXPECT_EQ(s->mute, 0u);
         }},
        {R"({"action":"ConfDynamicInfoNotify","lock":4294967296,"mute":-1,"recordState":"1"})", true,
         [](auto *s) {
             // Cutting 4294967296 to 32 bits would also give 0, so this check alone proves little;
             // the expected warning shows that the number was refused and not truncated.
             EXPECT_EQ(s->lock, 0u);
             EXPECT_EQ(s->mute, 0u);
             EXPECT_EQ(s->recordState, 0u);
         }},
        {R"({"action":"ConfDynamicInfoNotify","lock":1e300,"cameraPermission":-2,"isAudioSiteImage":18446744073709551615})",
         true, [](auto *s) { EXPECT_EQ(s->lock, 0u); }},
        {R"({"action":"ParticipantsNotify","confID":"9001","msgMode":18446744073709551615,"data":[)"
         R"({"mode":-1,"pid":"p-a","pinfoMap":{"TEL":"5"}},{"mode":0,"pid":7,"pinfoMap":{"TEL":"6"}},)"
         R"({"mode":4294967296,"pid":"p-b","pinfoMap":{"TEL":"7"}},{"mode":1.5,"pid":"p-c"}]})",
         true, [](auto *s) { EXPECT_EQ(s->participantCount, 0u); }},
        {R"({"action":"ParticipantsNotify","confID":"9001","msgMode":1,"data":[)"
         R"({"mode":0,"pid":"p-d","pinfoMap":{"NAME":"n","TEL":"8","STATE":-1,"ROLE":1e300,"MUTE":18446744073709551615}},)"
         R"({"mode":1,"pid":"p-d","delType":-2}]})",
         true, [](auto *s) {
             ASSERT_EQ(s->participantCount, 1u);  // a delType read as 0 keeps it as a left entry
             // The entry was added with a STATE of -1, which reads as absent; the removal by mode
             // 1 then marks it with state 3.
             EXPECT_EQ(s->participants[0].state, 3u);
         }},
        {R"({"action":"AttendeesNotify","msgMode":0,"data":[{"phone":"9","display":18446744073709551615}]})", true,
         [](auto *) {}},
        {R"({"action":"AttendeesNotify","msgMode":1,"data":[{"mode":1e300,"phone":"9"},{"mode":0,"phone":"10",)"
         R"("display":-1}]})",
         true, [](auto *) {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Created anew for each row, so a warning from an earlier message cannot satisfy a later
        // check.
        LogCapture log;
        solvane_OnWebSocketMsgIncrement(record_, c.text);
        c.check(Status());
        // Compared in both directions: a row that expects no warning fails if one appears.
        EXPECT_EQ(log.Has(MAV_LOG_WARN, "json number out of range"), c.logged);
    }
    Events::Get().Clear();
}

}  // namespace

namespace {
std::atomic<uint32_t> g_voteOn{0};
std::atomic<int> g_voteStarts{0};
// Reads the flag at each call, so a row can switch voting on or off without installing the hooks
// again.
uint32_t VoteOn() { return g_voteOn.load(); }
void CountVoteStart(const char *, const char *, const char *) { ++g_voteStarts; }
}  // namespace

// An audience member's conference information says "support_vote init"
// only when the vote service does start; otherwise the reason line.
TEST_F(ConfInfoNotifyTest, VoteInitLineOnlyWhenTheVoteStarts)
{
    ConfStatusVoteHooks hooks{VoteOn, CountVoteStart};
    solvane_SetConfStatusVoteHooks(&hooks);
    record_->selfRole = 2;
    // A process-wide flag. Left at 1 by anything earlier, it would keep the "starts" row from
    // starting.
    g_bInitVoteStarted = 0;
    g_voteStarts = 0;
    struct Case {
        const char *name;
        uint32_t enabled;
        const char *fields;
        bool starts;
    };
    // The order of the rows is part of the test. The third starts the vote, and the fourth sends
    // the same message to show that a started vote does not start twice.
    const Case cases[] = {
        {"module has voting off", 0, "\"supportVote\":true", false},
        {"conference without votes", 1, "\"supportVote\":false", false},
        {"starts", 1, "\"supportVote\":true", true},
        {"already started", 1, "\"supportVote\":true", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_voteOn = c.enabled;
        int before = g_voteStarts.load();
        LogCapture log;
        Basic(c.fields);
        (void)Events::Get().Flush();
        // Measured against the count before the message, since the counter runs on across the
        // rows.
        EXPECT_EQ(c.starts ? before + 1 : before, g_voteStarts.load());
        EXPECT_EQ(c.starts, log.Has(MAV_LOG_INFO, "support_vote init"));
        // Exactly one of the two lines is expected per message: either the start line or the line
        // with the reason.
        EXPECT_EQ(!c.starts, log.Has(MAV_LOG_INFO, "support_vote enabled:"));
    }
    solvane_SetConfStatusVoteHooks(nullptr);
    // Cleared again, because the third row leaves the vote marked as started for whatever runs
    // next.
    g_bInitVoteStarted = 0;
}
