// The event-body release table: every heap array of a body is freed
// exactly once and its pointer cleared; a null body or an event without a
// row is left alone. Arrays the C runtime allocated are checked by the
// sanitizer (a leak or a double free fails the run).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <type_traits>

#include "confctrl_event_release.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "confctrl_published.h"
#include "export_conf_fixture.h"

namespace {

using conftest::MemTracker;

// Allocates through DRAV_MemMallocS, whose test hooks see the block, so its frees can be counted.
// A count of 0 is raised to one element, so the count 0 rows still get a block to release. The
// elements are not initialised here.
template <typename T>
T *AdapterArray(uint32_t n)
{
    return static_cast<T *>(DRAV_MemMallocS(sizeof(T) * (n == 0 ? 1 : n)));
}

// Takes the block from calloc, for members that go back to the C runtime when released. The zeroed
// elements matter: a nested pointer that a test does not set starts out null.
template <typename T>
T *RuntimeArray(uint32_t n)
{
    return static_cast<T *>(calloc(n == 0 ? 1 : n, sizeof(T)));
}

// Returns a record whose every byte is zero, padding included, so unset pointers are null and
// AllZero can later judge the whole sizeof(T). The unique_ptr frees the record itself, not the
// arrays hung on it; those are left to the release under test.
template <typename T>
std::unique_ptr<T> Zeroed()
{
    std::unique_ptr<T> p(new T);
    std::memset(p.get(), 0, sizeof(T));
    return p;
}

bool AllZero(const void *p, size_t n)
{
    const auto *b = static_cast<const unsigned char *>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != 0) {
            return false;
        }
    }
    return true;
}

// Each call appends two blocks that the test expects to see freed. Pointers already in the record
// are overwritten without a free, so it must own no arrays when this is called.
void FillConfInfo(CONFCTRL_S_CONF_INFO *info, std::vector<const void *> *blocks)
{
    info->cycleParams.pointCount = 3;
    info->cycleParams.points = AdapterArray<uint32_t>(3);
    info->subConfCount = 2;
    info->subConfs = AdapterArray<CONFCTRL_S_SUB_CYCLE_CONF_INFO>(2);
    // Plain data beside the pointers: a release that just nulled the two arrays would leave this
    // text behind, and the rows that check the record with AllZero would fail.
    std::strcpy(info->chairPassword, "secret");
    blocks->push_back(info->cycleParams.points);
    blocks->push_back(info->subConfs);
}

// One row of the table under test: the event, a body with its adapter
// arrays, and a check that every pointer was cleared.
struct AdapterCase {
    const char *name;
    uint32_t eventId;
    // Fills the body, appends each array it allocated to the vector and returns the body. The
    // order of the entries has no meaning.
    std::function<void *(std::vector<const void *> *)> build;
    std::function<bool(void *)> cleared;
};

// The bodies are function statics, so the lambdas reach them without a capture and they outlive
// the call. Some rows share a body, for example 1126 and its count 0 twin, so each row has to be
// released before the next is built, or its arrays would be overwritten and lost.
std::vector<AdapterCase> AdapterCases()
{
    static auto status = Zeroed<CONFCTRL_S_CONF_STATUS>();
    static auto audience = Zeroed<ConfCtrlListNotifyBody>();
    static auto waiting = Zeroed<ConfCtrlListNotifyBody>();
    static auto info = Zeroed<CONFCTRL_S_CONF_INFO_RESULT>();
    static auto list = Zeroed<CONFCTRL_S_CONF_LIST_RESULT>();
    static auto book = Zeroed<CONFCTRL_S_CONF_INFO>();
    static auto modify = Zeroed<CONFCTRL_S_CONF_INFO>();
    static auto cycle = Zeroed<CONFCTRL_S_CONF_INFO>();
    static auto vmr = Zeroed<CONFCTRL_S_VMR_INFO>();
    static auto hist = Zeroed<CONFCTRL_S_HISTORY_CONF_LIST_RESULT>();
    static auto histAtt = Zeroed<CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT>();
    static auto words = Zeroed<CONFCTRL_S_CONF_STATUS>();
    static auto mgr = Zeroed<CONFCTRL_S_WAITING_MANAGER_LIST>();
    static auto lan = Zeroed<CONFCTRL_S_DYNAMIC_LAN_CHANNEL>();
    static auto invite = Zeroed<CONFCTRL_S_INVITE_RESULT_LIST>();
    // Common builder for a body with one array. Elem comes from the field, so a
    // CONFCTRL_S_CONF_INFO ** argument allocates CONFCTRL_S_CONF_INFO elements. With n of 0 the
    // count is 0 but the pointer is still set, which is the state the count 0 rows want.
    auto one = [](auto *body, auto **field, uint32_t *count, uint32_t n, std::vector<const void *> *b) {
        using Elem = std::remove_pointer_t<std::remove_reference_t<decltype(*field)>>;
        *count = n;
        *field = AdapterArray<Elem>(n);
        b->push_back(*field);
        return static_cast<void *>(body);
    };
    return {
        {"status 1025", 1025,
         [](std::vector<const void *> *b) {
             // Five arrays with the counts 2, 1, 2, 3 and 1 on one record, so a release that
             // misses one leaves a live block and a set pointer.
             auto *s = status.get();
             s->participantCount = 2;
             s->participants = AdapterArray<Participant>(2);
             s->changedParticipantCount = 1;
             s->changedParticipants = AdapterArray<Participant>(1);
             s->srcLanguageCount = 2;
             s->srcLanguages = AdapterArray<CONFCTRL_S_LANGUAGE_CHANNEL>(2);
             s->dstLanguageCount = 3;
             s->dstLanguages = AdapterArray<CONFCTRL_S_LANGUAGE_CHANNEL>(3);
             s->lanChannelCount = 1;
             s->lanChannels = AdapterArray<CONFCTRL_S_LANGUAGE_CHANNEL>(1);
             b->insert(b->end(), {s->participants, s->changedParticipants, s->srcLanguages, s->dstLanguages,
                                  s->lanChannels});
             return static_cast<void *>(s);
         },
         [](void *p) {
             auto *s = static_cast<CONFCTRL_S_CONF_STATUS *>(p);
             return !s->participants && !s->changedParticipants && !s->srcLanguages && !s->dstLanguages &&
                    !s->lanChannels;
         }},
        {"audience 1114", 1114,
         [](std::vector<const void *> *b) {
             audience->count = 2;
             audience->items = AdapterArray<CONFCTRL_S_AUDIENCE_INFO>(2);
             b->push_back(audience->items);
             return static_cast<void *>(audience.get());
         },
         [](void *p) { return static_cast<ConfCtrlListNotifyBody *>(p)->items == nullptr; }},
        {"waiting 1145", 1145,
         [](std::vector<const void *> *b) {
             waiting->count = 1;
             waiting->items = AdapterArray<CONFCTRL_S_WAITING_INFO>(1);
             b->push_back(waiting->items);
             return static_cast<void *>(waiting.get());
         },
         [](void *p) { return static_cast<ConfCtrlListNotifyBody *>(p)->items == nullptr; }},
        {"conf info 1050", 1050,
         [one](std::vector<const void *> *b) {
             // Three blocks are expected: two from the conference record and one of attendees. The
             // check wants the entire result zero, which also covers attendeeCount and the
             // password.
             FillConfInfo(&info->confInfo, b);
             return one(info.get(), &info->attendees, &info->attendeeCount, 2, b);
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_CONF_INFO_RESULT)); }},
        {"conf list 1049", 1049,
         [](std::vector<const void *> *b) {
             // One outer array plus two arrays in each of its two elements makes five blocks. The
             // inner ones are reachable only through confInfos, so the release has to free them
             // before the outer array.
             list->count = 2;
             list->confInfos = AdapterArray<CONFCTRL_S_CONF_INFO>(2);
             b->push_back(list->confInfos);
             FillConfInfo(&list->confInfos[0], b);
             FillConfInfo(&list->confInfos[1], b);
             return static_cast<void *>(list.get());
         },
         [](void *p) { return static_cast<CONFCTRL_S_CONF_LIST_RESULT *>(p)->confInfos == nullptr; }},
        {"book 1053", 1053,
         [](std::vector<const void *> *b) {
             FillConfInfo(book.get(), b);
             return static_cast<void *>(book.get());
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_CONF_INFO)); }},
        {"modify 1101", 1101,
         [](std::vector<const void *> *b) {
             FillConfInfo(modify.get(), b);
             return static_cast<void *>(modify.get());
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_CONF_INFO)); }},
        {"book cycle 1160", 1160,
         [](std::vector<const void *> *b) {
             FillConfInfo(cycle.get(), b);
             return static_cast<void *>(cycle.get());
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_CONF_INFO)); }},
        {"vmr list 1052", 1052,
         [one](std::vector<const void *> *b) {
             std::strcpy(vmr->hostpwd, "secret");
             return one(vmr.get(), &vmr->spec_vmr_info, &vmr->specVmrNum, 2, b);
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_VMR_INFO)); }},
        {"history list 1133", 1133,
         [one](std::vector<const void *> *b) { return one(hist.get(), &hist->confs, &hist->count, 2, b); },
         [](void *p) { return static_cast<CONFCTRL_S_HISTORY_CONF_LIST_RESULT *>(p)->confs == nullptr; }},
        {"history attendees 1134", 1134,
         [one](std::vector<const void *> *b) {
             return one(histAtt.get(), &histAtt->attendees, &histAtt->attendeeCount, 3, b);
         },
         [](void *p) { return static_cast<CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT *>(p)->attendees == nullptr; }},
        {"sensitive words 1171", 1171,
         [](std::vector<const void *> *b) {
             // No count is set for this array; the release has to go by the pointer.
             words->sensitiveWords = AdapterArray<CONFCTRL_S_SENSITIVE_WORDS>(1);
             b->push_back(words->sensitiveWords);
             return static_cast<void *>(words.get());
         },
         [](void *p) { return static_cast<CONFCTRL_S_CONF_STATUS *>(p)->sensitiveWords == nullptr; }},
        {"waiting managers 1232", 1232,
         [one](std::vector<const void *> *b) { return one(mgr.get(), &mgr->items, &mgr->count, 2, b); },
         [](void *p) { return static_cast<CONFCTRL_S_WAITING_MANAGER_LIST *>(p)->items == nullptr; }},
        {"language channels 1234", 1234,
         [one](std::vector<const void *> *b) { return one(lan.get(), &lan->language_channel, &lan->count, 4, b); },
         [](void *p) { return static_cast<CONFCTRL_S_DYNAMIC_LAN_CHANNEL *>(p)->language_channel == nullptr; }},
        {"invite results 1126", 1126,
         [one](std::vector<const void *> *b) { return one(invite.get(), &invite->items, &invite->count, 2, b); },
         [](void *p) { return static_cast<CONFCTRL_S_INVITE_RESULT_LIST *>(p)->items == nullptr; }},
        // Arrays are freed whenever their pointer is set, also with count 0.
        {"invite results count 0", 1126,
         [one](std::vector<const void *> *b) { return one(invite.get(), &invite->items, &invite->count, 0, b); },
         [](void *p) { return static_cast<CONFCTRL_S_INVITE_RESULT_LIST *>(p)->items == nullptr; }},
        {"conf list count 0", 1049,
         [one](std::vector<const void *> *b) { return one(list.get(), &list->confInfos, &list->count, 0, b); },
         [](void *p) { return static_cast<CONFCTRL_S_CONF_LIST_RESULT *>(p)->confInfos == nullptr; }},
        {"language channels count 0", 1234,
         [one](std::vector<const void *> *b) { return one(lan.get(), &lan->language_channel, &lan->count, 0, b); },
         [](void *p) { return static_cast<CONFCTRL_S_DYNAMIC_LAN_CHANNEL *>(p)->language_channel == nullptr; }},
        // 1050 without attendees still frees the conference's own arrays and
        // wipes; 1052 without rooms is wiped all the same.
        {"conf info without attendees", 1050,
         [](std::vector<const void *> *b) {
             // The earlier 1050 row used the same body; clearing it makes this row start with
             // attendees null and attendeeCount 0, so two blocks remain to be freed.
             std::memset(info.get(), 0, sizeof(*info));
             FillConfInfo(&info->confInfo, b);
             return static_cast<void *>(info.get());
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_CONF_INFO_RESULT)); }},
        {"vmr list without rooms", 1052,
         [](std::vector<const void *> *) {
             // No array is allocated, so the vector stays empty and the per-block loop checks
             // nothing. This row is about the wipe of guestpwd and the rest of the record.
             std::memset(vmr.get(), 0, sizeof(*vmr));
             std::strcpy(vmr->guestpwd, "secret");
             return static_cast<void *>(vmr.get());
         },
         [](void *p) { return AllZero(p, sizeof(CONFCTRL_S_VMR_INFO)); }},
    };
}

// Runs each row through build, release, checks and a second release. The second call gets the body
// as the first left it, so a pointer freed but not cleared would show up as a double free.
TEST(EventRelease, EveryAdapterArrayFreedOnceAndCleared)
{
    for (const auto &c : AdapterCases()) {
        SCOPED_TRACE(c.name);
        MemTracker mem;
        std::vector<const void *> blocks;
        void *body = c.build(&blocks);
        mav_confctrl_free_msg_inner_mem(c.eventId, body);
        for (const void *b : blocks) {
            EXPECT_EQ(1, mem.FreesOf(b));
        }
        EXPECT_TRUE(c.cleared(body));
        // A second release of the same body finds nothing left to free.
        mav_confctrl_free_msg_inner_mem(c.eventId, body);
        EXPECT_FALSE(mem.AnyDoubleFree());
        // Also catches blocks missing from the vector: whatever this row allocated through the
        // adapter must be gone.
        EXPECT_EQ(0u, mem.Live());
    }
}

// Watches adapter blocks: at each free, whether every byte the block was
// allocated with is zero (the hook runs before the free).
class WipeWatch {
public:
    // Registers this object as the hooks' user pointer, through which the static callbacks find
    // their maps. The destructor removes the hooks before the maps go away.
    WipeWatch() { DRAV_MemSetTestHooks(&WipeWatch::OnAlloc, &WipeWatch::OnFree, this); }
    ~WipeWatch() { DRAV_MemSetTestHooks(nullptr, nullptr, nullptr); }
    // 1 wiped, 0 freed with data left, -1 not freed.
    int WipedAtFree(const void *p) const
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = wiped_.find(p);
        return it == wiped_.end() ? -1 : (it->second ? 1 : 0);
    }

private:
    // Remembers the size, since the free hook receives only the address. If an address is handed
    // out again the new size replaces the old, while an earlier wipe result stays until that block
    // is freed.
    static void OnAlloc(void *p, size_t size, void *user)
    {
        auto *self = static_cast<WipeWatch *>(user);
        std::lock_guard<std::mutex> lock(self->mu_);
        self->sizes_[p] = size;
    }
    static void OnFree(void *p, void *user)
    {
        auto *self = static_cast<WipeWatch *>(user);
        std::lock_guard<std::mutex> lock(self->mu_);
        // A block allocated before the watch was installed has no size here and is skipped, so
        // WipedAtFree reports it as -1.
        auto it = self->sizes_.find(p);
        if (it != self->sizes_.end()) {
            self->wiped_[p] = AllZero(p, it->second);
        }
    }
    mutable std::mutex mu_;
    std::map<const void *, size_t> sizes_;
    std::map<const void *, bool> wiped_;
};

// The changed attendees of a published status hold names and numbers: the
// release wipes every one of them before it frees the array.
TEST(EventRelease, StatusReleaseWipesChangedParticipants)
{
    WipeWatch watch;
    auto st = Zeroed<CONFCTRL_S_CONF_STATUS>();
    st->changedParticipantCount = 3;
    st->changedParticipants = AdapterArray<Participant>(3);
    for (uint32_t i = 0; i < 3; i++) {
        // Each record gets nonzero bytes in several places; for i of 2 the number is "86100002". A
        // wipe of just the name and number, or of the first record alone, would therefore be
        // noticed.
        Participant &p = st->changedParticipants[i];
        std::snprintf(p.name, sizeof(p.name), "Attendee %u", i);
        std::snprintf(p.number, sizeof(p.number), "8610000%u", i);
        std::memset(p.extended_field, 'e', sizeof(p.extended_field) - 1);
        p.notify_type = 2;
    }
    // The address is saved because the release clears the field, and WipedAtFree looks blocks up
    // by address.
    const void *changed = st->changedParticipants;
    mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, st.get());
    EXPECT_EQ(1, watch.WipedAtFree(changed));
    EXPECT_EQ(nullptr, st->changedParticipants);
}

// The participant array of a published status carries every attendee's
// name and number. A body's own array is wiped when it is released; one
// the worker shares with the body is wiped and freed by whichever of the
// two lets go last, and left whole for the other before that.
TEST(EventRelease, StatusReleaseWipesItsParticipantsWhenItLetsGoLast)
{
    auto fill = [](Participant *arr, uint32_t n) {
        for (uint32_t i = 0; i < n; i++) {
            std::snprintf(arr[i].name, sizeof(arr[i].name), "Attendee %u", i);
            std::snprintf(arr[i].number, sizeof(arr[i].number), "8620000%u", i);
        }
    };
    {
        SCOPED_TRACE("the body's own array");
        WipeWatch watch;
        auto st = Zeroed<CONFCTRL_S_CONF_STATUS>();
        st->participantCount = 2;
        st->participants = AdapterArray<Participant>(2);
        fill(st->participants, 2);
        const void *arr = st->participants;
        mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, st.get());
        EXPECT_EQ(1, watch.WipedAtFree(arr));
        EXPECT_EQ(nullptr, st->participants);
    }
    for (const bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "shared, the body lets go first" : "shared, the worker lets go first");
        WipeWatch watch;
        const uint32_t n = 3;
        // The new block starts with one holder, which stands for the worker here. The Hold below
        // adds the body's, so Alone turns false and two releases are needed before the memory
        // goes.
        auto *arr = static_cast<Participant *>(ConfCtrlSharedNew(sizeof(Participant) * n));
        ASSERT_NE(nullptr, arr);
        fill(arr, n);
        ASSERT_TRUE(ConfCtrlSharedHold(arr));
        EXPECT_FALSE(ConfCtrlSharedAlone(arr));
        auto st = Zeroed<CONFCTRL_S_CONF_STATUS>();
        st->participantCount = n;
        st->participants = arr;
        // The body lets go through the event release, which clears its pointer whether or not the
        // block survives. The worker drops its hold directly and passes the block's size in bytes.
        auto releaseBody = [&] {
            mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, st.get());
            EXPECT_EQ(nullptr, st->participants);
        };
        auto releaseWorker = [&] { ConfCtrlSharedDrop(arr, sizeof(Participant) * n); };
        if (bodyFirst) {
            releaseBody();
            // One holder is left, and the -1 below shows that the block was not freed, so reading
            // arr[2] is still valid.
            EXPECT_TRUE(ConfCtrlSharedAlone(arr));
            EXPECT_EQ(-1, watch.WipedAtFree(arr));
            EXPECT_STREQ("Attendee 2", arr[2].name) << "the worker's records stay whole";
            releaseWorker();
        } else {
            releaseWorker();
            EXPECT_EQ(-1, watch.WipedAtFree(arr));
            EXPECT_STREQ("Attendee 2", arr[2].name) << "the body's records stay whole";
            releaseBody();
        }
        // Whatever the order, the second release frees the block with its bytes zeroed and its
        // address stops being known as shared. From here on arr must not be read through.
        EXPECT_EQ(1, watch.WipedAtFree(arr));
        EXPECT_FALSE(ConfCtrlSharedKnown(arr));
    }
}

// The assertions prove that each pointer was cleared. Whether the block really went back to the C
// runtime is not visible to them, which is why the test depends on running under the sanitizer.
TEST(EventRelease, RuntimeAllocatedMembersAreFreed)
{
    auto join = Zeroed<CONFCTRL_S_JOIN_CONF_RESULT>();
    join->customProperty = RuntimeArray<char>(16);
    mav_confctrl_free_msg_inner_mem(1109, join.get());
    EXPECT_EQ(nullptr, join->customProperty);

    auto random = Zeroed<CONFCTRL_S_LINK_CONF_RANDOM_RESULT>();
    random->errorMsg = RuntimeArray<char>(8);
    mav_confctrl_free_msg_inner_mem(1124, random.get());
    EXPECT_EQ(nullptr, random->errorMsg);

    auto tts = Zeroed<CONFCTRL_S_TTS_VOICE_DATA>();
    tts->voiceData = RuntimeArray<char>(32);
    tts->voiceDataLength = 32;
    mav_confctrl_free_msg_inner_mem(1294, tts.get());
    EXPECT_EQ(nullptr, tts->voiceData);

    auto bc = Zeroed<CONFCTRL_S_BC_SETTING_NOTIFY>();
    bc->subConfCount = 2;
    bc->subConfs = RuntimeArray<CONFCTRL_S_BC_SUBCONF>(2);
    bc->attendeeCount = 0;  // freed whatever the count
    bc->attendees = RuntimeArray<CONFCTRL_S_BC_ATTENDEE>(1);
    mav_confctrl_free_msg_inner_mem(1219, bc.get());
    EXPECT_EQ(nullptr, bc->subConfs);
    EXPECT_EQ(nullptr, bc->attendees);

    auto speech = Zeroed<CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST>();
    speech->count = 2;
    speech->items = RuntimeArray<CONFCTRL_S_SPEAKER_SPEECH_CONTENT>(2);
    // The contents array can be reached only through items, so it has to be freed first. The
    // second element keeps the null contents that calloc gave it, which checks an entry without an
    // array.
    speech->items[0].contentCount = 2;
    speech->items[0].contents = RuntimeArray<CONFCTRL_S_SPEECH_CONTENT>(2);
    speech->items[1].contentCount = 0;
    mav_confctrl_free_msg_inner_mem(1290, speech.get());
    EXPECT_EQ(nullptr, speech->items);
    // The sanitizer reports any of these blocks left behind or freed twice.
}

TEST(EventRelease, NullBodyAndEventsWithoutRowAreLeftAlone)
{
    MemTracker mem;
    // Four of these ids have rows that follow pointers in the body, so null must be caught before
    // a row reads anything. Both entry points are tried, with and without a body size argument.
    for (uint32_t id : {1025u, 1050u, 1109u, 1294u, 1331u}) {
        mav_confctrl_free_msg_inner_mem(id, nullptr);
        CONFCTRL_MSG_FreeEvtInnerMem(id, nullptr, CONFCTRL_EVT_BODY_WHOLE_RECORD);
    }
    auto list = Zeroed<CONFCTRL_S_INVITE_RESULT_LIST>();
    list->count = 1;
    list->items = AdapterArray<CONFCTRL_S_INVITE_RESULT>(1);
    const void *items = list->items;
    // These ids have no row, and both ends of the 32-bit range are among them. The body carries a
    // live array, so a release that guessed at its layout would clear the pointer or add a free.
    for (uint32_t id : {1000u, 1024u, 1288u, 1331u, 0u, 0xFFFFFFFFu}) {
        mav_confctrl_free_msg_inner_mem(id, list.get());
    }
    EXPECT_EQ(items, list->items);
    EXPECT_EQ(0, mem.FreesOf(items));
    // Under its own id the same body is released, which shows the array was freeable all along and
    // avoids a leak.
    mav_confctrl_free_msg_inner_mem(1126, list.get());
    EXPECT_EQ(1, mem.FreesOf(items));
}

}  // namespace

namespace {

// The callback releases each body it is given, as an application does.
struct Delivered {
    std::mutex mu;
    std::condition_variable cv;
    std::vector<uint32_t> ids;
};
Delivered g_delivered;

uint32_t ReleaseOnDelivery(uint32_t id, uint32_t, uint32_t, void *body, uint32_t)
{
    // The release comes before the id is recorded, so once WaitDelivered succeeds the counted
    // bodies are already released. The free counts checked after the wait depend on this order.
    mav_confctrl_free_msg_inner_mem(id, body);
    std::lock_guard<std::mutex> lock(g_delivered.mu);
    g_delivered.ids.push_back(id);
    g_delivered.cv.notify_all();
    return 0;
}

// The predicate is tested before the first wait, so an event delivered earlier is not missed.
// After ten seconds it returns false, and a lost event fails the test instead of hanging it.
bool WaitDelivered(size_t n)
{
    std::unique_lock<std::mutex> lock(g_delivered.mu);
    return g_delivered.cv.wait_for(lock, std::chrono::seconds(10), [n] { return g_delivered.ids.size() >= n; });
}

}  // namespace

// A body shorter than its record holds none of the record's pointers: each
// road that releases it (the application's call during the callback, a post
// that fails) touches only the bytes posted.
TEST(EventRelease, ShortBodiesReleaseOnlyWhatWasPosted)
{
    // Four bytes in place of a whole record. If a release took them for the record, it would read
    // pointers from memory beyond this variable.
    const uint32_t four = 0x11223344u;
    {
        LogCapture log;
        // Not initialised: the post fails and releases the body at once.
        EXPECT_NE(0u, CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0, 0, 0, &four, sizeof(four)));
        EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "shorter than its record"));
    }
    ASSERT_EQ(0u, mav_confctrl_init());
    ASSERT_EQ(0u, mav_confctrl_register_process_notifiy(&ReleaseOnDelivery));
    g_delivered.ids.clear();
    {
        LogCapture log;
        // Started after init, so blocks the module took while starting up are not part of its Live
        // count.
        MemTracker mem;
        // This time the post succeeds and the short body reaches the callback, whose release call
        // has to respect the posted length although it is given no size.
        ASSERT_EQ(0u, CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0, 0, 0, &four, sizeof(four)));
        // A whole body is still released by the same call.
        auto list = Zeroed<CONFCTRL_S_INVITE_RESULT_LIST>();
        list->count = 2;
        list->items = AdapterArray<CONFCTRL_S_INVITE_RESULT>(2);
        // After a successful post the callback releases the array, so the test keeps the address
        // for checking and does not free it itself.
        const void *items = list->items;
        ASSERT_EQ(0u, CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT, 0, 0, 0, list.get(),
                                             sizeof(*list)));
        ASSERT_TRUE(WaitDelivered(2));
        EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "shorter than its record"));
        EXPECT_EQ(1, mem.FreesOf(items));
        EXPECT_EQ(0u, mem.Live());
    }
    mav_confctrl_uninit();
}
