// Request exports of the conference lifecycle and of conference management.
#include "confctrl_api_conf.h"

#include <stddef.h>
#include <string.h>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_clone.h"
#include "confctrl_published.h"
#include "confctrl_request_bodies.h"
#include "confctrl_request_release.h"
#include "mav_confctrl_interface_util.h"
#include "mav_os_adapter.h"

namespace {

// The texts of an attendee that identify a person. They are registered
// before its line, and before the booking body (and any trace of it) repeats
// them.
struct PersonalField {
    // Byte offset of the text inside CONFCTRL_S_ATTENDEE, which lets one loop reach fields of
    // different names and lengths.
    size_t offset;
    // The full size of the array field, handed on as the limit for reading the text.
    size_t size;
    // Whether the text is masked as a number or as a name; accounts, SMS and email entries use the
    // number mode.
    int mode;
};
// Takes offset and size from the same field name, so the two can't drift apart. The sizeof works
// on the member's type and needs no object, which keeps the table a compile-time constant.
#define ATTENDEE_FIELD(f, mode) {offsetof(CONFCTRL_S_ATTENDEE, f), sizeof(CONFCTRL_S_ATTENDEE::f), (mode)}
// A field that identifies a person and is added to the attendee record needs a row here, or its
// text is not registered before the lines that may repeat it.
constexpr PersonalField kAttendeePersonal[] = {
    ATTENDEE_FIELD(number, MAV_SENSITIVE_NUMBER),   ATTENDEE_FIELD(appId, MAV_SENSITIVE_NUMBER),
    ATTENDEE_FIELD(thirdAccount, MAV_SENSITIVE_NUMBER), ATTENDEE_FIELD(accountId, MAV_SENSITIVE_NUMBER),
    ATTENDEE_FIELD(sms, MAV_SENSITIVE_NUMBER),      ATTENDEE_FIELD(email, MAV_SENSITIVE_NUMBER),
    ATTENDEE_FIELD(name, MAV_SENSITIVE_NAME),       ATTENDEE_FIELD(aliasCN, MAV_SENSITIVE_NAME),
    ATTENDEE_FIELD(aliasEN, MAV_SENSITIVE_NAME),
};
#undef ATTENDEE_FIELD

// Logs the conference description of a create, book or modify request,
// masking the attendees' numbers, accounts and names first.
void solvane_PrintConfBasicInfo(const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    // This line holds settings and counts but no attendee text, so it can be written before any
    // masking is done.
    CC_INFO("interface param time_zone:%.*s, welcome voice enable:%u, media:%u, language:%u, record:%u, "
            "vmr_flag:%u, attendee num:%u, immediately:%u, length:%u",
            CONF_FIELD(basic->timeZone), basic->welcomeVoiceEnable, basic->mediaTypes, basic->language, basic->recordFlag,
            basic->vmrFlag, basic->attendeeCount, basic->immediatelyStart, basic->length);
    // A null array can come with a count above 0. That is not refused here, since this function
    // only logs; CloneBookingArrays turns it down later. Without this return the loop would read
    // through the null pointer.
    if (basic->attendees == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < basic->attendeeCount; ++i) {
        const CONFCTRL_S_ATTENDEE *a = &basic->attendees[i];
        // All nine texts of the attendee are registered, although the line below prints just some
        // of them, because later output may contain the others.
        for (const PersonalField &f : kAttendeePersonal) {
            // The attendee is viewed as bytes so that the offset from the table can be added
            // directly. The result points at the start of the text field.
            ConfMaskWord(reinterpret_cast<const char *>(a) + f.offset, f.size, f.mode);
        }
        CC_LOG_PRIV(MAV_LOG_INFO,
                    "attendee[%d]:number:%.*s, mute:%d, role:%d, type:%d, is_auto_invite %u, appid:%.*s, "
                    "third_account:%.*s, corp_id: %.*s",
                    static_cast<int>(i), CONF_FIELD(a->number), static_cast<int>(a->isMute), a->role,
                    static_cast<int>(a->attendeeType), static_cast<unsigned>(a->isAutoInvite), CONF_FIELD(a->appId),
                    CONF_FIELD(a->thirdAccount), CONF_FIELD(a->corpId));
    }
}

// Logs the recurrence part of a cycle booking. It reports how many list points there are without
// reading the array, so a null points pointer does no harm at this stage.
void solvane_PrintCycleConfInfo(const CONFCTRL_S_CYCLE_CONF_PARAM *cycle)
{
    CC_INFO("cycle_param cycleType:%u, start_date:%.*s, end_date:%.*s, interval:%u        , pre_remind_days:%u, "
            "list_points : %u",
            cycle->cycleType, CONF_FIELD(cycle->startDate), CONF_FIELD(cycle->endDate), cycle->interval, cycle->preRemindDays,
            cycle->pointCount);
}

// The heap copies of one booking-type body.
struct BookingArrays {
    // Points into the heap body, not at the application's record. The locate function of each
    // request supplies the address.
    CONFCTRL_S_CONF_BASIC_PARAM *basic;
    CONFCTRL_S_CYCLE_CONF_PARAM *cycle;  // null without recurrence
};

// Replaces the application's pointers in the local body by the export's own
// copies. A count above 0 with a null array, or a copy that cannot be made,
// fails the request: no body goes out with a null array and a count.
uint32_t CloneBookingArrays(const BookingArrays &arrays)
{
    CONFCTRL_S_CONF_BASIC_PARAM *basic = arrays.basic;
    // The application's pointer is kept aside and the field cleared at once. If a later step
    // fails, the release function then finds null or the export's own copy, and can't free memory
    // that belongs to the application.
    const CONFCTRL_S_ATTENDEE *appAttendees = basic->attendees;
    basic->attendees = nullptr;
    if (arrays.cycle != nullptr) {
        // Same order for the list points: remember, clear, then clone.
        const uint32_t *appPoints = arrays.cycle->points;
        arrays.cycle->points = nullptr;
        // With a count of 0 the points stay null, even if the application passed a non-null
        // pointer. That is a valid request, not an error.
        if (arrays.cycle->pointCount != 0) {
            if (appPoints == nullptr) {
                CC_ERR("param is invalid");
                return CONF_RESULT_INVALID;
            }
            // On a later failure this copy is not freed here. It already hangs in the body, so the
            // caller's release function finds it there.
            arrays.cycle->points = solvane_CloneListPoints(arrays.cycle->pointCount, appPoints);
            if (arrays.cycle->points == nullptr) {
                return CONFCTRL_ERR_MALLOC;
            }
        }
    }
    if (basic->attendeeCount != 0) {
        // The null test comes first, so the text check never sees a null array. For example, a
        // count of 3 with a null array ends here as invalid, while a count of 0 skips the whole
        // block.
        if (appAttendees == nullptr || !ConfArrayTextsOk(appAttendees, basic->attendeeCount)) {
            CC_ERR("param is invalid");
            return CONF_RESULT_INVALID;
        }
        basic->attendees = solvane_CloneAttendees(basic->attendeeCount, appAttendees);
        // When this fails the count is still above 0 beside a null array. The release function is
        // called on such a body, so it has to cope with that pair.
        if (basic->attendees == nullptr) {
            return CONFCTRL_ERR_MALLOC;
        }
    }
    return 0;
}

using ReleaseFn = void (*)(void *, uint32_t);

// Copies the record into a heap body, gives it its own arrays, posts it and
// wipes the local body (it holds passwords); on any failure the copies are
// freed.
// The copy is whole before anything else happens, so a refused record
// changes nothing; on failure *out stays null and the copies are freed.
template <typename T, typename Locate>
uint32_t CopyBooking(const T *param, Locate locate, ReleaseFn release, T **out)
{
    *out = nullptr;
    // The texts of the fixed part are checked before the allocation, so this refusal has nothing
    // to clean up. The attendees' texts are checked later, in CloneBookingArrays.
    if (!ConfRecordTextsOk(param)) {
        return CONF_RESULT_INVALID;
    }
    // From here each exit must either free this block or hand it over through *out.
    T *body = static_cast<T *>(DRAV_MemMallocS(sizeof(T)));
    if (body == nullptr) {
        return CONFCTRL_ERR_MALLOC;
    }
    // This is a shallow copy: for a moment the body holds the application's own array pointers.
    // CloneBookingArrays must replace them before release may be called on the body.
    errno_t err = memcpy_s(body, sizeof(T), param, sizeof(T));
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
        // Only the block is freed here, without release, because its array pointers are not yet
        // the export's own.
        DRAV_MemFreeSecure(body, sizeof(T));
        return CONFCTRL_ERR_SECURE_FUNC;
    }
    // The locate function maps the body to its basic and cycle parts, which sit at different
    // places in each request type. That lets one template serve all of them.
    uint32_t ret = CloneBookingArrays(locate(body));
    if (ret != 0) {
        // The arrays go first, because release finds them through pointers stored in the body.
        // Freeing the body first would lose them.
        release(body, sizeof(T));
        DRAV_MemFreeSecure(body, sizeof(T));
        return ret;
    }
    *out = body;
    return 0;
}

// Posts (or, when ret is not 0, only drops) a copy made by CopyBooking.
template <typename T>
uint32_t PostCopiedBooking(uint32_t ret, uint32_t msgType, uint32_t param1, T *body, ReleaseFn release)
{
    // A failure from an earlier step may be passed in as ret. The post is then skipped and the
    // function serves as cleanup, returning that same code.
    if (ret == 0) {
        // The message holds the fixed part with its array pointers. After success those arrays
        // belong to the worker's request.
        ret = CONFCTRL_MSG_PostToWorker(msgType, param1, 0, 0, body, sizeof(T));
    }
    // Tested again because the post itself may have just failed. In either case no message owns
    // the arrays, so they are released here.
    if (ret != 0) {
        release(body, sizeof(T));
    }
    // The block is freed on success too, which is right because the arrays it points to are
    // separate allocations and live on with the message.
    DRAV_MemFreeSecure(body, sizeof(T));
    return ret;
}

// Joins the copy and the post for requests that need nothing in between. mav_confctrl_create_conf
// calls the two steps itself, since it has to create a handle between them.
template <typename T, typename Locate>
uint32_t PostBooking(uint32_t msgType, uint32_t param1, const T *param, Locate locate, ReleaseFn release)
{
    T *body = nullptr;
    // A failed copy has already cleaned up after itself and leaves body null, so returning its
    // code is enough.
    uint32_t ret = CopyBooking(param, locate, release, &body);
    if (ret != 0) {
        return ret;
    }
    return PostCopiedBooking(0, msgType, param1, body, release);
}

// The handle a join reuses: the one of the conference in use when the
// application names it, else a new one.
uint32_t ReuseOrCreateHandle(uint32_t handle, uint32_t *out)
{
    // Any handle that is not the published one, such as one left from an earlier conference, is
    // treated as absent and leads to a new handle.
    if (ConfCtrlIsPublishedConfHandle(handle)) {
        CC_INFO("has create a conference , handle:%u", handle);
        *out = handle;
        return 0;
    }
    // The first argument is the value mav_confctrl_create_conf computes as isRtc, so a handle made
    // for a join is created with that flag set.
    uint32_t ret = ConfCreateHandle(1, out);
    if (ret == 0) {
        CC_INFO("handle:%u", *out);
    }
    return ret;
}

// A new handle replaces the record in use: the record is checked first, so
// a refused call changes nothing.
template <typename T>
uint32_t PostWithHandle(uint32_t msgType, uint32_t handle, const T *record)
{
    if (!ConfRecordTextsOk(record)) {
        return CONF_RESULT_INVALID;
    }
    uint32_t used = 0;
    // The caller's handle is just a wish; the one actually in use comes back in used.
    uint32_t ret = ReuseOrCreateHandle(handle, &used);
    if (ret != 0) {
        return ret;
    }
    // The record is posted as the application filled it. If a new handle was made, the one inside
    // a join record may differ, and the first message parameter is the one that counts.
    return CONFCTRL_MSG_PostToWorker(msgType, used, 0, 0, record, sizeof(*record));
}

}  // namespace

/* ---- Lifecycle ---- */

uint32_t mav_confctrl_create_conf(const CONFCTRL_S_CREATE_CONF_PARAM *param, uint32_t *confHandle)
{
    // Both pointers are tested before any work. A missing confHandle is refused as well, since the
    // application would otherwise have no way to learn the new handle from this call.
    CONF_CHECK_NULL_QUIET(param);
    CONF_CHECK_NULL_QUIET(confHandle);
    solvane_PrintConfBasicInfo(&param->basic);
    // Creating the handle replaces the conference record in use: a call
    // refused for its content must not get that far.
    CONFCTRL_S_CREATE_CONF_PARAM *body = nullptr;
    // The order is copy, handle, post. The copy runs all content checks and allocations, so once
    // the handle is made only the handle's own creation or the post can still fail. A plain
    // conference has no recurrence, hence the null cycle.
    uint32_t ret = CopyBooking(
        param, [](CONFCTRL_S_CREATE_CONF_PARAM *b) { return BookingArrays{&b->basic, nullptr}; },
        ReleaseCreateConfBody, &body);
    if (ret != 0) {
        return ret;
    }
    // Both conditions must hold. For example, confServerType 2 with supportTerminal 0 gives 1,
    // while confServerType 2 with supportTerminal 1 gives 0, and confServerType 0 gives 0 in both
    // cases.
    uint32_t isRtc = (param->basic.confServerType != 0 && param->basic.supportTerminal == 0) ? 1u : 0u;
    uint32_t handle = 0;
    ret = ConfCreateHandle(isRtc, &handle);
    if (ret == 0) {
        CC_INFO("create conf handle success handle:%u", handle);
    }
    // Called even when creating the handle failed: ret then carries that error, so nothing is
    // posted and the copy is released in one place.
    ret = PostCopiedBooking(ret, SOLVANE_E_MSG_TYPE_CREATE_CONF, handle, body, ReleaseCreateConfBody);
    // The application's variable is written only after a successful post. On any failure it keeps
    // its old value.
    if (ret == 0) {
        *confHandle = handle;
    }
    return ret;
}

uint32_t mav_confctrl_join_conf(const CONFCTRL_S_JOIN_CONF_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    // The nickname is registered first because the line below prints it.
    ConfMaskWord(param->nickName, sizeof(param->nickName), MAV_SENSITIVE_NAME);
    CC_LOG_PRIV(MAV_LOG_INFO, "confid:%.*s useragent:%.*s sbc_addr:%.*s stop_conflict_conf:%u,nickname:%.*s",
                CONF_FIELD(param->confId), CONF_FIELD(param->userAgent), CONF_FIELD(param->sbcAddress),
                param->stopConflictConf, CONF_FIELD(param->nickName));
    // The handle to reuse comes from inside the record here, while
    // mav_confctrl_query_conf_info_for_join takes it as an argument.
    return PostWithHandle(SOLVANE_E_MSG_TYPE_JOIN_CONF, param->handle, param);
}

uint32_t mav_confctrl_query_conf_info_for_join(uint32_t confHandle, const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return PostWithHandle(SOLVANE_E_MSG_TYPE_QUERY_CONF_INFO_FOR_JOIN, confHandle, param);
}

uint32_t mav_confctrl_leave_conf(const CONFCTRL_S_LEAVE_CONF_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("interface called isAnonymousConf %u, isUseTempToken %u", param->isAnonymousConf, param->isUseTempToken);
    // Leaving goes through solvane_SynSend instead of the post used by the other requests here,
    // and its return code is the result of this call. No handle is sent, and the null and 0
    // arguments at the end say that no output buffer is supplied.
    uint32_t ret = solvane_SynSend(SOLVANE_E_MSG_TYPE_LEAVE_CONF, 0, 0, 0, param, sizeof(*param), nullptr, 0, nullptr);
    if (ret != 0) {
        CC_ERR("leave conf uiRet:%d", static_cast<int>(ret));
    }
    return ret;
}

uint32_t mav_confctrl_end_conf(uint32_t confHandle, uint32_t mode)
{
    CC_INFO("handle:%u", confHandle);
    // The mode travels as the second parameter and is not part of the log line.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_END_CONF, confHandle, mode, 0, nullptr, 0);
}

uint32_t mav_confctrl_accept_conf(uint32_t confHandle, uint32_t bVideo, const CONFCTRL_S_ACCEPT_CONF_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("handle:%u bVideo:%u", confHandle, bVideo);
    // The video choice is a message parameter beside the record, so the record itself stays the
    // same for audio and video answers.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ACCEPT, confHandle, bVideo, 0, param);
}

uint32_t mav_confctrl_reject_conf(uint32_t confHandle, uint32_t reason)
{
    CC_INFO("handle:%u", confHandle);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_REJECT, confHandle, reason, 0, nullptr, 0);
}

uint32_t mav_confctrl_pre_leaveconf(uint32_t confHandle, const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_PRE_LEAVE_CONF, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_answer_invite_join_conf(const ConfCtrlIncomingInfo *incommingInfo, uint32_t isAccept,
                                              uint32_t serverType)
{
    CONF_CHECK_NULL(incommingInfo, "incommingInfo");
    CC_INFO("%s", "incommingInfo");
    // The first parameter is the answer and the second the server type; neither is a conference
    // handle. The invitation is identified by the record alone.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ANSWER_INVITE_JOIN_CONF, isAccept, serverType, 0, incommingInfo);
}

uint32_t mav_confctrl_process_invite_hangup_info(const CONFCTRL_S_INVITE_HANGUP_INFO *inviteHangupInfo)
{
    CONF_CHECK_NULL(inviteHangupInfo, "inviteHangupInfo");
    CC_INFO("%s", "inviteHangupInfo");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_PROCESS_INVITE_HANGUP_INFO, 0, 0, 0, inviteHangupInfo);
}

uint32_t mav_confctrl_close_auto_hangup(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CLOSE_AUTO_HANGUP, confHandle, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_report_joinconf(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info)
{
    CONF_CHECK_NULL(device_info, "device_info");
    CC_INFO("%s", "device_info");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_JOINCONF_IND, confHandle, 0, 0, device_info);
}

// Takes the same device record as mav_confctrl_report_joinconf. Only the message type separates
// the two reports.
uint32_t mav_confctrl_report_join_mmrmedia(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info)
{
    CONF_CHECK_NULL(device_info, "device_info");
    CC_INFO("%s", "device_info");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_JOIN_MMRMEDIA_IND, confHandle, 0, 0, device_info);
}

uint32_t mav_confctrl_ind_dev_status(uint32_t confHandle, uint32_t mute, uint32_t flag)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ATTENDEE_IND, confHandle, mute, flag, nullptr, 0);
}

uint32_t mav_confctrl_Apply_Refresh_Mmr(uint32_t confHandle, uint32_t reason)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_APPLY_REFRESH_MMR, confHandle, reason, 0, nullptr, 0);
}

uint32_t mav_confctrl_set_local_confname(const char *conf_name)
{
    CONF_CHECK_NULL(conf_name, "conf_name");
    CC_INFO("%s", "conf_name");
    // The name is sent without a handle, so this request does not say which conference it belongs
    // to. The line above logs the argument's label and not the name.
    return ConfPostText(SOLVANE_E_MSG_TYPE_SET_CONF_NAME, 0, 0, 0, conf_name);
}

uint32_t mav_confctrl_participant_in_conf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_PARTICIPANT_IN_CONF, 0, 0, 0, param);
}

uint32_t mav_confctrl_link_join_auth_conf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_LINK_JOIN_AUTH_CONF, 0, 0, 0, param);
}

uint32_t mav_confctrl_get_link_conf_random(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *info_param)
{
    CONF_CHECK_NULL(info_param, "info_param");
    CC_INFO("%s", "info_param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_GET_LINK_CONF_RANDOM, 0, 0, 0, info_param);
}

uint32_t mav_confctrl_query_user_token(const CONFCTRL_S_USER_TOKEN_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_QUERY_USER_TOKEN, 0, 0, 0, param);
}

uint32_t mav_confctrl_clean_token(void)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CLEAN_TOKEN, 0, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_set_anonymous_server_params(const ConfServerParam *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ANONYMOUSE_SET_SERVER_PARAM, 0, 0, 0, param);
}

/* ---- Management ---- */

uint32_t mav_confctrl_book_conf(const CONFCTRL_S_BOOK_CONF_PARAM *book_conf_info)
{
    CONF_CHECK_NULL(book_conf_info, "book_conf_info");
    CC_INFO("%s", "book_conf_info");
    CC_INFO("interface param size:%u, conftype:%d, start time:%.*s, conf len:%u is ctd %d", book_conf_info->size,
            book_conf_info->confType, CONF_FIELD(book_conf_info->startTime), book_conf_info->length,
            static_cast<int>(book_conf_info->isCtd));
    solvane_PrintConfBasicInfo(&book_conf_info->basic);
    // The first message parameter is 0 because a booking concerns a future conference and no
    // handle is created for it. The record and its attendees go through the copy path described at
    // CopyBooking.
    return PostBooking(
        SOLVANE_E_MSG_TYPE_BOOK_CONF, 0, book_conf_info,
        [](CONFCTRL_S_BOOK_CONF_PARAM *b) { return BookingArrays{&b->basic, nullptr}; }, ReleaseBookConfBody);
}

uint32_t mav_confctrl_book_cycle_conf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *book_param)
{
    CONF_CHECK_NULL(book_param, "book_param");
    CC_INFO("%s", "book_param");
    // Logged before the booking part, so the recurrence is on record even if the request is
    // refused afterwards.
    solvane_PrintCycleConfInfo(&book_param->cycle);
    CC_INFO("interface param size:%u, conftype:%d, start time:%.*s, conf len:%u is ctd %d", book_param->book.size,
            book_param->book.confType, CONF_FIELD(book_param->book.startTime), book_param->book.length,
            static_cast<int>(book_param->book.isCtd));
    solvane_PrintConfBasicInfo(&book_param->book.basic);
    // The cycle record nests the booking one level deeper, so the basic part is found at
    // book.basic. Both addresses lie in the heap body, and both arrays are cloned.
    return PostBooking(
        SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF, 0, book_param,
        [](CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *b) { return BookingArrays{&b->book.basic, &b->cycle}; },
        ReleaseBookCycleConfBody);
}

uint32_t mav_confctrl_modify_conf(const CONFCTRL_S_MODIFY_CONF_PARAM *modify_conf_info)
{
    CONF_CHECK_NULL(modify_conf_info, "modify_conf_info");
    CC_INFO("%s", "modify_conf_info");
    CC_INFO("interface param size:%u, conftype:%d, start time:%.*s, conf len:%u", modify_conf_info->size,
            modify_conf_info->confType, CONF_FIELD(modify_conf_info->startTime), modify_conf_info->length);
    solvane_PrintConfBasicInfo(&modify_conf_info->basic);
    // Differs from booking in the record, the message type and the release function. These three
    // must match each other, because the release function casts an untyped pointer.
    return PostBooking(
        SOLVANE_E_MSG_TYPE_MODIFY_CONF, 0, modify_conf_info,
        [](CONFCTRL_S_MODIFY_CONF_PARAM *b) { return BookingArrays{&b->basic, nullptr}; }, ReleaseModifyConfBody);
}

uint32_t mav_confctrl_modify_cycle_conf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *modify_param)
{
    CONF_CHECK_NULL(modify_param, "modify_param");
    CC_INFO("%s", "modify_param");
    solvane_PrintCycleConfInfo(&modify_param->cycle);
    CC_INFO("interface param size:%u, conftype:%d, start time:%.*s, conf len:%u", modify_param->modify.size,
            modify_param->modify.confType, CONF_FIELD(modify_param->modify.startTime), modify_param->modify.length);
    solvane_PrintConfBasicInfo(&modify_param->modify.basic);
    // Here the nested part is called modify, so the basic part is at modify.basic; the recurrence
    // is a sibling of it.
    return PostBooking(
        SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF, 0, modify_param,
        [](CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *b) { return BookingArrays{&b->modify.basic, &b->cycle}; },
        ReleaseModifyCycleConfBody);
}

uint32_t mav_confctrl_modify_sub_cycle_conf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *modify_param)
{
    CONF_CHECK_NULL(modify_param, "modify_param");
    CC_INFO("%s", "modify_param");
    // Posted as a flat record, without cloned arrays or a release function. If this type ever
    // gains a pointer to application memory, it has to move to the PostBooking path. The two
    // cancel requests below are posted the same way.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_MODIFY_SUB_CYCLE_CONF, 0, 0, 0, modify_param);
}

uint32_t mav_confctrl_cancel_cycle_conf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *cancel_param)
{
    CONF_CHECK_NULL(cancel_param, "cancel_param");
    CC_INFO("%s", "cancel_param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_CANCEL_CYCLE_CONF, 0, 0, 0, cancel_param);
}

uint32_t mav_confctrl_cancel_sub_cycle_conf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *cancel_param)
{
    CONF_CHECK_NULL(cancel_param, "cancel_param");
    CC_INFO("%s", "cancel_param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_CANCEL_SUB_CYCLE_CONF, 0, 0, 0, cancel_param);
}

// Packs the id and type into the record the worker expects. The id is not tested for being empty
// here.
uint32_t mav_confctrl_delete_conf(const char *id, uint32_t type)
{
    CONF_CHECK_NULL(id, "id");
    CC_INFO("%s", "id");
    CONFCTRL_S_DELETE_CONF_PARAM body;
    memset(&body, 0, sizeof(body));
    body.type = type;
    // An id that does not fit would cancel some other conference: refuse it.
    if (!ConfCopyText(body.conferenceID, sizeof(body.conferenceID), id)) {
        return CONF_RESULT_INVALID;
    }
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_DELETE_CONF, 0, 0, 0, &body, sizeof(body));
}

uint32_t mav_confctrl_get_conf_info(const CONFCTRL_S_GET_CONF_INFO_PARAM *get_conf_info)
{
    CONF_CHECK_NULL(get_conf_info, "get_conf_info");
    CC_INFO("%s", "get_conf_info");
    // The limit is inclusive: a page size of 400 is posted and 401 is refused. A size of 0 also
    // passes this check.
    if (get_conf_info->pageSize > 400) {
        CC_ERR("page_size is too large");
        return CONF_RESULT_INVALID;
    }
    CC_INFO("confid:%.*s, index:%u, size:%u, subconfid:%.*s, isQueryBySDK:%u", CONF_FIELD(get_conf_info->conferenceID),
            get_conf_info->pageIndex, get_conf_info->pageSize, CONF_FIELD(get_conf_info->subConfID), get_conf_info->isQueryBySDK);
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_GET_CONF_INFO, 0, 0, 0, get_conf_info);
}

uint32_t mav_confctrl_get_conf_authinfo(const char *conferenceId, uint32_t reserved, const char *password)
{
    (void)reserved;
    CONF_CHECK_NULL_QUIET(conferenceId);
    CONF_CHECK_NULL_QUIET(password);
    CONFCTRL_S_CONF_AUTH_PARAM body;
    // The whole body is posted, so the unused ends of both texts must be zero and not old stack
    // data.
    memset(&body, 0, sizeof(body));
    uint32_t ret = CONF_RESULT_INVALID;
    // The conference id and password must both fit. A cut password would be sent as a wrong one,
    // and the user would see an authentication failure instead of a refused call.
    if (ConfCopyText(body.conferenceID, sizeof(body.conferenceID), conferenceId) &&
        ConfCopyText(body.password, sizeof(body.password), password)) {
        ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_GET_CONF_AUTHTYPE, 0, 0, 0, &body, sizeof(body));
    }
    // Runs after the post and after a refusal alike, because the password may already have been
    // copied.
    ConfWipe(&body, sizeof(body));
    return ret;
}

uint32_t mav_confctrl_query_basic_conf_info(const char *conferenceId, const char *password)
{
    CONF_CHECK_NULL_QUIET(conferenceId);
    CONF_CHECK_NULL_QUIET(password);
    // The precision bounds an over-long id from the application, which is logged before its length
    // is checked. The password is not logged.
    CC_INFO("mav_confctrl_query_basic_conf_info, conf_id:%.127s", conferenceId);
    ConfCtrlQueryBasicConfInfoBody body;
    memset(&body, 0, sizeof(body));
    uint32_t ret = CONF_RESULT_INVALID;
    // Same pattern as mav_confctrl_get_conf_authinfo but with its own body type and message, so a
    // change to the copy or wipe steps usually concerns both.
    if (ConfCopyText(body.conferenceID, sizeof(body.conferenceID), conferenceId) &&
        ConfCopyText(body.password, sizeof(body.password), password)) {
        ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_QUERY_BASIC_CONF_INFO, 0, 0, 0, &body, sizeof(body));
    }
    ConfWipe(&body, sizeof(body));
    return ret;
}

uint32_t mav_confctrl_query_history_conflist(uint64_t begin_time, uint64_t end_time)
{
    // The casts make the arguments match "%llu" on platforms where uint64_t is unsigned long.
    CC_INFO("interface called. begin_time:%llu,end_time:%llu", static_cast<unsigned long long>(begin_time),
            static_cast<unsigned long long>(end_time));
    // Filled by position, so the begin must stay ahead of the end in the body type. The two times
    // are passed on as given and are not compared here.
    ConfCtrlHistoryRangeBody body = {begin_time, end_time};
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONFLIST, 0, 0, 0, &body, sizeof(body));
}

namespace {
// Common path of the two history queries, which differ only in message type. Unlike most text
// requests in the module's exports, it refuses an empty text as well as a null one.
uint32_t PostConfUuid(uint32_t msgType, const char *confUuid)
{
    // The null test has to stand first, since the second half reads the first character.
    if (confUuid == nullptr || confUuid[0] == '\0') {
        CC_ERR("param is invalid");
        return CONF_RESULT_INVALID;
    }
    CC_INFO("interface called. confUuid:%.128s", confUuid);
    return ConfPostText(msgType, 0, 0, 0, confUuid);
}
}  // namespace

uint32_t mav_confctrl_query_history_conf_attendee(const char *confUuid)
{
    return PostConfUuid(SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_ATTENDEE, confUuid);
}

uint32_t mav_confctrl_query_history_conf_record_file(const char *confUuid)
{
    return PostConfUuid(SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_RECORD_FILE, confUuid);
}

uint32_t mav_confctrl_get_vmr_list(const CONFCTRL_S_GET_VMR_LIST_PARAM *get_vmr_list)
{
    CONF_CHECK_NULL(get_vmr_list, "get_vmr_list");
    CC_INFO("%s", "get_vmr_list");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_GET_VMR_LIST, 0, 0, 0, get_vmr_list);
}

uint32_t mav_confctrl_change_vmr_info(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    // The record must name the room to change. The field is an array inside the record, so looking
    // at its first character is enough and needs no null test.
    if (param->confId[0] == '\0') {
        CC_ERR("param is invalid");
        return CONF_RESULT_INVALID;
    }
    CC_INFO("vmr info confid:%.*s", CONF_FIELD(param->confId));
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_CHANGE_VMR_INFO, 0, 0, 0, param);
}
