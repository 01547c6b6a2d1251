/*
 * Stores the user's wanted mute and camera values in the conference record and reports them as
 * commands, each described by one row of kRows and sent through solvane_SendCmd. A wish is written
 * to the record before the checks that may hold the send back, so a blocked or failed report can
 * be repeated later. solvane_OperRetry does that by reading the record and calling the same
 * setters with publish 0, so a repeat carries the newest wish. The record fields and
 * g_lastIndBySelf have no lock and rely on the worker thread; the publisher pointer is atomic.
 */
#include "solvane_own_state.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_types.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "mav_cfg.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_reports.h"
#include "solvane_settings_terminal.h"
#include "wss_link.h"
#include "solvane_value_cmd.h"

namespace {

// Null until a publisher is installed. The release store in solvane_SetOwnStatePublisher pairs
// with the acquire load in PublishedAndSubscribed, so whatever was set up before installing is
// visible to the call.
std::atomic<OwnStatePublisher> g_publisher{nullptr};

// Shared by both mute rows. param1 goes out as the number it is, not as a JSON boolean, and the
// attendee's id is not written here: it travels in the CmdArgs.
uint32_t BuildMute(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["isMute"] = Json::Value(static_cast<Json::UInt>(args->param1));
    return 0;
}

// The cast to a signed number matters for values with the top bit set: 0xFFFFFFFF is sent as -1,
// not as 4294967295.
uint32_t BuildCamera(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    (*data)["cameraState"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(args->param1)));
    return 0;
}

/* ctx: the bySelf flag of the indication. */
uint32_t BuildMuteInd(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    // Without a ctx the change counts as the user's own, the same default as g_lastIndBySelf.
    const uint32_t bySelf = args->ctx != nullptr ? *static_cast<const uint32_t *>(args->ctx) : 1u;
    Json::Value map(Json::objectValue);
    map["MUTE"] = Json::Value(static_cast<Json::UInt>(args->param1));
    map["OPERATOR"] = bySelf != 0 ? "self" : "others";
    // The digital-man flag rides along from the record, where solvane_ShowDigitalMan keeps it, but
    // just for interpretation type 1; otherwise the key is absent rather than 0.
    if (record->status.simultaneousInterpretationType == 1) {
        map["ShowDigitalMan"] = Json::Value(static_cast<Json::Int>(record->showDigitalMan));
    }
    (*data)["pinfoMap"] = map;
    return 0;
}

// The enumerators index kRows, so both must change in the same order. ROW_COUNT also sizes the
// array: an enumerator added without its row still compiles and selects a zero-filled row with a
// null builder.
enum OwnStateRowId : uint32_t { ROW_MUTE_OTHER = 0, ROW_MUTE_SELF, ROW_CAMERA, ROW_MUTE_IND, ROW_COUNT };

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). The three own reports wait 30 s and
 * go to the confirm-and-retry check. Index = OwnStateRowId. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(MUTE), "ConfControl", OWN_STATE_OPR_MUTE, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, BuildMute, 0},
    {WSS_OPR_WORD(MUTE), "ConfControl", OWN_STATE_OPR_MUTE_SELF, CMD_TIMEOUT_STATE_REPORT, 1, CMD_DATA_CONF, BuildMute,
     0},
    {WSS_OPR_WORD(CAMERASTATE), "ConfControl", OWN_STATE_OPR_CAMERA, CMD_TIMEOUT_STATE_REPORT, 1, CMD_DATA_CONF,
     BuildCamera, 0},
    {WSS_OPR_WORD(PARTICIPANT_INFO_NOTIFY), "LocalNotify", OWN_STATE_OPR_MUTE_IND, CMD_TIMEOUT_STATE_REPORT, 1,
     CMD_DATA_CONF, BuildMuteInd, 0},
};

/* The OPERATOR of the last indication, so that its retry says the same. */
uint32_t g_lastIndBySelf = 1;

// A null or empty pid is not the own one. The empty test is needed because a record without its
// participant id would otherwise match an empty pid. The compare is bounded by the record's field.
bool IsOwnPid(const ConfBasic *record, const char *pid)
{
    return pid != nullptr && pid[0] != '\0' &&
           strncmp(pid, record->participantId, sizeof(record->participantId)) == 0;
}

/* A new own wish is published when asked; it is sent only once the
 * conference is subscribed, else the retry after the subscription sends it. */
bool PublishedAndSubscribed(uint32_t handle, const ConfBasic *record, uint32_t publish)
{
    // Loaded once, so that the null test and the call use the same pointer even if the publisher
    // is replaced in between.
    OwnStatePublisher publisher = g_publisher.load(std::memory_order_acquire);
    if (publish != 0 && publisher != nullptr) {
        (void)publisher(handle, 0);
    }
    // Callers turn this false into a return of 0: the wish is already in the record, so waiting
    // for the subscription is no error.
    if (record->bSubscribed == 0) {
        CC_INFO("subscrice failed, so return");
        return false;
    }
    return true;
}

}  // namespace

// Takes one of two paths. Another attendee's mute is sent at once, with nothing stored and publish
// ignored. The own mute is stored, published if asked, and sent when subscribed and no earlier one
// is pending. A return of 0 can therefore also mean "kept, not sent yet".
uint32_t solvane_MuteAttendee(uint32_t handle, const char *pid, uint32_t isMute, uint32_t publish)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = handle;
    args.pid = pid;
    args.param1 = isMute;
    args.text = pid;
    // A null or empty pid also goes this way, since IsOwnPid rejects it.
    if (!IsOwnPid(record, pid)) {
        return solvane_SendCmd(&kRows[ROW_MUTE_OTHER], &args);
    }

    CC_INFO("uiUserSetValue change by solvane_MuteAttendee, bMute:%d", static_cast<int>(isMute));
    // Must come before the early returns below. Example: mute 1 is pending and the user asks for
    // 0; this call stores 0 and returns at the pending test. The later retry compares 0 with the
    // server's 1 and sends 0.
    record->micUserSetValue = isMute;
    if (!PublishedAndSubscribed(handle, record, publish)) {
        return 0;
    }
    // One confirmation at a time: its answer retries with the newest value.
    if (WssLink::HasPendingOprType(handle, OWN_STATE_OPR_MUTE_SELF) != 0) {
        CC_INFO("mute self is exist, so return");
        return 0;
    }
    return solvane_SendCmd(&kRows[ROW_MUTE_SELF], &args);
}

// Unlike the own mute there is no pending test here, so two quick changes give two commands.
uint32_t solvane_NoticeCameraState(uint32_t handle, uint32_t cameraState, uint32_t publish)
{
    CC_INFO("start notice");
    // An audience member's request is dropped before it is stored, so the earlier wish stays as it
    // was and the caller still gets 0.
    if (solvane_SelfIsAudience()) {
        CC_WARN("self role is audience, return");
        return 0;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_INFO("can not find confbasic by confHandle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Kept before the subscription test: the retry after it sends the latest.
    record->cameraUserSetValue = cameraState;
    // Forgets what the server last confirmed, so that an old confirmation does not stand for the
    // new wish.
    record->cameraServerValue = CONF_BASIC_STATE_NONE;
    if (!PublishedAndSubscribed(handle, record, publish)) {
        return 0;
    }
    CmdArgs args{};
    args.handle = handle;
    args.pid = record->participantId;
    args.param1 = cameraState;
    return solvane_SendCmd(&kRows[ROW_CAMERA], &args);
}

// The mute result body is the public record.
static_assert(sizeof(OwnStateMuteResult) == sizeof(CONFCTRL_S_PARTICIPANT_CMD_RESULT) &&
                  offsetof(OwnStateMuteResult, participantId) ==
                      offsetof(CONFCTRL_S_PARTICIPANT_CMD_RESULT, participantId),
              "mute result layout");

// Neither publishes nor waits for the subscription, unlike the two setters above. The result event
// is posted just when the send was tried; both early returns leave without one.
uint32_t solvane_AttendeeInd(uint32_t handle, uint32_t isMute, uint32_t bySelf)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CC_INFO("uiUserSetValue change by solvane_AttendeeInd, bMute:%d bSelfOperation:%d", static_cast<int>(isMute),
            static_cast<int>(bySelf));
    record->micUserSetValue = isMute;
    g_lastIndBySelf = bySelf;
    // Tested after the wish and the operator flag are stored, so both hold even though this report
    // is refused.
    if (record->isLiveWebinarJoin != 0) {
        CC_ERR("3L audience can not send ParticipantInfoNotify");
        return 1;
    }
    CmdArgs args{};
    args.handle = handle;
    args.pid = record->participantId;
    args.param1 = isMute;
    // Points at this call's own parameter, so the builder has to read it before solvane_SendCmd
    // returns.
    args.ctx = &bySelf;
    uint32_t ret = solvane_SendCmd(&kRows[ROW_MUTE_IND], &args);

    OwnStateMuteResult body;
    (void)memset(&body, 0, sizeof(body));
    body.isMute = isMute;
    (void)memcpy_s(body.participantId, sizeof(body.participantId), record->participantId,
                   sizeof(record->participantId));
    // The copy moves the raw field, so the end is forced here; an id filling the whole array loses
    // its last character.
    body.participantId[sizeof(body.participantId) - 1] = '\0';
    // The event carries what the send gave: a report that never left must
    // not read as confirmed.
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, handle, ret, 0, &body, sizeof(body));
    return ret;
}

// Sends what the record holds now, not what the failed command carried. Publish 0 keeps a repeat
// from being published as a new wish.
uint32_t solvane_OperRetry(uint32_t handle, uint32_t oprType)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    switch (oprType) {
        // Wanted and confirmed values that agree end the repetition: wanted 1 and server 0 sends 1
        // again, both 1 returns 0.
        case OWN_STATE_OPR_MUTE_SELF:
            // Without the own id the re-send would mute nobody in particular.
            if (record->micUserSetValue != record->micServerValue && record->participantId[0] != '\0') {
                CC_INFO("retry handle:%u bMute:%u", handle, record->micUserSetValue);
                // A local copy, so the pid argument does not point into the record that the call
                // looks up and changes.
                char pid[sizeof(record->participantId)];
                (void)memcpy_s(pid, sizeof(pid), record->participantId, sizeof(record->participantId));
                pid[sizeof(pid) - 1] = '\0';
                return solvane_MuteAttendee(handle, pid, record->micUserSetValue, 0);
            }
            return 0;
        // No comparison with the server value here: a stored camera wish is enough to send it
        // again.
        case OWN_STATE_OPR_CAMERA:
            if (record->cameraUserSetValue != CONF_BASIC_STATE_NONE) {
                CC_INFO("retry handle:%u cameraState:%u", handle, record->cameraUserSetValue);
                return solvane_NoticeCameraState(handle, record->cameraUserSetValue, 0);
            }
            return 0;
        // Goes through the full indication, so a repeat that reaches the send posts the mute
        // result event once more.
        case OWN_STATE_OPR_MUTE_IND:
            if (record->micUserSetValue != CONF_BASIC_STATE_NONE) {
                CC_INFO("retry handle:%u bMute:%u", handle, record->micUserSetValue);
                return solvane_AttendeeInd(handle, record->micUserSetValue, g_lastIndBySelf);
            }
            return 0;
        case OWN_STATE_RETRY_AUDIO:
            return solvane_ReportAudioState(handle, record->audioState);
        default:
            return 0;
    }
}

// ---- worker handlers

uint32_t ProcMuteAttendee(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    PID_OR_FAIL(pid, body, bodyLen);
    return solvane_MuteAttendee(p1, pid, p2, 1);
}

// p2 is the camera state. Publish is 1 because a queued request is a new wish, while a retry
// passes 0.
uint32_t ProcNoticeCameraState(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_NoticeCameraState(p1, p2, 1);
}

uint32_t ProcAttendeeInd(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_AttendeeInd(p1, p2, p3);
}

uint32_t ProcOperRetry(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t) { return solvane_OperRetry(p1, p2); }

// Passing null switches publication off; the wishes are still stored and sent.
void solvane_SetOwnStatePublisher(OwnStatePublisher publisher)
{
    g_publisher.store(publisher, std::memory_order_release);
}
