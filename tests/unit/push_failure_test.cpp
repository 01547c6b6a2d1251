// The breakout, speech-content and interpretation pushes when memory runs
// out or the server sends more than fits: nothing half-built reaches the
// application, nothing allocated is left behind, and the groups kept for
// later pushes never reuse an array of another size. The handlers run on
// the test thread with the worker idle; events go through the real notify
// queue.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "conf_state_fixture.h"
#include "confctrl_types_service_push.h"
#include "log_capture.h"
#include "mav_os_adapter.h"
#include "solvane_breakout_notify.h"
#include "solvane_interpret_notify.h"
#include "solvane_subtitle_notify.h"

namespace {

using namespace confstate;

// Blocks of the adapter that are still allocated, and an allocation size to
// refuse (0: none).
class Heap {
public:
    Heap()
    {
        DRAV_MemSetTestHooks(&Heap::OnAlloc, &Heap::OnFree, this);
        DRAV_MemSetTestFailHook(&Heap::Fail, this);
    }
    ~Heap()
    {
        DRAV_MemSetTestFailHook(nullptr, nullptr);
        DRAV_MemSetTestHooks(nullptr, nullptr, nullptr);
    }
    void Refuse(size_t size, int skip = 0)
    {
        std::lock_guard<std::mutex> g(mu_);
        refuse_ = size;
        skip_ = skip;
    }
    size_t Live() const
    {
        std::lock_guard<std::mutex> g(mu_);
        return live_.size();
    }

private:
    static void OnAlloc(void *p, size_t, void *user)
    {
        auto *h = static_cast<Heap *>(user);
        std::lock_guard<std::mutex> g(h->mu_);
        h->live_.insert(p);
    }
    static void OnFree(void *p, void *user)
    {
        auto *h = static_cast<Heap *>(user);
        std::lock_guard<std::mutex> g(h->mu_);
        h->live_.erase(p);
    }
    static int Fail(size_t size, void *user)
    {
        auto *h = static_cast<Heap *>(user);
        std::lock_guard<std::mutex> g(h->mu_);
        if (h->refuse_ == 0 || size != h->refuse_) {
            return 0;
        }
        return h->skip_-- > 0 ? 0 : 1;
    }
    mutable std::mutex mu_;
    std::set<void *> live_;
    size_t refuse_ = 0;
    int skip_ = 0;
};

class PushFailureTest : public ConfStateTest {
protected:
    size_t Count(const std::vector<Event> &events, uint32_t id)
    {
        size_t n = 0;
        for (const auto &e : events) {
            n += e.id == id ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PushFailureTest, BreakoutRulesWithoutRoomForTheirAttendeesAreDroppedWhole)
{
    Json::Value push = Parse(R"({"breakoutSettingInfo":{"breakoutSubConfs":[{"breakoutID":"b1"},{"breakoutID":"b2"}],
        "breakoutConfAttendees":[{"callNumber":"1"},{"callNumber":"2"},{"callNumber":"3"}]}})");
    {
        Heap heap;
        heap.Refuse(3 * sizeof(CONFCTRL_S_BC_ATTENDEE));
        solvane_OnRecvBreakoutSettingNotify(record_, &push);
        EXPECT_EQ(0u, heap.Live());  // the sub-conferences went with it
    }
    EXPECT_EQ(0u, Count(Events::Get().Flush(), CONFCTRL_E_EVT_BC_SETTING_NOTIFY));
    // With memory the same push arrives whole.
    solvane_OnRecvBreakoutSettingNotify(record_, &push);
    Event e;
    ASSERT_TRUE(Events::Get().WaitFor(CONFCTRL_E_EVT_BC_SETTING_NOTIFY, 0, &e));
    CONFCTRL_S_BC_SETTING_NOTIFY b;
    ASSERT_EQ(sizeof(b), e.raw.size());
    std::memcpy(&b, e.raw.data(), sizeof(b));
    EXPECT_EQ(2u, b.subConfCount);
    EXPECT_EQ(3u, b.attendeeCount);
}

TEST_F(PushFailureTest, SpeechContentThatCannotBeBuiltReportsTheFailureAndKeepsNothing)
{
    Json::Value push = Parse(R"({"data":[{"loginAccount":"a","data":[{"content":"x"}]},
        {"loginAccount":"b","data":[{"content":"y"},{"content":"z"}]}]})");
    Heap heap;
    heap.Refuse(2 * sizeof(CONFCTRL_S_SPEECH_CONTENT));  // the second speaker's texts
    solvane_OnRecvSpeakerSpeechContentNotify(record_, &push);
    Event e;
    ASSERT_TRUE(Events::Get().WaitFor(CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT, 0, &e));
    EXPECT_EQ(0u, heap.Live());
    EXPECT_EQ(record_->uiHandle, e.p1);
    EXPECT_EQ(0u, e.bodyLen);
}

TEST_F(PushFailureTest, DynamicLanguagesWithoutAChannelListPostNothingAndFreeTheirArray)
{
    record_->status.mmrInterpretation = 1;
    ASSERT_EQ(nullptr, record_->status.lanChannels);
    Json::Value push = Parse(R"({"dynamicLanguages":[{"languageCode":"en"},{"languageCode":"custom1"}]})");
    {
        Heap heap;
        solvane_OnRecvDynamicLanguageInfoNotify(record_, &push);
        EXPECT_EQ(0u, heap.Live());
    }
    EXPECT_EQ(0u, Count(Events::Get().Flush(), CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL));
}

Json::Value Groups(int count, int interpreters, const char *mode = nullptr)
{
    Json::Value push(Json::objectValue);
    if (mode != nullptr) {
        push["msgMode"] = std::stoi(mode);
    }
    push["interpreterGroups"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value g(Json::objectValue);
        g["groupId"] = i;
        g["interpreters"] = Json::Value(Json::arrayValue);
        for (int j = 0; j < interpreters; ++j) {
            Json::Value in(Json::objectValue);
            in["loginAccount"] = "acct-" + std::to_string(i) + "-" + std::to_string(j);
            g["interpreters"].append(in);
        }
        push["interpreterGroups"].append(g);
    }
    return push;
}

TEST_F(PushFailureTest, InterpreterGroupsPastTheBlockAreRefusedWithALogLine)
{
    LogCapture log;
    Json::Value many = Groups(499, 0);
    solvane_OnRecvInterpreterGroupNotify(record_, &many);
    EXPECT_EQ(499u, record_->status.interpreterGroupCount);
    Json::Value two = Groups(2, 1);
    solvane_OnRecvInterpreterGroupNotify(record_, &two);
    EXPECT_EQ(499u, record_->status.interpreterGroupCount);
    EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "interpreter groups beyond 500 refused"));
    Json::Value one = Groups(1, 1);
    solvane_OnRecvInterpreterGroupNotify(record_, &one);
    EXPECT_EQ(500u, record_->status.interpreterGroupCount);
    // A full list starts again from the first group.
    Json::Value full = Groups(3, 2, "0");
    solvane_OnRecvInterpreterGroupNotify(record_, &full);
    EXPECT_EQ(3u, record_->status.interpreterGroupCount);
    auto events = Events::Get().Flush();
    EXPECT_EQ(3u, Count(events, CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY));
}

TEST_F(PushFailureTest, AGroupSlotLeftByAFailedPushIsWrittenWithAFreshArray)
{
    // The second group's interpreters cannot be had: the first group's slot
    // keeps an array of one beyond the stored count.
    Json::Value failing = Groups(2, 1);
    failing["interpreterGroups"][1]["interpreters"].append(Json::Value(Json::objectValue));
    {
        Heap heap;
        heap.Refuse(2 * sizeof(InterpreterInfo));
        solvane_OnRecvInterpreterGroupNotify(record_, &failing);
    }
    EXPECT_EQ(0u, record_->status.interpreterGroupCount);
    EXPECT_EQ(0u, Count(Events::Get().Flush(), CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY));
    // The next push writes four interpreters into that slot: ASan reports a
    // write past an array of one.
    Json::Value next = Groups(1, 4);
    solvane_OnRecvInterpreterGroupNotify(record_, &next);
    ASSERT_EQ(1u, record_->status.interpreterGroupCount);
    const auto *groups = static_cast<const InterpreterGroupInfo *>(record_->status.interpreterGroups);
    ASSERT_EQ(4u, groups[0].interpreterCount);
    EXPECT_STREQ("acct-0-3", groups[0].interpreters[3].loginAccount);
}

}  // namespace
