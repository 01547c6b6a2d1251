/*
 * Turns management requests into JSON commands for the management link. A request handler takes
 * the untyped body, picks the REST road or this link where both exist, and calls a sender. The
 * sender checks for null and passes the request as an opaque context to Send, which names a row of
 * the command table. That row's builder casts the context back to the type its sender passed and
 * fills the command's data, so a sender, its row and its builder must be changed together. Create
 * alone also needs an existing conference record, which it updates before sending.
 */
#include "solvane_conf_manage_link.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_request_bodies.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "solvane_client_caps.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_booking_body.h"
#include "solvane_convert.h"
#include "solvane_create_conf_result.h"
#include "solvane_enum_text.h"
#include "solvane_settings_link.h"
#include "wss_opr_type.h"
#include "solvane_local_conf_manage.h"

namespace {

// Shared by all the rows of the table; the operation word and code in each row tell the commands
// apart.
constexpr const char *kAction = "ConfManagement";
constexpr const char *kFuture = "FUTURE";
// Sent as the length of a ctd booking whatever length the request holds.
constexpr uint32_t kCtdLength = 60;
constexpr int32_t kCycleConferenceType = 2;
constexpr int32_t kQueryPageIndex = 1;
constexpr int32_t kQueryPageSize = 2000;

// Writes the current authentication token into the command's data. The JSON tree keeps its own
// copy, which lives as long as the command's data does.
void SetToken(Json::Value *data)
{
    std::string token = solvane_GetAuthToken();
    (*data)["token"] = token;
    // The string's destructor frees its memory without clearing it, so the local copy is
    // overwritten here first.
    solvane_WipeString(&token);
}

/* "applications" from the application's text, when it gives one. */
void AddApplications(Json::Value *data, const char (&app)[2048], const char *what)
{
    // An empty text is logged and leaves "applications" out, but the command still goes. Taking
    // the text as an array reference keeps sizeof at 2048; a plain pointer parameter would give
    // the pointer's size.
    if (app[0] == '\0') {
        CC_ERR("pstConfInfo->appAttribute is invalid");
        return;
    }
    (void)solvane_BuildConfManageAppServers(data, app, sizeof(app));
    // The count is bounded by the array, so a text that fills all 2048 bytes without a terminator
    // is not read past its end.
    CC_INFO("%s app Json pcData :%zu bytes", what, strnlen(app, sizeof(app)));
}

// ---- data builders (ctx: the request)

struct CreateCtx {
    // Borrowed from the caller of solvane_CreateConf; nothing here copies or frees it.
    const CONFCTRL_S_CREATE_CONF_PARAM *param;
    // Already reduced to 0 or 1 when the context is made.
    uint8_t p2p;
};

// The only builder whose context is a wrapper, because the P2P flag is an argument of the sender
// and not part of the request. Since the context is a void pointer, the compiler would not notice
// a sender passing the bare request instead.
uint32_t BuildCreate(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *c = static_cast<const CreateCtx *>(a->ctx);
    solvane_BuildConfManageBasicInfo(d, &c->param->basic, 1, c->p2p, 0);
    AddApplications(d, c->param->appAttribute, "create conf");
    return 0;
}

// Builds one of two bookings. An ordinary one carries its start time and its own length; a ctd one
// carries "ctd" and the fixed length, and no start time is set here. A ctd request with length 120
// therefore goes out with length 60.
uint32_t BuildBook(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_BOOK_CONF_PARAM *>(a->ctx);
    // Only the exact value 1 selects ctd; 0, 2 or another value gives an ordinary booking.
    if (p->isCtd != 1) {
        (*d)["size"] = p->size;
        (*d)["startTime"] = SolvaneFieldText(p->startTime);
        CC_INFO("book conference is not ctd");
        (*d)["length"] = p->length;
        (*d)["confType"] = kFuture;
        solvane_BuildConfManageBasicInfo(d, &p->basic, 0, 0, 0);
    } else {
        (*d)["ctd"] = true;
        CC_INFO("book conference is ctd");
        (*d)["size"] = p->size;
        (*d)["length"] = kCtdLength;
        (*d)["confType"] = kFuture;
        solvane_BuildCtdConfManageBasicInfo(d, &p->basic);
    }
    AddApplications(d, p->appAttribute, "bookconf");
    return 0;
}

// The ordinary booking is nested in the request as "book" and the repetition is in "cycle"; the
// first fills the common fields, the second "cycleParams".
uint32_t BuildBookCycle(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *>(a->ctx);
    (*d)["startTime"] = SolvaneFieldText(p->book.startTime);
    (*d)["length"] = p->book.length;
    (*d)["confType"] = kFuture;
    // The last argument is 1 in the two cycle builders and 0 in the other calls of this function.
    solvane_BuildConfManageBasicInfo(d, &p->book.basic, 0, 0, 1);
    (*d)["conferenceType"] = kCycleConferenceType;
    // Indexing creates "cycleParams" in the tree and yields a reference to it, so the helper
    // writes in place and nothing needs copying back.
    solvane_BuildCycleParams(&(*d)["cycleParams"], &p->cycle);
    AddApplications(d, p->book.appAttribute, "book cycle");
    return 0;
}

// The fields common to changing a single conference and changing a whole cycle. Both requests hold
// the same modify part, so a field added here reaches both commands.
void ModifyHead(const CONFCTRL_S_MODIFY_CONF_PARAM *p, Json::Value *d)
{
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    (*d)["size"] = p->size;
    (*d)["startTime"] = SolvaneFieldText(p->startTime);
    (*d)["length"] = p->length;
    (*d)["confType"] = kFuture;
}

uint32_t BuildModify(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_MODIFY_CONF_PARAM *>(a->ctx);
    ModifyHead(p, d);
    solvane_BuildConfManageBasicInfo(d, &p->basic, 0, 0, 0);
    AddApplications(d, p->appAttribute, "modifyconf");
    return 0;
}

// Reuses the plain modification through p->modify, then adds the cycle's type and parameters on
// top.
uint32_t BuildModifyCycle(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *>(a->ctx);
    SetToken(d);
    ModifyHead(&p->modify, d);
    solvane_BuildConfManageBasicInfo(d, &p->modify.basic, 0, 0, 1);
    (*d)["conferenceType"] = kCycleConferenceType;
    solvane_BuildCycleParams(&(*d)["cycleParams"], &p->cycle);
    AddApplications(d, p->modify.appAttribute, "modify cycle");
    return 0;
}

/* The sub-conference's start: UTC when given, else local time; seconds stay
 * 64-bit all the way. */
void SubCycleStartText(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *p, char (&out)[32])
{
    // Cleared first so that out is a terminated text even if the conversion below writes nothing.
    std::memset(out, 0, sizeof(out));
    // The UTC value wins when both times are given; with 0 here the start is taken from startTime.
    if (p->startTimeUtc > 0) {
        LocalTimeToStrTime(p->startTimeUtc, out, sizeof(out), 1);
        return;
    }
    struct tm t {};
    (void)DRAV_LocalTime_S(p->startTime, &t);
    // tm counts years from 1900 and months from 0, hence the two additions: year 124, month 0, day
    // 5, 9:07 gives "2024-01-05 09:07".
    int n = std::snprintf(out, sizeof(out), "%d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                          t.tm_hour, t.tm_min);
    // snprintf returns the length it wanted to write, without the terminator, so a result of 32
    // already means a cut text. A cut time could read as a different valid one, so it is replaced
    // by an empty text.
    if (n < 0 || static_cast<size_t>(n) >= sizeof(out)) {
        CC_ERR("sprintf_s error, buffer size: %d", static_cast<int>(sizeof(out)));
        out[0] = '\0';
    }
}

// Changes one conference of a cycle: "conferenceID" names the cycle and "cycleSubConfID" the
// member. The request has no basic part passed to the shared helper, so media types, recording and
// guest settings are written one by one.
uint32_t BuildModifySubCycle(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *>(a->ctx);
    SetToken(d);
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    (*d)["cycleSubConfID"] = SolvaneFieldText(p->subConfID);
    (*d)["mediaTypes"] = solvane_ConvMediaTypesToStr(p->mediaTypes);
    char start[32];
    SubCycleStartText(p, start);
    (*d)["startTime"] = SolvaneFieldText(start);
    (*d)["length"] = p->length;
    (*d)["isAutoRecord"] = p->isAutoRecord;
    (*d)["recordAuthType"] = p->recordAuthType;
    Json::Value cfg(Json::objectValue);
    cfg["callInRestriction"] = p->callInRestriction;
    // Sent as a JSON boolean, true for exactly 1. The join time is added only in that case;
    // otherwise its key is absent, not 0.
    cfg["allowGuestStartConf"] = p->allowGuestStartConf == 1;
    if (p->allowGuestStartConf == 1) {
        cfg["joinBeforeHostTime"] = p->joinBeforeHostTime;
    }
    (*d)["confConfigInfo"] = cfg;
    return 0;
}

uint32_t BuildDelete(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_DELETE_CONF_PARAM *>(a->ctx);
    SetToken(d);
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    (*d)["type"] = p->type;
    return 0;
}

// The request's end_online_conf travels as "type", the same key BuildDelete fills from its own
// type field.
uint32_t BuildCancelCycle(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *>(a->ctx);
    SetToken(d);
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    (*d)["type"] = p->end_online_conf;
    return 0;
}

// Differs from cancelling the whole cycle by "cycleSubConfIDs". Appending to the missing key
// creates an array, so the single id goes as a list of one.
uint32_t BuildCancelSubCycle(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *>(a->ctx);
    SetToken(d);
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    (*d)["type"] = p->end_online_conf;
    (*d)["cycleSubConfIDs"].append(SolvaneFieldText(p->subConfID));
    return 0;
}

uint32_t BuildQuery(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_GET_CONF_INFO_PARAM *>(a->ctx);
    SetToken(d);
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    // The server pages itself; the application's page fields are not sent.
    (*d)["pageIndex"] = kQueryPageIndex;
    (*d)["pageSize"] = kQueryPageSize;
    return 0;
}

uint32_t BuildAuth(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const CONFCTRL_S_CONF_AUTH_PARAM *>(a->ctx);
    SetToken(d);
    (*d)["conferenceID"] = SolvaneFieldText(p->conferenceID);
    (*d)["password"] = SolvaneFieldText(p->password);
    // Zeroed before the call, so a capability that is not filled in counts as unsupported.
    // "guestWaiting" is then left out altogether and not sent as 0.
    CONFCTRL_S_CLIENT_CAPABILITIES caps{};
    solvane_GetClientCapabilities(&caps);
    if (caps.isSupportGuestWaiting == 1) {
        (*d)["guestWaiting"] = 1;
    }
    return 0;
}

/* Event 1330 before the authentication goes: which sequence it carries. */
uint32_t PostAuthSequence(const ConfBasic *, const CmdArgs *a, Json::Value *)
{
    // Posted as raw bytes, so the order and sizes of the arrays (64 + 64 + 32 = 160 bytes) are a
    // contract with whoever receives the event.
    struct {
        char eventName[64];
        char argKey[64];
        char argValue[32];
    } args{};
    // Counts the failed copies, for the log only: the event is posted and 0 returned even when a
    // copy failed.
    uint32_t err = 0;
    err += strcpy_s(args.eventName, sizeof(args.eventName), "join_conf_auth") != 0 ? 1 : 0;
    err += strcpy_s(args.argKey, sizeof(args.argKey), "sequence") != 0 ? 1 : 0;
    // A null sequence becomes an empty value. The field holds 31 characters and the terminator; a
    // longer sequence makes the copy fail.
    err += strcpy_s(args.argValue, sizeof(args.argValue), a->sequence != nullptr ? a->sequence : "") != 0 ? 1 : 0;
    if (err != 0) {
        CC_ERR("secure func return failed, iRet: %u", err);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_UT_EVENT_ADD_ARGS, 0, 0, 0, &args, sizeof(args));
    return 0;
}

// Used for the history list and for the attendees of one past conference; the recording query
// sends no page size.
constexpr int32_t kHistoryPageSize = 500;
constexpr int32_t kHistorySortType = 1;

// The context is the time range. The casts select the 64-bit JSON number, so the two times are not
// narrowed on the way.
uint32_t BuildHistoryList(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    const auto *p = static_cast<const ConfCtrlHistoryRangeBody *>(a->ctx);
    (*d)["startDate"] = static_cast<Json::UInt64>(p->beginTime);
    (*d)["endDate"] = static_cast<Json::UInt64>(p->endTime);
    (*d)["sortType"] = kHistorySortType;
    (*d)["pageSize"] = kHistoryPageSize;
    SetToken(d);
    return 0;
}

// The context is the UUID text itself, terminated, and not a request structure. "type" and
// "queryType" are the text "0", not numbers.
uint32_t BuildHistoryDetail(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    (*d)["confUuid"] = static_cast<const char *>(a->ctx);
    (*d)["type"] = "0";
    (*d)["queryType"] = "0";
    (*d)["pageSize"] = kHistoryPageSize;
    SetToken(d);
    return 0;
}

// The key here is "confUUID", while the attendee query uses "confUuid". JSON names are
// case-sensitive, so the two spellings are not interchangeable.
uint32_t BuildHistoryRecord(const ConfBasic *, const CmdArgs *a, Json::Value *d)
{
    (*d)["confUUID"] = static_cast<const char *>(a->ctx);
    SetToken(d);
    return 0;
}

// Flags of the commands that belong to no conference record; their senders leave the handle at 0.
// Only the create row goes without CMD_F_NO_CONF.
constexpr uint32_t kNoConf = CMD_F_NO_CONF | CMD_F_MNG_LINK;

// These values index kMngRows, so both lists must keep the same order. A value added without a row
// in the matching place shifts later commands onto wrong rows or leaves a zeroed row at the end,
// and the compiler reports neither.
enum MngRowId : uint32_t {
    MNG_CREATECONF,
    // Its row uses the same operation word as creation; the WSS_OPR_BOOKCONF code, the builder and
    // the flags set the two apart.
    MNG_BOOKCONF,
    MNG_CREATECYCLECONF,
    MNG_MODIFYCONF,
    MNG_MODIFYCYCLECONF,
    MNG_MODIFYCYCLESUBCONF,
    MNG_CANCELCONF,
    MNG_CANCELCYCLECONF,
    MNG_CANCELCYCLESUBCONF,
    MNG_QUERYCONF,
    // The only row that adds CMD_F_DATA_SEQUENCE, and the only command sent with PostAuthSequence.
    MNG_JOINCONFAUTH,
    MNG_QUERYHISTORYLIST,
    MNG_QUERYHISTORYDETAIL,
    MNG_QUERYRECORDDETAIL,
    // Not a command: it sizes the table and must stay last.
    MNG_ROW_COUNT,
};

/* Columns as the command frame's rows. */
const CmdRow kMngRows[MNG_ROW_COUNT] = {
    {WSS_OPR_WORD(CREATECONF), kAction, WSS_OPR_CREATECONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildCreate,
     CMD_F_MNG_LINK},
    {WSS_OPR_WORD(CREATECONF), kAction, WSS_OPR_BOOKCONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildBook, kNoConf},
    {WSS_OPR_WORD(CREATECYCLECONF), kAction, WSS_OPR_CREATECYCLECONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildBookCycle, kNoConf},
    {WSS_OPR_WORD(MODIFYCONF), kAction, WSS_OPR_MODIFYCONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildModify,
     kNoConf},
    {WSS_OPR_WORD(MODIFYCYCLECONF), kAction, WSS_OPR_MODIFYCYCLECONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildModifyCycle, kNoConf},
    {WSS_OPR_WORD(MODIFYCYCLESUBCONF), kAction, WSS_OPR_MODIFYCYCLESUBCONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildModifySubCycle, kNoConf},
    {WSS_OPR_WORD(CANCELCONF), kAction, WSS_OPR_CANCELCONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildDelete,
     kNoConf},
    {WSS_OPR_WORD(CANCELCYCLECONF), kAction, WSS_OPR_CANCELCYCLECONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildCancelCycle, kNoConf},
    {WSS_OPR_WORD(CANCELCYCLESUBCONF), kAction, WSS_OPR_CANCELCYCLESUBCONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildCancelSubCycle, kNoConf},
    {WSS_OPR_WORD(QUERYCONF), kAction, WSS_OPR_QUERYCONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildQuery, kNoConf},
    {WSS_OPR_WORD(JOINCONFAUTH), kAction, WSS_OPR_JOINCONFAUTH, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildAuth,
     kNoConf | CMD_F_DATA_SEQUENCE},
    {WSS_OPR_WORD(QUERYHISTORYLIST), kAction, WSS_OPR_QUERYHISTORYLIST, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildHistoryList, kNoConf},
    {WSS_OPR_WORD(QUERYHISTORYDETAIL), kAction, WSS_OPR_QUERYHISTORYDETAIL, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildHistoryDetail, kNoConf},
    {WSS_OPR_WORD(QUERYRECORDDETAIL), kAction, WSS_OPR_QUERYRECORDDETAIL, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY,
     BuildHistoryRecord, kNoConf},
};

// The one way to the command frame for the senders here. ctx and text are passed on as bare
// pointers, some of them to the sender's local variables, so they hold only until this call
// returns. The result is 0 whatever the frame reports.
uint32_t Send(uint32_t row, const void *ctx, uint32_t handle = 0, uint32_t param1 = 0, const char *text = nullptr,
              CmdDataBuilder extra = nullptr)
{
    // Zeroed so that fields a command does not use, the sequence among them, start as 0 or null.
    CmdArgs a{};
    a.handle = handle;
    a.param1 = param1;
    a.text = text;
    a.ctx = ctx;
    a.extra = extra;
    // The frame's result is not the caller's: a lost command ends in its
    // time-out event.
    (void)solvane_SendCmd(&kMngRows[row], &a);
    return 0;
}

}  // namespace

// Sends a creation for a conference that already has its record. A null request is refused without
// an event, while a missing record is reported both by the event and by the return value.
uint32_t solvane_CreateConf(uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *param, uint32_t isP2PTransfer)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_NO_CONF, 0, nullptr, 0);
        return CONFCTRL_ERR_NO_CONF;
    }
    // The record found above is written to after this call, so the call must leave that record in
    // place.
    solvane_BuildCreateConfTmpInfo(handle, param);
    uint32_t hd = 0;
    // The list may be null whatever attendeeCount says, so the pointer decides whether the loop
    // runs.
    if (param->basic.attendees != nullptr) {
        for (uint32_t i = 0; i < param->basic.attendeeCount; ++i) {
            // One attendee with a non-zero flag is enough: flags 0, 4, 0 give 1, and later zeros
            // do not clear it.
            hd |= param->basic.attendees[i].userAgentFlag != 0 ? 1u : 0u;
        }
        CC_INFO("isHdClient = %d", hd);
    } else {
        // Here it is the attendee list that is null, not the request; the creation goes on with
        // the HD mark at 0.
        CC_INFO("param is null");
    }
    // Written even when 0, so a value left in the record from before does not survive. Both marks
    // are set before the command goes out.
    record->isP2PHd = hd;
    // Starts as 1 when the request names a vmrID and as 0 otherwise.
    record->bHasProcFullInviteResult = param->basic.vmrID[0] != '\0' ? 1 : 0;
    // Compared with 0 before narrowing: a plain cast to 8 bits would turn 256 into 0, while this
    // gives 1.
    CreateCtx ctx{param, static_cast<uint8_t>(isP2PTransfer != 0 ? 1 : 0)};
    return Send(MNG_CREATECONF, &ctx, handle);
}

// Returns from the sender that uses it, before the request is touched. The do/while makes it one
// statement that takes a semicolon; it is undefined again after the last sender.
#define NULL_GUARD(p)                  \
    do {                               \
        if ((p) == nullptr) {          \
            return CONFCTRL_ERR_PARAM; \
        }                              \
    } while (0)

// The ctd flag goes along as param1 besides steering BuildBook, so it stays with the command
// without being read back from the JSON.
uint32_t solvane_BookConf(const CONFCTRL_S_BOOK_CONF_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_BOOKCONF, p, 0, p->isCtd);
}

uint32_t solvane_BookCycleConf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_CREATECYCLECONF, p);
}

uint32_t solvane_ModifyConf(const CONFCTRL_S_MODIFY_CONF_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_MODIFYCONF, p);
}

uint32_t solvane_ModifyCycleConf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_MODIFYCYCLECONF, p);
}

uint32_t solvane_ModifySubCycleConf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_MODIFYCYCLESUBCONF, p);
}

uint32_t solvane_DeleteConf(const CONFCTRL_S_DELETE_CONF_PARAM *p)
{
    NULL_GUARD(p);
    // The answer is reported with the id of the conference cancelled.
    std::string id = SolvaneFieldText(p->conferenceID);
    // Only a pointer to the id is passed, so the string must live until Send returns; the named
    // local ensures that.
    return Send(MNG_CANCELCONF, p, 0, 0, id.c_str());
}

uint32_t solvane_CancelCycleConf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_CANCELCYCLECONF, p);
}

uint32_t solvane_CancelSubCycleConf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *p)
{
    NULL_GUARD(p);
    CC_INFO("pstConfInfo->end_online_conf:%d", p->end_online_conf);
    return Send(MNG_CANCELCYCLESUBCONF, p);
}

// isQueryBySDK travels as param1 and is not part of the data sent to the server.
uint32_t solvane_GetConfInfo(const CONFCTRL_S_GET_CONF_INFO_PARAM *p)
{
    NULL_GUARD(p);
    return Send(MNG_QUERYCONF, p, 0, p->isQueryBySDK);
}

// Passes the conference id as the command's text and adds PostAuthSequence as the extra step, so
// event 1330 is tied to this command alone.
uint32_t solvane_GetConfAuthType(const CONFCTRL_S_CONF_AUTH_PARAM *p)
{
    NULL_GUARD(p);
    std::string id = SolvaneFieldText(p->conferenceID);
    CC_INFO("confId = %s", id.c_str());
    return Send(MNG_JOINCONFAUTH, p, 0, 0, id.c_str(), PostAuthSequence);
}

uint32_t solvane_QueryHistoryConfList(const ConfCtrlHistoryRangeBody *p)
{
    NULL_GUARD(p);
    return Send(MNG_QUERYHISTORYLIST, p);
}

// Only a null pointer is refused; an empty UUID is sent as an empty "confUuid".
uint32_t solvane_QueryHistoryConfAttendee(const char *confUuid)
{
    NULL_GUARD(confUuid);
    return Send(MNG_QUERYHISTORYDETAIL, confUuid);
}

uint32_t solvane_QueryHistoryConfRecordFile(const char *confUuid)
{
    NULL_GUARD(confUuid);
    return Send(MNG_QUERYRECORDDETAIL, confUuid);
}

#undef NULL_GUARD

// ---- worker handlers

namespace {

/* Item 115 sends these requests over HTTPS. */
bool RestRoad() { return MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0) != 0; }

}  // namespace

// Has only the management link, so the takeover setting is not consulted. A null body is caught by
// the sender's guard and comes back as a parameter error.
uint32_t ProcBookCycleConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_BookCycleConf(static_cast<const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *>(body));
}

// The setting is read for each request, so a change of it applies from the next one. Cancelling
// and querying a single conference choose their road the same way, while the cycle requests always
// use the link.
uint32_t ProcModifyConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    if (RestRoad()) {
        return solvane_LocalModifyConf(static_cast<const CONFCTRL_S_MODIFY_CONF_PARAM *>(body));
    }
    return solvane_ModifyConf(static_cast<const CONFCTRL_S_MODIFY_CONF_PARAM *>(body));
}

uint32_t ProcModifyCycleConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_ModifyCycleConf(static_cast<const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *>(body));
}

uint32_t ProcModifySubCycleConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_ModifySubCycleConf(static_cast<const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *>(body));
}

uint32_t ProcDeleteConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    if (RestRoad()) {
        return solvane_LocalDeleteConf(static_cast<const CONFCTRL_S_DELETE_CONF_PARAM *>(body));
    }
    return solvane_DeleteConf(static_cast<const CONFCTRL_S_DELETE_CONF_PARAM *>(body));
}

uint32_t ProcCancelCycleConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_CancelCycleConf(static_cast<const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *>(body));
}

uint32_t ProcCancelSubCycleConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_CancelSubCycleConf(static_cast<const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *>(body));
}

uint32_t ProcGetConfInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    if (RestRoad()) {
        return solvane_LocalGetConfInfo(static_cast<const CONFCTRL_S_GET_CONF_INFO_PARAM *>(body));
    }
    return solvane_GetConfInfo(static_cast<const CONFCTRL_S_GET_CONF_INFO_PARAM *>(body));
}

uint32_t ProcGetConfAuthType(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_GetConfAuthType(static_cast<const CONFCTRL_S_CONF_AUTH_PARAM *>(body));
}

namespace {

/* The text of a text body, never read past its length. */
std::string BodyText(const void *body, uint32_t len)
{
    const char *t = static_cast<const char *>(body);
    // Stops at the terminator or at len, whichever comes first: the five bytes of "abcde" without
    // a terminator give five characters, and "abc" with its terminator gives three. A null body
    // gives an empty text.
    return t != nullptr ? std::string(t, strnlen(t, len)) : std::string();
}

}  // namespace

uint32_t ProcQueryHistoryConfList(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_QueryHistoryConfList(static_cast<const ConfCtrlHistoryRangeBody *>(body));
}

// Copies the body first because the sender needs a terminated text and the body may lack the
// terminator. The copy's pointer is never null, so a missing body passes the guard and is sent as
// an empty UUID.
uint32_t ProcQueryHistoryConfAttendee(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    std::string uuid = BodyText(body, len);
    return solvane_QueryHistoryConfAttendee(uuid.c_str());
}

// Bounds and copies the UUID as the attendee query does; the copy lasts until the command has been
// handed over.
uint32_t ProcQueryHistoryConfRecordFile(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    std::string uuid = BodyText(body, len);
    return solvane_QueryHistoryConfRecordFile(uuid.c_str());
}
