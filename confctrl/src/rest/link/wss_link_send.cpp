// Sending on a link: a command kept pending until its answer, its text
// traced masked, handed to the client layer. Worker thread only.
#include <string>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_track.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"
#include "wss_link.h"
#include "wss_link_trace.h"
#include "solvane_json_writer.h"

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
        WssFreeOprChatBody(&copy);
        return CONFCTRL_ERR_PARAM;
    }
    OprParam rec = *op;
    rec.uiSentOn = m_linkType + 1;
    uint32_t ret = saveOprType(GetJsonCStringValue(seq), &rec);
    if (ret != 0) {
        return ret;
    }
    WssTraceJoinCommand(head);
    // The record is kept: a send that was lost ends in its time-out, once,
    // rather than in a second report here.
    (void)SendWssData(head, data, delayIfDown);
    return 0;
}
