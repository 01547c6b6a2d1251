// Request exports: sharing and annotation, documents and projection, the
// waiting room, the webinar audience and breakout rooms.
#include "confctrl_api_share.h"

#include <safeclib/safe_mem_lib.h>

#include "confctrl_clone_service.h"
#include "confctrl_request_release_service.h"
#include "mav_confctrl_interface_util.h"

/* ---- Sharing, annotation and protection ---- */

uint32_t mav_confctrl_lock_share(uint32_t confHandle, uint32_t lock, uint32_t cancelCurrentShare, uint32_t isLockShareEx)
{
    // Logs the full value, while the worker gets only its low byte: 256 appears here as 256 but is
    // sent as 0, and 257 is sent as 1.
    CC_INFO("interface called lock:%u,cancelCurrentShare:%u,isLockShareEx:%u", lock, cancelCurrentShare,
            isLockShareEx);
    // The worker reads one byte: 256 means the plain lock.
    uint8_t isEx = static_cast<uint8_t>(isLockShareEx & 0xFFu);
    // isEx is a local variable, so the post has to take its byte before this function returns; the
    // pointer must not be kept.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCK_SHARE, confHandle, lock, cancelCurrentShare, &isEx,
                                     sizeof(isEx));
}

// Logged before the null check, so a call refused for a null participantId still leaves its share
// value in the log. SVC_POST_TEXT then ends the function with the result of the post.
uint32_t mav_confctrl_invite_share(uint32_t confHandle, uint32_t share, const char *participantId)
{
    CC_INFO("interface called %u", share);
    SVC_CHECK_NULL(participantId, "participantId");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_INVITE_SHARE, confHandle, share, 0, participantId);
}

// rejectReason is passed on whatever accept says; nothing here clears it for an accepted share.
uint32_t mav_confctrl_answer_share(uint32_t confHandle, uint32_t accept, uint32_t rejectReason)
{
    CC_INFO("interface called %u", accept);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ANSWER_SHARE, confHandle, accept, rejectReason, nullptr, 0);
}

uint32_t mav_confctrl_modify_interrupt_share_permission(uint32_t confHandle, uint32_t permission)
{
    // The cast affects the log only. A permission of 4294967295 is printed as -1 on the usual
    // platforms but posted unchanged.
    CC_INFO("handle:%u, permission:%d", confHandle, static_cast<int>(permission));
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_MODIFY_INTERRUPT_SHARE_PERMISSION, confHandle, permission, 0,
                                     nullptr, 0);
}

uint32_t mav_confctrl_set_multi_share_type(uint32_t confHandle, uint32_t type)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_MULTI_SHARE_TYPE, confHandle, type, 0, nullptr, 0);
}

uint32_t mav_confctrl_report_start_share_failed(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DATACONF_START_SHARE_FAILED, confHandle, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_request_annotation(uint32_t confHandle, const char *participantId)
{
    SVC_CHECK_NULL(participantId, "participantId");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_REQUEST_ANNOTATION, confHandle, 0, 0, participantId);
}

// Mirrors mav_confctrl_request_annotation, but puts the answer in the second message parameter,
// which the request leaves at zero. The participant id is the body in both.
uint32_t mav_confctrl_resopnse_annotation(uint32_t confHandle, uint32_t result, const char *participantId)
{
    SVC_CHECK_NULL(participantId, "participantId");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_RESPONSE_ANNOTATION, confHandle, result, 0, participantId);
}

uint32_t mav_confctrl_set_label_permission(uint32_t confHandle, uint32_t value1, uint32_t value2)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_ANNOTATION_PERMISSION, confHandle, value1, value2,
                                     nullptr, 0);
}

// This and the three enable exports after it pass the value on as given: it is not reduced to 0 or
// 1, so a caller's 2 reaches the worker as 2.
uint32_t mav_confctrl_set_water_mark_enable(uint32_t confHandle, uint32_t enable)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_WATER_MARK_ENABLE, confHandle, enable, 0, nullptr, 0);
}

uint32_t mav_confctrl_set_forbidden_screen_shots_enable(uint32_t confHandle, uint32_t enable)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE, confHandle, enable, 0,
                                     nullptr, 0);
}

// Audio and video protection are separate messages. A caller that wants both posts two requests
// and has to check two results, since one can be queued while the other fails.
uint32_t mav_confctrl_set_data_guard_audio_enable(uint32_t confHandle, uint32_t enable)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_DATA_GUARD_AUDIO_ENABLE, confHandle, enable, 0, nullptr,
                                     0);
}

uint32_t mav_confctrl_set_data_guard_video_enable(uint32_t confHandle, uint32_t enable)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_DATA_GUARD_VIDEO_ENABLE, confHandle, enable, 0, nullptr,
                                     0);
}

/* ---- Documents and projection ---- */

uint32_t mav_confctrl_create_conf_doc(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param)
{
    // No conference handle goes with this message: the numeric parameters are all zero, so
    // whatever the worker needs has to be in the record.
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_CREATE_FOLDER, 0, 0, 0, param);
}

uint32_t mav_confctrl_app_doc_query_file_list(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_DOC_QUERY_FILE_LIST, 0, 0, 0, param);
}

uint32_t mav_confctrl_app_doc_delete_folder(const CONFCTRL_S_DOC_DELETE_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_DOC_DELETE_FOLDER, 0, 0, 0, param);
}

// The one document request here that passes a conference handle next to its record; the create,
// query and delete requests leave that parameter at zero.
uint32_t mav_confctrl_app_doc_operate_right(uint32_t confHandle, const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_APPLY_DOC_OPERATE_RIGHT, confHandle, 0, 0, param);
}

// Starting a projection takes no conference handle, only the record. A handle first appears in
// mav_confctrl_switch_projection_to_conf, which in turn has no record.
uint32_t mav_confctrl_start_projection(const CONFCTRL_S_START_PROJECTION_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_START_PROJECTION, 0, 0, 0, param);
}

uint32_t mav_confctrl_loacl_projection(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_LOCAL_PROJECTION, 0, 0, 0, param);
}

uint32_t mav_confctrl_switch_projection_to_conf(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SWITCH_PROJECTION_TO_CONF, confHandle, 0, 0, nullptr, 0);
}

/* ---- Waiting room ---- */

uint32_t mav_confctrl_move_to_waiting_room(uint32_t confHandle, const char *number)
{
    SVC_CHECK_NULL(number, "attendee");
    CC_INFO("%s", "attendee");
    // Has to stay ahead of the log line that prints the number.
    SvcMaskWord(number, MAV_SENSITIVE_NUMBER);
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u number:%s", confHandle, number);
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_MOVE_TO_WAITING_ROOM, confHandle, 0, 0, number);
}

// participantId must not be null even when is_allow_all is set, because the check does not look at
// the flags. Both flags travel as numeric parameters, is_allow_all second and
// is_current_meeting_allow third, and the id is the body.
uint32_t mav_confctrl_allow_waiting_attendee_enter(uint32_t confHandle, const char *participantId,
                                                   uint32_t is_allow_all, uint32_t is_current_meeting_allow)
{
    SVC_CHECK_NULL(participantId, "attendee");
    CC_INFO("%s", "attendee");
    CC_INFO("handle:%u pid:%s is_allow_all:%u is_current_meeting_allow:%u", confHandle, participantId, is_allow_all,
            is_current_meeting_allow);
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_ALLOW_WAITING_ATTENDEE_ENTER, confHandle, is_allow_all,
                  is_current_meeting_allow, participantId);
}

// The record holds a pointer to an array, so it cannot be posted as it stands. The entries are
// logged and checked, the array is cloned, and a new record pointing at the clone is posted.
uint32_t mav_confctrl_remove_waiting_attendee(uint32_t confHandle, const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *param)
{
    SVC_CHECK_NULL(param, "remove_waiting_info");
    CC_INFO("%s", "remove_waiting_info");
    // Refusing both a null array and a zero count here lets the loop below index the array freely,
    // and lets a null clone later be read as a failed allocation and not as an empty list.
    if (param->attendees == nullptr || param->count == 0) {
        CC_ERR("remove_waiting_attendee_info is invalid");
        return SVC_RESULT_INVALID;
    }
    CC_INFO("handle:%u, NumOfWaiting:%u", confHandle, param->count);
    for (uint32_t i = 0; i < param->count; ++i) {
        // The number field may be unterminated in the application's record.
        char number[sizeof(param->attendees[i].number)] = {0};
        // Copies one byte less than the field holds, so the last byte of the zeroed buffer remains
        // as terminator. A field filled to its end loses its last character, but only in the log:
        // the posted entries are cloned from param.
        memcpy_s(number, sizeof(number) - 1, param->attendees[i].number, sizeof(number) - 1);
        SvcMaskWord(number, MAV_SENSITIVE_NUMBER);
        CC_LOG_PRIV(MAV_LOG_INFO, "attendee[%d]: number:%s", static_cast<int>(i), number);
    }
    // Runs after the logging loop, so the entries of a refused request are in the log too. It
    // comes before the clone, so this return has nothing to free.
    if (!ConfArrayTextsOk(param->attendees, param->count)) {
        return SVC_RESULT_INVALID;
    }
    // The values follow the member order userParam, count, attendees; reordering the struct means
    // changing this line. The array pointer starts as null and not as the caller's, so the
    // caller's array can never be released by mistake.
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM body = {param->userParam, param->count, nullptr};
    // The worker handles the message after this export may have returned, when the application is
    // free to reuse its array. The message therefore needs entries of its own.
    body.attendees = solvane_CloneWaitingAttendees(param->attendees, param->count);
    if (body.attendees == nullptr) {
        // Never post a count without its array.
        return CONFCTRL_ERR_MALLOC;
    }
    // sizeof(body) covers the record and the pointer in it, not the entries. The clone is reached
    // through that pointer and must outlive this call.
    uint32_t ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE, confHandle, 0, 0, &body,
                                             sizeof(body));
    // A queued message owns the cloned array, and releasing it here as well would leave the worker
    // with a dangling pointer. Only when the post failed does the array still belong to this
    // function.
    if (ret != CONFCTRL_OK) {
        ReleaseRemoveWaitingAttendeeBody(&body, sizeof(body));
    }
    return ret;
}

uint32_t mav_confctrl_open_waiting_room(uint32_t confHandle, uint32_t isOpen)
{
    CC_INFO("handle:%u isOpen:%u", confHandle, isOpen);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPEN_WAITING_ROOM, confHandle, isOpen, 0, nullptr, 0);
}

uint32_t mav_confctrl_set_call_in_restriction(uint32_t confHandle, uint32_t restriction)
{
    CC_INFO("handle:%u restriction:%u", confHandle, restriction);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_CALL_IN_RESTRICTION, confHandle, restriction, 0, nullptr,
                                     0);
}

/* ---- Webinar audience ---- */

uint32_t mav_confctrl_allow_audience_speak(uint32_t confHandle, const char *participantId, uint32_t is_allow)
{
    // The id is printed with %s two lines below, so the null check has to come before the logging.
    SVC_CHECK_NULL(participantId, "pid");
    CC_INFO("%s", "pid");
    CC_INFO("interface called  conf_handle=%u, is_allow=%u, pid=%s", confHandle, is_allow, participantId);
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_SPEAK, confHandle, is_allow, 0, participantId);
}

// Takes no participant id, unlike mav_confctrl_allow_audience_speak: the request is tied to the
// conference handle alone.
uint32_t mav_confctrl_allow_audience_join(uint32_t confHandle, uint32_t is_allow)
{
    CC_INFO("interface called  conf_handle=%u, is_allow=%u", confHandle, is_allow);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_JOIN, confHandle, is_allow, 0, nullptr, 0);
}

uint32_t mav_confctrl_remove_audience(uint32_t confHandle, const char *participantId)
{
    // Checked ahead of the logging because the id is printed as text before it is posted.
    SVC_CHECK_NULL(participantId, "pid");
    CC_INFO("%s", "pid");
    CC_INFO("interface called, pid:%s", participantId);
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_REMOVE_AUDIENCE, confHandle, 0, 0, participantId);
}

uint32_t mav_confctrl_set_audience_video_layout(uint32_t confHandle, uint32_t viewMode)
{
    CC_INFO("interface called  conf_handle=%u, viewMode=%u", confHandle, viewMode);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_AUDIENCE_VIDEO_LAYOUT, confHandle, viewMode, 0, nullptr,
                                     0);
}

uint32_t mav_confctrl_re_subscribe_audience(uint32_t confHandle)
{
    CC_INFO("interface called %u", confHandle);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RE_SUBSCRIBE_AUDIENCES_NOTIFY, confHandle, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_set_qa_mode(uint32_t confHandle, uint32_t mode)
{
    // Accepts 0 and 1. The parameter is unsigned, so a caller's -1 arrives as 4294967295 and is
    // refused by the same comparison.
    if (mode > 1) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_QA_MODE, confHandle, mode, 0, nullptr, 0);
}

/* ---- Breakout rooms ---- */

uint32_t mav_confctrl_create_breakout_conf(uint32_t confHandle, const CONFCTRL_S_CREATE_BC_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_CREATE_BREAKOUT_CONF, confHandle, 0, 0, param);
}

// Two identifiers go out: confHandle as the first numeric parameter and conferenceId as the body
// text. breakoutType is not range-checked and travels as the second parameter.
uint32_t mav_confctrl_control_breakout_conf(uint32_t confHandle, uint32_t breakoutType, const char *conferenceId)
{
    SVC_CHECK_NULL(conferenceId, "conferenceId");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_CONTROL_BC, confHandle, breakoutType, 0, conferenceId);
}

// Follows the pattern of mav_confctrl_remove_waiting_attendee, with a cloned array behind a local
// record, and adds a wipe of that record at the end.
uint32_t mav_confctrl_adjust_BC_attendees(uint32_t confHandle, const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *param)
{
    SVC_CHECK_NULL(param, "adjustBCAttendees");
    CC_INFO("%s", "adjustBCAttendees");
    // The texts are checked in the caller's array before it is cloned, so a refused request has
    // allocated nothing.
    if (!ConfArrayTextsOk(param->items, param->count)) {
        return SVC_RESULT_INVALID;
    }
    // Values in member order, count before items. The pointer stays null until the clone replaces
    // it, so the caller's array never enters the record.
    CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM body = {param->count, nullptr};
    body.items = solvane_CloneBCAttendees(param->items, param->count);
    // A null clone ends the call before a count could be posted without its array. The code
    // returned is CONFCTRL_ERR_PARAM, where mav_confctrl_remove_waiting_attendee returns
    // CONFCTRL_ERR_MALLOC, which matters to callers that compare codes.
    if (body.items == nullptr) {
        CC_ERR("adjustBCAttendeeInfo is nullptr");
        return CONFCTRL_ERR_PARAM;
    }
    uint32_t ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ADJUST_BC_ATTENDEES, confHandle, 0, 0, &body,
                                             sizeof(body));
    // Releases the clone only if the message was not queued, and must stay above the wipe, which
    // erases the one pointer this function has to it.
    if (ret != CONFCTRL_OK) {
        ReleaseAdjustBcAttendeesBody(&body, sizeof(body));
    }
    // Zeroes the count and the pointer in the local record. After a successful post the cloned
    // entries belong to the message and are not touched. A wipe error is logged and does not
    // replace the result of the post.
    errno_t wipe = memset_s(&body, sizeof(body), 0, sizeof(body));
    if (wipe != 0) {
        CC_ERR("secure func return err:%d", wipe);
    }
    return ret;
}

// ConfPostRecord takes many record types, so the compiler does not tie a record to its message
// type. The add, modify and delete exports each have to pair the message with the record its
// handler reads.
uint32_t mav_confctrl_add_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_ADD_SUB_BC_PARAM *param)
{
    SVC_CHECK_NULL(param, "addBreakoutSubConf");
    CC_INFO("%s", "addBreakoutSubConf");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ADD_SUB_BC, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_modify_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_MODIFY_SUB_BC_PARAM *param)
{
    SVC_CHECK_NULL(param, "modifyBreakoutSubConf");
    CC_INFO("%s", "modifyBreakoutSubConf");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_MODIFY_SUB_BC, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_delete_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_DELETE_SUB_BC_PARAM *param)
{
    SVC_CHECK_NULL(param, "deleteBreakoutSubConf");
    CC_INFO("%s", "deleteBreakoutSubConf");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_DELETE_SUB_BC, confHandle, 0, 0, param);
}

// The request and mav_confctrl_answer_help use different record types and message types, so a
// field added to one does not reach the other.
uint32_t mav_confctrl_ask_help(uint32_t confHandle, const CONFCTRL_S_ASK_HELP_INFO *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ASK_HELP, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_answer_help(uint32_t confHandle, const CONFCTRL_S_ANSWER_HELP_INFO *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ANSWER_HELP, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_move_bc_attendee(uint32_t confHandle, const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_MOVE_BC_ATTENDEE, confHandle, 0, 0, param);
}

// The settings travel wholly in the record; of the numeric parameters only the conference handle
// is used.
uint32_t mav_confctrl_set_bc_pure_setting_info(uint32_t confHandle, const CONFCTRL_S_BC_PURE_SETTING_INFO *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_BC_PURE_SETTING_INFO, confHandle, 0, 0, param);
}
