// Shared by the conference-state tests: the module is set up once, events
// reach a real callback through the notify queue, and each 1025 body is read
// deep (participants and changed participants) and then released with the
// export, so ASan sees every array freed once.
#ifndef CONF_STATE_FIXTURE_H
#define CONF_STATE_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_events.h"
#include "confctrl_wiring.h"
#include "mav_confctrl.h"
#include "mav_log.h"
#include "participant_manager.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_status.h"
#include "solvane_helper.h"

namespace confstate {

struct Event {
    uint32_t id = 0;
    uint32_t p1 = 0;
    uint32_t bodyLen = 0;
    CONFCTRL_S_CONF_STATUS status{};              // 1025 / 1171 head
    std::vector<Participant> participants;         // the copy's own
    std::vector<Participant> changed;
    std::vector<uint8_t> raw;                      // other bodies
};

class Events {
public:
    static Events &Get()
    {
        static Events e;
        return e;
    }
    void Push(Event &&e)
    {
        std::lock_guard<std::mutex> lock(mu_);
        list_.push_back(std::move(e));
        cv_.notify_all();
    }
    // Waits for the nth event (0-based, counting from the last Clear) of id.
    bool WaitFor(uint32_t id, size_t n, Event *out)
    {
        std::unique_lock<std::mutex> lock(mu_);
        bool ok = cv_.wait_for(lock, std::chrono::seconds(10), [&] { return Count(id) > n; });
        if (ok && out != nullptr) {
            size_t seen = 0;
            for (const auto &e : list_) {
                if (e.id == id && seen++ == n) {
                    *out = e;
                    break;
                }
            }
        }
        return ok;
    }
    // Everything delivered up to now, after a marker event has gone through
    // the same queue (so "nothing posted" needs no wait on time).
    std::vector<Event> Flush()
    {
        const uint32_t marker = CONFCTRL_E_EVT_INCOMING_HANGUP;
        const size_t before = CountLocked(marker);
        AddTrackAutoHangUp("marker", 0);
        std::unique_lock<std::mutex> lock(mu_);
        EXPECT_TRUE(cv_.wait_for(lock, std::chrono::seconds(10), [&] { return Count(marker) > before; }));
        std::vector<Event> out;
        for (auto &e : list_) {
            if (e.id != marker) {
                out.push_back(e);
            }
        }
        list_.clear();
        return out;
    }
    void Clear()
    {
        (void)Flush();
    }

private:
    size_t Count(uint32_t id) const
    {
        size_t c = 0;
        for (const auto &e : list_) {
            c += e.id == id ? 1 : 0;
        }
        return c;
    }
    size_t CountLocked(uint32_t id)
    {
        std::lock_guard<std::mutex> lock(mu_);
        return Count(id);
    }
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<Event> list_;
};

inline uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t, void *body, uint32_t len)
{
    Event e;
    e.id = id;
    e.p1 = p1;
    e.bodyLen = len;
    if (body != nullptr && (id == CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND || id == 1171u) &&
        len == sizeof(CONFCTRL_S_CONF_STATUS)) {
        std::memcpy(&e.status, body, sizeof(e.status));
        if (e.status.participants != nullptr) {
            e.participants.assign(e.status.participants, e.status.participants + e.status.participantCount);
        }
        if (e.status.changedParticipants != nullptr) {
            e.changed.assign(e.status.changedParticipants,
                             e.status.changedParticipants + e.status.changedParticipantCount);
        }
    } else if (body != nullptr) {
        e.raw.assign(static_cast<uint8_t *>(body), static_cast<uint8_t *>(body) + len);
    }
    mav_confctrl_free_msg_inner_mem(id, body);
    Events::Get().Push(std::move(e));
    return 0;
}

// A record in use, as after a join: own participant id known.
class ConfStateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(mav_confctrl_init(), 0);
        ASSERT_EQ(mav_confctrl_register_process_notifiy(OnEvent), 0);
    }
    static void TearDownTestSuite() { (void)mav_confctrl_uninit(); }
    void SetUp() override
    {
        // Log lines are checked whole: no word of an earlier test masks them.
        MavLogClearSensitiveWords();
        CONFCTRL_WireModule();
        record_ = solvane_CreateConfBasic(1);
        ASSERT_NE(record_, nullptr);
        std::strcpy(record_->confId, "9001");
        std::strcpy(record_->participantId, "self-pid");
        record_->bRecvPartId = 1;
        Events::Get().Clear();
    }
    void TearDown() override
    {
        solvane_DestroryAllConfBasics();
        Events::Get().Clear();
    }
    static Json::Value Parse(const std::string &text)
    {
        Json::Value v;
        EXPECT_TRUE(SafeParseJson(text.c_str(), &v)) << text;
        return v;
    }
    ParticipantManager &Mgr() { return ParticipantManager::GetInstance(); }
    CONFCTRL_S_CONF_STATUS *Status() { return &record_->status; }
    ConfBasic *record_ = nullptr;
};

// One participant item of a "ParticipantsNotify".
inline std::string Item(const std::string &pid, const std::string &pinfo, int mode = 0)
{
    return "{\"mode\":" + std::to_string(mode) + ",\"pid\":\"" + pid + "\",\"pinfoMap\":{" + pinfo + "}}";
}

inline std::string Participants(int msgMode, const std::vector<std::string> &items, const char *confId = "9001")
{
    std::string s = "{\"action\":\"ParticipantsNotify\",";
    if (confId != nullptr) {
        s += std::string("\"confID\":\"") + confId + "\",";
    }
    s += "\"msgMode\":" + std::to_string(msgMode) + ",\"data\":[";
    for (size_t i = 0; i < items.size(); i++) {
        s += (i ? "," : "") + items[i];
    }
    return s + "]}";
}

}  // namespace confstate

#endif
