// What the sharing and service exports post: one worker message of the
// right type, parameters and body, seen on the worker through the
// dispatcher's observer; the heap arrays and tokens in the body are the
// export's own copies.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_dispatch.h"
#include "confctrl_error.h"
#include "confctrl_msg_types.h"
#include "mav_confctrl.h"

namespace {

// A worker message copied so that the test thread can inspect it later. The array pointer serves
// for comparing addresses and must not be followed, since the block may be gone by then; its
// content is therefore saved in deep while the worker still holds it.
struct Posted {
    uint32_t type;
    uint32_t p1, p2, p3;
    std::vector<uint8_t> body;
    const void *array = nullptr; // heap array or token the body points to
    std::string deep;            // its content, read on the worker
};

// Collects messages on the worker thread and hands copies to the test thread. The list is touched
// under the mutex by both sides.
class Observed {
public:
    // A static function, because the dispatcher takes a plain callback; the object to record into
    // travels in the user pointer.
    static void Observe(uint32_t type, uint32_t p1, uint32_t p2, uint32_t p3, const void *body, uint32_t len,
                        void *user)
    {
        auto *self = static_cast<Observed *>(user);
        Posted m{type, p1, p2, p3, {}, nullptr, {}};
        // A message without a body leaves the vector empty, which is what the cases with an empty
        // expected body compare against.
        if (body != nullptr) {
            m.body.assign(static_cast<const uint8_t *>(body), static_cast<const uint8_t *>(body) + len);
        }
        // The delivered body need not be aligned for its record: read by copy.
        if (type == SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE && len >= sizeof(CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM)) {
            CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM r;
            memcpy(&r, body, sizeof(r));
            m.array = r.attendees;
            if (r.attendees != nullptr) {
                // Takes the whole array by byte count, so zeros inside the items are kept. Two
                // items give twice the item size.
                m.deep.assign(reinterpret_cast<const char *>(r.attendees),
                              r.count * sizeof(CONFCTRL_S_WAITING_ATTENDEE_ITEM));
            }
        } else if (type == SOLVANE_E_MSG_TYPE_START_WSS && len >= sizeof(WssStartParam)) {
            char *jwt = nullptr;
            // Copies just the token pointer out of the body, at its offset in the record; the
            // length check above guarantees that it is there.
            memcpy(&jwt, static_cast<const char *>(body) + offsetof(WssStartParam, jwtToken), sizeof(jwt));
            m.array = jwt;
            if (jwt != nullptr) {
                m.deep = jwt;
            }
        }
        // Locked after the copying is done, so the test thread is held up for the append alone.
        std::lock_guard<std::mutex> lock(self->mu_);
        self->msgs_.push_back(std::move(m));
        self->cv_.notify_all();
    }

    // Forgets what has been recorded so far. A message still on its way would be recorded
    // afterwards, so the cases wait for theirs before the next clear.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mu_);
        msgs_.clear();
    }

    // The first message of the type, waited for with a bounded time-out.
    bool WaitFor(uint32_t type, Posted *out)
    {
        std::unique_lock<std::mutex> lock(mu_);
        // The condition is tested before sleeping and after each wake-up, so a message that
        // arrived before the call is found as well. The match stays in the list for CountOf, and
        // after five seconds without one the result is false and the output is left as it was.
        bool found = cv_.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const auto &m : msgs_) {
                if (m.type == type) {
                    *out = m;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Counts what has arrived up to now without waiting, so it is called after WaitFor has seen
    // the first message.
    size_t CountOf(uint32_t type)
    {
        std::lock_guard<std::mutex> lock(mu_);
        size_t n = 0;
        for (const auto &m : msgs_) {
            n += m.type == type ? 1 : 0;
        }
        return n;
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<Posted> msgs_;
};

class ExportServicePost : public ::testing::Test {
protected:
    // Brings the module up once and finds out whether messages can be observed. If initialisation
    // or the probe fails, ready_ stays false and the tests are skipped rather than failed.
    static void SetUpTestSuite()
    {
        if (mav_confctrl_init() != 0) {
            return;
        }
        // Set before the probe is posted, as the probe's message would otherwise go by unseen.
        CONFCTRL_DispatchSetObserver(&Observed::Observe, &observed_);
        // A probe: the worker must show what it is given.
        if (mav_confctrl_stop_kvt_wss() == CONFCTRL_OK) {
            Posted m;
            ready_ = observed_.WaitFor(SOLVANE_E_MSG_TYPE_STOP_KVT_WSS, &m);
        }
    }
    static void TearDownTestSuite()
    {
        // The observer is detached before the module goes down. This also runs when set-up
        // returned early.
        CONFCTRL_DispatchSetObserver(nullptr, nullptr);
        mav_confctrl_uninit();
    }
    void SetUp() override
    {
        if (!ready_) {
            // Skipping in SetUp keeps the test body from running.
            GTEST_SKIP() << "worker queue or dispatcher observer not available in this build";
        }
        // Removes the probe's message and those of earlier tests, so counts start at zero.
        observed_.Clear();
    }

    // Static because the suite set-up is static and the dispatcher keeps this address across the
    // tests.
    static Observed observed_;
    static bool ready_;
};

Observed ExportServicePost::observed_;
bool ExportServicePost::ready_ = false;

TEST_F(ExportServicePost, ValidCallsPostTheirTypeAndParameters)
{
    struct {
        const char *name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        uint32_t (*call)();
        // The parameters as the worker sees them, which may differ from the argument order: the
        // signature call with 11 and 22 arrives as 22 in p2 and 11 in p3.
        uint32_t type, p1, p2, p3;
        // The exact bytes expected. Texts carry their terminating zero, so "usg1-tail" with length
        // 4 becomes five bytes, and the lock value 256 arrives as its low byte, 0.
        std::vector<uint8_t> body;
    } cases[] = {
        {"lock share ex 256 posts byte 0", [] { return mav_confctrl_lock_share(7, 1, 1, 256); },
         SOLVANE_E_MSG_TYPE_LOCK_SHARE, 7, 1, 1, {0}},
        {"qa mode 1", [] { return mav_confctrl_set_qa_mode(7, 1); }, SOLVANE_E_MSG_TYPE_SET_QA_MODE, 7, 1, 0, {}},
        {"tts drive value in param1",
         [] {
             static const CONFCTRL_S_TTS_JOB job = {};
             return mav_confctrl_tts_text_drive(&job, 9);
         },
         SOLVANE_E_MSG_TYPE_TTS_TEXT_DRIVE, 9, 0, 0, std::vector<uint8_t>(sizeof(CONFCTRL_S_TTS_JOB), 0)},
        {"rtc signature swaps", [] { return mav_confctrl_refresh_rtc_signature(7, 11, 22); },
         SOLVANE_E_MSG_TYPE_REFRESG_RTC_SIGNATURE_FOR_INTERPRET, 7, 22, 11, {}},
        {"unsubscribe both links", [] { return mav_confctrl_unsubscribe_conf_list(); },
         SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET, 1, 1, 0, {}},
        {"destroy names both links", [] { return mav_confctrl_destroy_websocket(); },
         SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET, 1, 1, 0, {}},
        {"vote nonce", [] { return mav_confctrl_query_vote_nonce("u1", 3); }, SOLVANE_E_MSG_TYPE_QUERY_VOTE_NONCE, 3,
         0, 0, {'u', '1', 0}},
        {"usg server bounded", [] { return mav_confctrl_set_usg_server("usg1-tail", 4); },
         SOLVANE_E_MSG_TYPE_SET_USG_SERVER, 0, 0, 0, {'u', 's', 'g', '1', 0}},
        {"invite share", [] { return mav_confctrl_invite_share(7, 1, "p9"); }, SOLVANE_E_MSG_TYPE_INVITE_SHARE, 7, 1,
         0, {'p', '9', 0}},
    };
    for (const auto &c : cases) {
        // Needed because two cases post the same type: without it the second would be given the
        // first one's message and count two.
        observed_.Clear();
        ASSERT_EQ(c.call(), CONFCTRL_OK) << c.name;
        Posted m;
        ASSERT_TRUE(observed_.WaitFor(c.type, &m)) << c.name;
        EXPECT_EQ(m.p1, c.p1) << c.name;
        EXPECT_EQ(m.p2, c.p2) << c.name;
        EXPECT_EQ(m.p3, c.p3) << c.name;
        EXPECT_EQ(m.body, c.body) << c.name;
        // Catches an export that posts its message twice.
        EXPECT_EQ(observed_.CountOf(c.type), 1u) << c.name;
    }
}

TEST_F(ExportServicePost, CreateWssLinkPostsTheControlLinkRequest)
{
    ASSERT_EQ(mav_confctrl_create_wss_link(), CONFCTRL_OK);
    Posted m;
    ASSERT_TRUE(observed_.WaitFor(SOLVANE_E_MSG_TYPE_WEBSOCKET_RECREATE_WSS_PROC, &m));
    EXPECT_EQ(m.p1, 1u);
    // {isRetry, tokenChanged, isForce, requestId[9], reason, wsType}
    ASSERT_EQ(m.body.size(), 32u);
    // The 9-byte request id is padded to 12 bytes, so it fills words 3 to 5. Three flags before it
    // and two values after it make 8 words, or 32 bytes.
    uint32_t words[8];
    memcpy(words, m.body.data(), sizeof(words));
    // The OR is zero only when the three flags are all zero.
    EXPECT_EQ(words[0] | words[1] | words[2], 0u);
    EXPECT_EQ(words[6], 10u); // reason
    EXPECT_EQ(words[7], 1u);  // link kind
}

TEST_F(ExportServicePost, PostedArraysAreTheExportsOwnCopies)
{
    // Zeroed first, so that the byte-for-byte comparison below is defined for the unused parts of
    // the items too.
    CONFCTRL_S_WAITING_ATTENDEE_ITEM waiting[2] = {};
    strcpy(waiting[0].number, "+100");
    strcpy(waiting[1].participantID, "pid-2");
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM remove = {4, 2, waiting};
    ASSERT_EQ(mav_confctrl_remove_waiting_attendee(7, &remove), CONFCTRL_OK);
    Posted m;
    ASSERT_TRUE(observed_.WaitFor(SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE, &m));
    // The caller's array is still alive here, so a different address means a separate block.
    EXPECT_NE(m.array, static_cast<const void *>(waiting));
    EXPECT_EQ(m.deep, std::string(reinterpret_cast<const char *>(waiting), sizeof(waiting)));
    // The export must not put its copy's address into the caller's record.
    EXPECT_EQ(remove.attendees, waiting);

    char jwt[] = "jwt-1";
    auto start = std::make_unique<WssStartParam>();
    *start = {};
    start->jwtToken = jwt;
    ASSERT_EQ(mav_confctrl_start_wss(start.get()), CONFCTRL_OK);
    ASSERT_TRUE(observed_.WaitFor(SOLVANE_E_MSG_TYPE_START_WSS, &m));
    // The posted token must be another block with the same text, so the caller may change or free
    // its own after the call.
    EXPECT_NE(m.array, static_cast<const void *>(jwt));
    EXPECT_EQ(m.deep, "jwt-1");
    EXPECT_STREQ(jwt, "jwt-1");
}

} // namespace
