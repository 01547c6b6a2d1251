/*
 * Converts the pushes about breakout conferences into fixed-size event bodies and posts them. A
 * body starts zeroed, is filled through the COPY macro and the two record fillers, and may own
 * arrays of sub-conferences or attendees that leave with the event. Failed text copies are only
 * counted and logged, so the event still goes out; a failed array allocation drops the push. Only
 * the settings event carries the conference handle, the others use 0.
 */
#include "solvane_breakout_notify.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_types_service_push.h"
#include "confctrl_types_service_share.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "solvane_helper.h"

namespace {

/* Which attendee members a push carries. */
enum AttendeeKind { KIND_SETTING, KIND_ALL, KIND_DYNAMIC };

// Needs a local counter named errs where it is used. The target must be a true array: for a
// pointer, sizeof would give the pointer's size as the bound.
#define COPY(dst, obj, key) errs += CopyJsonCStringValue((dst), sizeof(dst), GetJsonMember((obj), (key)))

// The records have to start zeroed, because FillAttendee writes only the members that belong to
// the push kind and leaves the others untouched.
template <typename T>
T *AllocRecords(uint32_t count)
{
    return static_cast<T *>(DRAV_MemMallocS(static_cast<size_t>(count) * sizeof(T)));
}

// The count must be the one used for the allocation, since the secure free is given the size in
// bytes. Setting the caller's pointer to null makes a second call harmless.
template <typename T>
void FreeRecords(T **arr, uint32_t count)
{
    if (*arr != nullptr) {
        DRAV_MemFreeSecure(*arr, static_cast<size_t>(count) * sizeof(T));
        *arr = nullptr;
    }
}

uint32_t FillSubConf(const Json::Value &e, CONFCTRL_S_BC_SUBCONF *s)
{
    uint32_t errs = 0;
    COPY(s->breakoutID, e, "breakoutID");
    COPY(s->breakoutName, e, "breakoutName");
    COPY(s->breakoutConfID, e, "breakoutConfID");
    COPY(s->breakoutConfPWD, e, "breakoutConfPWD");
    return errs;
}

// Three shapes share one record. A setting push has no mode and no aliases but names the breakout;
// the other two carry mode and aliases without that name; only the dynamic one adds
// supportBreakoutConf and role. Members outside the kind are not written.
uint32_t FillAttendee(const Json::Value &e, AttendeeKind kind, CONFCTRL_S_BC_ATTENDEE *a)
{
    uint32_t errs = 0;
    if (kind != KIND_SETTING) {
        a->mode = GetJsonUIntValue(GetJsonMember(e, "mode"), 0);
        COPY(a->aliasCN, e, "aliasCN");
        COPY(a->aliasEN, e, "aliasEN");
    }
    COPY(a->callNumber, e, "callNumber");
    COPY(a->userAgent, e, "userAgent");
    COPY(a->userUuid, e, "userUuid");
    COPY(a->name, e, "name");
    COPY(a->breakoutID, e, "breakoutID");
    if (kind == KIND_SETTING) {
        COPY(a->breakoutName, e, "breakoutName");
    }
    // Read as signed numbers, with 0 when the member is missing, so an absent askHelpStatus looks
    // the same as a 0 that was sent.
    a->askHelpStatus = GetJsonIntValue(GetJsonMember(e, "askHelpStatus"), 0);
    a->anonymous = GetJsonIntValue(GetJsonMember(e, "anonymous"), 0);
    COPY(a->orgID, e, "orgID");
    if (kind == KIND_DYNAMIC) {
        a->supportBreakoutConf = GetJsonBoolValue(GetJsonMember(e, "supportBreakoutConf"), false) ? 1u : 0u;
        a->role = GetJsonUIntValue(GetJsonMember(e, "role"), 0);
    }
    COPY(a->extendedField, e, "extendedField");
    COPY(a->realNameAccount, e, "realNameAccount");
    return errs;
}

/* A decimal text of at most 31 characters; 0 for anything else. */
int64_t DecimalText(const Json::Value &v)
{
    // Only text is accepted: a time sent as a plain JSON number gives 0, which callers cannot tell
    // from the text "0".
    if (!v.isString()) {
        return 0;
    }
    const std::string s = GetJsonStdString(v);
    if (s.empty() || s.size() > 31) {
        return 0;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old value left here
    // would make a good number look like a failure.
    errno = 0;
    char *end = nullptr;
    long long n = std::strtoll(s.c_str(), &end, 10);
    // An end pointer still at the start means no digits were read, as for "abc". Parsing stops at
    // the first other character after the digits, so "12ab" gives 12. A value too large for long
    // long sets errno and gives 0.
    if (errno != 0 || end == s.c_str()) {
        return 0;
    }
    return static_cast<int64_t>(n);
}

void LogErrs(uint32_t errs)
{
    if (errs != 0) {
        CC_ERR("secure func return err:%u", errs);
    }
}

/* One list push: the list event even without a list, none without memory. */
void OnAttendeeList(const Json::Value &msg, const char *member, AttendeeKind kind, uint32_t eventId)
{
    // Starts as an empty list with mode 0, so it can be posted as it stands when the push holds no
    // array.
    ConfCtrlListNotifyBody body{0, 0, nullptr};
    const Json::Value &mode = GetJsonMember(msg, "msgMode");
    if (mode.isUInt()) {
        body.msgMode = GetJsonUIntValue(mode, 0);
    }
    const Json::Value &list = GetJsonMember(msg, member);
    // A push without the list still produces an event with count 0 and a null pointer, and keeps
    // the msgMode read above.
    if (!list.isArray()) {
        CC_ERR("data is not Array");
        (void)CONFCTRL_MSG_PostEvent(eventId, 0, 0, 0, &body, sizeof(body));
        return;
    }
    const uint32_t n = GetJsonArraySize(list);
    if (kind == KIND_ALL) {
        CC_ERR("allBreakoutConfAttendees size %u ,msgMode %u", n, body.msgMode);
    } else {
        CC_ERR("DynamicBreakoutConfAttendees size %u, msgmode %u", n, body.msgMode);
    }
    CONFCTRL_S_BC_ATTENDEE *items = nullptr;
    uint32_t errs = 0;
    // An empty array skips the allocation and goes out as count 0 with a null pointer, the same
    // body as for a missing list.
    if (n > 0) {
        items = AllocRecords<CONFCTRL_S_BC_ATTENDEE>(n);
        if (items == nullptr) {
            CC_ERR(kind == KIND_ALL ? "malloc audiences failed, size:%u" : "malloc breakoutConfAttendees failed, size:%u",
                   n);
            return;
        }
        // No entry is skipped, not even one that lacks members, so the posted count is the full
        // array size.
        for (uint32_t i = 0; i < n; ++i) {
            errs += FillAttendee(GetJsonArrayItem(list, i), kind, &items[i]);
        }
    }
    LogErrs(errs);
    body.count = n;
    body.items = items;
    (void)CONFCTRL_MSG_PostEvent(eventId, 0, 0, 0, &body, sizeof(body));
}

}  // namespace

// The rules and both lists travel in one body. Every early return leaves the application without
// an event, so it never sees half of a setting.
void solvane_OnRecvBreakoutSettingNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    const Json::Value &info = GetJsonMember(*msg, "breakoutSettingInfo");
    if (!info.isObject()) {
        CC_ERR("data is not object");
        return;
    }
    // The zeroing also sets both array pointers to null. The clean-up further down relies on that
    // when the push had no sub-conference list.
    CONFCTRL_S_BC_SETTING_NOTIFY body;
    (void)memset(&body, 0, sizeof(body));
    body.countdownSeconds = GetJsonUIntValue(GetJsonMember(info, "countdownSeconds"), 0);
    body.duration = GetJsonUIntValue(GetJsonMember(info, "duration"), 0);
    body.allowReturn = GetJsonIntValue(GetJsonMember(info, "allowReturn"), 0);
    body.freeAccess = GetJsonIntValue(GetJsonMember(info, "freeAccess"), 0);
    body.forceMove = GetJsonIntValue(GetJsonMember(info, "forceMove"), 0);
    body.stopConfirm = GetJsonIntValue(GetJsonMember(info, "stopConfirm"), 0);
    body.autoStop = GetJsonIntValue(GetJsonMember(info, "autoStop"), 0);
    body.stopCountdown = GetJsonIntValue(GetJsonMember(info, "stopCountdown"), 0);
    uint32_t errs = 0;
    COPY(body.setBy, info, "setBy");

    const Json::Value &subs = GetJsonMember(info, "breakoutSubConfs");
    if (subs.isArray()) {
        const uint32_t n = GetJsonArraySize(subs);
        // An empty list ends the handling without an event, while a push with no such array goes
        // on and reports zero sub-conferences.
        if (n == 0) {
            CC_ERR("no breakoutSubConfs");
            return;
        }
        CC_INFO("breakoutSubConfs size %u", n);
        body.subConfs = AllocRecords<CONFCTRL_S_BC_SUBCONF>(n);
        if (body.subConfs == nullptr) {
            CC_ERR("malloc audiences failed, size:%u", n);
            return;
        }
        // Has to be set before the attendee step, whose failure path frees the array by this
        // count.
        body.subConfCount = n;
        for (uint32_t i = 0; i < n; ++i) {
            errs += FillSubConf(GetJsonArrayItem(subs, i), &body.subConfs[i]);
        }
    }
    const Json::Value &atts = GetJsonMember(info, "breakoutConfAttendees");
    const uint32_t m = GetJsonArraySize(atts);
    // Attendees are optional: a missing or empty list leaves the pointer null and the count 0, and
    // the settings are still posted.
    if (atts.isArray() && m > 0) {
        body.attendees = AllocRecords<CONFCTRL_S_BC_ATTENDEE>(m);
        if (body.attendees == nullptr) {
            // Rules without the attendees they name would mislead: dropped
            // whole, the sub-conferences freed.
            CC_ERR("malloc breakoutConfAttendees failed, size:%u", m);
            FreeRecords(&body.subConfs, body.subConfCount);
            return;
        }
        body.attendeeCount = m;
        CC_INFO("breakoutAttendeesCount %u", m);
        for (uint32_t i = 0; i < m; ++i) {
            errs += FillAttendee(GetJsonArrayItem(atts, i), KIND_SETTING, &body.attendees[i]);
        }
    }
    LogErrs(errs);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_BC_SETTING_NOTIFY, record->uiHandle, 0, 0, &body, sizeof(body));
}

void solvane_OnRecvAllBreakoutConfAttendeesNotify(ConfBasic *record, Json::Value *msg)
{
    // The record is required to be non-null but is not used further; the event goes out with
    // handle 0.
    if (record != nullptr && msg != nullptr) {
        OnAttendeeList(*msg, "allBreakoutConfAttendees", KIND_ALL, CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY);
    }
}

void solvane_OnRecvDynamicBreakoutConfAttendeesNotify(ConfBasic *record, Json::Value *msg)
{
    if (record != nullptr && msg != nullptr) {
        OnAttendeeList(*msg, "dynamicBCAttendees", KIND_DYNAMIC, CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY);
    }
}

// Carries the running state of the breakout: its times, the main conference and the
// sub-conferences. Without the "dynamicBreakoutSubConfs" object nothing is posted, in contrast to
// the attendee lists, which then post an empty event.
void solvane_OnRecvDynamicBreakoutSubConfsNotify(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY body;
    (void)memset(&body, 0, sizeof(body));
    const Json::Value &mode = GetJsonMember(*msg, "msgMode");
    if (mode.isUInt()) {
        body.msgMode = GetJsonUIntValue(mode, 0);
    }
    const Json::Value &d = GetJsonMember(*msg, "dynamicBreakoutSubConfs");
    if (!d.isObject()) {
        CC_ERR("data is not object");
        return;
    }
    uint32_t errs = 0;
    COPY(body.broadcastIMGroupID, d, "broadcastIMGroupID");
    COPY(body.cimGroupId, d, "cimGroupId");
    const Json::Value &im = GetJsonMember(d, "imType");
    // The comparison is exact, so "cim" or a value that is not a string gives 0.
    body.isCim = im.isString() && GetJsonStdString(im) == "CIM" ? 1u : 0u;
    body.allowReturn = GetJsonIntValue(GetJsonMember(d, "allowReturn"), 0);
    body.countdownSeconds = GetJsonIntValue(GetJsonMember(d, "countdownSeconds"), 0);
    body.startBreakoutTime = DecimalText(GetJsonMember(d, "startBreakoutTime"));
    body.stopBreakoutTime = DecimalText(GetJsonMember(d, "stopBreakoutTime"));
    const Json::Value &main = GetJsonMember(d, "breakoutMainConfInfo");
    if (main.isObject()) {
        COPY(body.mainConfId, main, "confID");
        COPY(body.displayID, main, "displayID");
        COPY(body.title, main, "title");
        // Only this time is divided by 1000; the breakout start and stop times above keep the
        // number as sent. The text "1700000000999" becomes 1700000000, as the integer division
        // drops the rest.
        body.startTime = DecimalText(GetJsonMember(main, "startTime")) / 1000;
        body.duration = DecimalText(GetJsonMember(main, "duration"));
        COPY(body.owner, main, "owner");
        COPY(body.ownerID, main, "ownerID");
        const Json::Value &pwds = GetJsonMember(main, "pwds");
        // Entries with a role other than "chair" or "general" are ignored. If a role appears
        // twice, the later entry is copied over the earlier one.
        for (Json::ArrayIndex i = 0; i < GetJsonArraySize(pwds); ++i) {
            const Json::Value &p = GetJsonArrayItem(pwds, i);
            const std::string role = GetJsonStdString(GetJsonMember(p, "role"));
            if (role == "chair") {
                COPY(body.chairPwd, p, "pwd");
            } else if (role == "general") {
                COPY(body.generalPwd, p, "pwd");
            }
        }
    }
    const Json::Value &subs = GetJsonMember(d, "breakoutSubConfs");
    const uint32_t n = GetJsonArraySize(subs);
    // Here an empty list does not stop the event, unlike in the settings push: the body then goes
    // out with a null array and count 0.
    if (subs.isArray() && n > 0) {
        CC_INFO("dynamicBCSubconfInfo size %u, msgmode %u", n, body.msgMode);
        body.subConfs = AllocRecords<CONFCTRL_S_BC_SUBCONF>(n);
        // The array is the only allocation of this body, so there is nothing to free on this exit.
        if (body.subConfs == nullptr) {
            CC_ERR("malloc breakoutSubConfs failed, size:%u", n);
            return;
        }
        body.subConfCount = n;
        for (uint32_t i = 0; i < n; ++i) {
            errs += FillSubConf(GetJsonArrayItem(subs, i), &body.subConfs[i]);
        }
    }
    LogErrs(errs);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY, 0, 0, 0, &body, sizeof(body));
}

// Receives the data object directly and ignores the record, as do the two help handlers below. The
// body holds no arrays, so no memory is handed over with it.
void solvane_OnRecvMoveBreakoutConfAttendeeNotify(ConfBasic *, const Json::Value *data)
{
    if (data == nullptr) {
        return;
    }
    CONFCTRL_S_MOVE_BC_ATTENDEE_INFO info;
    (void)memset(&info, 0, sizeof(info));
    uint32_t errs = 0;
    COPY(info.callNumber, *data, "callNumber");
    COPY(info.userAgent, *data, "userAgent");
    // Read as signed and stored as unsigned: a missing member gives 0, and -1 would arrive as
    // 4294967295.
    info.forceMove = static_cast<uint32_t>(GetJsonIntValue(GetJsonMember(*data, "forceMove"), 0));
    COPY(info.moveTo, *data, "moveTo");
    COPY(info.moveToBCName, *data, "moveToBCName");
    // The member has a longer name than its JSON key because "operator" is a reserved word in C++.
    COPY(info.operatorName, *data, "operator");
    CC_INFO("move callNumber:%s moveTo:%s", LogStream::FilterWord(info.callNumber, 11).c_str(), info.moveTo);
    LogErrs(errs);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE, 0, 0, 0, &info, sizeof(info));
}

void solvane_OnRecvAskHelpNotify(ConfBasic *, const Json::Value *data)
{
    if (data == nullptr) {
        return;
    }
    CONFCTRL_S_ASK_HELP_INFO info;
    (void)memset(&info, 0, sizeof(info));
    uint32_t errs = 0;
    COPY(info.askerName, *data, "askerName");
    COPY(info.askerAliasCN, *data, "askerAliasCN");
    COPY(info.askerAliasEN, *data, "askerAliasEN");
    COPY(info.callNumber, *data, "callNumber");
    COPY(info.userAgent, *data, "userAgent");
    COPY(info.askFromBreakoutName, *data, "askFromBreakoutName");
    COPY(info.conferenceID, *data, "conferenceID");
    info.helpType = static_cast<uint32_t>(GetJsonIntValue(GetJsonMember(*data, "helpType"), 0));
    COPY(info.askFrom, *data, "askFrom");
    CC_INFO("AskHelp callNumber:%s", LogStream::FilterWord(info.callNumber, 11).c_str());
    // Reports only that some copy failed, not which one; the event is posted with whatever texts
    // were copied.
    LogErrs(errs);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_ASK_HELP, 0, 0, 0, &info, sizeof(info));
}

void solvane_OnRecvAnswerHelpNotify(ConfBasic *, const Json::Value *data)
{
    if (data == nullptr) {
        return;
    }
    CONFCTRL_S_ANSWER_HELP_INFO info;
    (void)memset(&info, 0, sizeof(info));
    uint32_t errs = 0;
    COPY(info.conferenceID, *data, "conferenceID");
    COPY(info.callNumber, *data, "callNumber");
    COPY(info.userAgent, *data, "userAgent");
    info.helpType = static_cast<uint32_t>(GetJsonIntValue(GetJsonMember(*data, "helpType"), 0));
    // The JSON key is "moveTo", but the event body keeps the text in target, so a search for the
    // key name alone misses the receiving field.
    COPY(info.target, *data, "moveTo");
    CC_INFO("answerHelp callNumber:%s", LogStream::FilterWord(info.callNumber, 11).c_str());
    LogErrs(errs);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_ANSWER_HELP, 0, 0, 0, &info, sizeof(info));
}
