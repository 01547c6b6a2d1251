/*
 * Turns a command row and the caller's arguments into one message on a link. A send checks the
 * row's flags for the auxiliary and ready-text cases first; the others look up the conference
 * record, build the head, then fill data in three steps: common keys, the row's builder, the
 * sender's extra builder. The first step that fails ends the send. The data object can hold
 * tokens, so it is wiped on each way out once filling has begun, and the operation block is either
 * handed to the link or freed by the outer call.
 */
#include "solvane_cmd_frame.h"

#include <cstring>
#include <memory>
#include <string>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"
#include "solvane_conf_json_data.h"
#include "solvane_helper.h"
#include "solvane_json_writer.h"
#include "solvane_wss.h"
#include "wss_link.h"
#include "wss_link_auxiliary.h"
#include "wss_opr_type.h"

namespace {

/* APP_CONF_CTRL_PARA carries no conference token: only the conference id
 * and the own participant id. */
uint32_t BuildAppConfCtrlPara(const ConfBasic *record, const CmdArgs *, Json::Value *data)
{
    (*data)["conferenceID"] = record->confId;
    (*data)["from"] = record->participantId;
    return 0;
}

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = CmdRowId. */
const CmdRow g_cmdRows[CMD_ROW_COUNT] = {
    {WSS_OPR_WORD(JOIN_RTC_CONF), "ConfControl", WSS_OPR_JOIN_RTC_CONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, nullptr,
     0},
    {"JOIN_LIVE_WEBINAR", "ConfControl", WSS_OPR_JOIN_RTC_CONF, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, nullptr, 0},
    {WSS_OPR_WORD(APP_CONF_CTRL_PARA), "ConfControl", WSS_OPR_APP_CONF_CTRL_PARA, CMD_TIMEOUT_DEFAULT, 0,
     CMD_DATA_EMPTY, BuildAppConfCtrlPara, CMD_F_NO_OPR_HANDLE},
    {WSS_OPR_WORD(REFRESHTOKEN), "ConfControl", WSS_OPR_REFRESHTOKEN, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF_ANY,
     nullptr, 0},
};

}  // namespace

// Ids are unsigned, so the one comparison covers the whole range.
const CmdRow *solvane_GetCmdRow(uint32_t id)
{
    return id < CMD_ROW_COUNT ? &g_cmdRows[id] : nullptr;
}

uint32_t solvane_SendCmdById(uint32_t id, const CmdArgs *args)
{
    // An id past the table gives a null row, which ends as CONFCTRL_ERR_PARAM, with args->oprData
    // still freed.
    return solvane_SendCmd(solvane_GetCmdRow(id), args);
}

namespace {

/* The block meant for the operation record, when no record keeps it. */
void FreeOprData(void *block)
{
    // The wipe covers OPR_CHAT_BODY_SIZE bytes whatever was stored, so a caller's block must be at
    // least that large.
    if (block != nullptr) {
        (void)memset_s(block, OPR_CHAT_BODY_SIZE, 0, OPR_CHAT_BODY_SIZE);
        DRAV_MemFreeD(block);
    }
}

/* The head of a row: "action", then "sequence" and "type" unless the row
 * leaves them out. */
void BuildHead(const CmdRow *row, const char *action, Json::Value *head)
{
    // FillMsgHeader writes a sequence each time, so a head without one is put together by hand
    // here.
    if ((row->flags & CMD_F_NO_SEQUENCE) != 0) {
        (*head)["action"] = action;
        if ((row->flags & CMD_F_NO_TYPE) == 0) {
            (*head)["type"] = row->command;
        }
        return;
    }
    WssLinkManager::FillMsgHeader(*head, row->command, action);
    // FillMsgHeader has already written "type", so it is taken out again.
    if ((row->flags & CMD_F_NO_TYPE) != 0) {
        head->removeMember("type");
    }
}

/* The auxiliary services read the indented layout they have always been
 * sent, with its closing line break. */
std::string AuxText(const Json::Value &data)
{
    std::string text = solvane_WriteJson(data, SolvaneJsonForm::kLinkFrame);
    text.push_back('\n');
    return text;
}

// Works without a conference record, so both builders get null for it and must not read it. The
// finished text is wiped after the send as well as the data, since it repeats the same values.
uint32_t SendAuxRow(const CmdRow *row, const CmdArgs *args)
{
    Json::Value data(Json::objectValue);
    uint32_t ret = 0;
    if (row->build != nullptr) {
        ret = row->build(nullptr, args, &data);
    }
    if (ret == 0 && args->extra != nullptr) {
        // Runs after the row's builder and on the same object, so a key it sets again replaces the
        // row's.
        ret = args->extra(nullptr, args, &data);
    }
    if (ret != 0) {
        WipeJsonSecrets(&data);
        return ret;
    }
    std::string text = AuxText(data);
    WipeJsonSecrets(&data);
    if ((row->flags & CMD_F_LOG_TEXT) != 0) {
        CC_INFO("root: %s", text.c_str());
    }
    WssLinkAux &link = (row->flags & CMD_F_PANTO_LINK) != 0 ? static_cast<WssLinkAux &>(WssLinkPantomorph::GetInstance())
                                                             : static_cast<WssLinkAux &>(WssLinkTTS::GetInstance());
    ret = link.SendAuxMsg(text.c_str(), args->direct);
    solvane_WipeString(&text);
    return ret;
}

}  // namespace

namespace {

uint32_t SendCmdRow(const CmdRow *row, const CmdArgs *args, bool *kept);

}  // namespace

// Guards the ownership of args->oprData: kept stays false on every return before SendOprMsg is
// called, so one check here frees the block for all of them.
uint32_t solvane_SendCmd(const CmdRow *row, const CmdArgs *args)
{
    bool kept = false;
    uint32_t ret = SendCmdRow(row, args, &kept);
    if (!kept && args != nullptr) {
        FreeOprData(args->oprData);
    }
    return ret;
}

namespace {

// kept: the operation record took args->oprData (it frees it from then on).
uint32_t SendCmdRow(const CmdRow *row, const CmdArgs *args, bool *kept)
{
    if (row == nullptr || args == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const uint32_t flags = row->flags;
    // Tested before the record lookup, so an auxiliary row goes out even when args->handle names
    // no conference.
    if ((flags & (CMD_F_PANTO_LINK | CMD_F_TTS_LINK)) != 0) {
        return SendAuxRow(row, args);
    }
    if ((flags & CMD_F_GIVEN_TEXT) != 0) {
        WssLink *link = WssLinkGet(WSS_KIND_CONF_MANAGE);
        return args->text != nullptr && link != nullptr ? link->SendWssData(args->text) : CONFCTRL_ERR_PARAM;
    }
    ConfBasic *record = nullptr;
    if ((flags & CMD_F_NO_CONF) == 0) {
        record = solvane_GetConfBasicByHandle(args->handle);
        if (record == nullptr) {
            CC_ERR("get conf basic failed handle:%u", args->handle);
            return CONFCTRL_ERR_NO_CONF;
        }
    }

    // The override also takes part in the choice of link below.
    const char *action = args->action != nullptr ? args->action : row->action;
    Json::Value head(Json::objectValue);
    BuildHead(row, action, &head);
    // The caller's args are const, so the head's sequence is put into a copy, which is what the
    // builders receive.
    CmdArgs a = *args;
    a.sequence = (flags & CMD_F_DATA_SEQUENCE) != 0 ? GetJsonCStringValue(GetJsonMember(head, "sequence")) : nullptr;

    Json::Value data(Json::objectValue);
    uint32_t ret = 0;
    if (record != nullptr && row->base == CMD_DATA_CONF) {
        // The common keys go in first, so the builders can add to them or replace them.
        ret = genJsonData(&data, a.handle, a.pid);
    } else if (record != nullptr && row->base == CMD_DATA_CONF_ANY) {
        ret = genJsonDataWithoutCheckPid(&data, a.handle, a.pid);
    }
    if (ret == 0 && row->build != nullptr) {
        ret = row->build(record, &a, &data);
    }
    if (ret == 0 && a.extra != nullptr) {
        ret = a.extra(record, &a, &data);
    }
    if (ret != 0) {
        WipeJsonSecrets(&data);
        return ret;
    }

    // The action actually sent decides: a "ConfControl" row sent with args->action
    // "ConfManagement" goes to the management link without CMD_F_MNG_LINK.
    bool manage = (flags & CMD_F_MNG_LINK) != 0 || std::strcmp(action, "ConfManagement") == 0;
    WssLink *link = WssLinkGet(manage ? WSS_KIND_CONF_MANAGE : WSS_KIND_CONF_CTRL);
    if (link == nullptr) {
        WipeJsonSecrets(&data);
        return CONFCTRL_ERR_PARAM;
    }
    // With no record to wait for a reply, the row's time-out, args->text and the two params go
    // unused, and the wrapper frees args->oprData.
    if ((flags & CMD_F_NO_OPR) != 0) {
        ret = link->SendWssData(head, data, a.delay != 0);
        WipeJsonSecrets(&data);
        return ret;
    }

    OprParam op;
    (void)memset(&op, 0, sizeof(op));
    // JOIN_RTC_CONF and JOIN_LIVE_WEBINAR share one type, so their results are handled by the same
    // result row.
    op.oprType = row->oprType;
    // CMD_F_NO_OPR_HANDLE clears both params along with the handle; APP_CONF_CTRL_PARA is sent
    // this way.
    op.uiHandle = (flags & CMD_F_NO_OPR_HANDLE) != 0 ? 0 : a.handle;
    op.uiParam1 = (flags & CMD_F_NO_OPR_HANDLE) != 0 ? 0 : a.param1;
    op.uiParam2 = (flags & CMD_F_NO_OPR_HANDLE) != 0 ? 0 : a.param2;
    // A row may leave its time-out at 0 and gets 10 seconds.
    op.uiTimeout = row->timeout != 0 ? row->timeout : CMD_TIMEOUT_DEFAULT;
    op.bFailedRetry = row->failedRetry;
    // With no text, acExtra stays empty from the memset above.
    if (a.text != nullptr && a.text[0] != '\0') {
        errno_t e = strcpy_s(op.acExtra, sizeof(op.acExtra), a.text);
        if (e != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(e));
        }
    }
    // Must be set before the send, as the block then belongs to the link; freeing it here as well
    // would be a double free.
    op.pChatBody = a.oprData;
    *kept = true;  // SendOprMsg frees the block on each of its refusals
    ret = link->SendOprMsg(head, data, &op, a.delay != 0);
    WipeJsonSecrets(&data);
    return ret;
}

}  // namespace
