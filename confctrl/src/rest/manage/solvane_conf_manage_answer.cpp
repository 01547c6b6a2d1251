/*
 * Turns the answers and notifications of conference management from JSON into structs and posts
 * them to the application as events. An answer is matched by its sequence to a pending operation,
 * whose type selects a row of kAnswerRows, and the row's parser reads the answer. The parsers test
 * the outer object and the return code first, then the data, and end at the first fault. Arrays
 * for points, sub-conferences, attendees and lists come from AllocArray: they leave with a
 * successful event, while a path that reports an allocation failure gives back what it holds.
 * Results of text copies are summed in err and only logged, so one bad text does not lose a
 * record.
 */
#include "solvane_conf_manage_answer.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "solvane_error_answer.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic.h"
#include "solvane_convert.h"
#include "solvane_create_conf_result.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"
#include "wss_link.h"
#include "wss_opr_type.h"

namespace {

// Limits that CopyBounded applies on top of the size of the field, in the same unit as its
// destSize.
constexpr uint32_t kConfIdBound = 16;
constexpr uint32_t kPwdBound = 192;

// Counters for simulated allocation failures, set by solvane_FailManageAllocForTest. With
// g_failAllocs at 0, the normal state, AllocArray ignores both.
std::atomic<uint32_t> g_allocsBeforeFail{0};
std::atomic<uint32_t> g_failAllocs{0};

/* count zeroed records from the adapter; null for none, a size that does
 * not fit, or no memory. */
template <typename T>
T *AllocArray(Json::ArrayIndex count)
{
    // Dividing instead of multiplying keeps the test itself from overflowing, so the product below
    // fits in size_t. As a count of 0 also gives null, callers test for an empty list first and
    // can then read null as a failure.
    if (count == 0 || count > SIZE_MAX / sizeof(T)) {
        return nullptr;
    }
    // Lets the set number of allocations pass, then fails the set number. With 2 and 1, the first
    // two calls succeed, the third returns null and the fourth succeeds again.
    if (g_failAllocs.load() != 0) {
        if (g_allocsBeforeFail.load() != 0) {
            g_allocsBeforeFail.fetch_sub(1);
        } else {
            g_failAllocs.fetch_sub(1);
            return nullptr;
        }
    }
    void *p = DRAV_MemMallocS(static_cast<size_t>(count) * sizeof(T));
    if (p != nullptr) {
        // The readers keep a field's present value when its member is missing, so this zeroing is
        // what makes 0 and "" the defaults. It suits plain data only, as no constructor runs.
        std::memset(p, 0, static_cast<size_t>(count) * sizeof(T));
    }
    return static_cast<T *>(p);
}

// Wipes the records before freeing them, since they can hold passwords and personal data. count
// has to be the number allocated. The pointer becomes null, so a second call does nothing; the
// caller's count is left as it was.
template <typename T>
void FreeArray(T **arr, uint32_t count)
{
    if (*arr == nullptr) {
        return;
    }
    solvane_WipeBytes(*arr, static_cast<size_t>(count) * sizeof(T));
    DRAV_MemFreeD(*arr);
    *arr = nullptr;
}

// The smaller limit wins: a field of 32 with a bound of 16 is filled up to 16. A non-zero result
// is a failed copy and goes into the caller's err sum.
uint32_t CopyBounded(char *dest, uint32_t destSize, uint32_t bound, const Json::Value &value)
{
    return CopyJsonCStringValue(dest, bound < destSize ? bound : destSize, value);
}

// Takes the limit from sizeof, so field has to be a real char array; with a pointer it would be
// the pointer's size. rec is evaluated twice and should have no side effects.
#define COPY_MEMBER(rec, field, obj, key) CopyJsonCStringValue((rec)->field, sizeof((rec)->field), GetJsonMember(obj, key))

const char *Desc(const Json::Value &root) { return GetJsonCStringValue(GetJsonMember(root, "returnDesc")); }

/* One sub-conference of a recurrence. */
uint32_t FillSubConf(const Json::Value &e, CONFCTRL_S_SUB_CYCLE_CONF_INFO *s)
{
    // The sum of the copy results. The fields without a copy keep their present value when the
    // member is missing, which is zero in a fresh array.
    uint32_t err = 0;
    err += COPY_MEMBER(s, cycleSubConfID, e, "cycleSubConfID");
    s->mediaType = solvane_ConvMediaTypesToValue(GetJsonStdString(GetJsonMember(e, "mediaType")));
    err += COPY_MEMBER(s, startTime, e, "startTime");
    err += COPY_MEMBER(s, endTime, e, "endTime");
    s->isAutoRecord = GetJsonIntValue(GetJsonMember(e, "isAutoRecord"), s->isAutoRecord);
    // The server writes this one as a decimal text.
    const Json::Value &auth = GetJsonMember(e, "recordAuthType");
    // "2" gives 2, and a text that does not start with a number gives 0. A JSON number is not read
    // here and leaves the field as it was.
    if (auth.isString()) {
        s->recordAuthType = static_cast<uint32_t>(std::strtoul(GetJsonCStringValue(auth), nullptr, 10));
    }
    const Json::Value &cfg = GetJsonMember(e, "confConfigInfo");
    s->callInRestriction = GetJsonIntValue(GetJsonMember(cfg, "callInRestriction"), s->callInRestriction);
    const Json::Value &guest = GetJsonMember(cfg, "allowGuestStartConf");
    // Only a real boolean changes the field; another type leaves the present value.
    if (guest.isBool()) {
        s->allowGuestStartConf = GetJsonBoolValue(guest, false) ? 1u : 0u;
    }
    s->joinBeforeHostTime = GetJsonIntValue(GetJsonMember(cfg, "joinBeforeHostTime"), s->joinBeforeHostTime);
    return err;
}

/* The recurrence and its sub-conferences; false when the sub-conference
 * array could not be had (info then owns nothing new). Points that cannot
 * be had are none. */
/* The sub-conferences; false, with subConfCount 0, when their array cannot
 * be allocated. */
bool FillSubConfs(const Json::Value &conf, CONFCTRL_S_CONF_INFO *info, uint32_t *err)
{
    const Json::Value &subs = GetJsonMember(conf, "subConfs");
    Json::ArrayIndex n = GetJsonArraySize(subs);
    // An empty list is no sub-conference, not the end of the answer.
    if (n != 0) {
        // The array belongs to info from here on. The count is set only after the pointer has been
        // checked, so the two agree for whoever releases the record.
        info->subConfs = AllocArray<CONFCTRL_S_SUB_CYCLE_CONF_INFO>(n);
        if (info->subConfs == nullptr) {
            CC_ERR("mem free failed");
            info->subConfCount = 0;
            return false;
        }
        // Set before the entries are filled, which works because the array is already zeroed: an
        // entry that lacks members is still a valid, empty one.
        info->subConfCount = n;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            *err += FillSubConf(GetJsonArrayItem(subs, i), &info->subConfs[i]);
        }
    }
    return true;
}

/* The cycle, then FillSubConfs (its result). */
bool FillCycleAndSubConfs(const Json::Value &conf, CONFCTRL_S_CONF_INFO *info, uint32_t *err)
{
    const Json::Value &cycle = GetJsonMember(conf, "cycleParams");
    // A conference without a cycle skips this block only; its sub-conferences are still read
    // below.
    if (cycle.isObject()) {
        CONFCTRL_S_CYCLE_CONF_INFO &c = info->cycleParams;
        *err += COPY_MEMBER(&c, startDate, cycle, "startDate");
        *err += COPY_MEMBER(&c, endDate, cycle, "endDate");
        const std::string word = GetJsonStdString(GetJsonMember(cycle, "cycle"));
        // The three words become 0, 1 and 2. Any other word keeps the present value, which in a
        // zeroed record is 0, the same as "Day".
        c.cycle = word == "Day" ? 0u : (word == "Week" ? 1u : (word == "Month" ? 2u : c.cycle));
        c.interval = GetJsonIntValue(GetJsonMember(cycle, "interval"), c.interval);
        c.preRemindDays = GetJsonIntValue(GetJsonMember(cycle, "preRemindDays"), c.preRemindDays);
        const Json::Value &points = GetJsonMember(cycle, "point");
        Json::ArrayIndex n = GetJsonArraySize(points);
        if (n != 0) {
            // Points are optional: when they cannot be allocated the count becomes 0 and the
            // reading goes on, unlike the sub-conferences, whose failure is returned.
            c.points = AllocArray<uint32_t>(n);
            c.pointCount = c.points != nullptr ? n : 0;
            if (c.points == nullptr) {
                CC_ERR("mem free failed");
            }
            // Runs to pointCount and not to n, so that after a failed allocation the null array is
            // not touched.
            for (Json::ArrayIndex i = 0; i < c.pointCount; ++i) {
                // An entry that is not a usable number becomes 0 and keeps its place, so the count
                // still matches the list sent.
                c.points[i] = GetJsonUIntValue(GetJsonArrayItem(points, i), 0);
            }
        }
    }
    return FillSubConfs(conf, info, err);
}

/* The cycle and its sub-conferences; false, with the points given back,
 * when the sub-conferences cannot be allocated (for callers that drop the
 * record then). */
bool FillCycle(const Json::Value &conf, CONFCTRL_S_CONF_INFO *info, uint32_t *err)
{
    // The strict variant, for callers that give up the record on failure. FillConfInfo calls
    // FillCycleAndSubConfs directly, because it keeps the record and therefore the points.
    if (!FillCycleAndSubConfs(conf, info, err)) {
        // The points were read before the sub-conferences failed. Freeing them here leaves the
        // record without arrays, so the caller can simply delete it.
        FreeArray(&info->cycleParams.points, info->cycleParams.pointCount);
        info->cycleParams.pointCount = 0;
        return false;
    }
    return true;
}

// Reads a flag with its present value as the fallback and brings the result to 0 or 1: a cur of 5
// with no member gives 1.
uint32_t BoolField(const Json::Value &obj, const char *key, uint32_t cur)
{
    return GetJsonBoolValue(GetJsonMember(obj, key), cur != 0) ? 1u : 0u;
}

/* The conference settings and their extended properties. */
void FillConfConfig(const Json::Value &cfg, CONFCTRL_S_CONF_INFO *i, uint32_t *err)
{
    // Each setting passes its own present value as the default, so an incomplete object changes
    // only what it names.
    i->videoConfMode = GetJsonIntValue(GetJsonMember(cfg, "videoConfMode"), i->videoConfMode);
    i->inviteMode = GetJsonIntValue(GetJsonMember(cfg, "inviteMode"), i->inviteMode);
    i->prolongLength = GetJsonIntValue(GetJsonMember(cfg, "prolongLength"), i->prolongLength);
    i->dispatchMode = GetJsonIntValue(GetJsonMember(cfg, "dispatchMode"), i->dispatchMode);
    i->isGuestFreePwd = BoolField(cfg, "isGuestFreePwd", i->isGuestFreePwd);
    i->isSendNotify = BoolField(cfg, "isSendNotify", i->isSendNotify);
    i->isSendSms = BoolField(cfg, "isSendSms", i->isSendSms);
    i->isSendCalendar = BoolField(cfg, "isSendCalendar", i->isSendCalendar);
    i->isAutoMute = BoolField(cfg, "isAutoMute", i->isAutoMute);
    i->callInRestriction = GetJsonIntValue(GetJsonMember(cfg, "callInRestriction"), i->callInRestriction);
    i->supportTerminal = GetJsonIntValue(GetJsonMember(cfg, "supportTerminal"), i->supportTerminal);
    i->enableWaitingRoom = BoolField(cfg, "enableWaitingRoom", i->enableWaitingRoom);
    i->isExperienceConf = BoolField(cfg, "isExperienceConf", i->isExperienceConf);
    i->allowGuestStartConf = BoolField(cfg, "allowGuestStartConf", i->allowGuestStartConf);
    i->joinBeforeHostTime = GetJsonIntValue(GetJsonMember(cfg, "joinBeforeHostTime"), i->joinBeforeHostTime);
    i->vmrIDType = GetJsonUIntValue(GetJsonMember(cfg, "vmrIDType"), i->vmrIDType);
    i->supportSummary = BoolField(cfg, "supportSummary", i->supportSummary);
    i->defaultSummaryState = GetJsonUIntValue(GetJsonMember(cfg, "defaultSummaryState"), i->defaultSummaryState);
    // The same "isAutoMute" member as isAutoMute above: one value from the server feeds both
    // fields.
    i->autoMuteMode = BoolField(cfg, "isAutoMute", i->autoMuteMode);
    i->hardTerminalAutoMuteMode = BoolField(cfg, "isHardTerminalAutoMute", i->hardTerminalAutoMuteMode);
    // Ties the name of a property to the field it sets. A pointer to member lets one loop write to
    // different fields; a further flag needs only a further row.
    struct Prop {
        const char *key;
        uint32_t CONFCTRL_S_CONF_INFO::*field;
    };
    // These flags arrive as texts in a list of key and value pairs, not as JSON booleans like the
    // settings above.
    static const Prop kFlags[] = {
        {"forbiddenScreenShots", &CONFCTRL_S_CONF_INFO::forbiddenScreenShots},
        {"supportMultiShare", &CONFCTRL_S_CONF_INFO::supportMultiShare},
        {"supportWatermark", &CONFCTRL_S_CONF_INFO::supportWatermark},
        {"autoPublishSummary", &CONFCTRL_S_CONF_INFO::autoPublishSummary},
        {"enableDataGuardAudio", &CONFCTRL_S_CONF_INFO::enableDataGuardAudio},
        {"enableDataGuardVideo", &CONFCTRL_S_CONF_INFO::enableDataGuardVideo},
    };
    const Json::Value &props = GetJsonMember(cfg, "confExtendProperties");
    for (Json::ArrayIndex k = 0; k < GetJsonArraySize(props); ++k) {
        const Json::Value &p = GetJsonArrayItem(props, k);
        const Json::Value &key = GetJsonMember(p, "propertyKey");
        const Json::Value &value = GetJsonMember(p, "propertyValue");
        // A pair without two texts is skipped and the others are still read. That includes a value
        // sent as a JSON boolean.
        if (!key.isString() || !value.isString()) {
            continue;
        }
        const std::string name = GetJsonStdString(key);
        // The one property that is copied as text. It leaves the loop here because it has no row
        // in kFlags.
        if (name == "openCustomPara") {
            *err += CopyJsonCStringValue(i->openCustomPara, sizeof(i->openCustomPara), value);
            continue;
        }
        for (const Prop &f : kFlags) {
            if (name == f.key) {
                // Only the exact text "true" sets the flag; "True" or "1" clears it. A name
                // without a row changes nothing.
                i->*f.field = GetJsonStdString(value) == "true" ? 1u : 0u;
            }
        }
    }
}

/* The full record of one "conferenceData" object; false when its
 * sub-conferences could not be had (the rest is then left). */
bool FillConfInfo(const Json::Value &d, CONFCTRL_S_CONF_INFO *i, uint32_t *err)
{
    *err += CopyBounded(i->conferenceID, sizeof(i->conferenceID), kConfIdBound, GetJsonMember(d, "conferenceID"));
    *err += COPY_MEMBER(i, subject, d, "subject");
    *err += COPY_MEMBER(i, accessNumber, d, "accessNumber");
    // One entry for each role, spread over three fields. With two entries for the same role the
    // later one overwrites the earlier.
    const Json::Value &pwds = GetJsonMember(d, "passwordEntry");
    for (Json::ArrayIndex k = 0; k < GetJsonArraySize(pwds); ++k) {
        const Json::Value &p = GetJsonArrayItem(pwds, k);
        const Json::Value &role = GetJsonMember(p, "conferenceRole");
        const Json::Value &pwd = GetJsonMember(p, "password");
        // A faulty entry is skipped alone; the passwords of the other roles are still taken.
        if (!role.isString() || !pwd.isString()) {
            CC_ERR("passwordEntry data illegal");
            continue;
        }
        const std::string r = GetJsonStdString(role);
        // "chair" and "general" have fields of their own, and every other word goes to the
        // audience password. The words are compared exactly, in the lower-case form of this
        // answer.
        char *dst = r == "chair" ? i->chairPassword : (r == "general" ? i->guestPassword : i->audiencePassword);
        *err += CopyBounded(dst, kPwdBound, kPwdBound, pwd);
    }
    *err += COPY_MEMBER(i, startTime, d, "startTime");
    *err += COPY_MEMBER(i, endTime, d, "endTime");
    *err += COPY_MEMBER(i, timeZoneID, d, "timeZoneID");
    *err += COPY_MEMBER(i, userUUID, d, "userUUID");
    *err += CopyBounded(i->scheduserName, sizeof(i->scheduserName), 256, GetJsonMember(d, "scheduserName"));
    *err += COPY_MEMBER(i, scheduserUUID, d, "userUUID");
    *err += COPY_MEMBER(i, token, d, "token");
    *err += COPY_MEMBER(i, chairJoinUri, d, "chairJoinUri");
    *err += COPY_MEMBER(i, guestJoinUri, d, "guestJoinUri");
    *err += COPY_MEMBER(i, audienceJoinUri, d, "audienceJoinUri");
    i->mediaTypes = solvane_ConvMediaTypesToValue(GetJsonStdString(GetJsonMember(d, "mediaTypes")));
    const Json::Value &state = GetJsonMember(d, "conferenceState");
    // Without a text the state keeps its present value and the parser is not called.
    if (state.isString()) {
        (void)solvane_parseConfState(GetJsonCStringValue(state), &i->conferenceState);
    }
    *err += COPY_MEMBER(i, vmrID, d, "vmrID");
    *err += COPY_MEMBER(i, vmrConferenceID, d, "vmrConferenceID");
    i->recordType = GetJsonIntValue(GetJsonMember(d, "recordType"), i->recordType);
    const Json::Value &mode = GetJsonMember(d, "confMode");
    if (mode.isString()) {
        i->confMode = GetConfModeType(mode);
    }
    i->recordAuxStream = GetJsonIntValue(GetJsonMember(d, "recordAuxStream"), i->recordAuxStream);
    const Json::Value &role = GetJsonMember(d, "role");
    if (role.isString()) {
        const std::string r = GetJsonStdString(role);
        // "chair" becomes 1, "general" 0, and any other text 2. Without a text the role stays as
        // it was.
        i->role = r == "chair" ? 1u : (r == "general" ? 0u : 2u);
    }
    // Uses the variant that keeps the points, since the record lives on and still owns them. It
    // has to come before the conference type, which depends on subConfCount.
    if (!FillCycleAndSubConfs(d, i, err)) {
        // No room for the sub-conferences: none, and the record goes as far
        // as it was filled.
        return true;
    }
    const Json::Value &type = GetJsonMember(d, "conferenceType");
    if (type.isUInt()) {
        CC_INFO("confType:%u", GetJsonUIntValue(type, 0));
        // Type 2 counts as a recurring conference only if sub-conferences were read: 2 with three
        // of them gives 1, and 2 with an empty list gives 0.
        i->confType = GetJsonUIntValue(type, 0) == 2 && i->subConfCount != 0 ? 1u : 0u;
    }
    i->concurrentParticipants = GetJsonUIntValue(GetJsonMember(d, "concurrentParticipants"), 0);
    i->webinar = BoolField(d, "webinar", i->webinar);
    i->isAutoRecord = GetJsonIntValue(GetJsonMember(d, "isAutoRecord"), i->isAutoRecord);
    i->vmrFlag = GetJsonIntValue(GetJsonMember(d, "vmrFlag"), i->vmrFlag);
    const Json::Value &apps = GetJsonMember(d, "applications");
    if (apps.isArray()) {
        // The application gets this list as JSON text, not as fields. An array that does not fit
        // is logged and the record is still delivered.
        std::string styled = apps.toStyledString();
        if (!SolvaneCopyField(i->applications, sizeof(i->applications), styled.c_str())) {
            CC_ERR("secure func return err:%d", 1);
        }
    }
    const Json::Value &cfg = GetJsonMember(d, "confConfigInfo");
    if (cfg.isObject()) {
        FillConfConfig(cfg, i, err);
    }
    return true;
}

// Frees the two arrays a conference record owns, not the record itself. An array that was not
// allocated, or is already freed, is null and is skipped.
void ReleaseInfo(CONFCTRL_S_CONF_INFO *info)
{
    FreeArray(&info->cycleParams.points, info->cycleParams.pointCount);
    FreeArray(&info->subConfs, info->subConfCount);
}

/* The members every attendee list reads alike, in the order they are
 * read: the details list and the history list. With organiser given (the
 * details list), the user id decides the chair first; a numeric "role" then
 * has the last word. An organiser id that is empty names nobody, so an
 * attendee without a user id is never made chair for it. */
uint32_t ReadAttendeeCommon(const Json::Value &e, const char *organiser, CONFCTRL_S_ATTENDEE *a)
{
    uint32_t err = 0;
    err += COPY_MEMBER(a, name, e, "name");
    err += COPY_MEMBER(a, aliasCN, e, "aliasCN");
    err += COPY_MEMBER(a, aliasEN, e, "aliasEN");
    err += COPY_MEMBER(a, accountId, e, "accountId");
    err += COPY_MEMBER(a, number, e, "participantID");
    const Json::Value &uuid = GetJsonMember(e, "userUUID");
    err += COPY_MEMBER(a, userUUID, e, "userUUID");
    if (organiser != nullptr && uuid.isString()) {
        // Here 1 means that the attendee is the organiser. With organiser "u1", an attendee "u1"
        // gets 1 and "u2" gets 0. Without a text in "userUUID" the role is not touched.
        a->role = organiser[0] != '\0' && std::strcmp(organiser, GetJsonCStringValue(uuid)) == 0 ? 1 : 0;
    }
    // The role found above serves as the default, so the organiser "u1" keeps 1 when "role" is
    // missing but becomes 0 when the server sends "role": 0.
    a->role = GetJsonIntValue(GetJsonMember(e, "role"), a->role);
    err += COPY_MEMBER(a, sms, e, "sms");
    err += COPY_MEMBER(a, email, e, "email");
    const Json::Value &type = GetJsonMember(e, "attendeeType");
    if (type.isString()) {
        a->attendeeType = solvane_ConvAttendeeTypeToValue(GetJsonStdString(type));
    }
    return err;
}

// The type is tested before the text is read, so a missing member or one of another type counts as
// empty.
bool NonEmptyText(const Json::Value &v) { return v.isString() && GetJsonCStringValue(v)[0] != '\0'; }

}  // namespace

// Reads one entry of the details list. confInfo has to be filled already, because its
// scheduserUUID, taken from the conference's "userUUID", decides who the organiser is.
void RestToInterface_Attendee(const Json::Value &e, CONFCTRL_S_ATTENDEE *a, const CONFCTRL_S_CONF_INFO &confInfo)
{
    uint32_t err = ReadAttendeeCommon(e, confInfo.scheduserUUID, a);
    // The account is the external app's one only when the app is named.
    if (NonEmptyText(GetJsonMember(e, "appId"))) {
        err += COPY_MEMBER(a, thirdAccount, e, "accountId");
    }
    // Set to 0 first, so a missing member or one that is not a boolean reads as not a
    // collaborator, whatever the record held before.
    a->isCollaborator = 0;
    const Json::Value &collab = GetJsonMember(e, "isCollaborator");
    if (collab.isBool()) {
        a->isCollaborator = GetJsonBoolValue(collab, false) ? 1u : 0u;
        CC_INFO("pstAttendee->isCollaborator:%d", a->isCollaborator);
    }
    if (NonEmptyText(GetJsonMember(e, "corpId"))) {
        err += COPY_MEMBER(a, corpId, e, "corpId");
    }
    a->isAutoInvite = GetJsonIntValue(GetJsonMember(e, "isAutoInvite"), a->isAutoInvite);
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
}

// Reads the "conferenceData" part of an answer into info. Texts that could not be copied are
// logged and do not change the result.
bool JsonToInterface_ConfInfo(const Json::Value &answer, CONFCTRL_S_CONF_INFO *info)
{
    uint32_t err = 0;
    if (!FillConfInfo(GetJsonMember(answer, "conferenceData"), info, &err)) {
        return false;
    }
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    return true;
}

// The conference is read before the attendees, since their roles are worked out from it. No
// attendees is a success with a null array. When the attendee array cannot be had, the
// conference's own arrays are released here, so the caller only has to delete res.
uint32_t RestToInterface_GetConfInfoRst(const Json::Value &details, CONFCTRL_S_CONF_INFO_RESULT *res)
{
    if (!JsonToInterface_ConfInfo(details, &res->confInfo)) {
        return CONFCTRL_ERR_MALLOC;
    }
    const Json::Value &data = GetJsonMember(details, "data");
    const Json::Value &list = GetJsonMember(data, "data");
    // The list is never longer than the array sent, whatever "count" says.
    uint32_t count = GetJsonUIntValue(GetJsonMember(data, "count"), 0);
    const Json::ArrayIndex sent = GetJsonArraySize(list);
    // A "count" of 5 with 3 entries gives 3. A "count" of 2 with 3 entries gives 2, and a missing
    // "count" gives 0, so that no attendee is read.
    count = count < sent ? count : static_cast<uint32_t>(sent);
    if (count == 0) {
        CC_ERR("conf addendee count is 0");
        return 0;
    }
    res->attendees = AllocArray<CONFCTRL_S_ATTENDEE>(count);
    if (res->attendees == nullptr) {
        CC_ERR("mem free failed");
        // res is about to be deleted by the caller, which frees the struct but not the arrays its
        // pointers lead to.
        ReleaseInfo(&res->confInfo);
        return CONFCTRL_ERR_MALLOC;
    }
    res->attendeeCount = count;
    for (uint32_t i = 0; i < count; ++i) {
        RestToInterface_Attendee(GetJsonArrayItem(list, i), &res->attendees[i], res->confInfo);
    }
    return 0;
}

namespace {

/* The common head of a conference answer: 0 and *conf the first element of
 * "data", or the code already posted with eventId (param2 p2). */
uint32_t FirstConf(const Json::Value &root, uint32_t eventId, uint32_t p2, const char *what, const Json::Value **conf)
{
    // The tests run from the outside in, and each failure posts its own code, so a caller that
    // gets a non-zero result must not post again. On success nothing has been posted, and *conf
    // points into root, so it is valid only as long as root is.
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(eventId, CONFCTRL_ERR_JSON_PARSE, p2, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    uint32_t code = solvane_ReadReturnCode(root);
    if (code != 0) {
        CC_ERR("%s conf return fail, returnCode = %u returnDesc = %s", what, code, Desc(root));
        (void)CONFCTRL_MSG_PostEvent(eventId, code, p2, 0, nullptr, 0);
        return code;
    }
    const Json::Value &data = GetJsonMember(root, "data");
    if (!data.isArray()) {
        CC_ERR("%sConfData not a array", what);
        (void)CONFCTRL_MSG_PostEvent(eventId, CONFCTRL_ERR_JSON_MEMBER, p2, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    // An empty array gives a value that is no object and ends in the failure below. Elements after
    // the first are not looked at.
    const Json::Value &first = GetJsonArrayItem(data, 0);
    if (!first.isObject()) {
        CC_ERR("can not find %sConfData", what);
        (void)CONFCTRL_MSG_PostEvent(eventId, CONFCTRL_ERR_JSON_MEMBER, p2, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    *conf = &first;
    return 0;
}

// ---- pending operations and their words

using AnswerParser = void (*)(const OprParam &op, const Json::Value &answer);

// getCreateConfResult has done the reporting, so what is left here is the record: after a failed
// creation there is no conference for it to stand for.
void ParseCreate(const OprParam &op, const Json::Value &answer)
{
    uint32_t ret = getCreateConfResult(op.uiHandle, answer);
    // Without its pending create the answer is not this record's: a live
    // conference of the handle stays.
    if (ret != 0 && ret != CONFCTRL_ERR_CREATE_TMP_INFO) {
        (void)solvane_DestoryConfBasic(op.uiHandle);
    }
}
// uiParam1 was stored with the request and returns to the application in the second parameter of
// the event.
void ParseBook(const OprParam &op, const Json::Value &answer) { (void)getBookConfResultParsed(answer, op.uiParam1); }
// As for a booking, uiParam1 is handed through; here it tells the application where the query came
// from.
void ParseQuery(const OprParam &op, const Json::Value &answer) { getQueryConfInfoResultParsed(op.uiParam1, answer); }
// The conference id comes from the pending operation, as the cancel answer is not read for one.
void ParseCancel(const OprParam &op, const Json::Value &answer) { getCancelConfResult(op.acExtra, answer); }
void ParseModify(const OprParam &, const Json::Value &answer) { getModifyConfResult(answer); }
void ParseBookCycle(const OprParam &, const Json::Value &answer) { getBookCycleConfResultParsed(answer); }
void ParseAuth(const OprParam &, const Json::Value &answer) { getAuthTypeResult(answer); }
void ParseHistoryList(const OprParam &, const Json::Value &answer) { (void)getQueryHistoryConfListResult(answer); }
void ParseHistoryDetail(const OprParam &, const Json::Value &answer) { getQueryHistoryConfAttendeeResult(answer); }
void ParseHistoryRecord(const OprParam &, const Json::Value &answer) { getQueryHistoryConfRecordFileResult(answer); }
// This and the next three parsers read no conference from the answer: each hands it to
// dealReturnResult with the event of its own operation.
void ParseModifyCycle(const OprParam &, const Json::Value &answer)
{
    (void)dealReturnResult(CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, answer);
}
void ParseModifySubCycle(const OprParam &, const Json::Value &answer)
{
    (void)dealReturnResult(CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT, answer);
}
void ParseCancelCycle(const OprParam &, const Json::Value &answer)
{
    (void)dealReturnResult(CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, answer);
}
void ParseCancelSubCycle(const OprParam &, const Json::Value &answer)
{
    (void)dealReturnResult(CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT, answer);
}

// Describes how one kind of pending operation is answered. Two rows share the word "CREATECONF",
// so a row is found by oprType and not by word.
struct AnswerRow {
    const char *word;
    uint32_t oprType;
    uint32_t eventId;
    AnswerParser parse; /* null: the word is known, its answer not read yet */
};

/* Word, operation type, result event, parser. A booking is answered under
 * "CREATECONF". */
const AnswerRow kAnswerRows[] = {
    {"CREATECONF", WSS_OPR_CREATECONF, CONFCTRL_E_EVT_CREATE_CONF_RESULT, ParseCreate},
    {"CREATECONF", WSS_OPR_BOOKCONF, CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, ParseBook},
    {"QUERYCONF", WSS_OPR_QUERYCONF, CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, ParseQuery},
    {"CANCELCONF", WSS_OPR_CANCELCONF, CONFCTRL_E_EVT_DELETE_CONF_RESULT, ParseCancel},
    {"JOINCONFAUTH", WSS_OPR_JOINCONFAUTH, CONFCTRL_E_EVT_CONF_AUTHINFO, ParseAuth},
    {"MODIFYCONF", WSS_OPR_MODIFYCONF, CONFCTRL_E_EVT_MODIFY_CONF_RESULT, ParseModify},
    {"QUERYHISTORYLIST", WSS_OPR_QUERYHISTORYLIST, CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, ParseHistoryList},
    {"QUERYHISTORYDETAIL", WSS_OPR_QUERYHISTORYDETAIL, CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, ParseHistoryDetail},
    {"QUERYRECORDDETAIL", WSS_OPR_QUERYRECORDDETAIL, CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, ParseHistoryRecord},
    {"CREATECYCLECONF", WSS_OPR_CREATECYCLECONF, CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, ParseBookCycle},
    {"MODIFYCYCLECONF", WSS_OPR_MODIFYCYCLECONF, CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, ParseModifyCycle},
    {"MODIFYCYCLESUBCONF", WSS_OPR_MODIFYCYCLESUBCONF, CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT,
     ParseModifySubCycle},
    {"CANCELCYCLECONF", WSS_OPR_CANCELCYCLECONF, CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, ParseCancelCycle},
    {"CANCELCYCLESUBCONF", WSS_OPR_CANCELCYCLESUBCONF, CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT,
     ParseCancelSubCycle},
};

// Gives the first row for the type, or null for an operation this code does not answer; both
// callers handle the null.
const AnswerRow *RowOfOpr(uint32_t oprType)
{
    for (const AnswerRow &r : kAnswerRows) {
        if (r.oprType == oprType) {
            return &r;
        }
    }
    return nullptr;
}

/* The pending operation is gone without a readable answer: its owner still
 * hears the end, as after a time-out but with the code of the fault. */
void EndWithoutAnswer(const OprParam &op, uint32_t code)
{
    const AnswerRow *row = RowOfOpr(op.oprType);
    // An operation without a row has no event to report through, so it ends in silence.
    if (row == nullptr) {
        return;
    }
    // A creation reports differently: the handle goes first and the code second. The pending
    // create is erased in either case, while the event and the destruction need a record that
    // still exists.
    if (op.oprType == WSS_OPR_CREATECONF) {
        solvane_EraseCreateConfTmpInfo(op.uiHandle);
        if (solvane_GetConfBasicByHandle(op.uiHandle) != nullptr) {
            (void)CONFCTRL_MSG_PostEvent(row->eventId, op.uiHandle, code, 0, nullptr, 0);
            (void)solvane_DestoryConfBasic(op.uiHandle);
        }
        return;
    }
    // Bookings and queries get their stored parameter back, as they would with a normal answer, so
    // the application can match the failure to its request. The other operations get 0.
    uint32_t p2 = (op.oprType == WSS_OPR_BOOKCONF || op.oprType == WSS_OPR_QUERYCONF) ? op.uiParam1 : 0;
    // A cancellation carries a body even when it fails: the id tells the application which
    // conference is meant, and the code stands in the body as well as in the parameter.
    if (op.oprType == WSS_OPR_CANCELCONF) {
        CONFCTRL_S_DELETE_CONF_RESULT res{};
        (void)SolvaneCopyField(res.conferenceID, sizeof(res.conferenceID), op.acExtra);
        res.result = code;
        (void)CONFCTRL_MSG_PostEvent(row->eventId, code, 0, 0, &res, sizeof(res));
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(row->eventId, code, p2, 0, nullptr, 0);
}

}  // namespace

// For tests: lets the next "after" array allocations succeed and fails the "count" following ones.
// Only AllocArray obeys it, so records made with new are not affected. Two zeros switch it off.
void solvane_FailManageAllocForTest(uint32_t after, uint32_t count)
{
    g_allocsBeforeFail.store(after);
    g_failAllocs.store(count);
}

// Entry for an answer that is still text. The parsed variant does the work and posts the event;
// the JSON tree is wiped afterwards because it can hold passwords. The next two functions follow
// the same three steps.
uint32_t getBookConfResult(const char *text, uint32_t isCtd)
{
    Json::Value root = solvane_ParseDataText(text);
    uint32_t ret = getBookConfResultParsed(root, isCtd);
    WipeJsonSecrets(&root);
    return ret;
}

void getBookCycleConfResult(const char *text)
{
    Json::Value root = solvane_ParseDataText(text);
    getBookCycleConfResultParsed(root);
    WipeJsonSecrets(&root);
}

void getQueryConfInfoResult(uint32_t isQueryBySDK, const char *text)
{
    Json::Value root = solvane_ParseDataText(text);
    getQueryConfInfoResultParsed(isQueryBySDK, root);
    WipeJsonSecrets(&root);
}

// Fills code and desc only when the answer has them, so callers set their defaults first. Either
// pointer may be null. The server's code is mapped into the range of the local error codes before
// it is handed out.
void getOprResult(const Json::Value &root, uint32_t *code, std::string *desc)
{
    if (!root.isObject()) {
        CC_ERR("json parse failed");
        return;
    }
    const Json::Value &rc = GetJsonMember(root, "returnCode");
    if (rc.isUInt() && code != nullptr) {
        *code = ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE);
    }
    const Json::Value &d = GetJsonMember(root, "returnDesc");
    if (d.isString() && desc != nullptr) {
        *desc = GetJsonStdString(d);
    }
}

// Sorts what arrives on the link by its action. The conference list is a push and carries its data
// at the root, while "ConfManagement" is an answer to a request and goes on to be matched by
// sequence.
void solvane_OnWebSocketConfManagementNotify(uint32_t linkId, InboundMsg *msg)
{
    if (msg == nullptr || msg->text == nullptr) {
        CC_ERR("[ConfManagement]notify msg is null");
        return;
    }
    // msg->root and msg->action are filled by the link's parser, so both tests come before the
    // first use of either.
    if (!msg->parsed) {
        CC_ERR("json parse failed");
        return;
    }
    if (!msg->hasAction) {
        CC_ERR("action is null");
        return;
    }
    const Json::Value &msgId = GetJsonMember(msg->root, "msgID");
    if (msgId.isString()) {
        CC_INFO("msgID:%s action:%s", GetJsonCStringValue(msgId), msg->action.c_str());
    }
    if (msg->action == "NotifyConferenceList") {
        CC_INFO("[conflist] recv NotifyConferenceList");
        solvane_OnRecvConfListNotifyInfo(msg->root);
    } else if (msg->action == "ConfManagement") {
        CC_INFO("[conflist] recv confManagement info");
        solvane_OnRecvConfManagementInfo(msg);
    } else if (std::strstr(msg->text, "HeartBeat") == nullptr) {
        // Heartbeats come on this link too; anything else here is news.
        CC_WARN("[conflist] Notify unknow msg: %u", linkId);
    }
}

// Matches an answer to its request and runs the row's parser. Before the match a fault can only be
// logged, as no owner is known. After it the operation is already off the pending list, so the
// later faults go through EndWithoutAnswer to tell the owner.
void solvane_OnRecvConfManagementInfo(const InboundMsg *msg)
{
    if (msg == nullptr) {
        return;
    }
    const std::string &word = msg->type;
    const std::string &sequence = msg->sequence;
    if (sequence.empty()) {
        CC_WARN("can not find sequence");
        return;
    }
    OprParam op;
    // Finding also removes the operation, so a second answer with the same sequence ends here and
    // cannot be reported twice.
    if (WssLink::FindOprParamAndErase(sequence, &op) == 0) {
        CC_ERR("can not find param by sequence:%s oprType:%s", sequence.c_str(), word.c_str());
        return;
    }
    if (!msg->hasData) {
        CC_ERR("can not find data");
        EndWithoutAnswer(op, CONFCTRL_ERR_JSON_MEMBER);
        return;
    }
    // The link parsed "data" once; every reader below takes that value.
    const Json::Value &answer = msg->data;
    // Stays 0 when the answer has no readable "returnCode", so such an answer is not tracked as an
    // error below. The row's parser reads the code for itself.
    uint32_t code = 0;
    std::string desc;
    getOprResult(answer, &code, &desc);
    CC_INFO("strOprType:%s sequence:%s returnCode:%d returnDesc:%s", word.c_str(), sequence.c_str(), code,
            desc.c_str());
    const AnswerRow *row = RowOfOpr(op.oprType);
    // The word of the answer has to name the type that was asked for. Without this check an answer
    // would be read in the layout of another operation.
    uint32_t named = WssGetOprTypeByName(word);
    // A booking is answered under the creation's word: its answer is read
    // as a booking's whatever the word.
    bool fits = row != nullptr && (named == op.oprType || op.oprType == WSS_OPR_BOOKCONF);
    if (!fits) {
        CC_ERR("opr type is error type:%d %s", op.oprType, word.c_str());
        EndWithoutAnswer(op, CONFCTRL_ERR_JSON_MEMBER);
        return;
    }
    // The parser posts the result event itself, so nothing is posted here after it returns.
    if (row->parse != nullptr) {
        row->parse(op, answer);
    } else {
        // Known, not read yet: the owner hears the server's code alone.
        (void)dealReturnResult(row->eventId, answer);
    }
    // Tracks only codes the server sent. Answers that did not get this far were ended above
    // without tracking.
    if (code != 0) {
        track_websocket_error(1, 0, word.c_str(), sequence.c_str(), code, desc.c_str());
    }
}

// Posts the creation's result for handle. Two failures return without an event: no pending create,
// and a record that is already gone. The caller uses the return value to decide whether to destroy
// the record.
uint32_t getCreateConfResult(uint32_t handle, const Json::Value &root)
{
    ConfCreateTmpInfo tmp{};
    if (!solvane_FindCreateConfTmpInfo(handle, &tmp)) {
        CC_ERR("create conf tmp info not found");
        return CONFCTRL_ERR_CREATE_TMP_INFO;
    }
    // Erased before the answer is even looked at, so that every outcome below leaves no pending
    // create behind.
    solvane_EraseCreateConfTmpInfo(handle);
    CC_INFO("create conf tmpInfo uiAccountId=%u,uiMediaType=%u", tmp.accountId, tmp.mediaTypes);
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_JSON_PARSE, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    uint32_t code = solvane_ReadReturnCode(root);
    if (code != 0) {
        CC_ERR("create conf return fail, returnCode = %u returnDesc = %s", code, Desc(root));
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, code, 0, nullptr, 0);
        return code;
    }
    // Looked up only after the return code, so a refusal by the server is reported even when the
    // record no longer exists.
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    const Json::Value &data = GetJsonMember(root, "data");
    // Taken before the test for an array, so GetJsonArrayItem has to cope with a value that is
    // none. The condition below covers both faults, and the log line tells them apart.
    const Json::Value &conf = GetJsonArrayItem(data, 0);
    if (!data.isArray() || !conf.isObject()) {
        CC_ERR(data.isArray() ? "can not find createConfData" : "createConfData not a array");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_JSON_MEMBER, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    // Filled from the record as well as from the answer. It is wiped right after posting, which
    // needs the post to have taken its own copy of the body.
    CONFCTRL_S_CREATE_CONF_RESULT result;
    (void)memset(&result, 0, sizeof(result));
    uint32_t err = solvane_FillCreateConfResult(record, conf, &result);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, 0, 0, &result, sizeof(result));
    (void)memset_s(&result, sizeof(result), 0, sizeof(result));
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
    }
    return 0;
}

// Posts a booked conference; isCtd only passes through to the event. FirstConf has posted its own
// failures, so they just return.
uint32_t getBookConfResultParsed(const Json::Value &root, uint32_t isCtd)
{
    const Json::Value *conf = nullptr;
    uint32_t ret = FirstConf(root, CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, isCtd, "book", &conf);
    if (ret != 0) {
        return ret;
    }
    // Value-initialised, so fields the answer does not name are zero. The nothrow form turns a
    // lack of memory into a null that can be reported as an event.
    auto *info = new (std::nothrow) CONFCTRL_S_CONF_INFO();
    if (info == nullptr) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, CONFCTRL_ERR_MALLOC, isCtd, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_MALLOC;
    }
    // No call here reads the recurrence, so the record posted below has no arrays of its own to
    // hand over.
    uint32_t err = solvane_FillBookConfInfo(*conf, info);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 0, isCtd, 0, info, sizeof(*info));
    (void)memset_s(info, sizeof(*info), 0, sizeof(*info));
    delete info;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    return 0;
}

// Like a plain booking, with the recurrence added. Points and sub-conferences are arrays owned by
// the record, which is why failure and success treat it differently.
void getBookCycleConfResultParsed(const Json::Value &root)
{
    const Json::Value *conf = nullptr;
    if (FirstConf(root, CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, 0, "book", &conf) != 0) {
        return;
    }
    auto *info = new (std::nothrow) CONFCTRL_S_CONF_INFO();
    uint32_t err = 0;
    // The comma expression fills the plain fields first and the recurrence second, and runs only
    // when info is not null. FillCycle frees its points on failure, so a plain delete is enough,
    // also for the null.
    if (info == nullptr || (err = solvane_FillBookConfInfo(*conf, info), !FillCycle(*conf, info, &err))) {
        // Nothing is owned by the record now; the owner hears the failure.
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, CONFCTRL_ERR_MALLOC, 0, 0, nullptr, 0);
        delete info;
        return;
    }
    const Json::Value &type = GetJsonMember(*conf, "conferenceType");
    if (type.isUInt()) {
        // Same rule as in FillConfInfo: type 2 without sub-conferences gives 0. It works only
        // after FillCycle, which sets subConfCount.
        info->confType = GetJsonUIntValue(type, 0) == 2 && info->subConfCount != 0 ? 1u : 0u;
    }
    info->concurrentParticipants = GetJsonUIntValue(GetJsonMember(*conf, "concurrentParticipants"), 0);
    // The arrays go with the event (released there also when it cannot go).
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, 0, 0, 0, info, sizeof(*info));
    (void)memset_s(info, sizeof(*info), 0, sizeof(*info));
    // Frees the struct alone. The arrays it pointed to went with the event and must not be
    // released here as well.
    delete info;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
}

// Reports a cancellation. The id comes from the caller, so the application learns which conference
// is meant even when the answer cannot be read.
void getCancelConfResult(const char *conferenceID, const Json::Value &root)
{
    CONFCTRL_S_DELETE_CONF_RESULT res{};
    if (!SolvaneCopyField(res.conferenceID, sizeof(res.conferenceID), conferenceID)) {
        CC_ERR("secure func return err:%d", 1);
    }
    if (!root.isObject()) {
        // The body says it too: an application reading only the body must
        // not take a failure for a cancellation.
        CC_ERR("reader parse failed");
        res.result = CONFCTRL_ERR_JSON_PARSE;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, CONFCTRL_ERR_JSON_PARSE, 0, 0, &res,
                                     sizeof(res));
        return;
    }
    uint32_t code = solvane_ReadReturnCode(root);
    // A refusal is logged but not returned early: success and failure share the post below, and
    // the code stands in the body and in the parameter.
    if (code != 0) {
        CC_ERR("cancel conf return fail, returnCode = %u returnDesc = %s", code, Desc(root));
    }
    res.result = code;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, code, 0, 0, &res, sizeof(res));
}

// Checks the outer shell of a query's answer and leaves the contents to solvane_PostConfDetails.
// isQueryBySDK goes back with each event, failures included.
void getQueryConfInfoResultParsed(uint32_t isQueryBySDK, const Json::Value &root)
{
    const uint32_t ev = CONFCTRL_E_EVT_GET_CONF_INFO_RESULT;
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_JSON_PARSE, isQueryBySDK, 0, nullptr, 0);
        return;
    }
    uint32_t code = solvane_ReadReturnCode(root);
    if (code != 0) {
        CC_ERR("query conf return fail, returnCode = %u returnDesc = %s", code, Desc(root));
        (void)CONFCTRL_MSG_PostEvent(ev, code, isQueryBySDK, 0, nullptr, 0);
        return;
    }
    // A query answers with one object here, unlike bookings and modifications, whose "data" is an
    // array.
    const Json::Value &details = GetJsonMember(root, "data");
    if (!details.isObject()) {
        CC_ERR("can not find queryConfData");
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_JSON_MEMBER, isQueryBySDK, 0, nullptr, 0);
        return;
    }
    solvane_PostConfDetails(isQueryBySDK, details);
}

// Reads the details into one heap record and posts it with its arrays. details needs
// "conferenceData" for the conference and "data" for the attendee list. One event leaves here in
// each case.
void solvane_PostConfDetails(uint32_t isQueryBySDK, const Json::Value &details)
{
    const uint32_t ev = CONFCTRL_E_EVT_GET_CONF_INFO_RESULT;
    auto *res = new (std::nothrow) CONFCTRL_S_CONF_INFO_RESULT();
    if (res == nullptr) {
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_MALLOC, isQueryBySDK, 0, nullptr, 0);
        return;
    }
    // The one failure this can return is a lack of memory, which is why the code below is fixed.
    // The arrays have already been given back at that point.
    if (RestToInterface_GetConfInfoRst(details, res) != 0) {
        // A conference without its recurrence or attendees would read as
        // complete: what was had is given back, the failure told instead.
        solvane_WipeBytes(res, sizeof(*res));
        delete res;
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_MALLOC, isQueryBySDK, 0, nullptr, 0);
        return;
    }
    CC_ERR("stConfInfoResult  calendar:%d", res->confInfo.isSendCalendar);
    (void)CONFCTRL_MSG_PostEvent(ev, 0, isQueryBySDK, 0, res, sizeof(*res));
    // Wipes the struct but not the attendees or sub-conferences behind its pointers: those belong
    // to the posted event.
    solvane_WipeBytes(res, sizeof(*res));
    delete res;
}

void getModifyConfResult(const Json::Value &root)
{
    const uint32_t ev = CONFCTRL_E_EVT_MODIFY_CONF_RESULT;
    const Json::Value *conf = nullptr;
    // "modify" only colours the log lines; the failure event, if there is one, has already been
    // posted with ev.
    if (FirstConf(root, ev, 0, "modify", &conf) != 0) {
        return;
    }
    auto *info = new (std::nothrow) CONFCTRL_S_CONF_INFO();
    if (info == nullptr) {
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_MALLOC, 0, 0, nullptr, 0);
        return;
    }
    // Reads the same fields as a booking does. No array is filled by this function, so deleting
    // the struct at the end is enough.
    uint32_t err = solvane_FillBookConfInfo(*conf, info);
    // The modified conference is named by its id: the user token stays out
    // of the body.
    (void)CONFCTRL_MSG_PostEvent(ev, 0, 0, 0, info, sizeof(*info));
    solvane_WipeBytes(info, sizeof(*info));
    delete info;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
}

// Handles the pushed list. It has no return code, as nobody asked for it. An empty or missing
// "confInfos" is posted as a list with count 0 and a null array. The list is delivered whole or
// not at all: one entry without memory for its sub-conferences turns it into a failure.
void solvane_OnRecvConfListNotifyInfo(const Json::Value &root)
{
    CONFCTRL_S_CONF_LIST_RESULT list{};
    list.type = GetJsonIntValue(GetJsonMember(root, "type"), 0);
    const Json::Value &confs = GetJsonMember(root, "confInfos");
    Json::ArrayIndex n = GetJsonArraySize(confs);
    uint32_t err = 0;
    if (n != 0) {
        // One block for the whole list; the points and sub-conferences of an entry are further
        // blocks that the entry owns.
        list.confInfos = AllocArray<CONFCTRL_S_CONF_INFO>(n);
        if (list.confInfos == nullptr) {
            CC_ERR("malloc failed count:%u", n);
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, CONFCTRL_ERR_MALLOC, 0, 0, nullptr, 0);
            return;
        }
        list.count = n;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            const Json::Value &e = GetJsonArrayItem(confs, i);
            CONFCTRL_S_CONF_INFO *info = &list.confInfos[i];
            err += CopyBounded(info->conferenceID, sizeof(info->conferenceID), kConfIdBound,
                               GetJsonMember(e, "conferenceID"));
            err += COPY_MEMBER(info, subject, e, "subject");
            err += COPY_MEMBER(info, accessNumber, e, "accessNumber");
            info->concurrentParticipants = GetJsonUIntValue(GetJsonMember(e, "concurrentParticipants"), 0);
            const Json::Value &pwds = GetJsonMember(e, "passwordEntry");
            for (Json::ArrayIndex k = 0; k < GetJsonArraySize(pwds); ++k) {
                const Json::Value &p = GetJsonArrayItem(pwds, k);
                const Json::Value &role = GetJsonMember(p, "conferenceRole");
                const Json::Value &pwd = GetJsonMember(p, "password");
                if (!role.isString() || !pwd.isString()) {
                    CC_ERR("passwordEntry data illegal");
                    continue;
                }
                const char *r = GetJsonCStringValue(role);
                // This list writes the roles in capitals, and the comparison ignores case. A role
                // that is neither CHAIR nor GUEST gives its password to the audience field.
                char *dst = DRAV_StriCmp(r, "CHAIR") == 0   ? info->chairPassword
                            : DRAV_StriCmp(r, "GUEST") == 0 ? info->guestPassword
                                                            : info->audiencePassword;
                err += CopyBounded(dst, kPwdBound, kPwdBound, pwd);
            }
            err += COPY_MEMBER(info, startTime, e, "startTime");
            err += COPY_MEMBER(info, endTime, e, "endTime");
            err += COPY_MEMBER(info, scheduserName, e, "scheduserName");
            err += COPY_MEMBER(info, scheduserUUID, e, "userUUID");
            err += COPY_MEMBER(info, chairJoinUri, e, "chairJoinUri");
            err += COPY_MEMBER(info, guestJoinUri, e, "guestJoinUri");
            err += COPY_MEMBER(info, audienceJoinUri, e, "audienceJoinUri");
            const Json::Value &media = GetJsonMember(e, "mediaTypes");
            if (media.isString()) {
                info->mediaTypes = solvane_ConvMediaTypesToValue(GetJsonStdString(media));
            }
            const Json::Value &state = GetJsonMember(e, "conferenceState");
            if (state.isString()) {
                (void)solvane_parseConfState(GetJsonCStringValue(state), &info->conferenceState);
            }
            err += COPY_MEMBER(info, vmrConferenceID, e, "vmrConferenceID");
            info->size = GetJsonUIntValue(GetJsonMember(e, "size"), info->size);
            const Json::Value &role = GetJsonMember(e, "role");
            if (role.isString()) {
                const std::string w = GetJsonStdString(role);
                // Compared exactly, unlike the password roles above: "CHAIR" becomes 1, "GUEST" 0,
                // and any other text 2.
                info->role = w == "CHAIR" ? 1u : (w == "GUEST" ? 0u : 2u);
            }
            info->webinar = GetJsonBoolValue(GetJsonMember(e, "webinar"), info->webinar != 0) ? 1u : 0u;
            info->isAutoRecord = static_cast<int32_t>(
                GetJsonUIntValue(GetJsonMember(e, "isAutoRecord"), static_cast<uint32_t>(info->isAutoRecord)));
            const Json::Value &mode = GetJsonMember(e, "confMode");
            if (mode.isString()) {
                info->confMode = GetConfModeType(mode);
            }
            // The list gives the type as a word, so it is read directly and does not depend on the
            // number of sub-conferences.
            info->confType = GetJsonStdString(GetJsonMember(e, "confType")) == "CYCLE" ? 1u : 0u;
            // The only member taken from "confConfigInfo" here; the inner lookup has to accept an
            // entry without that object.
            info->isExperienceConf =
                GetJsonBoolValue(GetJsonMember(GetJsonMember(e, "confConfigInfo"), "isExperienceConf"),
                                 info->isExperienceConf != 0) ? 1u : 0u;
            // Comes last in the entry, because it allocates: its failure ends the whole list.
            if (!FillCycle(e, info, &err)) {
                // Everything had so far is given back; the owner hears it.
                for (Json::ArrayIndex k = 0; k <= i; ++k) {
                    // Includes entry i itself. A failure at index 2 releases 0, 1 and 2; what
                    // FillCycle already freed is null and is skipped. The entries after i have not
                    // been touched yet.
                    ReleaseInfo(&list.confInfos[k]);
                }
                // Has to follow the loop, since the pointers to the inner arrays are stored in the
                // block freed here.
                FreeArray(&list.confInfos, list.count);
                (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, CONFCTRL_ERR_MALLOC, 0, 0, nullptr,
                                             0);
                return;
            }
        }
    }
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, 0, 0, 0, &list, sizeof(list));
}

namespace {

/* The common head of the history answers: 0, or the code already posted. */
uint32_t HistoryHead(const Json::Value &root, uint32_t eventId, const char *what)
{
    // Unlike FirstConf it does not look at "data": a history may be empty, and the callers decide
    // what a missing list means. After a non-zero result the event has already gone out.
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(eventId, CONFCTRL_ERR_JSON_PARSE, 0, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    uint32_t code = solvane_ReadReturnCode(root);
    if (code != 0) {
        CC_ERR("%s return fail, returnCode = %u returnDesc = %s", what, code, Desc(root));
        (void)CONFCTRL_MSG_PostEvent(eventId, code, 0, 0, nullptr, 0);
    }
    return code;
}

// Brother of BoolField for a value already looked up: def is used when there is no boolean, and
// the result is 0 or 1.
uint32_t Flag(const Json::Value &v, uint32_t def) { return GetJsonBoolValue(v, def != 0) ? 1u : 0u; }

// Reads one past conference into a zeroed record and returns the sum of the copy results. A member
// that is missing leaves its field as it is.
uint32_t FillHistoryConf(const Json::Value &e, CONFCTRL_S_HISTORY_CONF_INFO *h)
{
    uint32_t err = 0;
    err += COPY_MEMBER(h, conferenceID, e, "conferenceID");
    err += COPY_MEMBER(h, confUUID, e, "confUUID");
    err += COPY_MEMBER(h, subject, e, "subject");
    err += COPY_MEMBER(h, scheduserName, e, "scheduserName");
    err += COPY_MEMBER(h, startTime, e, "startTime");
    err += COPY_MEMBER(h, timeZoneID, e, "timeZoneID");
    err += COPY_MEMBER(h, userUUID, e, "userUUID");
    err += COPY_MEMBER(h, vmrConferenceID, e, "vmrConferenceID");
    const Json::Value &media = GetJsonMember(e, "mediaTypes");
    if (media.isString()) {
        h->mediaTypes = solvane_ConvMediaTypesToValue(GetJsonStdString(media));
    }
    h->isHasRecordFile = Flag(GetJsonMember(e, "isHasRecordFile"), h->isHasRecordFile);
    // A number here, whereas FillSubConf reads a member of the same name as decimal text.
    h->recordAuthType = GetJsonIntValue(GetJsonMember(e, "recordAuthType"), h->recordAuthType);
    h->immediatelyConfStartMode =
        GetJsonIntValue(GetJsonMember(e, "immediatelyConfStartMode"), h->immediatelyConfStartMode);
    h->isHasSummaryFile = Flag(GetJsonMember(e, "isHasSummaryFile"), h->isHasSummaryFile);
    const Json::Value &cfg = GetJsonMember(e, "confConfigInfo");
    // Without this object the settings stay at zero, and the rest of the record is still good.
    if (cfg.isObject()) {
        h->videoConfMode = GetJsonIntValue(GetJsonMember(cfg, "videoConfMode"), h->videoConfMode);
        h->inviteMode = GetJsonIntValue(GetJsonMember(cfg, "inviteMode"), h->inviteMode);
        h->prolongLength = GetJsonIntValue(GetJsonMember(cfg, "prolongLength"), h->prolongLength);
        h->dispatchMode = GetJsonIntValue(GetJsonMember(cfg, "dispatchMode"), h->dispatchMode);
        h->isGuestFreePwd = Flag(GetJsonMember(cfg, "isGuestFreePwd"), h->isGuestFreePwd);
        h->isSendNotify = Flag(GetJsonMember(cfg, "isSendNotify"), h->isSendNotify);
        h->isSendSms = Flag(GetJsonMember(cfg, "isSendSms"), h->isSendSms);
        h->isSendCalendar = Flag(GetJsonMember(cfg, "isSendCalendar"), h->isSendCalendar);
        h->isAutoMute = Flag(GetJsonMember(cfg, "isAutoMute"), h->isAutoMute);
        h->callInRestriction = GetJsonIntValue(GetJsonMember(cfg, "callInRestriction"), h->callInRestriction);
        h->supportTerminal = GetJsonIntValue(GetJsonMember(cfg, "supportTerminal"), h->supportTerminal);
    }
    return err;
}

}  // namespace

// Posts the list of past conferences. No entries is a success: the event then goes out with count
// 0 and a null array. A single array holds the records, which own nothing further, so no inner
// release is needed.
uint32_t getQueryHistoryConfListResult(const Json::Value &root)
{
    const uint32_t ev = CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT;
    uint32_t code = HistoryHead(root, ev, "history conf");
    if (code != 0) {
        return code;
    }
    CONFCTRL_S_HISTORY_CONF_LIST_RESULT list{};
    const Json::Value &data = GetJsonMember(root, "data");
    Json::ArrayIndex n = GetJsonArraySize(data);
    uint32_t err = 0;
    if (n != 0) {
        list.confs = AllocArray<CONFCTRL_S_HISTORY_CONF_INFO>(n);
        if (list.confs == nullptr) {
            CC_ERR("malloc memery failed");
            (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_MALLOC, 0, 0, nullptr, 0);
            return CONFCTRL_ERR_MALLOC;
        }
        // Set after the array is known to exist, so that the posted count and pointer agree.
        list.count = n;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            err += FillHistoryConf(GetJsonArrayItem(data, i), &list.confs[i]);
        }
    } else {
        CC_INFO("history conf info not a array or array is 0");
    }
    (void)CONFCTRL_MSG_PostEvent(ev, 0, 0, 0, &list, sizeof(list));
    CC_INFO("history conf number:%d", list.count);
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    return 0;
}

// Posts the attendees of a past conference together with its applications text. The record is on
// the heap and zeroed, so a missing part simply stays empty.
void getQueryHistoryConfAttendeeResult(const Json::Value &root)
{
    const uint32_t ev = CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT;
    if (HistoryHead(root, ev, "history conf") != 0) {
        return;
    }
    auto *res = new (std::nothrow) CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT();
    if (res == nullptr) {
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_MALLOC, 0, 0, nullptr, 0);
        return;
    }
    uint32_t err = 0;
    const Json::Value &apps = GetJsonMember(GetJsonMember(root, "conferenceData"), "applications");
    if (apps.isArray()) {
        std::string styled = apps.toStyledString();
        // SolvaneCopyField answers true on success, so the result is turned round to fit the sum,
        // where 0 means no failure.
        err += SolvaneCopyField(res->applications, sizeof(res->applications), styled.c_str()) ? 0u : 1u;
    }
    // The list sits one level deeper than in the other history answers: "data" inside "data". If
    // either is missing, the size is 0.
    const Json::Value &list = GetJsonMember(GetJsonMember(root, "data"), "data");
    Json::ArrayIndex n = GetJsonArraySize(list);
    if (n == 0) {
        CC_INFO("history conf attendee not a array or array is 0");
    } else {
        res->attendees = AllocArray<CONFCTRL_S_ATTENDEE>(n);
        if (res->attendees == nullptr) {
            CC_ERR("malloc memery failed");
            (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_MALLOC, 0, 0, nullptr, 0);
            // The attendee array is the only one this record can own, and it is null here, so
            // deleting the struct gives back all of it.
            delete res;
            return;
        }
        res->attendeeCount = n;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            const Json::Value &e = GetJsonArrayItem(list, i);
            // A past conference's role is the server's word alone.
            err += ReadAttendeeCommon(e, nullptr, &res->attendees[i]);
        }
    }
    (void)CONFCTRL_MSG_PostEvent(ev, 0, 0, 0, res, sizeof(*res));
    CC_INFO("history conf attendee number:%d", res->attendeeCount);
    // The struct's own bytes only; the attendee array has gone with the event.
    solvane_WipeBytes(res, sizeof(*res));
    delete res;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
}

void getQueryHistoryConfRecordFileResult(const Json::Value &root)
{
    const uint32_t ev = CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT;
    if (HistoryHead(root, ev, "history conf record file") != 0) {
        return;
    }
    // Takes the first entry of "url" inside "data". The nested lookups rely on each helper
    // accepting a missing value, so an answer without an address ends as an empty text, which is
    // still posted as a success with length 0.
    std::string url = GetJsonStdString(GetJsonArrayItem(GetJsonMember(GetJsonMember(root, "data"), "url"), 0));
    if (!url.empty()) {
        // Has to come before the log line below, which prints the address. The empty text is kept
        // out of the word list.
        AddSensitiveWord(url.c_str(), MAV_SENSITIVE_SECRET);
    }
    // The event after this line gives the length without the terminating zero as a parameter and
    // the body size with it: a text of 3 characters goes out as 3 and 4.
    CC_LOG_PRIV(MAV_LOG_INFO, "file url:%s,url.length():%d", url.c_str(), static_cast<int>(url.size()));
    (void)CONFCTRL_MSG_PostEvent(ev, 0, static_cast<uint32_t>(url.size()), 0, url.c_str(),
                                 static_cast<uint32_t>(url.size() + 1));
    // Comes after the post and the log line, the last users of the text.
    solvane_WipeString(&url);
}

// Reports what joining a conference requires. A refusal by the server goes out with a body that
// carries its description, while an answer that cannot be read goes out with the code alone.
void getAuthTypeResult(const Json::Value &root)
{
    const uint32_t ev = CONFCTRL_E_EVT_CONF_AUTHINFO;
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_JSON_PARSE, 0, 0, nullptr, 0);
        return;
    }
    CONFCTRL_S_CONF_AUTH_INFO auth;
    (void)memset(&auth, 0, sizeof(auth));
    uint32_t code = solvane_ReadReturnCode(root);
    if (code != 0) {
        // The server's own text goes into the body, as the application would otherwise know only
        // the mapped code. A failed copy is logged and the event is still posted.
        if (CopyJsonCStringValue(auth.returnDesc, sizeof(auth.returnDesc), GetJsonMember(root, "returnDesc")) != 0) {
            CC_ERR("secure func return err:%d", 1);
        }
        CC_ERR("get auth type return fail, returnCode = %u returnDesc = %s", code, Desc(root));
        (void)CONFCTRL_MSG_PostEvent(ev, code, 0, 0, &auth, sizeof(auth));
        return;
    }
    const Json::Value &d = GetJsonMember(root, "data");
    if (!d.isObject()) {
        CC_ERR("can not find getAuthTypeData");
        (void)CONFCTRL_MSG_PostEvent(ev, CONFCTRL_ERR_JSON_MEMBER, 0, 0, nullptr, 0);
        return;
    }
    uint32_t err = 0;
    auth.hasAccessNumber = Flag(GetJsonMember(d, "hasAccessNumber"), 0);
    err += COPY_MEMBER(&auth, accessNumber, d, "accessNumber");
    auth.needPassword = Flag(GetJsonMember(d, "needPassword"), 0);
    const Json::Value &type = GetJsonMember(d, "authType");
    if (type.isInt()) {
        // Keeps the low eight bits, as the field is one byte wide: 258 becomes 2. The step through
        // an unsigned type makes this well defined for negative numbers too.
        auth.authType = static_cast<uint8_t>(static_cast<uint32_t>(GetJsonIntValue(type, 0)) & 0xffu);
    }
    const Json::Value &media = GetJsonMember(d, "mediaType");
    if (media.isString()) {
        // Only the exact text "Video" gives 1; another text gives 0, as does a missing member,
        // because the struct was zeroed.
        auth.isVideoConf = GetJsonStdString(media) == "Video" ? 1u : 0u;
    }
    const Json::Value &mode = GetJsonMember(d, "confMode");
    if (mode.isString()) {
        auth.confMode = GetConfModeType(mode);
    }
    // The company id is taken only when "confServiceTp" is the boolean true. The type is tested
    // first, and in all other cases the field stays empty.
    if (GetJsonMember(d, "confServiceTp").isBool() && GetJsonBoolValue(GetJsonMember(d, "confServiceTp"), false)) {
        err += COPY_MEMBER(&auth, confCompanyID, d, "confCompanyID");
    }
    err += COPY_MEMBER(&auth, regionName, d, "regionName");
    auth.isLiveWebinarAudience = Flag(GetJsonMember(d, "isLiveWebinarAudience"), 0);
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
    }
    (void)CONFCTRL_MSG_PostEvent(ev, 0, 0, 0, &auth, sizeof(auth));
    // Printed from the local struct after the post, so the values shown are the ones that were
    // sent.
    CC_LOG_PRIV(MAV_LOG_INFO,
                "auth type (access_number:%s,auth_type:%u,hasAccessNumber:%u,needPassword:%u,isVideoConf:%u,"
                "confServerType:%u 0:mcu 1:rtc,confCompanyID:%s,isLiveWebinarAudience:%u)",
                auth.accessNumber, auth.authType, auth.hasAccessNumber, auth.needPassword, auth.isVideoConf,
                auth.confMode, auth.confCompanyID, auth.isLiveWebinarAudience);
}
