// Request exports: the WebSocket links (management, control, digital human,
// text to speech, KVT), subscriptions and the management server name.
#include "confctrl_api_service.h"

#include <safeclib/safe_mem_lib.h>

#include "confctrl_clone_service.h"
#include "confctrl_request_release_service.h"
#include "mav_confctrl_interface_util.h"
#include "mav_os_adapter.h"

namespace {

// Link kinds of the worker's link requests.
constexpr uint32_t LINK_KIND_CONFCTRL = 1;
// Why the control link is re-created: asked for by the application.
constexpr uint32_t CREATE_REASON_APP_RECREATE = 10;

// The link creation request as the worker's link layer reads it.
struct WssCreateRequestBody {
    // The re-create request below fills in only reason and wsType. The three flags stay zero and
    // requestId stays an empty string.
    uint32_t isRetry;
    uint32_t tokenChanged;
    uint32_t isForce;
    // Nine bytes at offset 12 end at 21, so with the usual four-byte alignment three padding bytes
    // follow and reason starts at 24, for 32 bytes in all. The worker reads the same layout, so
    // field order and sizes have to match on both sides.
    char requestId[9];
    uint32_t reason;
    uint32_t wsType;
};

using ReleaseFn = void (*)(void *, uint32_t);

// Posts a copy of the start record whose token texts are the export's own
// heap copies; the application keeps its texts. The record copy holds the
// user token, so it is wiped whatever happens.
uint32_t PostWssStart(uint32_t msgType, const WssStartParam *param, ReleaseFn release)
{
    // A count equal to CONFCTRL_MAX_REGION_NUM passes; one more is refused. Nothing has been
    // allocated yet, so this return and the next one have nothing to undo.
    if (param->regionCount > CONFCTRL_MAX_REGION_NUM) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    if (!ConfRecordTextsOk(param)) {
        return SVC_RESULT_INVALID;
    }
    // From here on there is one way out: once this allocation succeeds, both clone failures and
    // post failures fall through to the wiping free at the end. An early return added below would
    // skip it.
    auto *body = static_cast<WssStartParam *>(DRAV_MemMallocS(sizeof(WssStartParam)));
    if (body == nullptr) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    *body = *param;
    // Failure is read from these flags and not from the returned pointers, so a null text is not
    // by itself taken as a failed copy.
    bool jwtFailed = false;
    bool ttsFailed = false;
    // After the record copy both token pointers are still the caller's. Both clones run even if
    // the first fails, so neither original pointer is left in the body when release gets it.
    body->jwtToken = solvane_CloneSecretText(param->jwtToken, &jwtFailed);
    body->ttsToken = solvane_CloneSecretText(param->ttsToken, &ttsFailed);
    // Preset for the case where a clone failed: the post is skipped and this code is what the
    // caller receives.
    uint32_t ret = CONFCTRL_ERR_MALLOC;
    if (!jwtFailed && !ttsFailed) {
        ret = CONFCTRL_MSG_PostToWorker(msgType, 0, 0, 0, body, sizeof(*body));
    }
    // After a successful post the token copies belong to the message and must not be released
    // here. If a clone or the post failed, no handler will see them, so they are released now.
    if (ret != CONFCTRL_OK) {
        release(body, sizeof(*body));
    }
    // Comes after release, which needs the pointers held in the body. It frees the record itself;
    // token copies that went with a queued message stay alive.
    DRAV_MemFreeSecure(body, sizeof(*body));
    return ret;
}

} // namespace

// The message type and the release function have to belong to the same link. PostWssStart calls
// the release function only when the message was not queued, so a wrong pairing would show up only
// on failure.
uint32_t mav_confctrl_start_wss(const WssStartParam *param)
{
    // PostWssStart reads param->regionCount straight away and has no null check of its own.
    SVC_CHECK_NULL(param, "param");
    return PostWssStart(SOLVANE_E_MSG_TYPE_START_WSS, param, ReleaseStartWssBody);
}

uint32_t mav_confctrl_start_pantomorph_wss(const WssStartParam *param)
{
    SVC_CHECK_NULL(param, "param");
    return PostWssStart(SOLVANE_E_MSG_TYPE_START_PANTOMORPH_WSS, param, ReleaseStartPantomorphWssBody);
}

uint32_t mav_confctrl_start_tts_wss(const WssStartParam *param)
{
    SVC_CHECK_NULL(param, "param");
    return PostWssStart(SOLVANE_E_MSG_TYPE_START_TTS_WSS, param, ReleaseStartTtsWssBody);
}

uint32_t mav_confctrl_start_kvt_wss(const WssStartParam *param)
{
    SVC_CHECK_NULL(param, "param");
    return PostWssStart(SOLVANE_E_MSG_TYPE_START_KVT_WSS, param, ReleaseStartKvtWssBody);
}

// Does not go through PostWssStart because its record is of another type, with one token text to
// clone and no region count to check. The order of steps is the same: check, copy, clone, post,
// release on failure, wipe.
uint32_t mav_confctrl_start_confctrl_wss(const ConfCtrlWssStartParam *param)
{
    SVC_CHECK_NULL(param, "param");
    if (!ConfRecordTextsOk(param)) {
        return SVC_RESULT_INVALID;
    }
    ConfCtrlWssStartParam body = *param;
    bool failed = false;
    // Replaces the caller's pointer in the copy before any path can reach the release call, which
    // would otherwise be given the application's own text.
    body.jwtToken = solvane_CloneSecretText(param->jwtToken, &failed);
    uint32_t ret = CONFCTRL_ERR_MALLOC;
    if (!failed) {
        ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS, 0, 0, 0, &body, sizeof(body));
    }
    // Has to run before the wipe: once the record is zeroed, the pointer to the token copy is gone
    // and the copy could no longer be released.
    if (ret != CONFCTRL_OK) {
        ReleaseStartConfctrlWssBody(&body, sizeof(body));
    }
    // Clears the local record only, not the token copy its pointer leads to, so a queued message
    // is unaffected. A failed wipe is logged, but the caller still gets the result of the post.
    errno_t wipe = memset_s(&body, sizeof(body), 0, sizeof(body));
    if (wipe != 0) {
        CC_ERR("secure func return err:%d", wipe);
    }
    return ret;
}

// The message type alone says which link to stop, with no handle or body. As with the other stop
// requests, the result tells whether the message was posted, not whether the link is down.
uint32_t mav_confctrl_stop_pantomorph_wss(void)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_STOP_PANTOMORPH_WSS, 0, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_stop_tts_wss(void)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_STOP_TTS_WSS, 0, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_stop_kvt_wss(void)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_STOP_KVT_WSS, 0, 0, 0, nullptr, 0);
}

// The link kind travels twice, as the first message parameter and as wsType in the body; keep the
// two equal.
uint32_t mav_confctrl_create_wss_link(void)
{
    WssCreateRequestBody req = {};
    req.reason = CREATE_REASON_APP_RECREATE;
    req.wsType = LINK_KIND_CONFCTRL;
    // The caller learns whether the request was queued.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_WEBSOCKET_RECREATE_WSS_PROC, LINK_KIND_CONFCTRL, 0, 0, &req,
                                     sizeof(req));
}

uint32_t mav_confctrl_destroy_websocket(void)
{
    CC_INFO("interface called");
    // The handler closes the links its flags name: both of them.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET, 1, 1, 0, nullptr, 0);
}

// Posts the same message with the same flags as mav_confctrl_destroy_websocket, so it takes down
// the links themselves and not just a list subscription.
uint32_t mav_confctrl_unsubscribe_conf_list(void)
{
    CC_INFO("interface called");
    // Both flags: the control and the management link.
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET, 1, 1, 0, nullptr, 0);
}

uint32_t mav_confctrl_destory_wss_and_set_status(void)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RESET_WSS, 0, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_subscribe_conf_info(uint32_t confHandle)
{
    CC_INFO("interface called %u", confHandle);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO, confHandle, 0, 0, nullptr, 0);
}

// The subscribe value is passed on unchecked as the second parameter, and the log line shows only
// the handle.
uint32_t mav_confctrl_subscribe_conf_info_for_3L_audience(uint32_t confHandle, uint32_t subscribe)
{
    CC_INFO("interface called %u", confHandle);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE, confHandle, subscribe, 0,
                                     nullptr, 0);
}

uint32_t mav_confctrl_subscribe_pre_conf_info(uint32_t confHandle, uint32_t subscribe)
{
    CC_INFO("interface called %u", confHandle);
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO, confHandle, subscribe, 0, nullptr, 0);
}

uint32_t mav_confctrl_subscribe_conf_notifys(uint32_t confHandle, uint32_t value1, uint32_t value2)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_NOTIFYS, confHandle, value1, value2, nullptr, 0);
}

// The call is logged before topic is checked, so a refused call leaves a log line too.
// SVC_POST_TEXT supplies the return value, which is why no return statement follows it.
uint32_t mav_confctrl_subscribe_by_msg(uint32_t confHandle, uint32_t subscribe, const char *topic)
{
    CC_INFO("interface called %u", subscribe);
    SVC_CHECK_NULL(topic, "topic");
    SVC_POST_TEXT(SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG, confHandle, subscribe, 0, topic);
}

uint32_t mav_confctrl_config_switch_region_duration(uint32_t value)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONFIG_SWITCH_REGION_DURATION, value, 0, 0, nullptr, 0);
}

uint32_t mav_conctrl_query_region_control_info(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query)
{
    SVC_CHECK_NULL(query, "query");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_QUERY_REGION_CONTROL_INFO, 0, 0, 0, query);
}

uint32_t mav_conctrl_query_region_control_info_ex(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query)
{
    SVC_CHECK_NULL(query, "query");
    return ConfPostRecord(SOLVANE_E_MSG_TYPE_QUERY_REGION_CONTROL_INFO_EX, 0, 0, 0, query);
}

uint32_t mav_confctrl_set_usg_server(const char *serverName, uint32_t length)
{
    SVC_CHECK_NULL(serverName, "serverName");
    // Read at most length bytes and post a terminated text.
    size_t n = strnlen(serverName, length);
    // The terminator is posted as well, so the longest accepted name, SVC_MAX_BODY_LEN - 1
    // characters, makes a body of exactly SVC_MAX_BODY_LEN bytes.
    if (n >= SVC_MAX_BODY_LEN) {
        CC_ERR("param is invalid");
        return SVC_RESULT_INVALID;
    }
    char *text = static_cast<char *>(DRAV_MemMallocS(n + 1));
    if (text == nullptr) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    // An empty name, or a length of 0, skips the copy and is posted as a single terminator byte.
    if (n > 0) {
        errno_t err = memcpy_s(text, n + 1, serverName, n);
        if (err != 0) {
            CC_ERR("secure func return err:%d", err);
            DRAV_MemFreeD(text);
            return CONFCTRL_ERR_SECURE_FUNC;
        }
    }
    text[n] = '\0';
    // For "abc" with length 10, n is 3 and four bytes are posted, the terminator included.
    uint32_t ret = CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SET_USG_SERVER, 0, 0, 0, text,
                                             static_cast<uint32_t>(n + 1));
    // Freed whether or not the post succeeded: unlike the token copies above, this buffer never
    // passes to the message.
    DRAV_MemFreeD(text);
    return ret;
}

uint32_t mav_confctrl_ip_changed(uint32_t value)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_IP_CHANGED_NOTIFY, value, 0, 0, nullptr, 0);
}

uint32_t mav_confctrl_nostream_notify(uint32_t value)
{
    return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_NOSTREAM_NOTIFY, value, 0, 0, nullptr, 0);
}
