// The common data of an in-conference command, read from the conference
// record.
#include "solvane_conf_json_data.h"

#include <atomic>
#include <cstring>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"

namespace {

// Null until an owner registers a check. The release store and acquire load make sure a reader
// that sees the pointer also sees what was written before it was registered.
std::atomic<SolvanePidKnownCheck> g_pidKnownCheck{nullptr};

// Writes the conference id and token; the record or null.
ConfBasic *FillConfData(Json::Value *data, uint32_t handle)
{
    // A null data is handled like a missing record, so both callers turn it into
    // CONFCTRL_ERR_NO_CONF.
    ConfBasic *record = data != nullptr ? solvane_GetConfBasicByHandle(handle) : nullptr;
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return nullptr;
    }
    (*data)["conferenceID"] = SolvaneFieldText(record->confId);
    std::string token = "Basic ";
    // strnlen limits the read to the field, even if the token has no terminator.
    token.append(record->confToken, strnlen(record->confToken, sizeof(record->confToken)));
    (*data)["confToken"] = token;
    // The JSON value holds its own copy, so the local one can be wiped.
    solvane_WipeString(&token);
    return record;
}

}  // namespace

uint32_t genJsonData(Json::Value *data, uint32_t handle, const char *pid)
{
    ConfBasic *record = FillConfData(data, handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    if (pid == nullptr || pid[0] == '\0') {
        return CONFCTRL_OK;
    }
    SolvanePidKnownCheck check = g_pidKnownCheck.load(std::memory_order_acquire);
    // The registered check runs last, only when the webinar flag and the own id have not settled
    // it. The comparison includes the terminator, so "ab" does not match "abc".
    bool known = record->bIsWebinar != 0 ||
                 std::strncmp(pid, record->participantId, sizeof(record->participantId)) == 0 ||
                 (check != nullptr && check(handle, pid));
    if (!known) {
        CC_LOG_PRIV(MAV_LOG_ERROR, "get ParticipantId failed handle:%u, pid:%s", handle, pid);
        return CONFCTRL_ERR_PARTICIPANT;
    }
    (*data)["participantID"] = pid;
    return CONFCTRL_OK;
}

uint32_t genJsonDataWithoutCheckPid(Json::Value *data, uint32_t handle, const char *pid)
{
    if (FillConfData(data, handle) == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    if (pid != nullptr && pid[0] != '\0') {
        (*data)["participantID"] = pid;
    }
    return CONFCTRL_OK;
}

void solvane_SetPidKnownCheck(SolvanePidKnownCheck check) { g_pidKnownCheck.store(check, std::memory_order_release); }
