/*
 * Turns two kinds of interpretation push into application events. The language channel push is
 * stateless: each message is converted into a fresh array that leaves with its event. The
 * interpreter group push works on a block of group slots hanging off the conference status, which
 * is allocated on first use and then replaced or extended by later messages. The application gets
 * a deep copy of those groups, since the kept ones are rewritten by the next push. Each group owns
 * its interpreter array, so a slot has to be emptied before it is filled again, and the arrays
 * must be released before the block itself goes.
 */
#include "solvane_interpret_notify.h"

#include <cstdlib>
#include <cstring>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_types_service_push.h"
#include "mav_os_adapter.h"
#include "solvane_convert.h"
#include "solvane_helper.h"

namespace {

constexpr uint32_t kMaxDynamicLanguages = 31;
// Channel codes 17 to 36, both included, take their name and abbreviation from the message; for
// other codes these two fields are not read from it.
constexpr uint32_t kFirstCustom = 17;
constexpr uint32_t kLastCustom = 36;
constexpr uint32_t kGroupBlock = CONFCTRL_MAX_INTERPRETER_GROUPS;

// The event body holds only the pointer and the count, so the array must outlive this call and is
// not freed after posting. A null array with count 0 reports that no channel is available.
void PostDynamic(CONFCTRL_S_LANGUAGE_CHANNEL *arr, uint32_t n)
{
    CONFCTRL_S_DYNAMIC_LAN_CHANNEL body{arr, n};
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL, 0, 0, 0, &body, sizeof(body));
}

void FreeInterpreters(InterpreterGroupInfo *g)
{
    // The size handed to the free call is worked out from interpreterCount, so pointer and count
    // must always change together. Clearing both lets the function run again on the same group
    // without harm.
    if (g->interpreters != nullptr) {
        DRAV_MemFreeSecure(g->interpreters, static_cast<size_t>(g->interpreterCount) * sizeof(InterpreterInfo));
        g->interpreters = nullptr;
    }
    g->interpreterCount = 0;
}

// Fills one interpreter from its JSON entry. Copy failures are added up in errs and do not stop
// the remaining fields; the caller logs the sum once for the whole push.
void FillInterpreter(const Json::Value &e, InterpreterInfo *out, uint32_t *errs)
{
    *errs += CopyJsonCStringValue(out->loginAccount, sizeof(out->loginAccount), GetJsonMember(e, "loginAccount"));
    *errs += CopyJsonCStringValue(out->userID, sizeof(out->userID), GetJsonMember(e, "userID"));
    *errs += CopyJsonCStringValue(out->callNumber, sizeof(out->callNumber), GetJsonMember(e, "callNumber"));
    *errs += CopyJsonCStringValue(out->name, sizeof(out->name), GetJsonMember(e, "name"));
    solvane_GetJsonInterpreterType(GetJsonMember(e, "interpreterType"), &out->interpreterType);
    const Json::Value &ai = GetJsonMember(e, "aiDigitalInfo");
    CONFCTRL_S_AI_DIGITAL_INFO &d = out->aiDigitalInfo;
    solvane_GetJsonAiDigitalType(GetJsonMember(ai, "type"), &d.type);
    *errs += CopyJsonCStringValue(d.digitalAccount, sizeof(d.digitalAccount), GetJsonMember(ai, "digitalAccount"));
    *errs += CopyJsonCStringValue(d.digitalName, sizeof(d.digitalName), GetJsonMember(ai, "digitalName"));
    *errs += CopyJsonCStringValue(d.presenterAccount, sizeof(d.presenterAccount), GetJsonMember(ai, "presenterAccount"));
    *errs += CopyJsonCStringValue(d.presenterRealNameAccount, sizeof(d.presenterRealNameAccount),
                                  GetJsonMember(ai, "presenterRealNameAccount"));
    *errs += CopyJsonCStringValue(d.presenterName, sizeof(d.presenterName), GetJsonMember(ai, "presenterName"));
    d.localNeedProxy = GetJsonBoolValue(GetJsonMember(ai, "localNeedProxy"), false) ? 1u : 0u;
}

/* A copy of count groups with their interpreters for the event; null when
 * any block cannot be had (nothing left allocated). */
InterpreterGroupInfo *CopyGroups(const InterpreterGroupInfo *groups, uint32_t count)
{
    if (count == 0) {
        return nullptr;
    }
    auto *copy = static_cast<InterpreterGroupInfo *>(DRAV_MemMallocS(static_cast<size_t>(count) * sizeof(InterpreterGroupInfo)));
    if (copy == nullptr) {
        return nullptr;
    }
    for (uint32_t i = 0; i < count; ++i) {
        copy[i] = groups[i];
        // The struct assignment also copied the pointer to the kept group's array. It is cleared
        // at once, so that the cleanup below can never free memory that still belongs to the
        // status record.
        copy[i].interpreters = nullptr;
        if (groups[i].interpreters == nullptr || groups[i].interpreterCount == 0) {
            copy[i].interpreterCount = 0;
            continue;
        }
        const size_t bytes = static_cast<size_t>(groups[i].interpreterCount) * sizeof(InterpreterInfo);
        copy[i].interpreters = static_cast<InterpreterInfo *>(DRAV_MemMallocS(bytes));
        if (copy[i].interpreters == nullptr) {
            // Slot i is included: its pointer is null, so only its count is reset, while the slots
            // before it give back the arrays they already received.
            for (uint32_t j = 0; j <= i; ++j) {
                FreeInterpreters(&copy[j]);
            }
            DRAV_MemFreeD(copy);
            return nullptr;
        }
        std::memcpy(copy[i].interpreters, groups[i].interpreters, bytes);
    }
    return copy;
}

}  // namespace

void solvane_OnRecvDynamicLanguageInfoNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    const Json::Value &list = GetJsonMember(*msg, "dynamicLanguages");
    // Without a list, or with interpretation switched off for the conference, the application is
    // still told, with an empty list, so that it does not go on showing earlier channels.
    if (!list.isArray() || record->status.mmrInterpretation == 0) {
        PostDynamic(nullptr, 0);
        return;
    }
    uint32_t n = GetJsonArraySize(list);
    // Entries after the 31st are dropped: a list of 40 yields 31 channels.
    if (n > kMaxDynamicLanguages) {
        n = kMaxDynamicLanguages;
    }
    if (n == 0) {
        PostDynamic(nullptr, 0);
        return;
    }
    auto *arr = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(
        DRAV_MemMallocS(static_cast<size_t>(n) * sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
    if (arr == nullptr) {
        CC_ERR("new dynamicLanChannel.language_channel failed");
        return;
    }
    if (record->status.lanChannels == nullptr) {
        CC_ERR("alloc memory error!");
        DRAV_MemFreeD(arr);  // never handed to anyone
        return;
    }
    uint32_t errs = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Json::Value &e = GetJsonArrayItem(list, i);
        CONFCTRL_S_LANGUAGE_CHANNEL &c = arr[i];
        const Json::Value &code = GetJsonMember(e, "languageCode");
        if (code.isString()) {
            // The message names the language as text; the lookup turns it into the channel code
            // that decides below whether the custom name fields are read.
            c.languageCode = solvane_GetLanChannelByName(GetJsonCStringValue(code));
        }
        if (c.languageCode >= kFirstCustom && c.languageCode <= kLastCustom) {
            errs += CopyJsonCStringValue(c.languageName, sizeof(c.languageName), GetJsonMember(e, "languageName"));
            errs += CopyJsonCStringValue(c.abbreviation, sizeof(c.abbreviation), GetJsonMember(e, "abbreviation"));
        }
        errs += CopyJsonCStringValue(c.langRoomID, sizeof(c.langRoomID), GetJsonMember(e, "langRoomID"));
        // The flag arrives as text. The buffer starts out empty, so a missing or non-string value
        // converts to 0, while "1" converts to 1.
        char working[256] = {0};
        const Json::Value &w = GetJsonMember(e, "interpreterWorking");
        if (w.isString()) {
            errs += CopyJsonCStringValue(working, sizeof(working), w);
        }
        c.interpreterWorking = static_cast<uint32_t>(std::atoi(working));
        if (c.interpreterWorking != 0) {
            CC_INFO("interpreterWorking roomid: %s , lanChannel: %s", c.langRoomID, c.languageName);
        }
    }
    // Failed copies do not hold back the event; the channels are posted with whatever could be
    // filled.
    if (errs != 0) {
        CC_ERR("secure func return err:%u", errs);
    }
    PostDynamic(arr, n);
}

void solvane_OnRecvInterpreterGroupNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    const Json::Value &list = GetJsonMember(*msg, "interpreterGroups");
    if (!list.isArray()) {
        CC_ERR("data is not array");
        return;
    }
    const uint32_t n = GetJsonArraySize(list);
    // An empty list ends here, before the mode is looked at, so it changes none of the kept groups
    // and posts nothing.
    if (n == 0) {
        CC_ERR("data size is empty");
        return;
    }
    CONFCTRL_S_CONF_STATUS &st = record->status;
    if (st.interpreterGroups == nullptr) {
        const size_t bytes = static_cast<size_t>(kGroupBlock) * sizeof(InterpreterGroupInfo);
        CC_INFO("uiSize:%u", static_cast<uint32_t>(bytes));
        // Filling a slot first frees the array it points to, even in a slot no push has used yet.
        // The code therefore relies on this allocation coming back zeroed.
        st.interpreterGroups = DRAV_MemMallocS(bytes);
        if (st.interpreterGroups == nullptr) {
            CC_ERR("Malloc InterpreterGroupInfo failed");
            return;
        }
        st.interpreterGroupCount = 0;
    }
    auto *groups = static_cast<InterpreterGroupInfo *>(st.interpreterGroups);
    const Json::Value &mode = GetJsonMember(*msg, "msgMode");
    // Only an integer msgMode of 0 replaces the kept groups; a missing or non-integer mode
    // appends. With 3 groups kept, an appended push of 2 starts at slot 3 and leaves a count of 5.
    const bool full = mode.isInt() && GetJsonIntValue(mode, -1) == 0;
    const uint32_t begin = full ? 0 : st.interpreterGroupCount;
    // This test must stay ahead of the clearing below, so that a refused push leaves the kept
    // groups untouched.
    if (begin + n > kGroupBlock) {
        // The block has room for so many groups only: the push is refused whole.
        CC_ERR("interpreter groups beyond %u refused: begin %u, count %u", kGroupBlock, begin, n);
        return;
    }
    if (full) {
        for (uint32_t i = 0; i < st.interpreterGroupCount && i < kGroupBlock; ++i) {
            FreeInterpreters(&groups[i]);
            (void)memset(&groups[i], 0, sizeof(groups[i]));
        }
        st.interpreterGroupCount = 0;
    }
    uint32_t errs = 0;
    for (uint32_t k = 0; k < n; ++k) {
        const Json::Value &e = GetJsonArrayItem(list, k);
        InterpreterGroupInfo &g = groups[begin + k];
        // A slot past the count may still hold an array of an earlier push:
        // it is dropped, never written with another count.
        FreeInterpreters(&g);
        (void)memset(&g, 0, sizeof(g));
        g.groupId = GetJsonIntValue(GetJsonMember(e, "groupId"), 0);
        errs += CopyJsonCStringValue(g.groupName, sizeof(g.groupName), GetJsonMember(e, "groupName"));
        g.valid = 1;
        // Preset before the conversion, so that a language the converter does not write reads as
        // unknown and not as code 0.
        g.secondLanguage = SOLVANE_LAN_CHANNEL_UNKNOWN;
        solvane_GetJsonLanChannel(GetJsonMember(e, "secondLanguage"), &g.secondLanguage);
        solvane_GetJsonInterpreterType(GetJsonMember(e, "groupType"), &g.groupType);
        const Json::Value &ins = GetJsonMember(e, "interpreters");
        const uint32_t m = GetJsonArraySize(ins);
        // A group without interpreters is still kept, with the null pointer and zero count left by
        // the memset.
        if (m == 0) {
            continue;
        }
        g.interpreters = static_cast<InterpreterInfo *>(DRAV_MemMallocS(static_cast<size_t>(m) * sizeof(InterpreterInfo)));
        // The stored count is not raised on this way out, so the slots filled so far stay outside
        // the visible groups. Their arrays are freed when a later push reuses the slot or when the
        // groups are released.
        if (g.interpreters == nullptr) {
            CC_ERR("Malloc InterpreterInfo failed");
            return;
        }
        // Set only once the array exists, since FreeInterpreters derives the size to free from it.
        g.interpreterCount = m;
        for (uint32_t j = 0; j < m; ++j) {
            FillInterpreter(GetJsonArrayItem(ins, j), &g.interpreters[j], &errs);
        }
    }
    if (errs != 0) {
        CC_ERR("secure func return err:%u", errs);
    }
    // Published only after every slot is complete; until then the count covers none of the new
    // groups.
    st.interpreterGroupCount = begin + n;
    CC_INFO("begin: %u, end: %u", begin, st.interpreterGroupCount);
    // The application reads a copy: later pushes rewrite the kept groups.
    CONFCTRL_S_INTERPRETER_GROUPS body{st.interpreterGroupCount, CopyGroups(groups, st.interpreterGroupCount)};
    // At least one group is present at this point, so null can only mean a failed allocation. The
    // kept groups are already updated, and the next push that succeeds delivers them along with
    // its own.
    if (body.groups == nullptr) {
        CC_ERR("Malloc InterpreterGroupInfo failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY, 1, 0, 0, nullptr, 0);
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY, record->uiHandle, 0, 0, &body, sizeof(body));
}

void solvane_ReleaseInterpreterGroups(CONFCTRL_S_CONF_STATUS *status)
{
    if (status == nullptr || status->interpreterGroups == nullptr) {
        return;
    }
    auto *groups = static_cast<InterpreterGroupInfo *>(status->interpreterGroups);
    // Walks the whole block and not just the counted slots, because a push that ran out of memory
    // can leave arrays past the count. The block pointer stays set for the record store to free.
    for (uint32_t i = 0; i < kGroupBlock; ++i) {
        FreeInterpreters(&groups[i]);
    }
    status->interpreterGroupCount = 0;
}
