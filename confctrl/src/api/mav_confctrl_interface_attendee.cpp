// Request exports of attendee, chair and recording control.
#include "confctrl_api_attendee.h"

#include <string.h>

#include "confctrl_clone.h"
#include "confctrl_request_bodies.h"
#include "confctrl_request_release.h"
#include "mav_confctrl_interface_util.h"

namespace {

// Text body of a command on one participant, after the null test.
uint32_t PostPidText(uint32_t msgType, uint32_t handle, uint32_t p2, const char *text, const char *label)
{
    // An empty text passes this test; only the pointer is checked here. A length limit, if the
    // text breaks one, is left to ConfPostText, whose code the caller gets back.
    CONF_CHECK_NULL(text, label);
    // The label names the argument and is logged in place of the text, so the participant id stays
    // out of this line.
    CC_INFO("%s", label);
    return ConfPostText(msgType, handle, p2, 0, text);
}

// For commands that fit into two numbers. p2 and p3 carry the whole request beside the handle, and
// the null body has length 0 to match. Callers with one value pass 0 as p3, and callers with none
// pass 0 for both.
uint32_t PostNoBody(uint32_t msgType, uint32_t handle, uint32_t p2, uint32_t p3)
{
    return CONFCTRL_MSG_PostToWorker(msgType, handle, p2, p3, nullptr, 0);
}

// Fills the rename body; a participant id or name that does not fit is
// refused rather than posted cut.
bool FillRenameBody(ConfCtrlRenameBody *body, uint32_t handle, const char *pid, const char *name, uint32_t flag)
{
    // The body is posted with its full size, so the bytes behind the two short texts go out too.
    // Zeroing first keeps leftover stack contents out of the message.
    memset(body, 0, sizeof(*body));
    // The handle travels inside this body because PostRename posts with all three message
    // parameters at 0. Without this line the message would not say which conference is meant.
    body->handle = handle;
    body->flag = flag;
    // The id is copied first, and a failure there skips the name. The body may then be half
    // filled, which is harmless as long as the caller does not post it after false and still wipes
    // it.
    return ConfCopyText(body->participantID, sizeof(body->participantID), pid) &&
           ConfCopyText(body->name, sizeof(body->name), name);
}

// Shared end of mav_confctrl_rename_site and mav_confctrl_chairman_rename, which differ in the
// message type and in where the handle comes from. Both pointers must already be tested for null,
// since they are logged and copied here without another check.
uint32_t PostRename(uint32_t msgType, uint32_t handle, const char *pid, const char *name, uint32_t flag)
{
    // Masking has to come before the log line, because that line prints the name. The limit of 255
    // matches the precision in "%.255s"; if one changes, the other must follow.
    ConfMaskWord(name, 255, MAV_SENSITIVE_NAME);  // as much as the line shows
    CC_LOG_PRIV(MAV_LOG_INFO, "renameSite handle:%u, pid:%.127s name:%.255s", handle, pid, name);
    ConfCtrlRenameBody body;
    // The refusal is the starting value, so a text that does not fit falls through to the wipe and
    // returns this code without a post.
    uint32_t ret = CONF_RESULT_INVALID;
    if (FillRenameBody(&body, handle, pid, name, flag)) {
        ret = CONFCTRL_MSG_PostToWorker(msgType, 0, 0, 0, &body, sizeof(body));
    }
    // The body holds a person's name, so it is cleared on both paths, posted or refused. It is a
    // local as well, so nothing may refer to it once the function returns.
    ConfWipe(&body, sizeof(body));
    return ret;
}

}  // namespace

/* ---- Attendees ---- */

uint32_t mav_confctrl_add_attendee(uint32_t confHandle, const CONFCTRL_S_ADD_ATTENDEE_PARAM *add_attendee_info)
{
    CONF_CHECK_NULL(add_attendee_info, "add_attendee_info");
    CC_INFO("%s", "add_attendee_info");
    // A null array and a count of 0 are both refused, since an invitation with nobody in it has
    // nothing to send. This test also protects the loop below, which reads the array without
    // checking it again.
    if (add_attendee_info->attendees == nullptr || add_attendee_info->count == 0) {
        CC_ERR("add_attendee_info is invalid");
        return CONF_RESULT_INVALID;
    }
    CC_INFO("handle:%u, NumOfAttendee:%u", confHandle, add_attendee_info->count);
    // This loop only masks and logs; nothing is changed or refused in it. It runs before the text
    // check, so the fields are handled with their sizes and not as plain terminated strings.
    for (uint32_t i = 0; i < add_attendee_info->count; ++i) {
        const CONFCTRL_S_ATTENDEE *a = &add_attendee_info->attendees[i];
        // The number is registered for masking before the line that prints it. Swapping the two
        // statements would let the first appearance of a number through in clear.
        ConfMaskWord(a->number, sizeof(a->number), MAV_SENSITIVE_NUMBER);
        CC_LOG_PRIV(MAV_LOG_INFO, "attendee[%d]: number:%.*s, mute:%d, role:%d, type:%d", static_cast<int>(i),
                    CONF_FIELD(a->number), static_cast<int>(a->isMute), a->role, static_cast<int>(a->attendeeType));
    }
    // Checked before the clone, so a refused list costs no allocation and leaves nothing to free.
    if (!ConfArrayTextsOk(add_attendee_info->attendees, add_attendee_info->count)) {
        return CONF_RESULT_INVALID;
    }
    CONFCTRL_S_ADD_ATTENDEE_PARAM body;
    body.count = add_attendee_info->count;
    // The application's array may be gone by the time the worker handles the request, so the body
    // points at a copy instead. From here on that copy must either go out with a message or be
    // released below.
    body.attendees = solvane_CloneAttendees(add_attendee_info->count, add_attendee_info->attendees);
    if (body.attendees == nullptr) {
        // Without its copy the invitation would go out empty: fail it here.
        return CONFCTRL_ERR_MALLOC;
    }
    // The size covers the count and the pointer, not the attendees themselves. After a successful
    // post the cloned array belongs to the message, and this function must not touch it again.
    uint32_t ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ADD_ATTENDEE, confHandle, 0, 0, &body, sizeof(body));
    // Only a failed post leaves the clone without an owner, so only then is it released here.
    // Releasing it after a successful post would leave the worker with a pointer to freed memory.
    if (ret != 0) {
        ReleaseAddAttendeeBody(&body, sizeof(body));
    }
    return ret;
}

// Adds one attendee to a conference named by id instead of by handle, which is why the message
// parameters are all 0 and the record carries everything.
uint32_t mav_confctrl_add_attendee_with_pwd(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    // The conference id and the number are required in all cases, the organisation id just for
    // type 1. For example, type 1 with an empty orgId is refused, while type 0 with the same empty
    // orgId goes on to the post.
    if (param->conferenceID[0] == '\0' || param->number[0] == '\0' || (param->type == 1 && param->orgId[0] == '\0')) {
        CC_ERR("param is invalid");
        return CONF_RESULT_INVALID;
    }
    ConfMaskWord(param->number, sizeof(param->number), MAV_SENSITIVE_NUMBER);
    CC_LOG_PRIV(MAV_LOG_INFO, "add attendee with pwd confid:%.*s, orgId:%.*s, number:%.*s type:%u",
                CONF_FIELD(param->conferenceID), CONF_FIELD(param->orgId), CONF_FIELD(param->number), param->type);
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ADD_ATTENDEE_WITH_PWD, 0, 0, 0, param);
}

// The number and the participant id are both needed as pointers and are packed into one fixed-size
// body. If either does not fit, nothing is posted, so a shortened id can't remove somebody else.
uint32_t mav_confctrl_remove_attendee(uint32_t confHandle, const char *number, const char *participantId)
{
    CONF_CHECK_NULL_QUIET(number);
    CONF_CHECK_NULL_QUIET(participantId);
    // Only the participant id is logged. The number is left out of the line, so it needs no
    // masking here.
    CC_LOG_PRIV(MAV_LOG_INFO, "interface called, pid:%.127s", participantId);
    ConfCtrlRemoveAttendeeBody body;
    memset(&body, 0, sizeof(body));
    uint32_t ret = CONF_RESULT_INVALID;
    // The two copies are joined so that the post happens only when both texts are whole. The sizes
    // come from the destination fields and follow them if the body type changes.
    if (ConfCopyText(body.number, sizeof(body.number), number) &&
        ConfCopyText(body.participantID, sizeof(body.participantID), participantId)) {
        ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_REMOVE_ATTENDEE, confHandle, 0, 0, &body, sizeof(body));
    } else {
        CC_ERR("secure function return error.");
    }
    // Clears the number and id from the stack after a refusal as well as after a post.
    ConfWipe(&body, sizeof(body));
    return ret;
}

uint32_t mav_confctrl_hang_up_attendee(uint32_t confHandle, const char *attendee)
{
    CONF_CHECK_NULL(attendee, "attendee");
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u, pcPid:%.127s", confHandle, attendee);
    return ConfPostText(SOLVANE_E_MSG_TYPE_HANGUP_ATTENDEE, confHandle, 0, 0, attendee);
}

uint32_t mav_confctrl_mute_attendee(uint32_t confHandle, const char *attendee, uint32_t bMute)
{
    CONF_CHECK_NULL(attendee, "attendee");
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u, pcPid:%.127s, bMute:%d", confHandle, attendee, static_cast<int>(bMute));
    // The mute state goes as the second parameter, so the text body stays a plain participant id.
    // The same split is used for raising a hand, broadcasting and setting a cohost.
    return ConfPostText(SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE, confHandle, bMute, 0, attendee);
}

uint32_t mav_confctrl_mute_conf(uint32_t confHandle, const CONFCTRL_S_MUTE_CONF_PARAM *mute_info)
{
    CONF_CHECK_NULL(mute_info, "mute_info");
    CC_INFO("to_mute:%u allow_unmute:%u", mute_info->to_mute, mute_info->allow_unmute);
    // Muting the whole conference names no participant. Both switches, to_mute and allow_unmute,
    // travel together in the record, so they arrive as one request.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_MUTE_CONF, confHandle, 0, 0, mute_info);
}

uint32_t mav_confctrl_modify_ummute(uint32_t confHandle, uint32_t switchType)
{
    CC_INFO("handle:%u,switchType:%u", confHandle, switchType);
    return PostNoBody(SOLVANE_E_MSG_TYPE_MODIFY_UNMUTE, confHandle, switchType, 0);
}

// Here the state comes before the attendee in the argument list, the reverse of
// mav_confctrl_mute_attendee. The message layout is still the same: state as second parameter, id
// as text.
uint32_t mav_confctrl_handup(uint32_t confHandle, uint32_t handUp, const char *attendee)
{
    CONF_CHECK_NULL(attendee, "attendee");
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u pcPid:%.127s", confHandle, attendee);
    return ConfPostText(SOLVANE_E_MSG_TYPE_HANDUP, confHandle, handUp, 0, attendee);
}

uint32_t mav_confctrl_broadcast_attendee(uint32_t confHandle, const char *attendee, uint32_t broadcast)
{
    CONF_CHECK_NULL(attendee, "attendee");
    CC_LOG_PRIV(MAV_LOG_INFO, "conf_handle:%u, attendee:%.127s", confHandle, attendee);
    return ConfPostText(SOLVANE_E_MSG_TYPE_BOARDCAST_ATTENDEE, confHandle, broadcast, 0, attendee);
}

uint32_t mav_confctrl_broadcast_aux_pic(uint32_t confHandle, const char *attendee, uint32_t broadcast)
{
    CONF_CHECK_NULL(attendee, "attendee");
    CC_LOG_PRIV(MAV_LOG_INFO, "conf_handle:%u, attendee:%.127s", confHandle, attendee);
    return ConfPostText(SOLVANE_E_MSG_TYPE_BROADCAST_AUX_PIC, confHandle, broadcast, 0, attendee);
}

// Both values pass through unchecked as the second and third parameters, in the order given.
uint32_t mav_confctrl_broadcast_multi_picture(uint32_t confHandle, uint32_t value1, uint32_t value2)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_BROADCAST_MULTI_PICTURE, confHandle, value1, value2);
}

uint32_t mav_confctrl_roll_call_attendee(uint32_t confHandle, const char *attendee)
{
    return PostPidText(SOLVANE_E_MSG_TYPE_ROLL_CALL_ATTENDEE, confHandle, 0, attendee, "attendee");
}

uint32_t mav_confctrl_call_secondary_dialing(uint32_t confHandle, const char *attendee, uint32_t value)
{
    return PostPidText(SOLVANE_E_MSG_TYPE_CALL_SECONDARY_DIALING, confHandle, value, attendee, "attendee");
}

uint32_t mav_confctrl_report_telcall_state(uint32_t confHandle, uint32_t state)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_REPORT_TELCALL_STATUS, confHandle, state, 0);
}

uint32_t mav_confctrl_report_audio_state(uint32_t confHandle, uint32_t state)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_REPORT_AUDIO_STATE, confHandle, state, 0);
}

uint32_t mav_confctrl_invite_open_camera(uint32_t confHandle, const char *pid, uint32_t value)
{
    return PostPidText(SOLVANE_E_MSG_TYPE_INVITE_OPEN_CAMERA, confHandle, value, pid, "pid");
}

// A refusal has no value to report, so the second parameter is 0 and the id alone is the content.
// mav_confctrl_refuse_open_mic differs just in the message type.
uint32_t mav_confctrl_refuse_open_camera(uint32_t confHandle, const char *inviter_pid)
{
    return PostPidText(SOLVANE_E_MSG_TYPE_REFUSE_OPEN_CAMERA, confHandle, 0, inviter_pid, "inviter_pid");
}

uint32_t mav_confctrl_refuse_open_mic(uint32_t confHandle, const char *inviter_pid)
{
    return PostPidText(SOLVANE_E_MSG_TYPE_REFUSE_OPEN_MIC, confHandle, 0, inviter_pid, "inviter_pid");
}

uint32_t mav_confctrl_set_camera_permission(uint32_t confHandle, uint32_t permission)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_CAMERA_PERMISSION, confHandle, permission, 0);
}

uint32_t mav_confctrl_allow_attendee_open_camera(uint32_t confHandle, uint32_t allow)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_ALLOW_ATTENDEE_OPEN_CAMERA, confHandle, allow, 0);
}

uint32_t mav_confctrl_notice_camera_state(uint32_t confHandle, uint32_t switchType)
{
    CC_INFO("conf_handle:%u,  switchType:%u", confHandle, switchType);
    return PostNoBody(SOLVANE_E_MSG_TYPE_NOTICE_CAMERA_STATE, confHandle, switchType, 0);
}

uint32_t mav_confctrl_get_data_conf_param(uint32_t confHandle, uint32_t value)
{
    CC_INFO("interface called %u", confHandle);
    return PostNoBody(SOLVANE_E_MSG_TYPE_REQUEST_DATA_CONF_PARAM, confHandle, value, 0);
}

/* ---- Conference settings ---- */

uint32_t mav_confctrl_lockconf(uint32_t confHandle, uint32_t lock)
{
    CC_INFO("interface called lock:%u", lock);
    return PostNoBody(SOLVANE_E_MSG_TYPE_LOCK_CONF, confHandle, lock, 0);
}

uint32_t mav_confctrl_set_chat_permission(uint32_t confHandle, uint32_t bMute)
{
    CC_INFO("handle:%u, bMute:%d", confHandle, static_cast<int>(bMute));
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_CHAT_PERMISSION, confHandle, bMute, 0);
}

// Uses both number slots: the type as second parameter and its value as third. The log line shows
// the type alone.
uint32_t mav_confctrl_set_auto_mute(uint32_t confHandle, uint32_t type, uint32_t value)
{
    CC_INFO("type:%u", type);
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_AUTO_MUTE, confHandle, type, value);
}

uint32_t mav_confctrl_pause_conf(uint32_t confHandle, uint32_t pause)
{
    CC_INFO("handle:%u pause:%u", confHandle, pause);
    return PostNoBody(SOLVANE_E_MSG_TYPE_PAUSE_CONF, confHandle, pause, 0);
}

uint32_t mav_confctrl_set_extend_conf_duration(uint32_t confHandle, uint32_t value1, uint32_t value2)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_EXTEND_CONF_DURATION, confHandle, value1, value2);
}

uint32_t mav_confctrl_set_music_mode(uint32_t confHandle, uint32_t enable)
{
    CC_INFO("interface called  conf_handle=%u, enable=%u", confHandle, enable);
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_MUSIC_MODE, confHandle, enable, 0);
}

uint32_t mav_confctrl_set_custom_info(uint32_t confHandle, const char *customInfo)
{
    // An empty or cut text would overwrite the server's value: a null or
    // over-long text posts nothing.
    CONF_CHECK_NULL(customInfo, "customInfo");
    // The text is copied into a fixed-size field so that the body has the same size for all texts.
    // An empty string that fits is still posted, as only null and over-long texts are refused
    // here.
    ConfCtrlCustomInfoBody body;
    memset(&body, 0, sizeof(body));
    if (!ConfCopyText(body.info, sizeof(body.info), customInfo)) {
        return CONF_RESULT_INVALID;
    }
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_CUSTOM_INFO, confHandle, 0, 0, &body, sizeof(body));
}

/* ---- Chair and roles ---- */

uint32_t mav_confctrl_request_chairman(uint32_t confHandle, const char *password, const char *participantId)
{
    CONF_CHECK_NULL_QUIET(password);
    CONF_CHECK_NULL_QUIET(participantId);
    // The password is deliberately absent from this line; the handle and the participant id are
    // enough to follow the request.
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u pcPid:%.127s", confHandle, participantId);
    ConfCtrlRequestChairmanBody body;
    memset(&body, 0, sizeof(body));
    uint32_t ret = CONF_RESULT_INVALID;
    // A cut password or id would make a different request from the one asked for, so both must fit
    // before the post.
    if (ConfCopyText(body.participantID, sizeof(body.participantID), participantId) &&
        ConfCopyText(body.password, sizeof(body.password), password)) {
        ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_REQUEST_CHAIRMAN, confHandle, 0, 0, &body, sizeof(body));
    }
    // The body held the chair password, so it is cleared on every path that filled it, including a
    // refusal after the first copy.
    ConfWipe(&body, sizeof(body));
    return ret;
}

uint32_t mav_confctrl_release_chairman(uint32_t confHandle, const char *number)
{
    CONF_CHECK_NULL(number, "number");
    // The limit of 127 equals the precision in the line below, so the part that is registered is
    // the part that can be printed. The transfer, retrieve and cohost requests keep the same pair.
    ConfMaskWord(number, 127, MAV_SENSITIVE_NUMBER);
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u pcPid:%.127s", confHandle, number);
    return ConfPostText(SOLVANE_E_MSG_TYPE_RELEASE_CHAIRMAN, confHandle, 0, 0, number);
}

uint32_t mav_confctrl_transfer_chairman(uint32_t confHandle, const char *attendee)
{
    CONF_CHECK_NULL(attendee, "attendee");
    ConfMaskWord(attendee, 127, MAV_SENSITIVE_NUMBER);
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u number:%.127s", confHandle, attendee);
    return ConfPostText(SOLVANE_E_MSG_TYPE_TRANSFER_CHAIRMAN, confHandle, 0, 0, attendee);
}

uint32_t mav_confctrl_retrieve_chairman(uint32_t confHandle, const char *attendee)
{
    CONF_CHECK_NULL(attendee, "attendee");
    ConfMaskWord(attendee, 127, MAV_SENSITIVE_NUMBER);
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u number:%.127s", confHandle, attendee);
    return ConfPostText(SOLVANE_E_MSG_TYPE_RETRIEVE_CHAIRMAN, confHandle, 0, 0, attendee);
}

uint32_t mav_confctrl_set_cohost(uint32_t confHandle, const char *attendee, uint32_t is_set_cohost)
{
    CONF_CHECK_NULL(attendee, "attendee");
    ConfMaskWord(attendee, 127, MAV_SENSITIVE_NUMBER);
    CC_LOG_PRIV(MAV_LOG_INFO, "handle:%u number:%.127s is_set_cohost:%u", confHandle, attendee, is_set_cohost);
    return ConfPostText(SOLVANE_E_MSG_TYPE_SET_COHOST, confHandle, is_set_cohost, 0, attendee);
}

uint32_t mav_confctrl_switch_role_by_chairman(uint32_t confHandle, const CONFCTRL_S_SWITCH_ROLE_PARAM *infoParam)
{
    CONF_CHECK_NULL(infoParam, "infoParam");
    CC_INFO("%s", "infoParam");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SWITCH_ROLE_BY_CHAIRMAN, confHandle, 0, 0, infoParam);
}

uint32_t mav_confctrl_rename_site(const CONFCTRL_S_RENAME_SITE_PARAM *param)
{
    CONF_CHECK_NULL(param, "param");
    // The record holds pointers, not arrays, so each is tested too. PostRename hands them straight
    // to the log and the copy, where a null would be read.
    CONF_CHECK_NULL(param->participantId, "param");
    CONF_CHECK_NULL(param->name, "param");
    CC_INFO("%s", "param");
    return PostRename(SOLVANE_E_MSG_TYPE_RENAME_SITE, param->handle, param->participantId, param->name, param->flag);
}

// Same path as mav_confctrl_rename_site, but the handle is an argument of its own and the texts
// are not wrapped in a record.
uint32_t mav_confctrl_chairman_rename(uint32_t confHandle, const char *participantId, const char *name, uint32_t flag)
{
    CONF_CHECK_NULL_QUIET(participantId);
    CONF_CHECK_NULL_QUIET(name);
    return PostRename(SOLVANE_E_MSG_TYPE_CHAIRMAN_RENAME, confHandle, participantId, name, flag);
}

uint32_t mav_confctrl_allow_attendee_rename(uint32_t confHandle, uint32_t isAllow)
{
    CC_INFO("renameSite handle:%u, isAllow:%d", confHandle, static_cast<int>(isAllow));
    // The initialiser fills the fields by position, so the handle must stay the first member of
    // the body type. As with the renames, the handle is in the body and the message parameters are
    // 0.
    ConfCtrlAllowRenameBody body = {confHandle, isAllow};
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_IS_ALLOW_RENAME, 0, 0, 0, &body, sizeof(body));
}

/* ---- Recording and live streaming ---- */

uint32_t mav_confctrl_record_broadcast(uint32_t confHandle, uint8_t switchType, uint32_t reason)
{
    CC_INFO("handle:%u, switchType:%u, reason:%u", confHandle, static_cast<unsigned>(switchType), reason);
    // The reason appears in the log line but is not posted. The switch is a uint8_t and widens to
    // the 32-bit parameter without loss.
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_VIDEO_RECORD, confHandle, switchType, 0);
}

uint32_t mav_confctrl_rtc_record_broadcast(uint32_t confHandle, uint32_t switchType, uint32_t reason, uint32_t value)
{
    CC_INFO("mav_confctrl_rtc_record_broadcast in handle:%u, switchType:%u, reason:%u", confHandle, switchType, reason);
    // As above the reason is only logged; the extra value takes the third parameter.
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_RTC_VIDEO_RECORD, confHandle, switchType, value);
}

uint32_t mav_confctrl_set_ai_conf_record(uint32_t confHandle, uint8_t switchType)
{
    CC_INFO("handle:%u, switchType:%u", confHandle, static_cast<unsigned>(switchType));
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_AI_CONF_RECORD, confHandle, switchType, 0);
}

uint32_t mav_confctrl_mmr_live(uint32_t confHandle, uint32_t switchType)
{
    CC_INFO("handle:%u, switchType:%u", confHandle, switchType);
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_VIDEO_MMR_LIVE, confHandle, switchType, 0);
}

uint32_t mav_confctrl_allow_attendee_record(uint32_t confHandle, const char *attendee, uint32_t value)
{
    return PostPidText(SOLVANE_E_MSG_TYPE_SET_ALLOW_CLIENT_RECORD, confHandle, value, attendee, "attendee");
}

uint32_t mav_confctrl_set_client_record_mode(uint32_t confHandle, uint32_t mode)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_SET_CLIENT_RECORD_MODE, confHandle, mode, 0);
}

uint32_t mav_confctrl_report_client_record_status(uint32_t confHandle, uint32_t state)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_REPORT_CLIENT_RECORD_STATE, confHandle, state, 0);
}

// The handle is the whole content of this request and of the cloud-record request below, so both
// remaining parameters are 0.
uint32_t mav_confctrl_request_local_record_permission(uint32_t confHandle)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_REQUEST_LOCAL_RECORD_PERMISSION, confHandle, 0, 0);
}

uint32_t mav_confctrl_request_start_cloud_record(uint32_t confHandle)
{
    return PostNoBody(SOLVANE_E_MSG_TYPE_REQUEST_START_CLOUD_RECORD, confHandle, 0, 0);
}

uint32_t mav_confctrl_answer_local_record_permission_request(uint32_t confHandle,
                                                             const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param)
{
    CONF_CHECK_NULL(param, "param");
    // The same record type answers both kinds of recording request. The message type alone tells
    // the worker which one is being answered, so the two exports must not be merged without
    // passing it on.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_answer_start_cloud_record_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param)
{
    CONF_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ANSWER_START_CLOUD_RECORD_REQUEST, confHandle, 0, 0, param);
}
