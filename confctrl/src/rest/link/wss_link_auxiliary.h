/* The three auxiliary links to the AI services: the digital-human chat link
 * (kind 2), the text-to-speech job link (kind 3) and the KVT link (kind 4).
 * Each has one process-wide object, is started and stopped by the
 * application and reports its state with an event of its own. What they
 * carry is built by the command senders and read by the notification
 * handlers, which the wiring file hands in. Worker thread only. */
#ifndef WSS_LINK_AUXILIARY_H
#define WSS_LINK_AUXILIARY_H

#include <stdint.h>

#include <string>

#include "confctrl_types_service_link.h"
#include "wss_link.h"

#define PANTOMORPH_WSS_PATH "/v1/%s/digital-human-chat/chat-command/%s"
#define TTS_WSS_PATH "/v1/%s/ttsc/jobs"
#define KVT_WSS_QUERY "?conferenceId=%s&appid=%s&userId=%s"

/* What differs between the three links: names, events and log texts. */
struct AuxLinkRow {
    uint32_t kind;
    const char *className;
    uint32_t statusEvent;
    uint32_t reportsCreateFailure; /* 1: a failed creation posts (1, 0) */
    uint32_t authFailedParam2;     /* param2 of the refused authentication */
    const char *alreadyStartText;
    const char *decisionText;
};

/* Common behaviour of the three; the URL is each link's own. */
class WssLinkAux : public WssLink {
public:
    uint32_t NeedReCreateWss(uint32_t isRetry, uint32_t tokenChanged, uint32_t isForce) override;
    void WssLinkCreateFailedProc(const char *requestId, const char *serverAddr) override;
    void EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t w1, uint32_t w2) override;
    void ProcWssMsg(const char *text) override;
    void NotifyLinkStatus() override;

    /* The send of the command frame: direct 0 goes through the link's
     * text send (a link that is down is created again first); direct 1
     * hands a wiping copy to the client at once. Both return what the
     * client layer returned. */
    uint32_t SendAuxMsg(const char *text, uint32_t direct);

protected:
    WssLinkAux(const AuxLinkRow &row, const char *urlPath);
    const AuxLinkRow &m_row;
};

class WssLinkPantomorph : public WssLinkAux {
public:
    static WssLinkPantomorph &GetInstance();
    void SetFirstPathId(const char *id) { m_firstPathId = id != nullptr ? id : ""; }
    void SetSecondPathId(const char *id) { m_secondPathId = id != nullptr ? id : ""; }
    void GenerateSubscribeUrl(char *buffer, uint32_t size) override;

private:
    WssLinkPantomorph();
    std::string m_secondPathId;
    std::string m_firstPathId;
};

class WssLinkTTS : public WssLinkAux {
public:
    static WssLinkTTS &GetInstance();
    void SetFirstPathId(const char *id) { m_firstPathId = id != nullptr ? id : ""; }
    void SetSecondPathId(const char *id) { m_secondPathId = id != nullptr ? id : ""; }
    void GenerateSubscribeUrl(char *buffer, uint32_t size) override;
    uint32_t GetCreateOption() override { return 0; }

private:
    WssLinkTTS();
    std::string m_secondPathId;
    std::string m_firstPathId;
};

class WssLinkKVT : public WssLinkAux {
public:
    static WssLinkKVT &GetInstance();
    void SetConferenceId(const char *v) { m_conferenceId = v != nullptr ? v : ""; }
    void SetAppid(const char *v) { m_appid = v != nullptr ? v : ""; }
    void SetUserId(const char *v) { m_userId = v != nullptr ? v : ""; }
    void SetUrlPrefix(const char *v) { m_urlPrefix = v != nullptr ? v : ""; }
    void GenerateSubscribeUrl(char *buffer, uint32_t size) override;
    std::string GetCreateConfId() override { return m_conferenceId; }
    /* The stored proxy (when useProxy) and the TLS settings to the client. */
    void ApplyProxy(uint32_t useProxy);

private:
    WssLinkKVT();
    std::string m_conferenceId;
    std::string m_appid;
    std::string m_userId;
    std::string m_urlPrefix;
};

/* A path segment or query value with every byte outside the unreserved set
 * written as %XX, so that an id cannot reshape the URL. */
std::string solvane_PercentEncode(const std::string &value);

uint32_t solvane_StartPantomorphWebsocket(const WssStartParam *param);
uint32_t solvane_StopPantomorphWebsocket(void);
uint32_t solvane_StartTTSWebsocket(const WssStartParam *param);
uint32_t solvane_StopTTSWebsocket(void);
uint32_t solvane_StartKVTWebsocket(const WssStartParam *param);
uint32_t solvane_StopKVTWebsocket(void);

/* Worker handlers. */
uint32_t ProcStartPantomorphWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 198 */
uint32_t ProcStopPantomorphWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);  /* 199 */
uint32_t ProcStartTtsWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 208 */
uint32_t ProcStopTtsWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 210 */
uint32_t ProcStartKvtWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 212 */
uint32_t ProcStopKvtWss(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 213 */

#endif
