#include "solvane_join_auth.h"

#include <stddef.h>
#include <string.h>
#include <strings.h>

#include <atomic>
#include <memory>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_xml.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "confctrl_request_bodies.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_client_caps.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_rest_call.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {

SolvaneLoginedJoinCache g_cache{};

// What a text too long for its field does to the parse.
enum class TooLong : uint8_t { Skip, Empty, Fail };
enum class Read : uint8_t { Text, Typed, MediaTypes, Children };

struct Item {
    Read read;
    size_t offset;
    size_t size;
    uint32_t kind;    // typed reads
    TooLong tooLong;  // text reads
    const char *name; // for the "is empty" log
};

#define TEXT(f, t) {Read::Text, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, f), sizeof(CONFCTRL_S_LOGINED_CONF_INFO::f), 0, t, #f}
#define TYPED(f, k) {Read::Typed, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, f), 0, k, TooLong::Skip, #f}

// The children of item 7, in order.
const Item kItem7[] = {
    TEXT(impu, TooLong::Empty),     TEXT(impi, TooLong::Empty),   TYPED(item7_3, PLX_XML_KIND_U8),
    TEXT(passwd, TooLong::Empty),   TEXT(domain, TooLong::Empty), TEXT(item7_6, TooLong::Fail),
    TEXT(item7_7, TooLong::Fail),   TEXT(item7_8, TooLong::Skip),
};

// The children of the root, in order.
const Item kRoot[] = {
    TEXT(item1, TooLong::Skip),
    TEXT(item2, TooLong::Skip),
    TEXT(item3, TooLong::Skip),
    TEXT(item4, TooLong::Skip),
    {Read::MediaTypes, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, mediaTypes), 0, 0, TooLong::Skip, "mediaTypes"},
    TEXT(item6, TooLong::Skip),
    {Read::Children, 0, 0, 0, TooLong::Skip, "item7"},
    TYPED(item8, PLX_XML_KIND_U32),
    TYPED(item9, PLX_XML_KIND_BOOL),
    TYPED(item10, PLX_XML_KIND_U32),
    TEXT(item11, TooLong::Fail),
    TYPED(item12, PLX_XML_KIND_BOOL),
    TEXT(vmrConfId, TooLong::Skip),
};

#undef TEXT
#undef TYPED

struct TreeFree {
    void operator()(PLX_XML_NODE *root) const { PLX_XML_FreeNode(root); }
};

template <size_t N>
uint32_t ReadItems(const PLX_XML_NODE *first, const Item (&items)[N], CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    auto *base = reinterpret_cast<unsigned char *>(info);
    const PLX_XML_NODE *node = first;
    for (size_t i = 0; i < N; ++i) {
        if (node == nullptr) {
            return 1;
        }
        const Item &it = items[i];
        if (it.read == Read::Children) {
            const uint32_t ret = ReadItems(PLX_XML_GetNodeFirstChild(node), kItem7, info);
            if (ret != 0) {
                return ret;
            }
        } else if (it.read == Read::Typed) {
            const uint32_t ret = PLX_XML_GetNodeValueEx(node, it.kind, base + it.offset);
            if (ret != 0) {
                return ret;
            }
        } else {
            const char *value = nullptr;
            const uint32_t ret = PLX_XML_GetNodeValue(node, &value);
            if (ret != 0) {
                return ret;
            }
            if (it.read == Read::MediaTypes) {
                const uint32_t types = solvane_ConvMediaTypesToValue(value);
                memcpy(base + it.offset, &types, sizeof(types));
            } else if (!SolvaneCopyField(reinterpret_cast<char *>(base + it.offset), it.size, value)) {
                base[it.offset] = '\0';
                if (it.tooLong == TooLong::Empty) {
                    CC_ERR("%s is empty:%d", it.name, 1);
                } else {
                    CC_ERR("secure func return err:%d", 1);
                    if (it.tooLong == TooLong::Fail) {
                        return 1;
                    }
                }
            }
        }
        node = PLX_XML_GetNodeNextSibling(node);
    }
    return 0;
}

}  // namespace

void solvane_SetLoginedJoinCache(const SolvaneLoginedJoinCache &cache) { g_cache = cache; }
void solvane_ClearLoginedJoinCache(void) { solvane_WipeBytes(&g_cache, sizeof(g_cache)); }

uint32_t XmlParsePasswordInfoResult(const char *text, CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    if (text == nullptr || info == nullptr) {
        CC_ERR("XmlParsePasswordInfoResult pointer empty!");
        return CONFCTRL_ERR_PWD_XML;
    }
    (void)SolvaneCopyField(info->subject, g_cache.tempSubject);
    info->startTime = g_cache.startTime;
    info->length = g_cache.length;
    PLX_XML_NODE *rootNode = nullptr;
    const uint32_t parsed = PLX_XML_Parse(text, &rootNode);
    if (parsed != 0) {
        CC_ERR("XmlParsePasswordInfoResult failed errno=[0x%x]!", parsed);
        return CONFCTRL_ERR_PWD_XML;
    }
    std::unique_ptr<PLX_XML_NODE, TreeFree> root(rootNode);
    const uint32_t ret = ReadItems(PLX_XML_GetNodeFirstChild(root.get()), kRoot, info);
    if (ret != 0) {
        return ret;
    }
    CC_INFO("vmrConfId:%s", info->vmrConfId);
    CC_ERR("XmlParsePasswordInfoResult succeed");
    return 0;
}

namespace {

template <size_t N>
std::string Field(const char (&f)[N])
{
    return std::string(f, strnlen(f, N));
}

// Both random templates, on the given server.
std::string RandomUrl(const std::string &host, uint16_t port, const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *p)
{
    const char *path = p->isLogined == 1 ? "/v1/mmc/management/conferences/authConf"
                                         : "/v1/mmc/management/conferences/anonymous/auth";
    return "https://" + StringHelper::Ipv6AddrCheckAndAddBrackets(host) + ":" + std::to_string(port) + path +
           "?conferenceID=" + solvane_UrlEncode(Field(p->conferenceID)) +
           "&guestWaiting=" + std::to_string(solvane_IsSupportGuestWaiting());
}

// The join watch's event, here with the URL of the request sent.
void PostUrl(const std::string &url)
{
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_JOIN_CONF_ACTION_NOTIFY, 0, 0, 0, url.c_str(),
                                 static_cast<uint32_t>(url.size() + 1));
}

// The random query on a server: the answer parsed into res; an HTTP error
// without a code of its own is a failure.
uint32_t RandomQuery(const std::string &url, uint16_t port, const ConfCtrlHttpHeader &header, const char *what,
                     CONFCTRL_S_LINK_CONF_RANDOM_RESULT *res, bool *answered)
{
    SolvaneRestAnswer ans;
    uint32_t ret = solvane_RestSynCall(url, std::string(), CONFCTRL_HTTP_METHOD_GET, &header, 1, port, &ans);
    PostUrl(url);
    *answered = false;
    if (ret != 0) {
        solvane_LogRestFailure(what, ret, ans);
        return ret;
    }
    *answered = true;
    ret = JsonParseLinkConfRandomResult(ans.body, res);
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    if (ret != 0) {
        solvane_LogRestFailure(what, ret, ans);
    }
    return ret;
}

}  // namespace

uint32_t JsonParseLinkConfRandomResult(const char *text, CONFCTRL_S_LINK_CONF_RANDOM_RESULT *res)
{
    if (text == nullptr || res == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const Json::Value &code = GetJsonMember(root, "error_code");
    if (!code.isNull()) {
        uint32_t ret;
        if (code.isString()) {
            CC_ERR("error_code : %s", GetJsonCStringValue(code));
            ret = ConfctrlGetErrnoFromErrorCode(GetJsonCStringValue(code));
        } else {
            CC_ERR("not found error_code");
            ret = CONFCTRL_ERR_JSON_MEMBER;
        }
        const Json::Value &msg = GetJsonMember(root, "error_msg");
        if (msg.isString() && res->errorMsg == nullptr) {
            const std::string m = GetJsonStdString(msg);
            CC_ERR("error_msg : %s", m.c_str());
            res->errorMsg = static_cast<char *>(DRAV_MemMallocD(m.size() + 1));
            if (res->errorMsg == nullptr) {
                CC_ERR("alloc memory error.");
            } else {
                memcpy(res->errorMsg, m.c_str(), m.size() + 1);
            }
        }
        return ret;
    }
    uint32_t failed = CopyJsonCStringValue(res->siteUrl, sizeof(res->siteUrl), GetJsonMember(root, "siteUrl"));
    failed += CopyJsonCStringValue(res->random, sizeof(res->random), GetJsonMember(root, "random"));
    failed += CopyJsonCStringValue(res->idPrefix, sizeof(res->idPrefix), GetJsonMember(root, "idPrefix"));
    failed += CopyJsonCStringValue(res->subject, sizeof(res->subject), GetJsonMember(root, "subject"));
    res->startTime = GetJsonUInt64Value(GetJsonMember(root, "startTime"), res->startTime);
    res->length = static_cast<uint32_t>(GetJsonIntValue(GetJsonMember(root, "length"), static_cast<int32_t>(res->length)));
    const Json::Value &aud = GetJsonMember(root, "isLiveWebinarAudience");
    if (aud.isBool()) {
        res->isLiveWebinarAudience = GetJsonBoolValue(aud, false) ? 1 : 0;
    }
    WipeJsonSecrets(&root);
    CC_LOG_PRIV(MAV_LOG_INFO, "siteUrl = %s", res->siteUrl);
    CC_INFO("startTime = %llu", static_cast<unsigned long long>(res->startTime));
    CC_INFO("length = %d", static_cast<int>(res->length));
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return 0;
}

uint32_t solvane_GetLinkConfRandom(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("AnonymousGetSiteUrl failed,params is invalid");
        return 1;
    }
    ConfServerParam server{};
    solvane_GetAnonymousServer(&server);
    const std::string url = RandomUrl(Field(server.server_addr), server.port, param);
    ConfCtrlHttpHeader h{};
    (void)solvane_FillHttpHeader(&h, "X-Password", Field(param->password));
    CONFCTRL_S_LINK_CONF_RANDOM_RESULT res{};
    bool answered = false;
    const uint32_t ret = RandomQuery(url, server.port, h, "AnonymousGetConfInfo", &res, &answered);
    solvane_WipeBytes(&h, sizeof(h));
    if (!answered) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, ret, 0, 0, nullptr, 0);
        return ret;
    }
    // errorMsg travels with the event; its release row frees it.
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, ret, 0, 0, &res, sizeof(res));
    return ret;
}

uint32_t solvane_GetLinkConfRandomLogined(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_GetLinkConfRandomLogined failed,params is invalid");
        return 1;
    }
    SolvaneServerAddr mng{};
    solvane_GetMngServer(&mng);
    const std::string url = RandomUrl(mng.server_addr, mng.port, param);
    ConfCtrlHttpHeader h{};
    if (param->password[0] != '\0') {
        (void)solvane_FillHttpHeader(&h, "X-Password", Field(param->password));
    } else {
        CC_INFO("password_value is empty");
        (void)solvane_FillHttpHeader(&h, "Accept-Language", "Zh-CN");
    }
    CONFCTRL_S_LINK_CONF_RANDOM_RESULT res{};
    bool answered = false;
    const uint32_t ret = RandomQuery(url, mng.port, h, "logined", &res, &answered);
    solvane_WipeBytes(&h, sizeof(h));
    if (ret == 0) {
        SolvaneLoginedJoinCache c{};
        (void)SolvaneCopyField(c.tempRandom, res.random);
        (void)SolvaneCopyField(c.tempSubject, res.subject);
        c.startTime = res.startTime;
        c.length = res.length;
        g_cache = c;
        solvane_WipeBytes(&c, sizeof(c));
        CC_INFO("g_tempStartTime:%llu  g_tempLength:%llu", static_cast<unsigned long long>(g_cache.startTime),
                static_cast<unsigned long long>(g_cache.length));
    }
    if (res.errorMsg != nullptr) {
        DRAV_MemFreeD(res.errorMsg);
    }
    solvane_WipeBytes(&res, sizeof(res));
    return ret;
}

namespace {

constexpr uint16_t kClientParamsPort = 443;
std::atomic<uint16_t> g_clientParamsPortForTest{0};

}  // namespace

void solvane_SetClientParamsPortForTest(uint16_t port) { g_clientParamsPortForTest.store(port); }

uint32_t solvane_GetPasswordByrandom(const char *random, const char *clientType)
{
    CC_INFO("clientType = %s", clientType != nullptr ? clientType : "");
    SolvaneServerAddr mng{};
    solvane_GetMngServer(&mng);
    // The service listens on the default HTTPS port of the management
    // address, not on the management port.
    std::string host = StringHelper::Ipv6AddrCheckAndAddBrackets(mng.server_addr);
    const uint16_t testPort = g_clientParamsPortForTest.load(std::memory_order_relaxed);
    const uint16_t port = testPort != 0 ? testPort : kClientParamsPort;
    if (testPort != 0) {
        host += ":" + std::to_string(testPort);
    }
    const std::string url = "https://" + host + "/v1/mmc/control/conferences/clientParams?client=Corvex_PC&register=0";
    std::string body = "random=" + solvane_UrlEncode(random != nullptr ? random : "");
    std::string token = solvane_GetAuthToken();
    ConfCtrlHttpHeader h[2] = {};
    uint32_t failed = solvane_FillHttpHeader(&h[0], "Content-Type", "application/x-www-form-urlencoded;charset=UTF-8");
    failed += solvane_FillHttpHeader(&h[1], "Authorization", token);
    solvane_WipeString(&token);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    SolvaneRestAnswer ans;
    uint32_t ret = solvane_RestSynCall(url, body, CONFCTRL_HTTP_METHOD_POST, h, 2, port, &ans);
    solvane_WipeBytes(h, sizeof(h));
    solvane_WipeString(&body);
    PostUrl(url);
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    if (ret != 0) {
        solvane_LogRestFailure("LoginedGetConfInfo", ret, ans);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, ret, 0, 0, nullptr, 0);
        return ret;
    }
    CONFCTRL_S_LOGINED_CONF_INFO info{};
    ret = XmlParsePasswordInfoResult(ans.body, &info);
    CC_INFO("XmlParsePasswordInfoResult ret = %u", ret);
    if (ret == 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, 0, 0, 0, &info, sizeof(info));
    } else {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, ret, 0, 0, nullptr, 0);
    }
    solvane_WipeBytes(&info, sizeof(info));
    return ret;
}

uint32_t solvane_QueryBasicConfInfo(const char *confId, const char *password)
{
    CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
    bool copied = SolvaneCopyField(p.conferenceID, confId != nullptr ? confId : "");
    copied = SolvaneCopyField(p.password, password != nullptr ? password : "") && copied;
    if (!copied) {
        CC_ERR("security func failed");
    }
    p.isLogined = 1;
    uint32_t ret = solvane_GetLinkConfRandomLogined(&p);
    solvane_WipeBytes(&p, sizeof(p));
    if (ret != 0) {
        CC_ERR("get random failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, ret, 0, 0, nullptr, 0);
        return ret;
    }
    SolvaneLoginedJoinCache c = g_cache;
    ret = solvane_GetPasswordByrandom(c.tempRandom, "");
    solvane_WipeBytes(&c, sizeof(c));
    return ret;
}

uint32_t ProcGetLinkConfRandom(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    if (body == nullptr || len < sizeof(CONFCTRL_S_LINK_CONF_RANDOM_PARAM)) {
        return solvane_GetLinkConfRandom(nullptr);
    }
    CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
    memcpy(&p, body, sizeof(p));
    const uint32_t ret = solvane_GetLinkConfRandom(&p);
    solvane_WipeBytes(&p, sizeof(p));
    return ret;
}

uint32_t ProcQueryBasicInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    if (body == nullptr || len < sizeof(ConfCtrlQueryBasicConfInfoBody)) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfCtrlQueryBasicConfInfoBody b{};
    memcpy(&b, body, sizeof(b));
    const std::string id(b.conferenceID, strnlen(b.conferenceID, sizeof(b.conferenceID)));
    const std::string pw(b.password, strnlen(b.password, sizeof(b.password)));
    solvane_WipeBytes(&b, sizeof(b));
    std::string pwCopy = pw;
    const uint32_t ret = solvane_QueryBasicConfInfo(id.c_str(), pwCopy.c_str());
    solvane_WipeString(&pwCopy);
    return ret;
}

namespace {

// "returnCode" as a server code; absent or not a number counts as 0.
uint32_t ReturnCode(const Json::Value &root)
{
    return ConfCtrl_MapServerErrCode(GetJsonUIntValue(GetJsonMember(root, "returnCode"), 0), CONFCTRL_SERVER_ERR_BASE);
}

std::string ServerBase(const ConfServerParam &server)
{
    return "https://" + StringHelper::Ipv6AddrCheckAndAddBrackets(Field(server.server_addr)) + ":" +
           std::to_string(server.port);
}

template <typename T>
bool AlignedCopy(const void *body, uint32_t len, T *out)
{
    if (body == nullptr || len < sizeof(T)) {
        return false;
    }
    memcpy(out, body, sizeof(T));
    return true;
}

}  // namespace

uint32_t JsonParseQueryUserTokenResult(const char *text, CONFCTRL_S_USER_TOKEN_RESULT *res)
{
    if (text == nullptr || res == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const uint32_t ret = ReturnCode(root);
    uint32_t failed = CopyJsonCStringValue(res->returnDesc, sizeof(res->returnDesc), GetJsonMember(root, "returnDesc"));
    failed += CopyJsonCStringValue(res->wssToken, sizeof(res->wssToken), GetJsonMember(root, "wssToken"));
    const Json::Value &mode = GetJsonMember(root, "confMode");
    if (mode.isString()) {
        res->confModeNotCommon = strcasecmp(GetJsonCStringValue(mode), "COMMON") == 0 ? 0 : 1;
    }
    failed += CopyJsonCStringValue(res->password, sizeof(res->password), GetJsonMember(root, "password"));
    failed += CopyJsonCStringValue(res->tmpUserID, sizeof(res->tmpUserID), GetJsonMember(root, "tmpUserID"));
    failed += CopyJsonCStringValue(res->orgID, sizeof(res->orgID), GetJsonMember(root, "orgID"));
    failed += CopyJsonCStringValue(res->tmpAccountID, sizeof(res->tmpAccountID), GetJsonMember(root, "tmpAccountID"));
    failed += CopyJsonCStringValue(res->tmpName, sizeof(res->tmpName), GetJsonMember(root, "tmpName"));
    failed += CopyJsonCStringValue(res->spID, sizeof(res->spID), GetJsonMember(root, "spID"));
    failed += CopyJsonCStringValue(res->tmpLoginAccount, sizeof(res->tmpLoginAccount),
                                   GetJsonMember(root, "tmpLoginAccount"));
    failed += CopyJsonCStringValue(res->opsAddress, sizeof(res->opsAddress), GetJsonMember(root, "opsAddress"));
    WipeJsonSecrets(&root);
    Track_UpdateOpsAddress(res->opsAddress, 0);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return ret;
}

uint32_t JsonParseLinkJoinAuthConfResult(const char *text, CONFCTRL_S_LINK_JOIN_AUTH_RESULT *res)
{
    if (text == nullptr || res == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const uint32_t ret = ReturnCode(root);
    uint32_t failed = CopyJsonCStringValue(res->random, sizeof(res->random), GetJsonMember(root, "random"));
    failed += CopyJsonCStringValue(res->siteUrl, sizeof(res->siteUrl), GetJsonMember(root, "siteUrl"));
    failed += CopyJsonCStringValue(res->idPrefix, sizeof(res->idPrefix), GetJsonMember(root, "idPrefix"));
    failed += CopyJsonCStringValue(res->confID, sizeof(res->confID), GetJsonMember(root, "confID"));
    WipeJsonSecrets(&root);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return ret;
}

uint32_t solvane_GetUserToken(const CONFCTRL_S_USER_TOKEN_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR(" param is null");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, CONFCTRL_ERR_PARAM, 0, 0, nullptr, 0);
        return CONFCTRL_ERR_PARAM;
    }
    const std::string url = ServerBase(param->server) + "/v1/mmc/control/conferences/wss/token/user?conferenceID=" +
                            solvane_UrlEncode(Field(param->conferenceID));
    ConfCtrlHttpHeader h[2] = {};
    (void)solvane_FillHttpHeader(&h[0], "Accept-Language", "Zh-CN");
    (void)solvane_FillHttpHeader(&h[1], "content-type", "application/json;charset=UTF-8");
    Json::Value b(Json::objectValue);
    b["name"] = Field(param->name);
    b["password"] = Field(param->password);
    b["loginAccount"] = Field(param->loginAccount);
    b["random"] = Field(param->random);
    std::string body = solvane_JsonText(b);
    WipeJsonSecrets(&b);
    SolvaneRestAnswer ans;
    uint32_t ret = solvane_RestSynCall(url, body, CONFCTRL_HTTP_METHOD_POST, h, 2, param->server.port, &ans,
                                       param->noProxy);
    solvane_WipeString(&body);
    if (ret != 0) {
        solvane_LogRestFailure("solvane_GetUserToken", ret, ans);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, ret, 0, 0, nullptr, 0);
        return ret;
    }
    CONFCTRL_S_USER_TOKEN_RESULT res{};
    ret = JsonParseQueryUserTokenResult(ans.body, &res);
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    CC_INFO("JsonParsePasswordInfoResult ret = %u", ret);
    if (ret != 0) {
        solvane_LogRestFailure("solvane_GetUserToken", ret, ans);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, ret, 0, 0, &res, sizeof(res));
    solvane_WipeBytes(&res, sizeof(res));
    return ret;
}

uint32_t solvane_LinkJoinAuthConf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_LinkJoinAuthConf param is null");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, CONFCTRL_ERR_PARAM, 0, 0, nullptr, 0);
        return CONFCTRL_ERR_PARAM;
    }
    const std::string url = ServerBase(param->server) +
                            "/v1/mmc/control/conferences/linkJoinAuthConf?conferenceID=" +
                            solvane_UrlEncode(Field(param->conferenceID));
    ConfCtrlHttpHeader h[2] = {};
    (void)solvane_FillHttpHeader(&h[0], "Accept-Language", "Zh-CN");
    (void)solvane_FillHttpHeader(&h[1], "X-Password", Field(param->password));
    SolvaneRestAnswer ans;
    uint32_t ret = solvane_RestSynCall(url, std::string(), CONFCTRL_HTTP_METHOD_GET, h, 2, param->server.port, &ans,
                                       param->noProxy);
    solvane_WipeBytes(h, sizeof(h));
    PostUrl(url);
    if (ret != 0) {
        solvane_LogRestFailure("solvane_LinkJoinAuthConf", ret, ans);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, ret, 0, 0, nullptr, 0);
        return ret;
    }
    CONFCTRL_S_LINK_JOIN_AUTH_RESULT res{};
    ret = JsonParseLinkJoinAuthConfResult(ans.body, &res);
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    CC_INFO("JsonParsePasswordInfoResult ret = %u", ret);
    if (ret != 0) {
        solvane_LogRestFailure("solvane_LinkJoinAuthConf", ret, ans);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, ret, 0, 0, &res, sizeof(res));
    solvane_WipeBytes(&res, sizeof(res));
    return ret;
}

uint32_t ProcQueryUserToken(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    CONFCTRL_S_USER_TOKEN_PARAM p{};
    const uint32_t ret = solvane_GetUserToken(AlignedCopy(body, len, &p) ? &p : nullptr);
    solvane_WipeBytes(&p, sizeof(p));
    return ret;
}

uint32_t ProcLinkJoinAuthConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    CONFCTRL_S_LINK_JOIN_AUTH_PARAM p{};
    const uint32_t ret = solvane_LinkJoinAuthConf(AlignedCopy(body, len, &p) ? &p : nullptr);
    solvane_WipeBytes(&p, sizeof(p));
    return ret;
}
