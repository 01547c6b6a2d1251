/*
 * Turns two kinds of pushes into events: live subtitles and the speech contents of speakers. A
 * subtitle arrives as JSON text inside the message; getXunFeiSubtitleData parses it into a zeroed
 * structure, choosing texts by the display language in g_subtitleDisplayLan, and
 * solvane_OnRecvSubtitleNotify posts the result only if it holds an untranslated text. Speech
 * contents arrive as a JSON array and are built into nested heap arrays, which are posted as one
 * list, or freed together when an inner allocation fails.
 */
#include "solvane_subtitle_notify.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "mav_commonlib.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_convert.h"
#include "solvane_helper.h"
#include "solvane_subtitle_cmd.h"

namespace {

// The record code that marks a text as untranslated. IsSubtitleLanguageSelected never selects it,
// so such a text is not taken for a translation.
constexpr uint32_t kRecordOriginal = 2;
constexpr uint32_t kSubtitleTransServer = 2;
constexpr uint32_t kLastDisplayCode = 15;

void CopyText(char *dst, uint32_t size, const Json::Value &v, uint32_t *errs)
{
    // Other types leave dst and the error count alone, so a missing optional key is no error.
    if (v.isString()) {
        *errs += CopyJsonCStringValue(dst, size, v);
    }
}

// Leaves *out as it was when the key is absent or no 64-bit integer, so a missing time keeps the
// caller's 0.
void ReadInt64(const Json::Value &obj, const char *key, int64_t *out)
{
    const Json::Value &v = GetJsonMember(obj, key);
    if (v.isInt64()) {
        *out = GetJsonInt64Value(v, 0);
    }
}

/* The untranslated text of msgs[0]. */
void OfOriginal(const Json::Value &msg, CONFCTRL_S_REALTIME_SUBTITLE_INFO *info)
{
    const Json::Value &lang = GetJsonMember(msg, "subtitleLang");
    // Without a language the text cannot be told from a translation, so neither the language
    // fields nor the text are set.
    if (!lang.isString()) {
        return;
    }
    const uint32_t code = GetSubtitleLanguageCode(GetJsonStdString(lang));
    info->subtitleLang = code;
    info->displayLang = g_subtitleDisplayLan;
    const Json::Value &text = GetJsonMember(msg, "translateText");
    // Only code 2 fills untranslatedText. With another code the language fields are set but the
    // text stays empty, and then no event is posted.
    if (text.isString() && code == kRecordOriginal) {
        info->hasTranslate = 0;
        if (CopyJsonCStringValue(info->untranslatedText, sizeof(info->untranslatedText), text) != 0) {
            CC_ERR("secure function return error.");
        }
    }
}

void CopyMsgId(const Json::Value &msg, CONFCTRL_S_REALTIME_SUBTITLE_INFO *info)
{
    (void)CopyJsonCStringValue(info->msgId, sizeof(info->msgId), GetJsonMember(msg, "id"));
}

void PrintSubtitleInfo(const CONFCTRL_S_REALTIME_SUBTITLE_INFO &info)
{
    // A subtitle without an id is only left out of the log; the caller still posts it.
    if (info.msgId[0] == '\0') {
        return;
    }
    DoLog(CONFCTRL_FREQ_LOG_MODULE, MAV_LOG_INFO, 0, __FUNCTION__, __FILE__, __LINE__,
          "msgId: %s pid: %s isFinal: %u name: %s", info.msgId, info.participantID, info.isFinal,
          LogStream::FilterWord(info.siteName, 11).c_str());
}

}  // namespace

// Display and record codes are two numberings: display 1 asks for record 0, display 2 for record
// 1, and from 3 to 15 both agree. Display 0 and codes above 15 select nothing.
uint32_t IsSubtitleLanguageSelected(uint32_t recordCode)
{
    const uint32_t display = g_subtitleDisplayLan;
    if (display == 0 || display > kLastDisplayCode) {
        return 0;
    }
    // The first two display codes map to the record codes below them.
    const uint32_t wanted = display <= 2 ? display - 1 : display;
    return recordCode == wanted ? 1u : 0u;
}

// Writes only the fields whose keys it finds, so info has to come in zeroed; otherwise an absent
// key would leave old values standing. Failed copies are logged and the result is still 0; a null
// info or unusable JSON is the error case.
uint32_t getXunFeiSubtitleData(const char *text, CONFCTRL_S_REALTIME_SUBTITLE_INFO *info)
{
    Json::Value root;
    if (info == nullptr || !SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("pcJsonBody json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const Json::Value &final = GetJsonMember(root, "isFinal");
    if (final.isBool()) {
        info->isFinal = GetJsonBoolValue(final, false) ? 1u : 0u;
    }
    uint32_t errs = 0;
    CopyText(info->participantID, sizeof(info->participantID), GetJsonMember(root, "participantID"), &errs);
    const Json::Value &site = GetJsonMember(root, "siteName");
    // The flag tells that the key is there, not that it holds text: a number sets hasSiteName and
    // leaves siteName as it was.
    if (!site.isNull()) {
        info->hasSiteName = 1;
        CopyText(info->siteName, sizeof(info->siteName), site, &errs);
    }
    const Json::Value &voice = GetJsonMember(root, "voicePrint");
    if (!voice.isNull()) {
        info->hasVoicePrint = 1;
        CopyText(info->speakerCn, sizeof(info->speakerCn), GetJsonMember(voice, "speakerCn"), &errs);
        CopyText(info->speakerEn, sizeof(info->speakerEn), GetJsonMember(voice, "speakerEn"), &errs);
        CopyText(info->tag, sizeof(info->tag), GetJsonMember(voice, "tag"), &errs);
        CopyText(info->userCn, sizeof(info->userCn), GetJsonMember(voice, "userCn"), &errs);
        CopyText(info->userEn, sizeof(info->userEn), GetJsonMember(voice, "userEn"), &errs);
        info->isRecognize = GetJsonBoolValue(GetJsonMember(voice, "isRecognize"), false) ? 1u : 0u;
    }
    ReadInt64(root, "timestamp", &info->timestamp);
    ReadInt64(root, "beginTime", &info->beginTime);
    ReadInt64(root, "endTime", &info->endTime);
    ReadInt64(root, "connectionTime", &info->connectionTime);

    const Json::Value &msgs = GetJsonMember(root, "msgs");
    const Json::ArrayIndex n = GetJsonArraySize(msgs);
    const uint32_t display = g_subtitleDisplayLan;
    // With several messages and display language 0 no text is taken, so no event follows.
    if (msgs.isArray() && n > 0) {
        const Json::Value &first = GetJsonArrayItem(msgs, 0);
        if (n == 1) {
            // One message: the untranslated text, unless a translation was
            // asked for and this is already the final one.
            if (display == 0 || info->isFinal == 0) {
                OfOriginal(first, info);
                CopyMsgId(first, info);
            }
        } else if (display != 0) {
            // A first pass finds out whether the wanted language is there at all; if not, the
            // untranslated text is not stored and the subtitle is not posted. With display 2 and
            // record codes 2 and 1, hits is 1: msgs[0] gives the untranslated text and msgs[1] the
            // translation.
            uint32_t hits = 0;
            for (Json::ArrayIndex i = 0; i < n; ++i) {
                const Json::Value &lang = GetJsonMember(GetJsonArrayItem(msgs, i), "subtitleLang");
                if (lang.isString()) {
                    hits += IsSubtitleLanguageSelected(GetSubtitleLanguageCode(GetJsonStdString(lang)));
                }
            }
            if (hits > 0) {
                // Has to run before the loop below, because OfOriginal clears hasTranslate, which
                // the loop sets.
                OfOriginal(first, info);
                CopyMsgId(first, info);
            }
            // A message without a language takes that of the message before it. The seen flag
            // holds texts back until a language has been read: last may still be the initial 0,
            // which display 1 would select.
            uint32_t last = info->subtitleLang;
            bool seen = false;
            for (Json::ArrayIndex i = 0; i < n; ++i) {
                const Json::Value &m = GetJsonArrayItem(msgs, i);
                const Json::Value &lang = GetJsonMember(m, "subtitleLang");
                if (lang.isString()) {
                    last = GetSubtitleLanguageCode(GetJsonStdString(lang));
                    seen = true;
                    info->subtitleLang = last;
                    info->displayLang = display;
                }
                const Json::Value &t = GetJsonMember(m, "translateText");
                if (t.isString() && seen && IsSubtitleLanguageSelected(last) == 1) {
                    // A later match overwrites an earlier one, so the last text in the wanted
                    // language is kept.
                    info->hasTranslate = 1;
                    if (CopyJsonCStringValue(info->translateText, sizeof(info->translateText), t) != 0) {
                        CC_ERR("secure function return error.");
                    }
                }
                CopyMsgId(m, info);
            }
        }
    }
    if (errs != 0) {
        CC_ERR("secure function return error.");
    }
    return 0;
}

uint32_t solvane_OnRecvSubtitleNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CONFCTRL_S_REALTIME_SUBTITLE_INFO info;
    (void)memset(&info, 0, sizeof(info));
    const Json::Value &data = GetJsonMember(*msg, "data");
    if (!data.isString()) {
        CC_ERR("can not find data");
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    // Tested before the text is parsed, so a conference without this subtitle support spends no
    // work on it.
    if (record->status.realTimeSubtitleSupport != static_cast<int32_t>(kSubtitleTransServer)) {
        CC_ERR("error ,no subtitleTrans server");
        return CONFCTRL_ERR_NO_SUBTITLE;
    }
    uint32_t ret = getXunFeiSubtitleData(GetJsonCStringValue(data), &info);
    if (ret != 0) {
        return ret;
    }
    if (info.untranslatedText[0] == '\0') {
        return 0;  // a translation alone is never shown
    }
    PrintSubtitleInfo(info);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND, record->uiHandle, 0, 0, &info, sizeof(info));
    return 0;
}

namespace {

// The inner arrays go first, because their pointers are stored in the outer one. Byte sizes are
// worked out again from the counts, so contentCount must equal the number of elements allocated.
void FreeSpeechItems(CONFCTRL_S_SPEAKER_SPEECH_CONTENT *items, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (items[i].contents != nullptr) {
            DRAV_MemFreeSecure(items[i].contents, static_cast<size_t>(items[i].contentCount) * sizeof(*items[i].contents));
        }
    }
    DRAV_MemFreeSecure(items, static_cast<size_t>(count) * sizeof(*items));
}

}  // namespace

void solvane_OnRecvSpeakerSpeechContentNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    const Json::Value &data = GetJsonMember(*msg, "data");
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return;
    }
    const Json::ArrayIndex n = GetJsonArraySize(data);
    if (n == 0) {
        CC_ERR("data size is empty");
        return;
    }
    const size_t bytes = static_cast<size_t>(n) * sizeof(CONFCTRL_S_SPEAKER_SPEECH_CONTENT);
    CC_INFO("uiSize:%u", static_cast<uint32_t>(bytes));
    auto *items = static_cast<CONFCTRL_S_SPEAKER_SPEECH_CONTENT *>(DRAV_MemMallocS(bytes));
    if (items == nullptr) {
        CC_ERR("Malloc failed");
        return;
    }
    uint32_t errs = 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = GetJsonArrayItem(data, i);
        CopyText(items[i].loginAccount, sizeof(items[i].loginAccount), GetJsonMember(item, "loginAccount"), &errs);
        CopyText(items[i].realNameAccount, sizeof(items[i].realNameAccount), GetJsonMember(item, "realNameAccount"),
                 &errs);
        const Json::Value &contents = GetJsonMember(item, "data");
        const Json::ArrayIndex m = GetJsonArraySize(contents);
        // A speaker without contents stays in the list, with the accounts only.
        if (m == 0) {
            continue;
        }
        const size_t cbytes = static_cast<size_t>(m) * sizeof(CONFCTRL_S_SPEECH_CONTENT);
        CC_INFO("uiSize:%u", static_cast<uint32_t>(cbytes));
        items[i].contents = static_cast<CONFCTRL_S_SPEECH_CONTENT *>(DRAV_MemMallocS(cbytes));
        if (items[i].contents == nullptr) {
            // Nothing half-built reaches the application: the failure goes
            // out without a list, and what was built is freed.
            CC_ERR("Malloc failed");
            FreeSpeechItems(items, n);
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT, record->uiHandle,
                                         CONFCTRL_ERR_MALLOC, 0, nullptr, 0);
            return;
        }
        // Set right after the allocation, so that FreeSpeechItems has the right size for this
        // array if a later speaker's allocation fails.
        items[i].contentCount = m;
        for (Json::ArrayIndex j = 0; j < m; ++j) {
            const Json::Value &c = GetJsonArrayItem(contents, j);
            CopyText(items[i].contents[j].content, sizeof(items[i].contents[j].content), GetJsonMember(c, "content"),
                     &errs);
            solvane_GetJsonLanChannelOrCommon(GetJsonMember(c, "lang"), &items[i].contents[j].lang);
        }
    }
    if (errs != 0) {
        CC_ERR("secure func return err:%u", errs);
    }
    // The payload is the count and the pointer; sizeof(list) does not cover the items themselves.
    CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST list{n, items};
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT, record->uiHandle, 0, 0, &list,
                                 sizeof(list));
}
