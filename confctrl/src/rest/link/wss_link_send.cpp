// Sending on a link and the pending operations of every link: one map keyed
// by "sequence" and one 1000 ms tick that counts the records down. Worker
// thread only.
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"
#include "solvane_wss.h"
#include "wss_link.h"
#include "solvane_json_writer.h"

namespace {

constexpr uint32_t kDefaultOprTimeout = 10;
constexpr uint32_t kTickMs = 1000;
constexpr uint32_t kOprTimeoutTrackCode = 414100058;

std::map<std::string, OprParam> g_oprMap;
uint32_t g_tickTimerId = 0;

void ConfOprTimeOutFunc(uintptr_t)
{
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONF_OPR_TIMEOUT, 0, 0, 0, nullptr, 0);
}

void StartTick()
{
    if (g_tickTimerId != 0) {
        return;
    }
    g_tickTimerId = DRAV_CreateRelTimerM(ConfOprTimeOutFunc, 0, "solvane_createConfOprTimer");
    if (g_tickTimerId == 0) {
        CC_ERR("DRAV_CreateRelTimer fail");
        return;
    }
    CC_INFO("start conf opr Timer");
    uint32_t ret = DRAV_StartRelTimer(g_tickTimerId, kTickMs, 0);
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", ret);
        (void)DRAV_FreeRelTimer(g_tickTimerId);
        g_tickTimerId = 0;
    }
}

void StopTick()
{
    if (g_tickTimerId != 0) {
        (void)DRAV_FreeRelTimer(g_tickTimerId);
        g_tickTimerId = 0;
    }
}

void FreeChatBody(OprParam *op)
{
    if (op->pChatBody != nullptr) {
        (void)memset_s(op->pChatBody, OPR_CHAT_BODY_SIZE, 0, OPR_CHAT_BODY_SIZE);
        DRAV_MemFreeD(op->pChatBody);
        op->pChatBody = nullptr;
    }
}

// A chat send ends in its result event, naming its message, also when its
// record goes without an answer (expiry, the end of the conference).
void PostChatEnd(const OprParam &op)
{
    uint8_t zero[OPR_CHAT_BODY_SIZE] = {0};
    const void *body = op.pChatBody != nullptr ? op.pChatBody : zero;
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE_TIMEOUT, WSS_OPR_SEND_MESSAGE, op.uiHandle,
                                    op.uiParam1, body, OPR_CHAT_BODY_SIZE);
}

std::atomic<WssLink::FailedRetryExpiryHandler> g_failedRetryExpiry{nullptr};

void ReportExpiry(const std::string &sequence, OprParam *op)
{
    if (op->bFailedRetry != 0) {
        WssLink::FailedRetryExpiryHandler handler = g_failedRetryExpiry.load(std::memory_order_acquire);
        if (handler != nullptr) {
            handler(op);
        }
    } else {
        if (op->oprType == WSS_OPR_SEND_MESSAGE) {
            PostChatEnd(*op);
            if (op->pChatBody != nullptr) {
                CC_INFO("send chat message timeout memFree");
            }
        } else {
            // The text with its NUL, then uiParam2 as the bus's words are
            // (little-endian): readers of the text alone see no change.
            op->acExtra[sizeof(op->acExtra) - 1] = '\0';
            const size_t textLen = std::strlen(op->acExtra) + 1;
            unsigned char body[sizeof(op->acExtra) + sizeof(uint32_t)];
            std::memcpy(body, op->acExtra, textLen);
            for (size_t i = 0; i < sizeof(uint32_t); ++i) {
                body[textLen + i] = static_cast<unsigned char>(op->uiParam2 >> (8 * i));
            }
            (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_NOTIFY_CONFOPR, op->oprType, op->uiHandle,
                                            op->uiParam1, body, static_cast<uint32_t>(textLen + sizeof(uint32_t)));
        }
    }
    FreeChatBody(op);
    if (op->oprType == WSS_OPR_CREATECONF || op->oprType == WSS_OPR_CREATESIMPLECONF) {
        CC_WARN("create conf timeout: %d ", op->oprType);
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_DESTROY_CONFBASIC, op->uiHandle, 0, 0, nullptr, 0);
    }
    track_websocket_error(solvane_IsConfMngOprType(op->oprType) ? 1 : 0, 0, WssGetOprNameByType(op->oprType),
                          sequence.c_str(), kOprTimeoutTrackCode, "websocket request timeout");
}

// Commands that a link's establishment sends again on the new link (the
// subscriptions and the site-detection report): a lost link does not end
// them.
constexpr uint32_t kResentOnEstablish[] = {
    WSS_OPR_SUBSCRIBE,
    WSS_OPR_REAL_TIME_SUBTITLE_NOTIFY,
    WSS_OPR_BREAKOUT_SETTING_NOTIFY,
    WSS_OPR_LOCATION_INFO,
};

bool ResentOnEstablish(uint32_t oprType)
{
    for (uint32_t t : kResentOnEstablish) {
        if (t == oprType) {
            return true;
        }
    }
    return false;
}

// Ends the records that match at once, each as its expiry would.
template <typename Match>
size_t EndOprParamsWhere(Match match)
{
    size_t ended = 0;
    for (auto it = g_oprMap.begin(); it != g_oprMap.end();) {
        if (!match(it->second)) {
            ++it;
            continue;
        }
        ReportExpiry(it->first, &it->second);
        it = g_oprMap.erase(it);
        ++ended;
    }
    if (g_oprMap.empty()) {
        StopTick();
    }
    return ended;
}

}  // namespace

void WssLink::SetFailedRetryExpiryHandler(FailedRetryExpiryHandler handler)
{
    g_failedRetryExpiry.store(handler, std::memory_order_release);
}

bool solvane_IsConfMngOprType(uint32_t t)
{
    return WssOprIsConfMng(t);
}

uint32_t WssLink::SendWssData(Json::Value &head, const Json::Value &data, bool delayIfDown)
{
    uint32_t status = GetLinkStatus();
    if (status != WEBSOCKET_STATUS_SUCCESS && status != WEBSOCKET_STATUS_CONNECTING &&
        status != WEBSOCKET_STATUS_CREATEING) {
        CC_WARN("%s: websocket has break! relink, linkType: %d", GetLinkName(), m_linkType);
        WssCreateRequest req{};
        req.reason = WSS_REASON_RELINK_BEFORE_SEND;
        req.wsType = m_linkType;
        (void)CreateWssLink(&req);
        if (delayIfDown) {
            CC_INFO("subscribeConf action delayed to EstablishSuccess.");
            return 0;
        }
    }
    std::string dataText = solvane_WriteJson(data, SolvaneJsonForm::kLinkFrame);
    head["data"] = dataText;
    std::string text = solvane_WriteJson(head, SolvaneJsonForm::kLinkFrame);
    // Masked only if the trace is read or logged: most texts never are.
    Track_AddTraceApiLogRawStr(0, m_startOprTimer, text.c_str(), &WssMaskTraceRaw);
    uint32_t ret = m_websocket->mav_websocket_send_msg(text.c_str(), m_subWssInfo.uiWebSocketLinkId, m_linkType);
    if (ret != 0) {
        CC_WARN("%s: send failed %u, linkId: %u", GetLinkName(), ret, m_subWssInfo.uiWebSocketLinkId);
    }
    // The head's copy of the data text may hold credentials as well.
    WipeJsonString(head["data"]);
    head.removeMember("data");
    solvane_WipeString(&dataText);
    solvane_WipeString(&text);
    return ret;
}

uint32_t WssLink::SendWssData(const char *text)
{
    if (text == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    uint32_t status = GetLinkStatus();
    if (status != WEBSOCKET_STATUS_SUCCESS && status != WEBSOCKET_STATUS_CONNECTING &&
        status != WEBSOCKET_STATUS_CREATEING) {
        CC_WARN("%s: websocket has break! relink, linkType: %d", GetLinkName(), m_linkType);
        WssCreateRequest req{};
        req.reason = WSS_REASON_RELINK_BEFORE_SEND;
        req.wsType = m_linkType;
        (void)CreateWssLink(&req);
    }
    return m_websocket->mav_websocket_send_msg(text, m_subWssInfo.uiWebSocketLinkId, m_linkType);
}

uint32_t WssLink::SendOprMsg(Json::Value &head, const Json::Value &data, const OprParam *op, bool delayIfDown)
{
    if (op == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const Json::Value &seq = head["sequence"];
    if (!seq.isString() || GetJsonStdString(seq).empty()) {
        CC_ERR("%s: message head without sequence", GetLinkName());
        OprParam copy = *op;
        FreeChatBody(&copy);
        return CONFCTRL_ERR_PARAM;
    }
    OprParam rec = *op;
    rec.uiSentOn = m_linkType + 1;
    uint32_t ret = saveOprType(GetJsonCStringValue(seq), &rec);
    if (ret != 0) {
        return ret;
    }
    WssLinkManager::GetInstance().AddTraceServerInterface(head, data, 0);
    // The record is kept: a send that was lost ends in its time-out, once,
    // rather than in a second report here.
    (void)SendWssData(head, data, delayIfDown);
    return 0;
}

uint32_t WssLink::saveOprType(const char *sequence, const OprParam *op)
{
    if (sequence == nullptr || op == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    OprParam rec = *op;
    if (rec.uiTimeout == 0) {
        rec.uiTimeout = kDefaultOprTimeout;
    }
    auto res = g_oprMap.emplace(sequence, rec);
    if (!res.second) {
        // Two commands under one sequence would answer each other: keep the
        // first, refuse the second.
        CC_ERR("sequence:%s already pending (%s), %s refused", sequence,
               WssGetOprNameByType(res.first->second.oprType), WssGetOprNameByType(rec.oprType));
        FreeChatBody(&rec);
        return CONFCTRL_ERR_PARAM;
    }
    CC_INFO("%s: sequence:%s strOprType:%s, uiHandle:%u, uiParam1:%u, uiParam2:%u", "WSS", sequence,
            WssGetOprNameByType(rec.oprType), rec.uiHandle, rec.uiParam1, rec.uiParam2);
    // Every kept record ends in its answer or its expiry, whichever link
    // (the management link included) sent it and whether or not it went out.
    StartTick();
    return 0;
}

uint32_t WssLink::FindOprParamAndErase(const std::string &sequence, OprParam *out)
{
    auto it = g_oprMap.find(sequence);
    if (it == g_oprMap.end()) {
        CC_ERR("can not find param by sequence:%s", sequence.c_str());
        return 0;
    }
    if (out != nullptr) {
        *out = it->second;
    } else {
        FreeChatBody(&it->second);
    }
    g_oprMap.erase(it);
    return 1;
}

void WssLink::removeOprType(uint32_t uiHandle, uint32_t oprType)
{
    for (auto it = g_oprMap.begin(); it != g_oprMap.end(); ++it) {
        if (it->second.oprType == oprType && it->second.uiHandle == uiHandle) {
            CC_INFO("strOprType:%s, uiHandle:%u", WssGetOprNameByType(oprType), uiHandle);
            FreeChatBody(&it->second);
            g_oprMap.erase(it);
            return;
        }
    }
}

uint32_t WssLink::HasPendingOprType(uint32_t uiHandle, uint32_t oprType)
{
    for (const auto &kv : g_oprMap) {
        if (kv.second.oprType == oprType && kv.second.uiHandle == uiHandle) {
            return 1;
        }
    }
    return 0;
}

size_t WssLink::ClearConfOprParamsOf(uint32_t uiHandle, bool anyHandle)
{
    size_t removed = 0;
    for (auto it = g_oprMap.begin(); it != g_oprMap.end();) {
        if (!solvane_IsConfMngOprType(it->second.oprType) && (anyHandle || it->second.uiHandle == uiHandle)) {
            if (it->second.oprType == WSS_OPR_SEND_MESSAGE) {
                PostChatEnd(it->second);
            }
            FreeChatBody(&it->second);
            it = g_oprMap.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void WssLink::ClearConfOprParams()
{
    (void)ClearConfOprParamsOf(0, true);
}

void WssLink::DetectMessageTimeoutProc()
{
    for (auto it = g_oprMap.begin(); it != g_oprMap.end();) {
        OprParam &op = it->second;
        if (op.uiTimeout > 1) {
            op.uiTimeout--;
            ++it;
            continue;
        }
        ReportExpiry(it->first, &op);
        it = g_oprMap.erase(it);
    }
    if (g_oprMap.empty()) {
        StopTick();
    }
}

size_t WssLink::EndOprParamsOfLink(uint32_t kind)
{
    size_t ended = EndOprParamsWhere(
        [kind](const OprParam &op) { return op.uiSentOn == kind + 1 && !ResentOnEstablish(op.oprType); });
    if (ended != 0) {
        CC_WARN("%s: link lost, %zu pending operations ended", GetLinkNameOfKind(kind), ended);
    }
    return ended;
}

size_t WssLink::EndAllOprParams()
{
    size_t ended = EndOprParamsWhere([](const OprParam &) { return true; });
    if (ended != 0) {
        CC_INFO("shut-down: %zu pending operations ended", ended);
    }
    return ended;
}

size_t WssLink::PendingOprCount() { return g_oprMap.size(); }

void WssLink::ClearAllOprParams()
{
    for (auto &kv : g_oprMap) {
        if (kv.second.oprType == WSS_OPR_SEND_MESSAGE) {
            PostChatEnd(kv.second);
        }
        FreeChatBody(&kv.second);
    }
    g_oprMap.clear();
    StopTick();
}
