// Request exports: subtitles and interpretation, the intelligent assistant
// and chat, digital human and text to speech, settings and detection.
#include "confctrl_api_service.h"

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_clone_service.h"
#include "confctrl_request_release_service.h"
#include "mav_confctrl_interface_util.h"
#include "mav_os_adapter.h"

/* ---- Subtitles, interpretation, assistant and chat ---- */

uint32_t mav_confctrl_open_subtitle(uint32_t confHandle, uint32_t isOpen)
{
    // Three numbers follow the message type, then a body pointer and its length. Here the handle
    // and isOpen take the first two numbers, and a null pointer with length 0 means there is no
    // body. The caller gets back the post's own result, unchanged.
    CC_INFO("interface called isOpen:%u", isOpen);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPEN_SUBTITLE, confHandle, isOpen, 0, nullptr, 0);
}

// Only the handle is sent. No language is passed here, despite the name, so a caller cannot choose
// one through this call.
uint32_t mav_confctrl_subscribe_subtitle_lang(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_SUBTITLE_LAN, confHandle, 0, 0, nullptr, 0);
}

// Checks that the two channels and the voice option agree before posting. A contradictory record
// is refused here with SVC_RESULT_INVALID and nothing is queued.
uint32_t mav_confctrl_set_language_channel(uint32_t confHandle, const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    // This logs the literal word "param", not the record's contents. The same form is used in
    // other exports here, so such a log line shows that the call got past its null check and
    // nothing about the values.
    CC_INFO("%s", "param");
    // Both directions must be NONE to count as no channel. If only the listening or only the
    // speaking channel is set, the rule for having a channel applies.
    bool noChannel = param->listenLanChannel == CONFCTRL_LAN_CHANNEL_NONE &&
                     param->speakLanChannel == CONFCTRL_LAN_CHANNEL_NONE;
    // Without a channel the voice option says what to hear; with one it must
    // be left 0.
    if (noChannel ? param->includeOriginalVoice == 0 : param->includeOriginalVoice != 0) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_LANGUAGE_CHANNEL, confHandle, 0, 0, param);
}

// The answer travels as the second number and is not range checked, so a value other than 0 or 1
// goes on as given.
uint32_t mav_confctrl_interpreter_confirm(uint32_t confHandle, uint32_t is_accept)
{
    CC_INFO("interface called is_accept:%u", is_accept);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_INTERPRETER_CONFIRM, confHandle, is_accept, 0, nullptr,
                                     0);
}

uint32_t mav_confctrl_report_join_lan_channel_notify(uint32_t confHandle, const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *param)
{
    SVC_CHECK_NULL(param, "param");
    // A record goes through ConfPostRecord, which is given the typed pointer and no length, unlike
    // the direct posts, which state the body size themselves.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_REPORT_JOIN_LAN_CHANNEL_NOTIFY, confHandle, 0, 0, param);
}

// The two values are posted in swapped order: a call with first 10 and second 20 sends 20 and then
// 10 after the handle. Swap them back here only together with the handler, or the two will arrive
// exchanged.
uint32_t mav_confctrl_refresh_rtc_signature(uint32_t confHandle, uint32_t first, uint32_t second)
{
    // The handler hands them back in their own order.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_REFRESG_RTC_SIGNATURE_FOR_INTERPRET, confHandle, second, first,
                                     nullptr, 0);
}

uint32_t mav_confctrl_report_local_subtitle(uint32_t confHandle, const CONFCTRL_S_LOCAL_SUBTITLE *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_REPORT_LOCAL_SUBTITLE, confHandle, 0, 0, param);
}

uint32_t mav_confctrl_set_asr_language(uint32_t confHandle, uint32_t language)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_ASR_LANGUAGE, confHandle, language, 0, nullptr, 0);
}

uint32_t mav_confctrl_invite_intelligent_assistant(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_INVITE_INTELLIGENT_ASSISTANT, confHandle, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_operate_intelligent_assistant(uint32_t confHandle, uint32_t operation)
{
    // Operations 0, 1 and 2 pass and 3 is refused. The type is unsigned, so no lower bound is
    // needed: a caller's -1 arrives as 4294967295 and fails this same test.
    if (operation > 2) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPERATE_INTELLIGENT_ASSISTANT, confHandle, operation, 0,
                                     nullptr, 0);
}

uint32_t mav_confctrl_request_invite_intelligent_assistant(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_REQUEST_INVITE_INTELLIGENT_ASSISTANT, confHandle, 0, 0,
                                     nullptr, 0);
}

uint32_t mav_confctrl_answer_invite_intelligent_assistant_request(uint32_t confHandle,
                                                                  const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer)
{
    SVC_CHECK_NULL(answer, "answer");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_ANSWER_INVITE_INTELLIGENT_ASSISTANT_REQUEST, confHandle, 0, 0, answer);
}

uint32_t mav_confctrl_start_ar_assist(uint32_t confHandle, uint32_t value)
{
    CC_INFO("interface called %u", value);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_START_AR_ASSIST, confHandle, value, 0, nullptr, 0);
}

// Posts a copy of the record that carries its own clone of the private user list, so the queued
// message never points at the caller's list. The work runs in the order validate, allocate, clone,
// post, free, and each failure exit has to undo just what was built before it.
uint32_t mav_confctrl_send_chat_message(uint32_t confHandle, const CONFCTRL_S_CHAT_MESSAGE *message)
{
    SVC_CHECK_NULL(message, "message");
    // A count without a list is refused before the list is walked below. The reverse, a list with
    // count 0, is accepted, and the list is then ignored.
    if (message->privateUserCount != 0 && message->privateUsers == nullptr) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    // Both text checks run before anything is allocated, so these refusals can return directly
    // with nothing to free.
    if (!ConfRecordTextsOk(message) || !ConfArrayTextsOk(message->privateUsers, message->privateUserCount)) {
        return SVC_RESULT_INVALID;
    }
    // The record is large: build the body on the heap, not on the caller's stack.
    auto *body = static_cast<CONFCTRL_S_CHAT_MESSAGE *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_CHAT_MESSAGE)));
    if (body == nullptr) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    *body = *message;
    // The assignment above also copied the caller's list pointer. Clearing it means the body holds
    // either null or our own clone, even when the caller gave a list with count 0, so the release
    // on a failed post cannot touch the caller's memory.
    body->privateUsers = nullptr;
    if (message->privateUserCount != 0) {
        body->privateUsers = solvane_CloneChatPrivateUsers(message->privateUsers, message->privateUserCount);
        if (body->privateUsers == nullptr) {
            // The clone failed and privateUsers is null, so the block itself is all there is to
            // give back.
            DRAV_MemFreeSecure(body, sizeof(*body));
            return CONFCTRL_ERR_MALLOC;
        }
    }
    uint32_t ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE, confHandle, 0, 0, body, sizeof(*body));
    // Only a failed post releases what the body refers to. After a successful one the message
    // carries the pointer to the cloned list, and freeing the list here would leave that pointer
    // dangling.
    if (ret != CONFCTRL_OK) {
        ReleaseSendChatMessageBody(body, sizeof(*body));
    }
    // Both outcomes reach this line, so the block is freed exactly once. The release call above
    // must therefore leave the block itself alone.
    DRAV_MemFreeSecure(body, sizeof(*body));
    return ret;
}

uint32_t mav_confctrl_query_chat_message(uint32_t confHandle, const CONFCTRL_S_QUERY_CHAT_MESSAGE *query)
{
    SVC_CHECK_NULL(query, "query");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_QUERY_CHAT_MESSAGE, confHandle, 0, 0, query);
}

uint32_t mav_confctrl_send_msg_to_controller(const char *msgInfo)
{
    SVC_CHECK_NULL(msgInfo, "msgInfo");
    CC_INFO("%s", "msgInfo");
    // No return statement follows, so the macro has to supply the return itself. Anything added
    // after it would not run. There is no handle in this call, and all three numbers are 0.
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_SEND_MSG_TO_CONTROLLER, 0, 0, 0, msgInfo);
}

/* ---- Digital human, text to speech and KVT (link starts: interface_service_link) ---- */

uint32_t mav_confctrl_pantomorph_text_drive(uint32_t isLast, const CONFCTRL_S_PANTO_CHAT_CMD *cmd, uint32_t direct)
{
    SVC_CHECK_NULL(cmd, "param");
    // There is no conference handle here: isLast takes the first number, where other requests put
    // the handle, and direct the second. A handler must not read the first number as a handle.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_PANTOMORPH_TEXT_DRIVE, isLast, direct, 0, cmd);
}

// Uses the same record type as the text drive, but with all numbers 0, so only the message type
// and the record tell the worker what is asked.
uint32_t mav_confctrl_pantomorph_ping_alive(const CONFCTRL_S_PANTO_CHAT_CMD *cmd)
{
    SVC_CHECK_NULL(cmd, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_PANTOMORPH_PING_ALIVE, 0, 0, 0, cmd);
}

uint32_t mav_confctrl_get_pantomorph_roomtoken(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room)
{
    SVC_CHECK_NULL(room, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_ROOMTOKEN, confHandle, 0, 0, room);
}

// Takes the same room record as the room token request above. The message type alone separates the
// two.
uint32_t mav_confctrl_get_pantomorph_tts_token(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room)
{
    SVC_CHECK_NULL(room, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_TTS_TOKEN, confHandle, 0, 0, room);
}

uint32_t mav_confctrl_report_panto_job_state(uint32_t confHandle, const CONFCTRL_S_PANTO_TASK_DRIVE *job)
{
    SVC_CHECK_NULL(job, "param");
    // The message type posted is the task drive one, not one named after job state, so look for
    // the handling under that name.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_START_PANTO_MORPH_TASK_DRIVE, confHandle, 0, 0, job);
}

uint32_t mav_confctrl_speaking_status(uint32_t confHandle, uint32_t status)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_SPEAKING_STATUS, confHandle, status, 0, nullptr, 0);
}

uint32_t mav_confctrl_pause_state(uint32_t confHandle, uint32_t state)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_PAUSE_STATE, confHandle, state, 0, nullptr, 0);
}

uint32_t mav_confctrl_show_digital_man(uint32_t confHandle, uint32_t show)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SHOW_DIGITAL_MAN, confHandle, show, 0, nullptr, 0);
}

uint32_t mav_confctrl_tts_text_drive(const CONFCTRL_S_TTS_JOB *job, uint32_t direct)
{
    SVC_CHECK_NULL(job, "param");
    // Here direct is the first number, while the pantomorph text drive sends its direct as the
    // second. The two handlers cannot share their reading of the numbers.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_TTS_TEXT_DRIVE, direct, 0, 0, job);
}

/* ---- Settings ---- */

uint32_t mav_confctrl_http_set_proxy(const CONFCTRL_S_PROXY_PARAM *proxyParam)
{
    SVC_CHECK_NULL(proxyParam, "proxyParam");
    CC_INFO("%s", "proxyParam");
    // The settings that take no handle send 0 in its place, and the record is all the worker
    // receives besides the message type.
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_HTTP_PROXY, 0, 0, 0, proxyParam);
}

uint32_t mav_confctrl_set_tls_param(const CONFCTRL_S_TLS_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    CC_INFO("%s", "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_TLS_PARAM, 0, 0, 0, param);
}

uint32_t mav_confctrl_set_terminal_public_param(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *public_info)
{
    SVC_CHECK_NULL(public_info, "public_info");
    CC_INFO("%s", "public_info");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_TERMINAL_PUBLIC_PARAM, 0, 0, 0, public_info);
}

uint32_t mav_confctrl_set_terminal_public_sdk_param(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_TERMINAL_PUBLIC_SDK_PARAM, 0, 0, 0, param);
}

// Unlike the two terminal public settings above, this one takes a handle and sends it along with
// the record.
uint32_t mav_confctrl_set_terminal_device_param(uint32_t confHandle, const CONFCTRL_S_TERMINAL_DEVICE_PARAM *public_info)
{
    SVC_CHECK_NULL(public_info, "public_info");
    CC_INFO("%s", "public_info");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_TERMINAL_DEVICE_PARAM, confHandle, 0, 0, public_info);
}

uint32_t mav_confctrl_set_client_capability(const CONFCTRL_S_CLIENT_CAPABILITIES *c)
{
    // This test has to stay ahead of the log below, which reads every flag through c.
    if (c == nullptr) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    // Names and values are matched by position only: 32 names in the format and 32 arguments in
    // the same order. A new flag needs both, at the same place in each list. Two arguments swapped
    // by mistake would still compile and would log each value under the wrong name.
    CC_INFO("isSupportCohosts:%u,isSupportInviteSharing:%u,isSupportSwitchGuestAudience:%u,isSupportWaitingRoom:%u,"
            "isSupportInviteTurnOnMicrophone:%u,isSupportInviteOpenCamera:%u,isSupportPrivateChat:%u,"
            "isSupportClientLocalRecording:%u,isSupportChairmanCloseCamera:%u,isSupportGuestWaiting:%u,"
            "isSupportRequestAnnotation:%u,isSupportBreakoutConf:%u,isSupportIvrPlay:%u,isSupportWaitingRoomChat:%u,"
            "isSupportMmrInterpret:%u,isSupportRequestCloudRecord:%u,isSupportRequestLocalRecordAbility:%u,"
            "isSupportParticipantView:%u,isSupportForbidScreenShot:%u,isSupportConfIM:%u,"
            "isSupportForbiddenMobileViewShare:%u,isSupportAudienceInterpret:%u,isSupportCustomErrorCode:%u,"
            "isSupportVoiceCtrlParticipantView:%u,isSupportEnableWaterMarkInConf:%u,"
            "isSupportEnableForbidScreenShotInConf:%u,isSupportParticipantCarouselByServer:%u,"
            "isSupportIntelligentVoiceAssistant:%u,isSupportDataGuardAudio:%u,isSupportDataGuardVideo:%u,"
            "isSupportModifyCustomInfoInConf:%u,isSupportP2pForPstnNotPlayedLocalRingback:%u",
            c->isSupportCohosts, c->isSupportInviteSharing, c->isSupportSwitchGuestAudience, c->isSupportWaitingRoom,
            c->isSupportInviteTurnOnMicrophone, c->isSupportInviteOpenCamera, c->isSupportPrivateChat,
            c->isSupportClientLocalRecording, c->isSupportChairmanCloseCamera, c->isSupportGuestWaiting,
            c->isSupportRequestAnnotation, c->isSupportBreakoutConf, c->isSupportIvrPlay, c->isSupportWaitingRoomChat,
            c->isSupportMmrInterpret, c->isSupportRequestCloudRecord, c->isSupportRequestLocalRecordAbility,
            c->isSupportParticipantView, c->isSupportForbidScreenShot, c->isSupportConfIM,
            c->isSupportForbiddenMobileViewShare, c->isSupportAudienceInterpret, c->isSupportCustomErrorCode,
            c->isSupportVoiceCtrlParticipantView, c->isSupportEnableWaterMarkInConf,
            c->isSupportEnableForbidScreenShotInConf, c->isSupportParticipantCarouselByServer,
            c->isSupportIntelligentVoiceAssistant, c->isSupportDataGuardAudio, c->isSupportDataGuardVideo,
            c->isSupportModifyCustomInfoInConf, c->isSupportP2pForPstnNotPlayedLocalRingback);
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_CLIENT_CAPABILITIES, 0, 0, 0, c);
}

uint32_t mav_confctrl_set_mid_gateway_path(const char *path)
{
    SVC_CHECK_NULL(path, "path");
    CC_INFO("%s", "path");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_SET_MID_GATEWAY_PATH, 0, 0, 0, path);
}

uint32_t mav_confctrl_update_global_access(const char *access)
{
    SVC_CHECK_NULL(access, "access");
    CC_INFO("%s", "access");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_UPDATE_GLOBAL_ACCESS, 0, 0, 0, access);
}

uint32_t mav_confctrl_set_enable_vote(uint32_t enable)
{
    // The switch is not tied to a conference, so enable itself is the first number, unlike the
    // subtitle switch, which sends the handle first and its value second.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_VOTE_ENABLE, enable, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_init_vote_after_switch_role(uint32_t confHandle)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_INIT_VOTE_AFTER_SWITCH_ROLE, confHandle, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_query_vote_nonce(const char *confUuid, uint32_t nonceType)
{
    CC_INFO("mav_confctrl_query_vote_nonce, nonceType:%d", static_cast<int>(nonceType));
    // Null is tested first, so the first character is read only from a real string. An empty text
    // is refused as well, and the log below, which prints the text with %s, runs only after both
    // tests.
    if (confUuid == nullptr || confUuid[0] == '\0') {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    CC_INFO("interface called. confUuid:%s", confUuid);
    // The uuid travels as the text body and nonceType as the first number, as no handle is
    // involved.
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_QUERY_VOTE_NONCE, nonceType, 0, 0, confUuid);
}

uint32_t mav_confctrl_set_is_workspace(uint32_t value)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_IS_WORKSPACE, value, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_enable_chip_encrypt(uint32_t enable)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ENABLE_CHIP_ENCRYPTION, enable, 0, 0, nullptr, 0);
}

// Rebuilds the record in a zeroed local one instead of passing the caller's on. Bytes lying behind
// the end of a text in the caller's fields are therefore not carried along.
uint32_t mav_confctrl_submit_conf_notice_info(const CONFCTRL_S_CONF_NOTICE_INFO *submitSurveypara)
{
    SVC_CHECK_NULL(submitSurveypara, "submitSurveypara");
    CC_INFO("%s", "submitSurveypara");
    const CONFCTRL_S_CONF_NOTICE_INFO *src = submitSurveypara;
    // The precision limits the read to the field. A conf_id filled to its last byte without a
    // terminator prints that many characters and stops, where a plain %s would run on into the
    // next members. This log comes before the copies that would refuse such a text.
    CC_INFO("mav_confctrl_submit_conf_notice_info, conf_id:%.*s",
            static_cast<int>(strnlen(src->conf_id, sizeof(src->conf_id))), src->conf_id);
    // Field by field: a text that does not end inside its field is refused,
    // never posted cut.
    CONFCTRL_S_CONF_NOTICE_INFO body = {};
    int sum = 0;
    // strcpy_s returns 0 on success and a positive code on failure, so the codes cannot cancel out
    // and a sum of 0 means all five copies worked. Source and target fields have the same size, so
    // a text fails for length only when it has no terminator inside its field. An empty text is
    // accepted.
    sum += strcpy_s(body.corp_subtask_id, sizeof(body.corp_subtask_id), src->corp_subtask_id);
    body.reserved1 = src->reserved1;
    body.reserved2 = src->reserved2;
    sum += strcpy_s(body.os_name, sizeof(body.os_name), src->os_name);
    sum += strcpy_s(body.app_ver, sizeof(body.app_ver), src->app_ver);
    sum += strcpy_s(body.user_id, sizeof(body.user_id), src->user_id);
    sum += strcpy_s(body.conf_id, sizeof(body.conf_id), src->conf_id);
    body.user_role = src->user_role;
    body.reserved3 = src->reserved3;
    // Tested once after all the copies. One failure, say in app_ver, is enough to drop the whole
    // record, and the log gives the sum without telling which field it was.
    if (sum != 0) {
        CC_INFO("copy failed :%d", sum);
        // The sum of the copy errors is no code of the module's.
        return CONFCTRL_ERR_PARAM;
    }
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBMIT_CONF_NOTICE_INFO, 0, 0, 0, &body, sizeof(body));
}

/* ---- Network detection ---- */

uint32_t mav_confctrl_detect_net(uint32_t sn)
{
    CC_INFO("interface called, sn:%d ", static_cast<int>(sn));
    // The sn takes the first number, the place of the handle in conference requests. The two port
    // detections below do the same and add a record.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DETECT_NET, sn, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_detect_single_port(uint32_t sn, const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *detect_param)
{
    SVC_CHECK_NULL(detect_param, "detect_param");
    CC_INFO("%s", "detect_param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_DETECT_SINGLE_PORT, sn, 0, 0, detect_param);
}

uint32_t mav_confctrl_detect_any_port(uint32_t sn, const CONFCTRL_S_ANY_PORT_DETECT_PARAM *detect_param)
{
    SVC_CHECK_NULL(detect_param, "detect_param");
    CC_INFO("%s", "detect_param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_DETECT_ANY_PORT, sn, 0, 0, detect_param);
}

uint32_t mav_confctrl_set_detect_srvs(const CONFCTRL_S_NET_DETECT_SRVS *srvsParam)
{
    SVC_CHECK_NULL(srvsParam, "srvsParam");
    CC_INFO("interface called, srv_num=%d ", static_cast<int>(srvsParam->srv_num));
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_SET_NET_DETECT_SRVS, 0, 0, 0, srvsParam);
}

uint32_t mav_confctrl_conf_mng_detect(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *param)
{
    SVC_CHECK_NULL(param, "param");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_CONF_MNG_DETECT, 0, 0, 0, param);
}

// Takes a record of variable length: a fixed header followed by targetCount ids. The caller may
// hand over a buffer shorter than the full struct, so length decides what may be read, and only
// the part in use is posted.
uint32_t mav_confctrl_echo_detection(const CONFCTRL_S_ECHO_DETECTION_PARAM *param, uint32_t length)
{
    SVC_CHECK_NULL(param, "param");
    // The offset of the id array is the header's size. Using sizeof of the struct would count the
    // array too and turn away short but valid buffers.
    const size_t head = offsetof(CONFCTRL_S_ECHO_DETECTION_PARAM, targetIds);
    // Read nothing past the length given: the header first, then the ids the
    // count names, each ending inside its field.
    if (length < head || param->targetCount > (length - head) / CONFCTRL_ECHO_ID_LEN ||
        memchr(param->echoParticipantId, '\0', CONFCTRL_ECHO_ID_LEN) == nullptr) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    // The count was checked against length above, so each id read here lies inside the buffer. An
    // id that fills its whole field without a terminator refuses the entire request. With count 0
    // the loop is skipped and the header alone is posted.
    for (uint32_t i = 0; i < param->targetCount; ++i) {
        if (memchr(param->targetIds[i], '\0', CONFCTRL_ECHO_ID_LEN) == nullptr) {
            CC_ERR("param is invalid");
            return SVC_RESULT_INVALID;
        }
    }
    // Posts the size in use, not the length given, so trailing bytes are left out. With the same
    // assumed sizes, 2 ids give 72 + 2 * 64 = 200, and a caller's length of 230 still posts 200.
    // The result cannot exceed length, so the cast back to 32 bits loses nothing.
    size_t used = head + static_cast<size_t>(param->targetCount) * CONFCTRL_ECHO_ID_LEN;
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_ECHO_DETECTION, 0, 0, 0, param, static_cast<uint32_t>(used));
}

uint32_t mav_confctrl_report_site_detect_result(const char *nearbyMediaNodeName)
{
    SVC_CHECK_NULL(nearbyMediaNodeName, "nearbyMediaNodeName");
    CC_INFO("%s", "nearbyMediaNodeName");
    // Text request without a handle: the node name is the only content, and the macro again ends
    // the function.
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_REPORT_SITE_DETECT_RESULT, 0, 0, 0, nearbyMediaNodeName);
}

uint32_t mav_confctrl_report_poor_network_quality(uint32_t confHandle, const CONFCTRL_S_MEDIA_QUALITY_STATUS *statusInfo)
{
    SVC_CHECK_NULL(statusInfo, "statusInfo");
    CC_INFO("%s", "statusInfo");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_REPORT_POOR_NETWPRK_QUALITY, confHandle, 0, 0, statusInfo);
}
