#include "solvane_cmd_frame.h"

#include <cstring>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "solvane_conf_json_data.h"
#include "solvane_helper.h"
#include "solvane_wss.h"
#include "wss_link.h"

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
    {"JOIN_RTC_CONF", "ConfControl", 24, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF_ANY, nullptr, 0},
    {"JOIN_LIVE_WEBINAR", "ConfControl", 24, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF_ANY, nullptr, 0},
    {"APP_CONF_CTRL_PARA", "ConfControl", 86, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildAppConfCtrlPara,
     CMD_F_NO_OPR_HANDLE},
    {"REFRESHTOKEN", "ConfControl", 6, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF_ANY, nullptr, 0},
};

}  // namespace

const CmdRow *solvane_CmdRowTable(uint32_t *count)
{
    if (count != nullptr) {
        *count = CMD_ROW_COUNT;
    }
    return g_cmdRows;
}

const CmdRow *solvane_GetCmdRow(uint32_t id)
{
    return id < CMD_ROW_COUNT ? &g_cmdRows[id] : nullptr;
}

uint32_t solvane_SendCmdById(uint32_t id, const CmdArgs *args)
{
    return solvane_SendCmd(solvane_GetCmdRow(id), args);
}

uint32_t solvane_SendCmd(const CmdRow *row, const CmdArgs *args)
{
    if (row == nullptr || args == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(args->handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", args->handle);
        return CONFCTRL_ERR_NO_CONF;
    }

    Json::Value head(Json::objectValue);
    WssLinkManager::FillMsgHeader(head, row->command, row->action);

    Json::Value data(Json::objectValue);
    uint32_t ret = 0;
    if (row->base == CMD_DATA_CONF) {
        ret = genJsonData(&data, args->handle, args->pid);
    } else if (row->base == CMD_DATA_CONF_ANY) {
        ret = genJsonDataWithoutCheckPid(&data, args->handle, args->pid);
    }
    if (ret == 0 && row->build != nullptr) {
        ret = row->build(record, args, &data);
    }
    if (ret == 0 && args->extra != nullptr) {
        ret = args->extra(record, args, &data);
    }
    if (ret != 0) {
        WipeJsonSecrets(&data);
        return ret;
    }

    OprParam op;
    (void)memset(&op, 0, sizeof(op));
    op.oprType = row->oprType;
    op.uiHandle = (row->flags & CMD_F_NO_OPR_HANDLE) != 0 ? 0 : args->handle;
    op.uiParam1 = (row->flags & CMD_F_NO_OPR_HANDLE) != 0 ? 0 : args->param1;
    op.uiParam2 = (row->flags & CMD_F_NO_OPR_HANDLE) != 0 ? 0 : args->param2;
    op.uiTimeout = row->timeout != 0 ? row->timeout : CMD_TIMEOUT_DEFAULT;
    op.bFailedRetry = row->failedRetry;
    if (args->text != nullptr && args->text[0] != '\0') {
        errno_t e = strcpy_s(op.acExtra, sizeof(op.acExtra), args->text);
        if (e != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(e));
        }
    }

    uint32_t kind = std::strcmp(row->action, "ConfManagement") == 0 ? WSS_KIND_CONF_MANAGE : WSS_KIND_CONF_CTRL;
    WssLink *link = WssLinkGet(kind);
    if (link == nullptr) {
        WipeJsonSecrets(&data);
        return CONFCTRL_ERR_PARAM;
    }
    ret = link->SendOprMsg(head, data, &op, args->delay != 0);
    WipeJsonSecrets(&data);
    return ret;
}
