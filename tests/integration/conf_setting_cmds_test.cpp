// The conference setting and recording commands through the public API
// against the test conference server: each goes out with exactly its data
// object, and a refusal, a time-out or (where it has none) nothing at all
// ends it as its result event says.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "confctrl_api_attendee.h"
#include "confctrl_api_service.h"
#include "confctrl_api_share.h"
#include "join_road_fixture.h"

namespace {

using namespace joinroad;
constexpr uint32_t kRefused = 7;               // the server's code
constexpr uint32_t kRefusedMapped = 100000007;  // as the application sees it
// Expected from the second, unanswered round of every command that has a result event.
constexpr uint32_t kTimeout = 414100003;

// How a result event carries (handle, result, value).
enum class Layout {
    HandleResultWord,  // (handle, result), the value as a 4-byte body
    HandleResult,      // (handle, result)
    ResultValue,       // (result, value)
    ResultZero,        // (result, 0)
    // The test loop stops after checking the sent data for this layout, because waiting for an
    // event would only run into the wait limit.
    None,              // no event at all
};

// One row describes a command completely: how to call it, what must be sent and how its result is
// reported. The fields common to the commands are left out of the row and added by the test loop,
// so a row lists just its differences.
struct Case {
    const char *name;
    // Returns 0 when the request is accepted. The outcome of the command itself comes later
    // through the event.
    std::function<uint32_t(uint32_t handle)> call;
    const char *word;
    bool ownId;       // "participantID" (the own id) among the common fields
    bool noToken;     // no "confToken"
    // Compared together with the common fields as one whole object, so a key missing from the row
    // fails the test just as a wrong value does.
    Json::Value own;  // the command's own keys
    // 0 goes with Layout::None and means there is no event to count.
    uint32_t event;
    Layout layout;
    // Usually the value passed to the call and not the one sent to the server: audio guard is
    // called with 9, sends 1 and reports 9. It is 0 and unused where the layout has no place for
    // it.
    uint32_t value;  // the value the result carries
};

Json::Value Obj(std::initializer_list<std::pair<const char *, Json::Value>> kv)
{
    // Starting from an object value makes an empty list give an empty object and not null. If a
    // key were given twice, the later value would win.
    Json::Value v(Json::objectValue);
    for (const auto &p : kv) {
        v[p.first] = p.second;
    }
    return v;
}

// Makes a signed integer value. Json::Value equality also compares types, so a flag sent as true
// would not match I(1).
Json::Value I(int v) { return Json::Value(v); }

class ConfSettingCmds : public JoinRoadFixture {
protected:
    std::string ConfToken(uint32_t handle)
    {
        std::string tok;
        OnWorker([&] {
            const ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            // A failed assertion leaves just this lambda. The test is marked as failed, but the
            // outer method still returns an empty string and the caller goes on.
            ASSERT_NE(nullptr, r);
            tok = std::string("Basic ") + r->confToken;
        });
        return tok;
    }

    // Has to return void because ASSERT_EQ is used inside. The caller passes the expected code, so
    // the same check serves both the refused and the expired round.
    void ExpectResult(const Case &c, uint32_t handle, const Event &e, uint32_t result)
    {
        switch (c.layout) {
            case Layout::HandleResultWord: {
                EXPECT_EQ(handle, e.p1);
                EXPECT_EQ(result, e.p2);
                // The size is asserted before the copy so that a short body ends the check instead
                // of being read past its end. memcpy avoids assuming that the bytes are aligned
                // for a uint32_t.
                ASSERT_EQ(4u, e.body.size());
                uint32_t v = 0;
                std::memcpy(&v, e.body.data(), 4);
                EXPECT_EQ(c.value, v);
                break;
            }
            case Layout::HandleResult:
                EXPECT_EQ(handle, e.p1);
                EXPECT_EQ(result, e.p2);
                break;
            // Here p1 is the result and the handle appears nowhere, so the event alone does not
            // tell which conference it belongs to.
            case Layout::ResultValue:
                EXPECT_EQ(result, e.p1);
                EXPECT_EQ(c.value, e.p2);
                break;
            case Layout::ResultZero:
                EXPECT_EQ(result, e.p1);
                EXPECT_EQ(0u, e.p2);
                break;
            case Layout::None:
                break;
        }
    }
};

TEST_F(ConfSettingCmds, EachCommandCarriesItsDataAndEndsInItsResultEvent)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    // Read once, since all rows run on the same joined conference and use the same token.
    const std::string token = ConfToken(h);

    // Several rows pin down how an argument is translated. Watermark 2 sends watermark 1 with
    // hungupNotSupported 1, watermark 1 sends the same watermark with hungupNotSupported 0, and
    // both report the argument they were given. Layout 2 becomes "galleryVideoLayout" and 3
    // "speakerVideoLayout". The label call goes out as LABELPERMISSION for the arguments (1, 0)
    // and as CONFLABELPERMISSION for (0, 5). The 7 passed to the two recording calls appears
    // neither in the data nor in the result.
    const std::vector<Case> cases = {
        {"music mode 12", [](uint32_t x) { return mav_confctrl_set_music_mode(x, 12); }, "EXTENDEDFIELD", true, false,
         Obj({{"extendedField", "enableMusicMode:12"}}), 1042, Layout::HandleResultWord, 12},
        {"gallery layout", [](uint32_t x) { return mav_confctrl_set_audience_video_layout(x, 2); },
         "SWITCHAUDIENCEVIDEOLAYOUT", false, false, Obj({{"audienceVideoLayout", "galleryVideoLayout"}}), 1125,
         Layout::HandleResultWord, 2},
        {"speaker layout", [](uint32_t x) { return mav_confctrl_set_audience_video_layout(x, 3); },
         "SWITCHAUDIENCEVIDEOLAYOUT", false, false, Obj({{"audienceVideoLayout", "speakerVideoLayout"}}), 1125,
         Layout::HandleResultWord, 3},
        {"extend duration", [](uint32_t x) { return mav_confctrl_set_extend_conf_duration(x, 1, 30); },
         "DURATIONCONF", true, false, Obj({{"auto", I(1)}, {"duration", I(30)}}), 1175, Layout::HandleResult, 0},
        {"label permission", [](uint32_t x) { return mav_confctrl_set_label_permission(x, 1, 0); },
         "LABELPERMISSION", false, false, Obj({{"labelPermission", I(1)}}), 1178, Layout::HandleResult, 0},
        {"conference label permission", [](uint32_t x) { return mav_confctrl_set_label_permission(x, 0, 5); },
         "CONFLABELPERMISSION", false, false, Obj({{"confLabelPermission", I(0)}}), 1179, Layout::HandleResult, 0},
        {"watermark 2", [](uint32_t x) { return mav_confctrl_set_water_mark_enable(x, 2); }, "SECCONTROL", false,
         false, Obj({{"watermark", I(1)}, {"hungupNotSupported", I(1)}}), 1311, Layout::ResultValue, 2},
        {"watermark 1", [](uint32_t x) { return mav_confctrl_set_water_mark_enable(x, 1); }, "SECCONTROL", false,
         false, Obj({{"watermark", I(1)}, {"hungupNotSupported", I(0)}}), 1311, Layout::ResultValue, 1},
        {"screenshots 0", [](uint32_t x) { return mav_confctrl_set_forbidden_screen_shots_enable(x, 0); },
         "SECCONTROL", false, false, Obj({{"forbiddenScreenShots", I(0)}, {"hungupNotSupported", I(0)}}), 1312,
         Layout::ResultValue, 0},
        {"guard audio 9", [](uint32_t x) { return mav_confctrl_set_data_guard_audio_enable(x, 9); }, "SECCONTROL",
         false, false, Obj({{"enableDataGuardAudio", I(1)}}), 1324, Layout::ResultValue, 9},
        {"guard video 1", [](uint32_t x) { return mav_confctrl_set_data_guard_video_enable(x, 1); }, "SECCONTROL",
         false, false, Obj({{"enableDataGuardVideo", I(1)}}), 1325, Layout::ResultValue, 1},
        {"custom info", [](uint32_t x) { return mav_confctrl_set_custom_info(x, "{\"k\":1}"); },
         "UpdateCustomParams", false, true, Obj({{"openCustomPara", "{\"k\":1}"}}), 1323, Layout::ResultZero, 0},
        {"multi share", [](uint32_t x) { return mav_confctrl_set_multi_share_type(x, 3); }, "MULTISHARE", false,
         false, Obj({{"multiShareType", I(3)}}), 0, Layout::None, 0},
        {"qa multiple", [](uint32_t x) { return mav_confctrl_set_qa_mode(x, 1); }, "QUESTION_ANSWER_MODE", false,
         false, Obj({{"mode", "MULTIPLE"}}), 1316, Layout::HandleResult, 0},
        {"invite assistant", [](uint32_t x) { return mav_confctrl_invite_intelligent_assistant(x); },
         "ADD_INTELLIGENT_ASSISTANT", false, false, Obj({}), 1317, Layout::HandleResult, 0},
        {"assistant wakeup", [](uint32_t x) { return mav_confctrl_operate_intelligent_assistant(x, 0); },
         "TERMINAL_SPEECH_RECOGNITION", false, false, Obj({{"type", "WAKEUP"}}), 1318, Layout::HandleResult, 0},
        {"assistant sleep", [](uint32_t x) { return mav_confctrl_operate_intelligent_assistant(x, 2); },
         "TERMINAL_SPEECH_RECOGNITION", false, false, Obj({{"type", "SLEEP"}}), 1318, Layout::HandleResult, 0},
        {"record", [](uint32_t x) { return mav_confctrl_record_broadcast(x, 1, 7); }, "RECORD", false, false,
         Obj({{"isRecord", I(1)}}), 1096, Layout::ResultValue, 1},
        {"rtc record", [](uint32_t x) { return mav_confctrl_rtc_record_broadcast(x, 2, 7, 0); }, "MMRRECORD", false,
         false, Obj({{"recordType", I(2)}, {"openSummary", I(0)}}), 1096, Layout::ResultValue, 2},
        {"ai record", [](uint32_t x) { return mav_confctrl_set_ai_conf_record(x, 1); }, "AIRECORD", false, false,
         Obj({{"isRecord", I(1)}}), 1105, Layout::HandleResultWord, 1},
        {"client record mode", [](uint32_t x) { return mav_confctrl_set_client_record_mode(x, 2); }, "CLIENTRECMODE",
         false, false, Obj({{"clientRecMode", I(2)}}), 1132, Layout::ResultValue, 2},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Refused by the server, then unanswered: two results, in order.
        for (bool silent : {false, true}) {
            // The server's behaviour is set before the call, as the command may be answered as
            // soon as it arrives.
            if (silent) {
                Silent(c.word);
            } else {
                AnswerWith(c.word, kRefused);
            }
            // Rows share command words, so the count is taken anew each round. Five rows use
            // SECCONTROL with two sends each; the last of them starts at 8 and waits for the 9th
            // and then the 10th command.
            const size_t sent = control_.CommandsOf(c.word).size();
            // Events are shared as well: both recording rows end in 1096, so the wait must be for
            // one more than those already there.
            const size_t before = c.event != 0 ? Events(c.event).size() : 0;
            ASSERT_EQ(0u, c.call(h));
            ASSERT_TRUE(control_.WaitForCommand(c.word, sent + 1, kWait));
            const auto cmd = control_.CommandsOf(c.word).back();
            EXPECT_EQ("ConfControl", cmd.action);
            // The row's own keys are copied first and the common ones added to the copy, leaving
            // the row unchanged for its second round.
            Json::Value want = c.own;
            want["conferenceID"] = kConfId;
            if (!c.noToken) {
                want["confToken"] = token;
            }
            if (c.ownId) {
                want["participantID"] = kOwnPid;
            }
            // On a mismatch the text as received is printed too, which helps when the parsed
            // objects look alike.
            EXPECT_EQ(want, cmd.data) << cmd.dataText;
            // Time moves on only after the command has been seen, so that it is pending when the
            // tick comes. A row without an event is ticked as well before it is skipped.
            if (silent) {
                Tick(10);
            }
            if (c.layout == Layout::None) {
                continue;  // sent bare: neither its answer nor a tick reports it
            }
            ASSERT_TRUE(WaitEvent(c.event, before + 1));
            // Refusal shows the server's code 7 in its mapped form, 100000007.
            ExpectResult(c, h, Events(c.event).back(), silent ? kTimeout : kRefusedMapped);
        }
    }
}

// One layout for event 1132 whatever ends the command: the result first, the
// mode second, also when the command cannot be sent.
TEST_F(ConfSettingCmds, ClientRecordModeResultKeepsOneLayoutWhenItCannotBeSent)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    // The offset gives a handle without a conference. The call still returns 0, because the
    // missing conference is found later and reported through the event.
    ASSERT_EQ(0u, mav_confctrl_set_client_record_mode(h + 0x100, 3));
    ASSERT_TRUE(WaitEvent(1132, 1));
    auto e = Events(1132).back();
    // Result in p1 and mode in p2, as in the "client record mode" row of the table, so one reader
    // of event 1132 can handle both.
    EXPECT_EQ(414100030u, e.p1);
    EXPECT_EQ(3u, e.p2);
    EXPECT_TRUE(e.body.empty());
}

// Without a conference the senders that report at once do, with their own
// event; the others only fail.
TEST_F(ConfSettingCmds, MissingConferenceIsReportedByTheCommandsThatSaySo)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    // A conference is joined, so the failures below come from this handle not matching it and not
    // from there being no conference at all.
    const uint32_t other = h + 0x100;
    struct Row {
        std::function<uint32_t()> call;
        uint32_t event;
        // Follows the layout the event has in the table above: events 1042, 1125 and 1105 keep
        // their 4-byte body when the conference is missing, and 1316 to 1318 stay without one.
        bool withBody;
    };
    const Row rows[] = {
        {[&] { return mav_confctrl_set_qa_mode(other, 0); }, 1316, false},
        {[&] { return mav_confctrl_invite_intelligent_assistant(other); }, 1317, false},
        {[&] { return mav_confctrl_operate_intelligent_assistant(other, 1); }, 1318, false},
        {[&] { return mav_confctrl_set_music_mode(other, 1); }, 1042, true},
        {[&] { return mav_confctrl_set_audience_video_layout(other, 2); }, 1125, true},
        {[&] { return mav_confctrl_set_ai_conf_record(other, 1); }, 1105, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.event);
        ASSERT_EQ(0u, r.call());
        // The rows have six different events, so the first occurrence of each belongs to its own
        // call.
        ASSERT_TRUE(WaitEvent(r.event, 1));
        auto e = Events(r.event).back();
        EXPECT_EQ(other, e.p1);
        EXPECT_EQ(414100030u, e.p2);
        EXPECT_EQ(r.withBody ? 4u : 0u, e.body.size());
    }
    // Refused before posting: nothing reaches the server.
    EXPECT_EQ(1u, mav_confctrl_set_qa_mode(h, 2));
    // The handle is the valid one, so the argument is what gets refused. Elsewhere here 0 to 2 are
    // accepted for the assistant, and 0 and 1 for the question mode, where 2 is refused.
    EXPECT_EQ(1u, mav_confctrl_operate_intelligent_assistant(h, 3));
    // These lists also cover the rows above, whose calls with the unknown handle must not have
    // sent anything either.
    EXPECT_TRUE(control_.CommandsOf("QUESTION_ANSWER_MODE").empty());
    EXPECT_TRUE(control_.CommandsOf("TERMINAL_SPEECH_RECOGNITION").empty());
}

}  // namespace

namespace {

// A two-party call becomes a conference on the call's record: the call id
// is kept and the creation goes out; without a record nothing does.
TEST_F(ConfSettingCmds, TwoPartyCallTurnsIntoAConferenceOnItsRecord)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    // The creation stays unanswered, so no reply changes the record before it is inspected.
    Silent("START_SIMPLE_CONF");
    CONFCTRL_S_CREATE_CONF_PARAM req{};
    std::strncpy(req.basic.subject, "From a call", sizeof(req.basic.subject) - 1);
    // The unknown handle goes first, with call id 77. Once the command caused by the second
    // message has arrived, a wrong reaction to the first would show as a second command or as 77
    // in the record.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_P2P_TRANS_TO_CONF, 77, h + 0x100, 0, &req,
                                            sizeof(req)));
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_P2P_TRANS_TO_CONF, 78, h, 0, &req, sizeof(req)));
    ASSERT_TRUE(control_.WaitForCommand("START_SIMPLE_CONF", 1, kWait));
    uint32_t callId = 0;
    // The record is read through OnWorker and dereferenced directly, which relies on the joined
    // record still being there after the conversion.
    OnWorker([&] { callId = solvane_GetConfBasicByHandle(h)->callId; });
    EXPECT_EQ(78u, callId);
    // Two messages were posted but one creation is expected, because the message for the unknown
    // handle must send nothing.
    EXPECT_EQ(1u, control_.CommandsOf("START_SIMPLE_CONF").size());
}

}  // namespace
