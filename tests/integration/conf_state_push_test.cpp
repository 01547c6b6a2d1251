// Conference states, layout and the other conference pushes as the test
// conference server pushes them after the application subscribed: each
// ends in its event with its record, layouts with the largest lists the
// record holds and more.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_events.h"
#include "confctrl_types_conf_notify.h"
#include "join_road_fixture.h"
#include "../unit/log_capture.h"
#include "solvane_conf_states.h"
#include "push_body_reader.h"

namespace {

using namespace joinroad;

using pushbody::Body;

// The application-message items, copied while the callback holds them.
void ReadAppItems(Event &e, const void *body, uint32_t len)
{
    // Other events, and bodies too short for the list header, leave e.arrays empty, so the reader
    // can stay installed for a whole test that sees many kinds of event.
    if (e.id != CONFCTRL_E_EVT_APP_NOTIFY || len < sizeof(CONFCTRL_S_APP_NOTIFY_LIST)) {
        return;
    }
    // Only the header is copied here. The items pointer in the copy still refers to memory behind
    // the event, so the loop has to read the texts before the callback returns.
    CONFCTRL_S_APP_NOTIFY_LIST list;
    std::memcpy(&list, body, sizeof(list));
    // A null items pointer stops the loop whatever count says, so a header that claims items
    // without an array yields no entries instead of a crash.
    for (uint32_t i = 0; i < list.count && list.items != nullptr; ++i) {
        const auto &it = list.items[i];
        // One text per item keeps the later comparison simple: an item whose notifyData stayed
        // empty becomes "id0|vote|", with the last bar still there.
        e.arrays.push_back(std::string(it.notifyId) + "|" + it.notifyModule + "|" + it.notifyData);
    }
}

// Fixture for pushes made after the join and the subscription. Tests push an action, wait for the
// event count to rise by one and decode the last body; where no event is expected they call Settle
// first, so that an empty list means something.
class ConfStatePush : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // Set before the base set-up, so the reader is already there for the first event the
        // callback could see.
        g_bodyReader = &ReadAppItems;
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down first. A callback that still arrives during the tear-down then
        // finds the reader in place, and the global is cleared for the next fixture only
        // afterwards.
        JoinRoadFixture::TearDown();
        g_bodyReader = nullptr;
    }

    // Returns the handle of the joined conference. The tests treat 0 as failure and stop there,
    // because the record lookups further down need a live handle.
    uint32_t JoinedAndSubscribed() { return Subscribed(Joined()); }

    void Push(const std::string &action, const Json::Value &members)
    {
        // A fatal assertion in a helper returns from the helper alone. The test itself runs on,
        // and its next wait for an event then fails as well.
        ASSERT_TRUE(control_.PushAction(action, members)) << action;
    }

    // Everything pushed before has been handled: a speaker change, pushed
    // after it, has been reported.
    void Settle()
    {
        // Counted before the push, so that n + 1 can be met only by a new event. With two speaker
        // changes on record it waits for the third, which lets a test call Settle repeatedly.
        const size_t n = Events(CONFCTRL_E_EVT_SPEAKER_CHANGE_RESULT).size();
        ASSERT_TRUE(control_.PushText("{\"action\":\"SpeakerChangeNotify\"}"));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_SPEAKER_CHANGE_RESULT, n + 1));
    }

    uint32_t LockView(uint32_t h)
    {
        uint32_t lock = 0;
        // The record is read on the worker, and the lambda writes to a local by reference, so this
        // relies on OnWorker returning after the lambda has run. The lookup is not checked for
        // null: h must belong to a live conference.
        OnWorker([&] { lock = solvane_GetConfBasicByHandle(h)->status.lockView; });
        return lock;
    }
};

// A fixed layout of n panes and n sub-layouts: pane i shows "num<i>" from a
// mobile client, but pane 5 repeats pane 4's participant, pane 6 has an id
// without a login type and pane 7 shares pane 4's participant's screen.
Json::Value FixedLayout(Json::ArrayIndex n)
{
    Json::Value m(Json::objectValue);
    m["mode"] = "FIXED";
    // Stays 64 whatever n is. FixedLayout(2) therefore announces more panes than it lists and
    // FixedLayout(70) lists more than it announces; tests that need another count overwrite the
    // member.
    m["picNum"] = 64;
    m["picMode"] = 9;
    m["period"] = 15;
    m["isChairViewMultiPic"] = 1;
    // Names pane 3, whose id the test expects to come out empty although "num3#Mobile" is sent for
    // it.
    m["activeIndex"] = 3;
    m["vas"] = 1;
    m["backGroundName"] = "bg-blue";
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        Json::Value pane(Json::objectValue);
        pane["index"] = i;
        std::string id = "num" + std::to_string(i) + "#Mobile";
        // Panes 5 and 7 both send pane 4's id. What tells them apart is the share flag below: 0
        // makes pane 5 a repeated camera, 1 makes pane 7 the shared screen.
        if (i == 5 || i == 7) {
            id = "num4#Mobile";
        } else if (i == 6) {
            id = "num6";
        }
        pane["share"] = i == 7 ? 1 : 0;
        pane["id"].append(id);
        m["picInfos"].append(pane);
        Json::Value sub(Json::objectValue);
        sub["id"] = i;
        // Left and top grow by different factors, so a shifted index or swapped fields would show:
        // sub-layout 10 has left 20 and top 30.
        sub["left"] = i * 2;
        sub["top"] = i * 3;
        sub["xSize"] = 160;
        sub["ySize"] = 90;
        m["picLayout"]["subPicLayoutInfoList"].append(sub);
    }
    m["picLayout"]["x"] = 8;
    m["picLayout"]["y"] = 8;
    return m;
}

TEST_F(ConfStatePush, FixedLayoutFillsEveryPaneTheRecordHoldsAndCutsTheRest)
{
    const uint32_t h = JoinedAndSubscribed();
    ASSERT_NE(0u, h);
    // 64 fills the record exactly and must not log anything, while 70 goes six panes over. The 64
    // kept panes must look the same in both rounds.
    for (Json::ArrayIndex n : {64u, 70u}) {
        SCOPED_TRACE(n);
        LogCapture logs;
        // Taken before the push, since the first round leaves its event in the list and the second
        // round must wait for one more.
        const size_t before = Events(1113).size();
        Push("CustomMultiPicNotify", FixedLayout(n));
        ASSERT_TRUE(WaitEvent(1113, before + 1));
        const Event e = Events(1113).back();
        EXPECT_EQ(0u, e.p1);
        auto info = Body<CONFCTRL_S_CUSTOM_MULTIPIC_INFO>(e);
        EXPECT_EQ(1u, info.mode);
        EXPECT_EQ(64u, info.picNum);
        EXPECT_EQ(9u, info.picMode);
        EXPECT_EQ(15u, info.period);
        EXPECT_EQ(1u, info.isChairViewMultiPic);
        EXPECT_EQ(3, info.activeIndex);
        EXPECT_EQ(1, info.vas);
        EXPECT_STREQ("bg-blue", info.backGroundName);
        EXPECT_EQ(8u, info.picLayoutX);
        for (uint32_t i = 0; i < CONFCTRL_MULTIPIC_MAX_PANES; ++i) {
            SCOPED_TRACE(i);
            const auto &pane = info.picInfos[i];
            EXPECT_EQ(i, pane.index);
            if (i == 3 || i == 5) {
                EXPECT_STREQ("", pane.id);  // the active speaker; a repeated camera
            } else if (i == 6) {
                // Without a "#" part the whole text is the id, and the login type becomes 99.
                EXPECT_STREQ("num6", pane.id);
                EXPECT_EQ(99u, pane.loginType);
            } else if (i == 7) {
                EXPECT_STREQ("num4", pane.id);
                EXPECT_EQ(1, pane.share);
            } else {
                // "num10#Mobile" is split at the "#": the id keeps "num10" and "Mobile" turns into
                // login type 1.
                EXPECT_EQ("num" + std::to_string(i), pane.id);
                EXPECT_EQ(1u, pane.loginType);
            }
            EXPECT_EQ(i, info.subPicLayouts[i].id);
            EXPECT_EQ(i * 3, info.subPicLayouts[i].top);
            EXPECT_EQ(90u, info.subPicLayouts[i].ySize);
        }
        // In the round with 64 panes the right side must be false, so the same line also checks
        // that a list which just fits is not reported as cut.
        EXPECT_EQ(n > 64, logs.Has(MAV_LOG_ERROR, "picInfos holds 70 panes"));
        EXPECT_EQ(n > 64, logs.Has(MAV_LOG_ERROR, "subPicLayoutInfoList holds 70 layouts"));
    }
}

TEST_F(ConfStatePush, LayoutsThatPostNothingAndTheViewLock)
{
    const uint32_t h = JoinedAndSubscribed();
    ASSERT_NE(0u, h);
    // A free layout publishes the status record instead, with its mode (once
    // the conference has a participant).
    Json::Value items(Json::arrayValue);
    items.append(TestConfControl::ParticipantItem(kOwnPid, TestConfControl::PinfoMap("Ada", "100")));
    Push("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, 0, items));
    ASSERT_TRUE(WaitEvent(1025, 1));
    // A mode other than 0 is planted first. The 0 found in the next status event must then come
    // from the free layout and cannot be a leftover default.
    OnWorker([&] { solvane_GetConfBasicByHandle(h)->status.multiPicMode = 3; });
    const size_t published = Events(1025).size();
    Json::Value free = FixedLayout(2);
    free["mode"] = "FREE";
    Push("CustomMultiPicNotify", free);
    ASSERT_TRUE(WaitEvent(1025, published + 1));
    EXPECT_EQ(0u, Body<CONFCTRL_S_CONF_STATUS>(Events(1025).back()).multiPicMode);

    // Unusable pane counts and a mode that is no text: no event.
    Json::Value none = FixedLayout(1);
    // 0, 65 and -1 lie just outside 1 to 64, and the layout is otherwise usable, so the pane count
    // alone is the reason for the missing event.
    none["picNum"] = 0;
    Push("CustomMultiPicNotify", none);
    none["picNum"] = 65;
    Push("CustomMultiPicNotify", none);
    none["picNum"] = -1;
    Push("CustomMultiPicNotify", none);
    // Back to a usable count, which leaves the numeric mode as the one thing wrong with the last
    // push.
    none["picNum"] = 4;
    none["mode"] = 1;
    Push("CustomMultiPicNotify", none);
    Settle();
    EXPECT_TRUE(Events(1113).empty());

    // The chair locks the view: layouts and the server's switch are dropped,
    // but the view's own switch is reported; a view without a lock unlocks.
    Json::Value view = FixedLayout(2);
    view["lockView"] = 1;
    view["participantId"] = "pid-chair";
    view["serverMultiPic"] = 4;
    view["conferenceID"] = kConfId;
    // The handler is called directly on the worker instead of through a push. One view yields two
    // events: 1247 with the layout and 1230 with the server switch it carries.
    OnWorker([&] { solvane_OnRecvParticipantViewPicNotify(solvane_GetConfBasicByHandle(h), view); });
    ASSERT_TRUE(WaitEvent(1247, 1));
    ASSERT_TRUE(WaitEvent(1230, 1));
    auto pv = Body<CONFCTRL_S_CUSTOM_MULTIPIC_INFO>(Events(1247).back());
    EXPECT_EQ(1, pv.lockView);
    EXPECT_STREQ("pid-chair", pv.participantId);
    // The view was sent with isChairViewMultiPic 1, yet its event reports 0.
    EXPECT_EQ(0u, pv.isChairViewMultiPic);
    EXPECT_STREQ("num0", pv.picInfos[0].id);
    auto sm = Body<CONFCTRL_S_SERVER_MULTIPIC_INFO>(Events(1230).back());
    EXPECT_EQ(4, sm.serverMultiPic);
    EXPECT_STREQ(kConfId, sm.conferenceID);
    EXPECT_EQ(1u, LockView(h));

    // The same kind of layout gives event 1113 when the view is not locked, so the missing event
    // after Settle is due to the lock.
    Push("CustomMultiPicNotify", FixedLayout(2));
    uint32_t refused = 0;
    // Starts at 0 so that the 1 must come from the handler, which returns it when it drops the
    // switch. The count of 1230 events staying at one confirms that nothing was posted.
    OnWorker([&] { refused = solvane_OnServerMultiPicNotify(solvane_GetConfBasicByHandle(h), view, 0); });
    EXPECT_EQ(1u, refused);
    Settle();
    EXPECT_TRUE(Events(1113).empty());
    EXPECT_EQ(1u, Events(1230).size());

    Json::Value unlock(Json::objectValue);
    unlock["picNum"] = 99;  // unusable: the view is still posted, without panes
    OnWorker([&] { solvane_OnRecvParticipantViewPicNotify(solvane_GetConfBasicByHandle(h), unlock); });
    ASSERT_TRUE(WaitEvent(1247, 2));
    EXPECT_STREQ("", Body<CONFCTRL_S_CUSTOM_MULTIPIC_INFO>(Events(1247).back()).picInfos[0].id);
    EXPECT_EQ(0u, LockView(h));
    Push("CustomMultiPicNotify", FixedLayout(2));
    // The push that was dropped under the lock now gets through, and it is the first 1113 event of
    // the whole test.
    ASSERT_TRUE(WaitEvent(1113, 1));
}

TEST_F(ConfStatePush, ConferenceAndWebinarStates)
{
    const uint32_t h = JoinedAndSubscribed();
    ASSERT_NE(0u, h);
    struct StateCase {
        const char *text;
        uint32_t state;
        uint32_t allow;
    };
    // Only a real boolean true admits the audience: the number 1 in the second case still gives 0.
    // The admitting case stands last, after two that must not cancel the subscription.
    const StateCase states[] = {
        {"{\"action\":\"ConferenceStatesNotify\",\"conferenceState\":\"Creating\",\"allowAudience\":false}", 0, 0},
        {"{\"action\":\"ConferenceStatesNotify\",\"conferenceState\":\"Conclude\",\"allowAudience\":1}", 2, 0},
        {"{\"action\":\"ConferenceStatesNotify\",\"conferenceState\":\"Created\",\"allowAudience\":true}", 1, 1},
    };
    size_t n = 0;
    const size_t cancels = control_.CommandsOf("CancelSubscribe").size();
    for (const StateCase &c : states) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(control_.PushText(c.text));
        ASSERT_TRUE(WaitEvent(1115, ++n));
        auto s = Body<CONFCTRL_S_CONFERENCE_STATE_INFO>(Events(1115).back());
        EXPECT_EQ(c.state, s.conferenceState);
        EXPECT_EQ(c.allow, s.allowAudience);
    }
    // Only the admitted audience cancels the pre-conference subscription.
    ASSERT_TRUE(control_.WaitForCommand("CancelSubscribe", cancels + 1, kWait));

    struct PauseCase {
        Json::Value value;
        uint32_t pause;
    };
    // The first case sets the pause and the next two must clear it again, once through a number in
    // place of a boolean and once through a missing member, which a null value stands for.
    const PauseCase pauses[] = {{true, 1}, {1, 0}, {Json::Value(), 0}};
    n = 0;
    for (const PauseCase &c : pauses) {
        Json::Value m(Json::objectValue);
        if (!c.value.isNull()) {
            m["audiencePause"] = c.value;
        }
        Push("WebinarStatesNotify", m);
        ASSERT_TRUE(WaitEvent(1291, ++n));
        EXPECT_EQ(c.pause, Events(1291).back().p1);
        // 9 is neither expected value, so a read that did not take place cannot pass for a correct
        // one.
        uint32_t kept = 9;
        OnWorker([&] { kept = solvane_GetConfBasicByHandle(h)->status.pause; });
        EXPECT_EQ(c.pause, kept);
    }
}

TEST_F(ConfStatePush, OperationResultsEndTheirFirstPassAndReportWaitingFailures)
{
    const uint32_t h = JoinedAndSubscribed();
    ASSERT_NE(0u, h);
    // Builds one entry of the data array. Without op the operation member is left out altogether
    // rather than sent empty.
    auto result = [](uint32_t code, const char *op = nullptr) {
        Json::Value r(Json::objectValue);
        r["resultCode"] = code;
        if (op != nullptr) {
            r["operation"] = op;
        }
        return r;
    };
    Json::Value m(Json::objectValue);
    m["createTime"] = Json::UInt64(1700000000000ull);
    // Reported codes are the pushed ones plus 100000000: 11072504 arrives as 111072504 in event
    // 1174, and 12051017 below as 112051017 in event 1172.
    m["data"].append(result(11072504));
    Json::Value ext = result(12051017);
    // The letters after the digits must not spoil the time: 1700000999000 is what the event
    // carries.
    ext["finalEndTime"] = "1700000999000xyz";
    m["data"].append(ext);
    m["data"].append(result(11072066));  // after the end of the first pass
    // This entry stands behind the end of the first pass and is reported all the same, with code
    // 100000005 and its pid as the event's body. The next one lacks a pid and must add no second
    // event 1249.
    Json::Value waiting = result(5, "allowWaiting");
    waiting["pid"] = "pid-wait-1";
    m["data"].append(waiting);
    m["data"].append(result(6, "allowWaiting"));  // no pid
    Push("OperationResultNotify", m);
    ASSERT_TRUE(WaitEvent(1249, 1));
    // Waiting for event 1249 alone would not show surplus events, so the exact counts below are
    // taken after everything pushed has been handled.
    Settle();
    ASSERT_EQ(1u, Events(1174).size());
    EXPECT_EQ(1u, Events(1174)[0].p1);
    EXPECT_EQ(111072504u, Events(1174)[0].p2);
    ASSERT_EQ(1u, Events(1172).size());
    auto x = Body<CONFCTRL_S_EXTEND_CONF_INFO>(Events(1172)[0]);
    EXPECT_EQ(112051017u, x.result);
    EXPECT_EQ(1700000999000ull, x.finalEndTime);
    EXPECT_EQ(1700000000000ull, x.createTime);
    EXPECT_TRUE(Events(1173).empty());
    ASSERT_EQ(1u, Events(1249).size());
    EXPECT_EQ(100000005u, Events(1249)[0].p2);
    EXPECT_STREQ("pid-wait-1", Events(1249)[0].body.c_str());

    // A record error ends the pass; a breakout move is named exactly.
    Json::Value m2(Json::objectValue);
    Json::Value move = result(12051005, "moveBCAttendee");
    move["name"] = "Bo";
    move["resultInfoMap"]["moveToBCName"] = "Room 2";
    m2["data"].append(move);
    // Same code, but the operation is in capitals. The single event 1305 checked below shows that
    // the name is compared with its case.
    m2["data"].append(result(12051005, "MOVEBCATTENDEE"));
    m2["data"].append(result(15022005));
    // Follows the error that ends the pass, so its event 1255 must not appear. The plain text
    // after it checks that an entry of the wrong type does no harm.
    m2["data"].append(result(11076040));
    m2["data"].append("not an object");
    Push("OperationResultNotify", m2);
    Push("OperationResultNotify", Json::Value(Json::objectValue));  // no data: nothing
    Settle();
    ASSERT_EQ(1u, Events(1305).size());
    auto mv = Body<CONFCTRL_S_BC_MOVE_RESULT_INFO>(Events(1305)[0]);
    EXPECT_EQ(112051005u, mv.result);
    EXPECT_STREQ("Bo", mv.name);
    EXPECT_STREQ("Room 2", mv.moveToBCName);
    ASSERT_EQ(1u, Events(1173).size());
    EXPECT_EQ(115022005u, Events(1173)[0].p2);
    EXPECT_TRUE(Events(1255).empty());
}

TEST_F(ConfStatePush, ApplicationsDevicesAssistantAndSpeaker)
{
    const uint32_t h = JoinedAndSubscribed();
    ASSERT_NE(0u, h);
    Json::Value apps(Json::objectValue);
    apps["applications"].append("whiteboard");
    Push("ApplicationsNotify", apps);
    ASSERT_TRUE(WaitEvent(1192, 1));
    const Event a = Events(1192).back();
    EXPECT_EQ(1u, a.p1);
    ASSERT_FALSE(a.body.empty());
    // The terminating zero is part of the body, which is what makes reading it through c_str()
    // valid.
    EXPECT_EQ('\0', a.body.back());
    Json::Value back;
    ASSERT_TRUE(Json::Reader().parse(a.body.c_str(), back));
    // Compared as parsed values, so spacing or line breaks in the text the event carries do not
    // matter.
    EXPECT_EQ(apps["applications"], back);

    Json::Value msgs(Json::objectValue);
    for (int i = 0; i < 3; ++i) {
        Json::Value it(Json::objectValue);
        it["notifyId"] = "id" + std::to_string(i);
        it["notifyModule"] = "vote";
        // Items 0 and 1 carry 200 characters, too many for the field, and item 2 a number. All
        // three must stay in the list, so count is still 3.
        it["notifyData"] = i == 2 ? Json::Value(7) : Json::Value(std::string(200, 'x'));
        msgs["data"].append(it);
    }
    Push("AppNotify", msgs);
    ASSERT_TRUE(WaitEvent(1266, 1));
    const Event n = Events(1266).back();
    EXPECT_EQ(h, n.p1);
    EXPECT_EQ(3u, Body<CONFCTRL_S_APP_NOTIFY_LIST>(n).count);
    // A text too long for its field and a number both leave it empty.
    EXPECT_EQ((std::vector<std::string>{"id0|vote|", "id1|vote|", "id2|vote|"}), n.arrays);

    Json::Value dev(Json::objectValue);
    dev["reportType"] = "2";
    dev["reportUUID"] = "rep-1";
    Push("DeviceInfoNotify", dev);  // a text type: nothing
    dev["reportType"] = 2;
    Push("DeviceInfoNotify", dev);
    ASSERT_TRUE(WaitEvent(1106, 1));
    Settle();
    // Exactly one event after both pushes proves that the text type "2" was dropped and the number
    // 2 reported.
    ASSERT_EQ(1u, Events(1106).size());
    auto d = Body<CONFCTRL_S_DEVICE_REPORT_INFO>(Events(1106)[0]);
    EXPECT_EQ(2u, d.reportType);
    EXPECT_STREQ("rep-1", d.reportUUID);

    struct AssistantCase {
        Json::Value push;
        uint32_t state, qaMode, result;
    };
    Json::Value think(Json::objectValue);
    think["state"] = "THINK";
    think["qaMode"] = "SINGLE";
    think["returnCode"] = 3;
    Json::Value lower(Json::objectValue);
    lower["state"] = "think";
    lower["qaMode"] = "MULTIPLE";
    // An empty push gives the fallbacks 7, 2 and 0. "THINK" gives state 4, but "think" falls back
    // to 7, so case matters; return code 3 is reported as 100000003.
    const AssistantCase cases[] = {
        {Json::Value(Json::objectValue), 7, 2, 0}, {think, 4, 0, 100000003}, {lower, 7, 1, 0}};
    size_t k = 0;
    for (const AssistantCase &c : cases) {
        Push("IntelligentAssistantStateNotify", c.push);
        ASSERT_TRUE(WaitEvent(1315, ++k));
        auto s = Body<CONFCTRL_S_INTELLIGENT_ASSISTANT_STATE>(Events(1315).back());
        EXPECT_EQ(c.state, s.state);
        EXPECT_EQ(c.qaMode, s.qaMode);
        EXPECT_EQ(c.result, s.result);
    }
    Settle();
    EXPECT_EQ(h, Events(1292).back().p1);
}

}  // namespace
