// Subtitles and interpretation through the public API against the test
// conference server: subtitles opened and pushed, the display language
// chosen, language channels set, joined, confirmed and refreshed with the
// answers the server gives, and the interpretation pushes as the
// application receives them (arrays released by the callback).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confctrl_api_service.h"
#include "mav_os_adapter.h"
#include "push_body_reader.h"
#include "solvane_subtitle_cmd.h"

namespace {

using namespace joinroad;
using namespace pushbody;
using confctrl_test::ControlCommand;

// Handed out as the server's refusal. Where a refusal reaches the application, the tests expect it
// raised by 100000000, so 90000003 arrives as 190000003. Codes such as 414100003 arise on the
// client side and appear without that offset.
constexpr uint32_t kRefused = 90000003;

// Helpers that touch the service's record or globals do so inside OnWorker, because that state
// belongs to the worker thread. They capture locals by reference, so they rely on OnWorker having
// finished the lambda before it returns.
class SubtitleInterpretRoadTest : public PushRoadFixture {
protected:
    void TearDown() override
    {
        OnWorker([] { g_subtitleDisplayLan = 0; });  // outlives conferences: each test starts at "origin"
        PushRoadFixture::TearDown();
    }

    // The conference's subtitle service and state, RTC or not.
    void Conference(uint32_t handle, int32_t subtitleKind, uint32_t subtitlesOpen, uint32_t rtc)
    {
        // Writes the fields straight into the record, so no command or push is involved. All three
        // are overwritten on each call, so a caller states the whole combination: (2, 1, 0) is
        // kind 2, open, not RTC.
        OnWorker([&] {
            ConfBasic *r = Record(handle);
            // A fatal assertion leaves only this lambda. The calling test carries on after
            // OnWorker, with the failure recorded.
            ASSERT_NE(nullptr, r);
            r->status.realTimeSubtitleSupport = subtitleKind;
            r->status.realTimeSubtitleState = subtitlesOpen;
            r->bIsRtc = rtc;
        });
    }

    // `before` is how many commands with this word were already sent, and so also the zero-based
    // index of the awaited one: with 1 it waits until two exist and returns the second. On a
    // timeout the failure is recorded and an empty command comes back, so the index never runs
    // past the list.
    ControlCommand SentNext(const std::string &word, size_t before)
    {
        EXPECT_TRUE(control_.WaitForCommand(word, before + 1, kWait));
        auto list = control_.CommandsOf(word);
        return list.size() > before ? list[before] : ControlCommand{};
    }

    // Must be called before the request it is meant for, since the server looks up the answer by
    // command word. A later call for the same word takes over from the earlier one.
    void Answer(const std::string &word, uint32_t code, const Json::Value &extra)
    {
        TestConfControl::Answer a;
        a.returnCode = code;
        a.extra = extra;
        control_.SetAnswer(word, a);
    }

    static Json::Value Signature(const char *room)
    {
        Json::Value s(Json::objectValue);
        s["roomId"] = room;
        s["mmrID"] = "mmr-7";
        return s;
    }

    // Reads the global on the worker, behind work already handed to it, rather than racing with it
    // from the test thread.
    uint32_t DisplayLan()
    {
        uint32_t v = 0;
        OnWorker([&] { v = g_subtitleDisplayLan; });
        return v;
    }
};

// Walks three states of one conference: no subtitle service, a closed RTC conference where the
// switch is sent, and an open non-RTC one where nothing is. The final command count ties the last
// two together.
TEST_F(SubtitleInterpretRoadTest, OpeningSubtitlesSendsTheSwitchOnlyWhenItChangesSomething)
{
    const uint32_t handle = JoinedAndSubscribed();
    // A conference without subtitles refuses.
    Conference(handle, 0, 0, 1);
    // The inner function is called directly so that its refusal can be read as a return value. The
    // public calls in these tests return 0 even when nothing is sent.
    OnWorker([&] { EXPECT_EQ(414100040u, solvane_OpenSubtitle(handle, 1)); });

    Conference(handle, 2, 0, 1);
    Answer("REALTIMESUBTITLE", kRefused, Json::Value(Json::objectValue));
    // Returning 0 means the request was taken, not that the server agreed. The refusal arrives
    // later, in the event's second parameter.
    ASSERT_EQ(0u, mav_confctrl_open_subtitle(handle, 1));
    ControlCommand cmd = SentNext("REALTIMESUBTITLE", 0);
    EXPECT_EQ(1u, cmd.data["isSubtitle"].asUInt());
    EXPECT_FALSE(cmd.data.isMember("participantID"));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    EXPECT_EQ(100000000 + kRefused, ev.p2);
    // The body repeats the switch that was asked for, 1, although the server refused it and the
    // record said closed when the call was made.
    EXPECT_EQ(1u, Body<uint32_t>(ev));

    // Open in a conference that is not RTC: nothing to send, and closing
    // resets the display language even so.
    Conference(handle, 2, 1, 0);
    // A value other than 0, so that the 0 read below proves a reset and not an untouched start
    // value.
    OnWorker([&] { g_subtitleDisplayLan = 2; });
    ASSERT_EQ(0u, mav_confctrl_open_subtitle(handle, 1));
    ASSERT_EQ(0u, mav_confctrl_open_subtitle(handle, 0));
    EXPECT_EQ(0u, DisplayLan());
    // The single command is the refused one from the RTC part, so neither of the last two calls
    // sent anything.
    EXPECT_EQ(1u, control_.CommandsOf("REALTIMESUBTITLE").size());
}

// The call takes no handle, so the service has to find the conference itself; the conference id in
// the command shows that it did.
TEST_F(SubtitleInterpretRoadTest, TheDisplayLanguageGoesOutOnceAndIsKeptOnlyWhenSent)
{
    const uint32_t handle = JoinedAndSubscribed();
    ASSERT_EQ(0u, mav_confctrl_subscribe_subtitle_lang(2));
    ControlCommand cmd = SentNext("SUBTITLE_LANGUAGE_DISPLAY", 0);
    ASSERT_EQ(1u, cmd.data["langList"].size());
    // Display languages have their own numbering: 2 is "en" here, whereas among the language
    // channels 2 is "zh" and 3 is "en". The two sets of codes must not be mixed.
    EXPECT_EQ("en", cmd.data["langList"][0].asString());
    EXPECT_EQ(kOwnPid, cmd.data["participantID"].asString());
    EXPECT_EQ(kConfId, cmd.data["conferenceID"].asString());
    EXPECT_EQ(2u, DisplayLan());
    ASSERT_EQ(0u, mav_confctrl_subscribe_subtitle_lang(2));  // already chosen: nothing sent
    ASSERT_EQ(0u, mav_confctrl_subscribe_subtitle_lang(0));
    // Index 1, not 2, because the repeated choice in between sent nothing.
    cmd = SentNext("SUBTITLE_LANGUAGE_DISPLAY", 1);
    // A missing member would also have size 0, so the array check is what tells an explicit empty
    // list from no list at all.
    EXPECT_TRUE(cmd.data["langList"].isArray());
    EXPECT_EQ(0u, cmd.data["langList"].size());
    EXPECT_EQ(2u, control_.CommandsOf("SUBTITLE_LANGUAGE_DISPLAY").size());

    // Without a conference nothing goes out, and the choice is not kept.
    OnWorker([&] { (void)solvane_DestoryConfBasic(handle); });
    // Still returns 0. Had the choice been kept, the next line would read 6; it reads the 0 left
    // by the previous choice.
    ASSERT_EQ(0u, mav_confctrl_subscribe_subtitle_lang(6));
    EXPECT_EQ(0u, DisplayLan());
}

TEST_F(SubtitleInterpretRoadTest, PushedSubtitlesCarryTheTextAndTheChosenTranslation)
{
    const uint32_t handle = JoinedAndSubscribed();
    // Opened subtitles subscribe their topic once the server agreed.
    Conference(handle, 2, 0, 1);
    // No answer was set for this word, so the server's default one applies, and it leads to the
    // subscription awaited next.
    ASSERT_EQ(0u, mav_confctrl_open_subtitle(handle, 1));
    ASSERT_TRUE(control_.WaitForSubscription("RealTimeSubtitleNotify", kWait));
    Conference(handle, 2, 1, 1);
    // Set directly, so no display-language command is sent; the push handler needs just the value
    // to pick a translation.
    OnWorker([&] { g_subtitleDisplayLan = 2; });
    Json::Value feed(Json::objectValue);
    feed["participantID"] = "pid-speaker";
    feed["isFinal"] = true;
    // Too large for 32 bits (the limit is 4294967295), so a timestamp narrowed on its way to the
    // event would fail the comparison below.
    feed["timestamp"] = Json::Int64(1700000000999LL);
    feed["siteName"] = "Room A";
    feed["msgs"] = Arr({Json::Value(Json::objectValue), Json::Value(Json::objectValue)});
    feed["msgs"][0]["subtitleLang"] = "Original";
    feed["msgs"][0]["translateText"] = "guten tag";
    feed["msgs"][0]["id"] = "m-1";
    feed["msgs"][1]["subtitleLang"] = "English";
    feed["msgs"][1]["translateText"] = "good day";
    feed["msgs"][1]["id"] = "m-2";
    Json::StreamWriterBuilder w;
    Json::Value push(Json::objectValue);
    // The feed travels as JSON text inside the push's "data" member, so the receiver has to parse
    // a second time to reach the messages.
    push["data"] = Json::writeString(w, feed);
    ASSERT_TRUE(Push("RealTimeSubtitleNotify", push));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    auto s = Body<CONFCTRL_S_REALTIME_SUBTITLE_INFO>(ev);
    EXPECT_STREQ("pid-speaker", s.participantID);
    EXPECT_STREQ("guten tag", s.untranslatedText);
    EXPECT_STREQ("good day", s.translateText);
    EXPECT_EQ(1u, s.hasTranslate);
    EXPECT_EQ(1u, s.subtitleLang);
    EXPECT_EQ(2u, s.displayLang);
    // With a translation chosen, the event takes the id of the translated message, "m-2", and not
    // that of the original, "m-1".
    EXPECT_STREQ("m-2", s.msgId);
    EXPECT_EQ(1700000000999LL, s.timestamp);
    EXPECT_EQ(1u, s.hasSiteName);

    // A conference whose subtitles come from another kind of service drops
    // it; a chat push behind it shows it was read.
    Conference(handle, 1, 1, 1);
    ASSERT_TRUE(Push("RealTimeSubtitleNotify", push));
    Json::Value marker(Json::objectValue);
    marker["channelId"] = "marker";
    ASSERT_TRUE(Push("ConfImNotify", marker));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_IM_NOTIFY, 1));
    // The count is still the one event from the first push. Without the marker this check could
    // pass merely because the second push had not been handled yet.
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND).size());
}

// The table covers the plain result in a non-RTC conference. The steps after it switch to RTC for
// the join-room notice and then let a request expire, continuing the same event numbering.
TEST_F(SubtitleInterpretRoadTest, LanguageChannelsAreSentByCaseAndAnsweredByRoom)
{
    const uint32_t handle = JoinedAndSubscribed();
    // One row is a request together with the command and case number it should give. Row three: an
    // interpreter with listen 3 and speak 19 sends INTERPRETERLANCHANNEL with "en" and "custom3",
    // no voice member, and is case 2.
    struct Case {
        uint32_t interpreter, listen, speak, voice, always;
        const char *word;
        const char *listenName;  // null: absent
        const char *speakName;
        int voiceSent;  // -1: absent
        uint32_t caseNo;
    };
    // Channel code 37 has no name to send, so its member is left out of the command. Voice 0 is
    // left out too, 1 is sent as 1, and 2 is sent as 0.
    const Case cases[] = {
        {0, 3, 37, 0, 0, "ATTENDEELANCHANNEL", "en", nullptr, -1, 0},
        {1, 37, 2, 0, 0, "INTERPRETERLANCHANNEL", nullptr, "zh", -1, 1},
        {1, 3, 19, 0, 0, "INTERPRETERLANCHANNEL", "en", "custom3", -1, 2},
        {0, 37, 37, 1, 0, "ATTENDEELANCHANNEL", nullptr, nullptr, 1, 3},
        {0, 37, 37, 2, 5, "ATTENDEELANCHANNEL", nullptr, nullptr, 0, 3},
    };
    Conference(handle, 0, 0, 0);  // not RTC: every answer is the plain result
    // Counts results over both command words, because they share one event type. It is 5 after the
    // table and is used again for the expiry at the end.
    size_t n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        Answer(c.word, kRefused, Json::Value(Json::objectValue));
        // Counted per word and before the call, since the rows alternate between two words and the
        // server keeps the commands of earlier rows.
        const size_t sent = control_.CommandsOf(c.word).size();
        CONFCTRL_S_LANGUAGE_CHANNEL_PARAM p{c.interpreter, c.listen, c.speak, c.voice, c.always};
        ASSERT_EQ(0u, mav_confctrl_set_language_channel(handle, &p));
        ControlCommand cmd = SentNext(c.word, sent);
        EXPECT_EQ(kOwnPid, cmd.data["participantID"].asString());
        EXPECT_EQ(c.listenName != nullptr, cmd.data.isMember("listenLanChannel"));
        if (c.listenName != nullptr) {
            EXPECT_EQ(c.listenName, cmd.data["listenLanChannel"].asString());
        }
        EXPECT_EQ(c.speakName != nullptr, cmd.data.isMember("speakLanChannel"));
        if (c.speakName != nullptr) {
            EXPECT_EQ(c.speakName, cmd.data["speakLanChannel"].asString());
        }
        EXPECT_EQ(c.voiceSent >= 0, cmd.data.isMember("includeOriginalVoice"));
        if (c.voiceSent >= 0) {
            EXPECT_EQ(c.voiceSent, cmd.data["includeOriginalVoice"].asInt());
        }
        // The last row alone has voice 2, so its `always` value of 5 is the one that goes out.
        // Just the presence of the member is checked.
        EXPECT_EQ(c.voice == 2, cmd.data.isMember("alwaysLanChannel"));
        Event ev;
        ASSERT_TRUE(Next(CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, n++, &ev));
        EXPECT_EQ(handle, ev.p1);
        EXPECT_EQ(100000000 + kRefused, ev.p2);
        // The answer was empty, so the case number can only come from what the client remembered
        // about its request.
        EXPECT_EQ(c.caseNo, Body<uint32_t>(ev));
    }

    // In an RTC conference a room in the listen signature is the join-room
    // notice, whatever the code.
    Conference(handle, 0, 0, 1);
    Json::Value extra(Json::objectValue);
    extra["listenSignatureInfo"] = Signature("room-en");
    Answer("ATTENDEELANCHANNEL", kRefused, extra);
    CONFCTRL_S_LANGUAGE_CHANNEL_PARAM p{0, 3, 37, 0, 0};
    ASSERT_EQ(0u, mav_confctrl_set_language_channel(handle, &p));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, 0, &ev));
    // Unlike the plain result, the notice does not carry the handle here. The result code moves
    // into the body as well.
    EXPECT_EQ(0u, ev.p1);
    auto room = Body<CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO>(ev);
    EXPECT_STREQ("room-en", room.listenSignature.roomId);
    EXPECT_EQ(100000000 + kRefused, room.result);
    EXPECT_EQ(0u, room.isInterpreterConfirm);

    // Unanswered: the result reports the expiry with the case.
    Silent("ATTENDEELANCHANNEL");
    const size_t sent = control_.CommandsOf("ATTENDEELANCHANNEL").size();
    ASSERT_EQ(0u, mav_confctrl_set_language_channel(handle, &p));
    // The command must be out before time is moved on, otherwise there would be no pending request
    // to expire.
    ASSERT_TRUE(control_.WaitForCommand("ATTENDEELANCHANNEL", sent + 1, kWait));
    Tick(10);
    // Index n is the sixth result, after the table's five. Had the RTC request above also raised a
    // plain result, it would be found here with 190000003 instead of the expiry code.
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, n, &ev));
    EXPECT_EQ(414100003u, ev.p2);
    EXPECT_EQ(0u, Body<uint32_t>(ev));
}

// Follows three answered requests whose events are laid out differently: the first parameter is
// the handle for a plain confirmation result, 0 for a join report, and the caller's echo value for
// a signature refresh.
TEST_F(SubtitleInterpretRoadTest, ConfirmationJoinReportAndSignatureRefreshAreAnswered)
{
    const uint32_t handle = JoinedAndSubscribed();
    Conference(handle, 0, 0, 1);
    // A refused confirmation is the plain result even with a room.
    Json::Value extra(Json::objectValue);
    extra["speakSignatureInfo"] = Signature("room-zh");
    extra["listenLanChannel"] = "en";
    Answer("INTERPRETERCONFIRM", kRefused, extra);
    // The order of precedence is the reverse of a language channel request: there a room wins over
    // a refusal, here a refusal wins over a room.
    ASSERT_EQ(0u, mav_confctrl_interpreter_confirm(handle, 1));
    EXPECT_EQ(1, SentNext("INTERPRETERCONFIRM", 0).data["confirm"].asInt());
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    EXPECT_EQ(100000000 + kRefused, ev.p2);
    // Accepted: the join-room notice with the channels.
    Answer("INTERPRETERCONFIRM", 0, extra);
    ASSERT_EQ(0u, mav_confctrl_interpreter_confirm(handle, 1));
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, 0, &ev));
    auto room = Body<CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO>(ev);
    EXPECT_EQ(1u, room.isInterpreterConfirm);
    // The answer's channel name is turned back into its code, "en" to 3, the reverse of what is
    // done when sending.
    EXPECT_EQ(3u, room.listenLanChannel);
    EXPECT_EQ(37u, room.speakLanChannel);  // absent
    EXPECT_STREQ("room-zh", room.speakSignature.roomId);

    // An attendee's join report names its one room twice.
    Json::Value joined(Json::objectValue);
    joined["listenLanRoomID"] = "room-en";
    joined["speakLanRoomID"] = "room-zh";
    joined["listenLanChannel"] = "en";
    joined["listenLanWorking"] = "1";
    Answer("JOINLANGCHANNELNOTIFY", 0, joined);
    // Zeroed first, so fields not set below go in as 0 or empty text. With those the role is sent
    // as ATTENDEE.
    CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT report{};
    // Deliberately different from the speak room, so the check below can tell that the speak room
    // replaces it in the command.
    std::strcpy(report.listenLanRoomID, "room-other");
    std::strcpy(report.speakLanRoomID, "room-zh");
    report.operateType = 4;
    ASSERT_EQ(0u, mav_confctrl_report_join_lan_channel_notify(handle, &report));
    ControlCommand cmd = SentNext("JOINLANGCHANNELNOTIFY", 0);
    EXPECT_EQ("LocalNotify", cmd.action);
    EXPECT_EQ("room-zh", cmd.data["listenLanRoomID"].asString());
    EXPECT_EQ("room-zh", cmd.data["speakLanRoomID"].asString());
    EXPECT_EQ("ATTENDEE", cmd.data["interpretationRole"].asString());
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, 0, &ev));
    EXPECT_EQ(0u, ev.p1);
    // For this event the second parameter is the report's operateType, not a result code.
    EXPECT_EQ(4u, ev.p2);
    auto jr = Body<CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT>(ev);
    // The body is filled from the server's answer: it has "room-en", while "room-zh" was sent.
    EXPECT_STREQ("room-en", jr.listenLanRoomID);
    EXPECT_EQ(3u, jr.listenLanChannel);
    EXPECT_EQ(37u, jr.speakLanChannel);
    EXPECT_EQ(1u, jr.listenLanWorking);
    EXPECT_EQ(1u, Events(CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT).size());

    // A signature for an interpretation channel names it; its answer
    // carries the echo value.
    Json::Value sig(Json::objectValue);
    sig["signatureInfo"] = Signature("room-fr");
    Answer("REFRESH_RTC_SINGNATURE", 0, sig);
    // 77 is the echo value and 4 the channel, sent by name as "fr".
    ASSERT_EQ(0u, mav_confctrl_refresh_rtc_signature(handle, 77, 4));
    EXPECT_EQ("fr", SentNext("REFRESH_RTC_SINGNATURE", 0).data["langChannel"].asString());
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT, 0, &ev));
    EXPECT_EQ(77u, ev.p1);
    EXPECT_STREQ("room-fr", Body<CONFCTRL_S_REFRESH_SIGNATURE_RESULT>(ev).signature.roomId);
    // The floor channel's refresh names none.
    Silent("REFRESH_RTC_SINGNATURE");
    // Code 1 leads to no langChannel member. The server stays silent because just the command
    // matters here.
    ASSERT_EQ(0u, mav_confctrl_refresh_rtc_signature(handle, 78, 1));
    EXPECT_FALSE(SentNext("REFRESH_RTC_SINGNATURE", 1).data.isMember("langChannel"));
}

// Both requests are checked by the command they send. The second half uses the subtitle report,
// which is still sent, to show that the language request was held back.
TEST_F(SubtitleInterpretRoadTest, RecognitionLanguageAndLocalSubtitlesAreSent)
{
    const uint32_t handle = JoinedAndSubscribed();
    ASSERT_EQ(0u, mav_confctrl_set_asr_language(handle, 5));
    ControlCommand cmd = SentNext("SET_ASR_SRC_LANG", 0);
    EXPECT_EQ("de", cmd.data["asrSrcLang"].asString());
    EXPECT_EQ(kOwnPid, cmd.data["participantID"].asString());
    EXPECT_FALSE(cmd.data.isMember("confToken"));
    // Zeroed so that isDriven, which is not set below, goes out as false.
    CONFCTRL_S_LOCAL_SUBTITLE sub{};
    std::strcpy(sub.speakerName, "Ada");
    sub.lang = 3;
    sub.isFinal = 1;
    std::strcpy(sub.text, "hello");
    ASSERT_EQ(0u, mav_confctrl_report_local_subtitle(handle, &sub));
    cmd = SentNext("LOCAL_REPORT_SUBTITLE", 0);
    EXPECT_EQ("en", cmd.data["lang"].asString());
    EXPECT_TRUE(cmd.data["isFinal"].asBool());
    EXPECT_FALSE(cmd.data["isDriven"].asBool());
    EXPECT_EQ("hello", cmd.data["text"].asString());
    // A third-level webinar audience member sets no recognition language.
    OnWorker([&] { Record(handle)->isLiveWebinarJoin = 1; });
    // Returns 0 although nothing is sent, so the caller cannot tell from the return value.
    ASSERT_EQ(0u, mav_confctrl_set_asr_language(handle, 3));
    ASSERT_EQ(0u, mav_confctrl_report_local_subtitle(handle, &sub));
    // Called for its wait. This report was made after the language request, so once it has arrived
    // a language command would have been counted too.
    SentNext("LOCAL_REPORT_SUBTITLE", 1);
    EXPECT_EQ(1u, control_.CommandsOf("SET_ASR_SRC_LANG").size());
}

// Builds one pushed language, using `name` for the abbreviation as well. A null `working` gives
// the number 1 in place of text, to exercise a member of the wrong JSON type.
Json::Value Language(const char *code, const char *name, const char *working)
{
    Json::Value l(Json::objectValue);
    l["languageCode"] = code;
    l["languageName"] = name;
    l["abbreviation"] = name;
    l["langRoomID"] = std::string("room-") + code;
    if (working != nullptr) {
        l["interpreterWorking"] = working;
    } else {
        l["interpreterWorking"] = 1;
    }
    return l;
}

TEST_F(SubtitleInterpretRoadTest, DynamicLanguagesArriveCutAndNamedOnlyWhenCustom)
{
    const uint32_t handle = JoinedAndSubscribed();
    // Switches media-server interpretation on, which the push needs to yield languages, and gives
    // the record an existing one-entry channel list.
    OnWorker([&] {
        ConfBasic *r = Record(handle);
        r->status.mmrInterpretation = 1;
        // Taken from the service's allocator because the record holds the block from here on; the
        // test does not release it.
        r->status.lanChannels = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
        r->status.lanChannelCount = 1;
    });
    ASSERT_TRUE(SubscribeTopic(handle, "DynamicLanguageInfoNotify"));
    Json::Value push(Json::objectValue);
    push["dynamicLanguages"] = Arr({Language("zh", "Chinese", "1"), Language("custom3", "Klingon", "0"),
                                    Language("en", "English", nullptr)});
    // Brings the list to 3 + 37 = 40 languages, past the 31 that the event delivers. The first
    // entries survive the cut.
    for (int i = 0; i < 37; ++i) {
        push["dynamicLanguages"].append(Language("fr", "French", "0"));
    }
    ASSERT_TRUE(Push("DynamicLanguageInfoNotify", push));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL, 0, &ev));
    EXPECT_EQ(31u, Body<CONFCTRL_S_DYNAMIC_LAN_CHANNEL>(ev).count);
    auto langs = Array<CONFCTRL_S_LANGUAGE_CHANNEL>(ev, 0);
    ASSERT_EQ(31u, langs.size());
    EXPECT_EQ(2u, langs[0].languageCode);
    // "Chinese" was pushed, but for a language with its own code the name is dropped and the
    // application goes by the code. The custom one below keeps its name, as its code 19 does not
    // say what it is.
    EXPECT_STREQ("", langs[0].languageName);
    EXPECT_EQ(1u, langs[0].interpreterWorking);
    EXPECT_STREQ("room-zh", langs[0].langRoomID);
    EXPECT_EQ(19u, langs[1].languageCode);
    EXPECT_STREQ("Klingon", langs[1].languageName);
    EXPECT_STREQ("Klingon", langs[1].abbreviation);
    EXPECT_EQ(0u, langs[2].interpreterWorking);  // a number, not a text

    // Without media-server interpretation the event comes empty.
    OnWorker([&] { Record(handle)->status.mmrInterpretation = 0; });
    // The same push as before, so the empty event comes from the switch and not from the content.
    ASSERT_TRUE(Push("DynamicLanguageInfoNotify", push));
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL, 1, &ev));
    EXPECT_EQ(0u, Body<CONFCTRL_S_DYNAMIC_LAN_CHANNEL>(ev).count);
    EXPECT_EQ(nullptr, Body<CONFCTRL_S_DYNAMIC_LAN_CHANNEL>(ev).language_channel);
}

// Builds one group whose account names encode their place: interpreter 2 of group 5 is "acct-5-2".
// A null `second` leaves the language member out, while 0 interpreters still gives an empty array.
Json::Value Group(int id, const char *second, int interpreters)
{
    Json::Value g(Json::objectValue);
    g["groupId"] = id;
    g["groupName"] = "group " + std::to_string(id);
    g["groupType"] = "AI";
    if (second != nullptr) {
        g["secondLanguage"] = second;
    }
    g["interpreters"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < interpreters; ++i) {
        Json::Value in(Json::objectValue);
        in["loginAccount"] = "acct-" + std::to_string(id) + "-" + std::to_string(i);
        in["interpreterType"] = "AI";
        in["aiDigitalInfo"]["type"] = "PRIVATE";
        in["aiDigitalInfo"]["localNeedProxy"] = true;
        g["interpreters"].append(in);
    }
    return g;
}

// Neither of the first two pushes has a msgMode, and their groups add up: 2 + 3 = 5. The later
// push with msgMode 0 replaces what was kept.
TEST_F(SubtitleInterpretRoadTest, InterpreterGroupsAccumulateAndArriveAsACopy)
{
    const uint32_t handle = JoinedAndSubscribed();
    Json::Value first(Json::objectValue);
    first["interpreterGroups"] = Arr({Group(1, "en", 2), Group(2, nullptr, 1)});
    Json::Value second(Json::objectValue);
    second["interpreterGroups"] = Arr({Group(3, "fr", 1), Group(4, "de", 0), Group(5, "ja", 3)});
    ASSERT_TRUE(Push("InterpreterGroupNotify", first));
    ASSERT_TRUE(Push("InterpreterGroupNotify", second));
    Event ev;
    // Index 1 is the event of the second push, which carries the groups of both.
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY, 1, &ev));
    EXPECT_EQ(handle, ev.p1);
    auto body = Body<CONFCTRL_S_INTERPRETER_GROUPS>(ev);
    EXPECT_EQ(5u, body.count);
    auto groups = Array<InterpreterGroupInfo>(ev, 0);
    ASSERT_EQ(5u, groups.size());
    // This group was pushed without a second language, which is read as 37.
    EXPECT_EQ(37u, groups[1].secondLanguage);
    EXPECT_EQ(1u, groups[0].groupType);
    EXPECT_EQ(1u, groups[4].valid);
    // Array 0 holds the groups, and the interpreters of group i, counted from 0, follow at 1 + i.
    // The fourth group has no interpreters but still takes its place, so the fifth is at 5 and not
    // 4.
    auto ins = Array<InterpreterInfo>(ev, 5);  // the fifth group's interpreters
    ASSERT_EQ(3u, ins.size());
    EXPECT_STREQ("acct-5-2", ins[2].loginAccount);
    EXPECT_EQ(2u, ins[2].aiDigitalInfo.type);
    EXPECT_EQ(1u, ins[2].aiDigitalInfo.localNeedProxy);
    // The event's array is its own, never the kept block.
    void *kept = nullptr;
    OnWorker([&] { kept = Record(handle)->status.interpreterGroups; });
    // The event's pointer is compared as an address and not followed, because the callback has
    // already released the array.
    EXPECT_NE(kept, static_cast<void *>(body.groups));

    Json::Value full(Json::objectValue);
    full["msgMode"] = 0;
    full["interpreterGroups"] = Arr({Group(9, "ko", 1)});
    ASSERT_TRUE(Push("InterpreterGroupNotify", full));
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY, 2, &ev));
    groups = Array<InterpreterGroupInfo>(ev, 0);
    // One group, not six: the five kept earlier are gone.
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ(9, groups[0].groupId);
    EXPECT_EQ(10u, groups[0].secondLanguage);
}

// The nested arrays are captured in order: index 0 is the list of speakers, index 1 the first
// speaker's contents.
TEST_F(SubtitleInterpretRoadTest, SpeechContentArrivesPerSpeaker)
{
    const uint32_t handle = JoinedAndSubscribed();
    Json::Value push(Json::objectValue);
    push["data"] = Arr({Json::Value(Json::objectValue), Json::Value(Json::objectValue)});
    push["data"][0]["loginAccount"] = "ada";
    push["data"][0]["data"] = Arr({Json::Value(Json::objectValue), Json::Value(Json::objectValue)});
    push["data"][0]["data"][0]["lang"] = "Common";
    push["data"][0]["data"][0]["content"] = "first words";
    push["data"][0]["data"][1]["lang"] = "fr";
    push["data"][0]["data"][1]["content"] = "bonjour";
    push["data"][1]["loginAccount"] = "grace";
    // A speaker without contents stays in the list, with count 0 and a null array, so a reader
    // must go by the count before touching the pointer.
    push["data"][1]["data"] = Json::Value(Json::arrayValue);
    ASSERT_TRUE(Push("SpeakerSpeechContentNotify", push));
    Event ev;
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    auto items = Array<CONFCTRL_S_SPEAKER_SPEECH_CONTENT>(ev, 0);
    ASSERT_EQ(2u, items.size());
    EXPECT_STREQ("ada", items[0].loginAccount);
    auto contents = Array<CONFCTRL_S_SPEECH_CONTENT>(ev, 1);
    ASSERT_EQ(2u, contents.size());
    // "Common" matches no language code and gives 37, the same value as an absent language.
    EXPECT_EQ(37u, contents[0].lang);
    EXPECT_EQ(4u, contents[1].lang);
    EXPECT_STREQ("bonjour", contents[1].content);
    EXPECT_EQ(0u, items[1].contentCount);
    EXPECT_EQ(nullptr, items[1].contents);
}

}  // namespace
