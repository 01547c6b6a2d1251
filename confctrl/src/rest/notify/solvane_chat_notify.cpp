/*
 * Chat pushes are parsed into a zeroed message body and posted as events that differ only in their
 * event id; nothing of them stays in the record. The sensitive-word push instead rebuilds a heap
 * block owned by the conference status, which is freed when the number of languages changes and
 * reused when it stays the same. After that the application is notified, also when the new list is
 * empty.
 */
#include "solvane_chat_notify.h"

#include <cstring>
#include <vector>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_types_service_push.h"
#include "mav_os_adapter.h"
#include "solvane_chat.h"
#include "solvane_conf_status.h"
#include "solvane_convert.h"
#include "solvane_helper.h"

namespace {

void OnIm(ConfBasic *record, const Json::Value *msg, uint32_t eventId)
{
    if (record == nullptr || msg == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    CONFCTRL_S_LATEST_CHAT_MESSAGE body;
    (void)memset(&body, 0, sizeof(body));
    // The body was zeroed first, so a member the parser does not fill goes out as zero rather than
    // as stack contents.
    solvane_ParseLatestMessageBasicInfo(&body, *msg);
    (void)CONFCTRL_MSG_PostEvent(eventId, record->uiHandle, 0, 0, &body, sizeof(body));
}

void FreeWords(CONFCTRL_S_CONF_STATUS *st)
{
    if (st->sensitiveWords != nullptr) {
        DRAV_MemFreeSecure(st->sensitiveWords, sizeof(CONFCTRL_S_SENSITIVE_WORDS));
        st->sensitiveWords = nullptr;
    }
}

}  // namespace

void solvane_OnRecvConfImNotify(ConfBasic *record, Json::Value *msg)
{
    OnIm(record, msg, CONFCTRL_E_EVT_CONF_IM_NOTIFY);
}

void solvane_OnRecvWaitingRoomImNotify(ConfBasic *record, Json::Value *msg)
{
    OnIm(record, msg, CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY);
}

void solvane_OnRecvBroadcastImNotify(ConfBasic *record, Json::Value *msg)
{
    OnIm(record, msg, CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY);
}

// Sizes are counted in bytes, not characters, so a two-character Chinese word in UTF-8 counts as
// 6. A null pointer is handled as an empty text.
std::string solvane_GetWordLengthList(const char *words)
{
    std::vector<std::string> list;
    (void)SplitStringByComma(words != nullptr ? words : "", list);
    std::string out;
    for (const auto &w : list) {
        out += (out.empty() ? "" : ",") + std::to_string(w.size());
    }
    return out;
}

void solvane_OnRecvSensitiveWords(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    const Json::Value &data = GetJsonMember(*msg, "data");
    if (!data.isArray()) {
        return;
    }
    uint32_t n = GetJsonArraySize(data);
    if (n > CONFCTRL_MAX_SENSITIVE_WORD_LANGS) {
        n = CONFCTRL_MAX_SENSITIVE_WORD_LANGS;
    }
    CONFCTRL_S_CONF_STATUS &st = record->status;
    // With a stored count of 3, a push of 2 languages frees the block and allocates it anew, while
    // a push of 0 frees it and leaves the pointer null. A failed allocation below returns without
    // notifying the application.
    if (st.sensitiveWords != nullptr && st.sensitiveWords->count != n) {
        FreeWords(&st);
    }
    if (n != 0) {
        if (st.sensitiveWords == nullptr) {
            st.sensitiveWords = static_cast<CONFCTRL_S_SENSITIVE_WORDS *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_SENSITIVE_WORDS)));
            if (st.sensitiveWords == nullptr) {
                CC_ERR("alloc memory error!");
                return;
            }
        }
        // A block kept because its count matched still holds the old words, so it is cleared
        // before filling; an entry without a string "lang" or "sensitiveWords" then stays zero.
        CONFCTRL_S_SENSITIVE_WORDS *w = st.sensitiveWords;
        (void)memset(w, 0, sizeof(*w));
        w->count = n;
        uint32_t errs = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const Json::Value &e = GetJsonArrayItem(data, i);
            const Json::Value &lang = GetJsonMember(e, "lang");
            if (lang.isString()) {
                w->entries[i].lanChannel = solvane_GetLanChannelByName(GetJsonCStringValue(lang));
            }
            const Json::Value &words = GetJsonMember(e, "sensitiveWords");
            if (words.isString()) {
                errs += CopyJsonCStringValue(w->entries[i].words, sizeof(w->entries[i].words), words);
            }
        }
        if (errs != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(errs));
        }
        // Only the first language is logged, and its words appear as lengths, not as text.
        CC_INFO("(increment SensitiveWordsNotify)conf_id:%s, size:%u, lang:%u, sensitiveWords:%s", st.confID, n,
                w->entries[0].lanChannel, solvane_GetWordLengthList(w->entries[0].words).c_str());
    }
    solvane_NotifyConfSensitiveWord2App(record);
}
