/*
 * Fetches what a client needs to join a conference: a random for an ID and password, the
 * conference details for that random, user tokens and link authorisations. Each request has its
 * own functions for URL, headers and answer, some also for a body; the starting function passes a
 * request id and a parameter to solvane_SendRest. The logged-in route is a chain: parsing the
 * random's answer fills a cache and sends the client parameters request, whose XML answer is
 * completed with the subject and times sent along. The cache is shared between threads and reached
 * through three locking functions.
 */
#include "solvane_join_auth.h"

#include <stddef.h>
#include <string.h>
#include <strings.h>

#include <atomic>
#include <memory>
#include <mutex>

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
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {

// Written by the logged-in random's answer on an HTTP thread, read where
// the client parameters are sent: under its lock.
std::mutex g_cacheLock;
SolvaneLoginedJoinCache g_cache{};

// What a text too long for its field does to the parse.
enum class TooLong : uint8_t { Skip, Empty, Fail };
// How an element's value is taken: Text is copied, Typed is converted by the XML library,
// MediaTypes is text turned into a number, and Children goes down into the element.
enum class Read : uint8_t { Text, Typed, MediaTypes, Children };

// One element of the XML answer. Elements are matched by their position and not by name, so the
// order of a table is part of the format. The offset counts from the start of
// CONFCTRL_S_LOGINED_CONF_INFO, for the children of item 7 as well.
struct Item {
    Read read;
    size_t offset;
    size_t size;
    uint32_t kind;    // typed reads
    TooLong tooLong;  // text reads
    const char *name; // for the "is empty" log
};

// Takes offset, size and log name from the one field name, so the copy limit follows the field
// when its array size changes.
#define TEXT(f, t) {Read::Text, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, f), sizeof(CONFCTRL_S_LOGINED_CONF_INFO::f), 0, t, #f}
// A typed read is given a bare pointer and no size, so the kind must match the width of the field,
// or the write would touch its neighbours.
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

// Lets unique_ptr free the parsed tree on each return, including the early ones when an element is
// missing or unreadable.
struct TreeFree {
    void operator()(PLX_XML_NODE *root) const { PLX_XML_FreeNode(root); }
};

// Walks the sibling elements and the table side by side, element i going to row i; an element
// inserted in the middle would shift the ones after it into the wrong fields. N is taken from the
// table, so the loop follows its length. Returns 0, 1 for a missing element or a text that must
// fit, or the XML library's own code.
template <size_t N>
uint32_t ReadItems(const PLX_XML_NODE *first, const Item (&items)[N], CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    auto *base = reinterpret_cast<unsigned char *>(info);
    const PLX_XML_NODE *node = first;
    for (size_t i = 0; i < N; ++i) {
        // Each row needs an element. The root table has 13 rows, so with 12 elements the last pass
        // finds none and returns 1, with the earlier fields already written. Elements beyond the
        // table are ignored.
        if (node == nullptr) {
            return 1;
        }
        const Item &it = items[i];
        if (it.read == Read::Children) {
            // Goes one level deep only, since kItem7 has no Children row. It writes into the same
            // info, and an item 7 without a first child fails the whole read.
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
                // Copied as bytes because the target is known only by its offset.
                memcpy(base + it.offset, &types, sizeof(types));
            } else if (!SolvaneCopyField(reinterpret_cast<char *>(base + it.offset), it.size, value)) {
                // A text that did not fit leaves an empty field, not a cut one. Skip and Empty
                // differ only in the log and read on: a long impu is emptied and impi follows.
                // Fail stops: a long item11 returns 1, and item12 and vmrConfId are not read.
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

// Replaces the whole cache under one lock, so a reader cannot get the random of one query with the
// times of another.
void solvane_SetLoginedJoinCache(const SolvaneLoginedJoinCache &cache)
{
    std::lock_guard<std::mutex> lock(g_cacheLock);
    g_cache = cache;
}

SolvaneLoginedJoinCache solvane_GetLoginedJoinCache(void)
{
    std::lock_guard<std::mutex> lock(g_cacheLock);
    // The return value is copied before the guard releases the lock. The copy contains the random,
    // so the callers here wipe it when done.
    return g_cache;
}

void solvane_ClearLoginedJoinCache(void)
{
    std::lock_guard<std::mutex> lock(g_cacheLock);
    // Wiping by bytes, like the memcpy in solvane_ClientParamsParse, needs the cache type to stay
    // plain data; a std::string member would break both.
    solvane_WipeBytes(&g_cache, sizeof(g_cache));
}

// Completes the XML with whatever is cached at the time of the call. The answer of a sent request
// goes to solvane_ParsePasswordInfo instead, with the values that request was sent with.
uint32_t XmlParsePasswordInfoResult(const char *text, CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    SolvaneLoginedJoinCache c = solvane_GetLoginedJoinCache();
    const uint32_t ret = solvane_ParsePasswordInfo(text, c, info);
    solvane_WipeBytes(&c, sizeof(c));
    return ret;
}

// Subject, start time and length have no row in the XML tables and come from the given cache. They
// are written before the XML is parsed, so they are set even when the result is a failure.
uint32_t solvane_ParsePasswordInfo(const char *text, const SolvaneLoginedJoinCache &cache,
                                   CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    if (text == nullptr || info == nullptr) {
        CC_ERR("XmlParsePasswordInfoResult pointer empty!");
        return CONFCTRL_ERR_PWD_XML;
    }
    (void)SolvaneCopyField(info->subject, cache.tempSubject);
    info->startTime = cache.startTime;
    info->length = cache.length;
    PLX_XML_NODE *rootNode = nullptr;
    const uint32_t parsed = PLX_XML_Parse(text, &rootNode);
    if (parsed != 0) {
        CC_ERR("XmlParsePasswordInfoResult failed errno=[0x%x]!", parsed);
        return CONFCTRL_ERR_PWD_XML;
    }
    std::unique_ptr<PLX_XML_NODE, TreeFree> root(rootNode);
    // The root element itself has no row; the table starts at its first child.
    const uint32_t ret = ReadItems(PLX_XML_GetNodeFirstChild(root.get()), kRoot, info);
    if (ret != 0) {
        return ret;
    }
    CC_INFO("vmrConfId:%s", info->vmrConfId);
    CC_ERR("XmlParsePasswordInfoResult succeed");
    return 0;
}

namespace {

// Both random templates, on the given server.
std::string RandomUrl(const std::string &host, uint16_t port, const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *p)
{
    // Only the value 1 picks the logged-in path; 0 and other values go to the anonymous one.
    const char *path = p->isLogined == 1 ? "/v1/mmc/management/conferences/authConf"
                                         : "/v1/mmc/management/conferences/anonymous/auth";
    // The ID is encoded because a character such as "&" in it would start another query parameter.
    return "https://" + StringHelper::Ipv6AddrCheckAndAddBrackets(host) + ":" + std::to_string(port) + path +
           "?conferenceID=" + solvane_UrlEncode(SolvaneFieldText(p->conferenceID)) +
           "&guestWaiting=" + std::to_string(solvane_IsSupportGuestWaiting());
}

// 0 means not set, and the client parameters URL then names no port. Atomic, as it may be set on
// one thread while a URL is built on another.
std::atomic<uint16_t> g_clientParamsPortForTest{0};

// The random's headers: the password, or the language when there is none.
uint32_t PasswordOrLanguage(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param, SolvaneRestHeaders *headers)
{
    // Exactly one header is used in either case, always in slot 0, which is why the count below is
    // fixed.
    if (param->password[0] != '\0') {
        (void)solvane_FillHttpHeader(&headers->h[0], "X-Password", SolvaneFieldText(param->password));
    } else {
        CC_INFO("password_value is empty");
        (void)solvane_FillHttpHeader(&headers->h[0], "Accept-Language", "Zh-CN");
    }
    headers->count = 1;
    return 0;
}

// The client parameters for the cached random. Any thread: the settings it
// reads are under their lock. A refused send ends in 1159.
uint32_t SendClientParams(const SolvaneLoginedJoinCache &cache, const char *clientType)
{
    // The client type goes no further than this log line; the request does not carry it. The null
    // test is needed because %s must not get a null pointer.
    CC_INFO("clientType = %s", clientType != nullptr ? clientType : "");
    // The subject and times the answer's record takes travel with it.
    SolvaneRestArgs args;
    // The length goes along because solvane_ClientParamsParse takes these values back only when
    // their size is exactly that of the cache.
    args.in = &cache;
    args.inLen = sizeof(cache);
    return solvane_SendRest(SOLVANE_REST_CLIENT_PARAMS, args);
}

}  // namespace

// Fills res from a random's answer, or only its errorMsg when the answer has an error code. Start
// time, length and the audience flag keep their old values when absent, so res must arrive
// initialised, errorMsg above all.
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
    // The mere presence of the member means failure: even a number 0 is not null and ends in
    // CONFCTRL_ERR_JSON_MEMBER, while a string is mapped to its own code.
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
        // Stored only into a null pointer, as overwriting an earlier text would leak it. The new
        // text belongs to whoever holds res and is released with DRAV_MemFreeD.
        if (msg.isString() && res->errorMsg == nullptr) {
            const std::string m = GetJsonStdString(msg);
            CC_ERR("error_msg : %s", m.c_str());
            // One byte more for the terminator, which the copy below takes along: a message of 5
            // characters needs 6 bytes.
            res->errorMsg = static_cast<char *>(DRAV_MemMallocD(m.size() + 1));
            // Without memory the error code is still returned; only the text is missing.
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
    // Read as a signed number and cast back, so -1 becomes 4294967295. An absent member goes
    // through both casts and comes back unchanged.
    res->length = static_cast<uint32_t>(GetJsonIntValue(GetJsonMember(root, "length"), static_cast<int32_t>(res->length)));
    const Json::Value &aud = GetJsonMember(root, "isLiveWebinarAudience");
    if (aud.isBool()) {
        res->isLiveWebinarAudience = GetJsonBoolValue(aud, false) ? 1 : 0;
    }
    WipeJsonSecrets(&root);
    CC_LOG_PRIV(MAV_LOG_INFO, "siteUrl = %s", res->siteUrl);
    CC_INFO("startTime = %llu", static_cast<unsigned long long>(res->startTime));
    CC_INFO("length = %d", static_cast<int>(res->length));
    // A text too long for its field is logged and the parse still returns 0, so the caller cannot
    // tell it from the result.
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return 0;
}

// Uses the anonymous server, where solvane_LoginedRandomUrl uses the management server; the path
// still follows isLogined in the parameter.
uint32_t solvane_LinkRandomUrl(const SolvaneRestArgs &args, std::string *url)
{
    ConfServerParam server{};
    solvane_GetAnonymousServer(&server);
    *url = RandomUrl(SolvaneFieldText(server.server_addr), server.port,
                     static_cast<const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *>(args.in));
    return 0;
}

// Sends the password header even when the password is empty, unlike the logged-in request, which
// then sends a language instead.
uint32_t solvane_RandomHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers)
{
    const auto *param = static_cast<const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *>(args.in);
    (void)solvane_FillHttpHeader(&headers->h[0], "X-Password", SolvaneFieldText(param->password));
    headers->count = 1;
    return 0;
}

// errorMsg travels with the event; its release row frees it.
uint32_t solvane_LinkRandomParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    return JsonParseLinkConfRandomResult(ans.body, static_cast<CONFCTRL_S_LINK_CONF_RANDOM_RESULT *>(record));
}

uint32_t solvane_GetLinkConfRandom(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param)
{
    // Without a parameter no request is sent and no event is posted here; the 1 returned is the
    // only sign.
    if (param == nullptr) {
        CC_ERR("AnonymousGetSiteUrl failed,params is invalid");
        return 1;
    }
    // To a server of its own.
    SolvaneRestArgs args;
    args.in = param;
    return solvane_SendRest(SOLVANE_REST_LINK_RANDOM, args);
}

uint32_t solvane_LoginedRandomUrl(const SolvaneRestArgs &args, std::string *url)
{
    SolvaneServerAddr mng{};
    solvane_GetMngServer(&mng);
    *url = RandomUrl(mng.server_addr, mng.port, static_cast<const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *>(args.in));
    return 0;
}

uint32_t solvane_LoginedRandomHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers)
{
    return PasswordOrLanguage(static_cast<const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *>(args.in), headers);
}

uint32_t solvane_GetLinkConfRandomLogined(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_GetLinkConfRandomLogined failed,params is invalid");
        return 1;
    }
    // Its answer sends the client parameters on.
    SolvaneRestArgs args;
    args.in = param;
    return solvane_SendRest(SOLVANE_REST_LOGINED_RANDOM, args);
}

// A good random fills the cache and sends the client parameters on: that
// request ends the query from then on (1159), so the row posts no success.
uint32_t solvane_LoginedRandomParse(const SolvaneRestAnswer &ans, void *, bool *)
{
    // Zeroed so that errorMsg starts as null: the parse stores a message only then, and the
    // release below tests the pointer.
    CONFCTRL_S_LINK_CONF_RANDOM_RESULT res{};
    uint32_t ret = JsonParseLinkConfRandomResult(ans.body, &res);
    // The HTTP status counts only when the body gave no error. With status 404 and an error code
    // in the body, that code is returned; with status 404 and a readable body without one, the
    // mapped status is.
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    SolvaneLoginedJoinCache c{};
    // The cache is replaced on success only; after a failure it still holds the values of the last
    // good query.
    if (ret == 0) {
        (void)SolvaneCopyField(c.tempRandom, res.random);
        (void)SolvaneCopyField(c.tempSubject, res.subject);
        c.startTime = res.startTime;
        c.length = res.length;
        solvane_SetLoginedJoinCache(c);
        CC_INFO("g_tempStartTime:%llu  g_tempLength:%llu", static_cast<unsigned long long>(c.startTime),
                static_cast<unsigned long long>(c.length));
    }
    // The message is released here because res is local and not posted. This must precede the wipe
    // below, which would clear the pointer and lose the block.
    if (res.errorMsg != nullptr) {
        DRAV_MemFreeD(res.errorMsg);
    }
    solvane_WipeBytes(&res, sizeof(res));
    if (ret == 0) {
        // The request carries the values it was sent for, whatever a later
        // query caches meanwhile.
        (void)SendClientParams(c, "");
    } else {
        CC_ERR("get random failed");
    }
    solvane_WipeBytes(&c, sizeof(c));
    return ret;
}

void solvane_SetClientParamsPortForTest(uint16_t port) { g_clientParamsPortForTest.store(port); }

// Sends the client parameters for a random the caller supplies, with the subject and times still
// from the cache. The random goes into the local copy only and leaves the shared cache unchanged;
// a null one is sent as empty text.
uint32_t solvane_GetPasswordByrandom(const char *random, const char *clientType)
{
    SolvaneLoginedJoinCache c = solvane_GetLoginedJoinCache();
    if (!SolvaneCopyField(c.tempRandom, random != nullptr ? random : "")) {
        CC_ERR("security func failed");
    }
    const uint32_t ret = SendClientParams(c, clientType);
    solvane_WipeBytes(&c, sizeof(c));
    return ret;
}

uint32_t solvane_ClientParamsUrl(const SolvaneRestArgs &, std::string *url)
{
    SolvaneServerAddr mng{};
    solvane_GetMngServer(&mng);
    // The service listens on the default HTTPS port of the management
    // address (443, the URL names no port), not on the management port.
    std::string host = StringHelper::Ipv6AddrCheckAndAddBrackets(mng.server_addr);
    // Relaxed order is enough, as the port stands alone and no other data is published with it.
    const uint16_t testPort = g_clientParamsPortForTest.load(std::memory_order_relaxed);
    if (testPort != 0) {
        host += ":" + std::to_string(testPort);
    }
    *url = "https://" + host + "/v1/mmc/control/conferences/clientParams?client=Corvex_PC&register=0";
    return 0;
}

uint32_t solvane_ClientParamsHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    std::string token = solvane_GetAuthToken();
    // Unlike the other header functions here, which return 0, this one counts its failures, so a
    // token that could not be set shows in the result.
    uint32_t failed =
        solvane_FillHttpHeader(&headers->h[0], "Content-Type", "application/x-www-form-urlencoded;charset=UTF-8");
    failed += solvane_FillHttpHeader(&headers->h[1], "Authorization", token);
    // Wiped once the header has been filled and not before, since the fill above reads from it.
    solvane_WipeString(&token);
    headers->count = 2;
    return solvane_RestHeadersFilled(failed);
}

std::string solvane_ClientParamsBody(const SolvaneRestArgs &args)
{
    const auto *cache = static_cast<const SolvaneLoginedJoinCache *>(args.in);
    // The body is form data, where a "+" would be read as a space and an "&" would end the value,
    // so the random has to be encoded. args.in must be the cache record SendClientParams put
    // there.
    return "random=" + solvane_UrlEncode(SolvaneFieldText(cache->tempRandom));
}

uint32_t solvane_ClientParamsParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    SolvaneLoginedJoinCache c{};
    // Values of another size are not used: c then stays zeroed and the answer is still parsed,
    // with an empty subject and zero times.
    if (ans.ownerData != nullptr && ans.ownerDataLen == sizeof(c)) {
        memcpy(&c, ans.ownerData, sizeof(c));
    }
    const uint32_t ret = solvane_ParsePasswordInfo(ans.body, c, static_cast<CONFCTRL_S_LOGINED_CONF_INFO *>(record));
    solvane_WipeBytes(&c, sizeof(c));
    CC_INFO("XmlParsePasswordInfoResult ret = %u", ret);
    return ret;
}

// Starts the logged-in chain for an ID and password. Null texts become empty ones, and with an
// empty password the request carries the language header instead. The return value covers only the
// start; the details come later.
uint32_t solvane_QueryBasicConfInfo(const char *confId, const char *password)
{
    CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
    bool copied = SolvaneCopyField(p.conferenceID, confId != nullptr ? confId : "");
    // The earlier result stands last in the condition so that the password is copied even when the
    // ID did not fit.
    copied = SolvaneCopyField(p.password, password != nullptr ? password : "") && copied;
    if (!copied) {
        CC_ERR("security func failed");
    }
    p.isLogined = 1;
    // The answer sends the client parameters on; every outcome ends in
    // 1159, a refused send at once.
    const uint32_t ret = solvane_GetLinkConfRandomLogined(&p);
    solvane_WipeBytes(&p, sizeof(p));
    if (ret != 0) {
        CC_ERR("get random failed");
    }
    return ret;
}

uint32_t ProcGetLinkConfRandom(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    // A missing or short body is passed on as null and so gets the same log and the same result 1.
    // A longer body is accepted, and only the record's size is read from it.
    if (body == nullptr || len < sizeof(CONFCTRL_S_LINK_CONF_RANDOM_PARAM)) {
        return solvane_GetLinkConfRandom(nullptr);
    }
    CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
    // Copied into a local record, which gives it proper alignment and lets it be wiped afterwards
    // without changing the message body.
    memcpy(&p, body, sizeof(p));
    const uint32_t ret = solvane_GetLinkConfRandom(&p);
    solvane_WipeBytes(&p, sizeof(p));
    return ret;
}

uint32_t ProcQueryBasicInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    // A short body is refused before any field is read; no query is started and no event is posted
    // here.
    if (body == nullptr || len < sizeof(ConfCtrlQueryBasicConfInfoBody)) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfCtrlQueryBasicConfInfoBody b{};
    memcpy(&b, body, sizeof(b));
    const std::string id = SolvaneFieldText(b.conferenceID);
    const std::string pw = SolvaneFieldText(b.password);
    solvane_WipeBytes(&b, sizeof(b));
    std::string pwCopy = pw;
    // The call gets plain C strings, so both string objects must live until it returns, and the
    // wipe comes after it.
    const uint32_t ret = solvane_QueryBasicConfInfo(id.c_str(), pwCopy.c_str());
    solvane_WipeString(&pwCopy);
    return ret;
}

namespace {

// "returnCode" as a server code; absent or not a number counts as 0.
uint32_t ReturnCode(const Json::Value &root)
{
    // An answer without a return code therefore depends on its other members, while
    // solvane_ReadReturnCode reports an error for it; the two cannot be swapped.
    return ConfCtrl_MapServerErrCode(GetJsonUIntValue(GetJsonMember(root, "returnCode"), 0), CONFCTRL_SERVER_ERR_BASE);
}

std::string ServerBase(const ConfServerParam &server)
{
    // The brackets are needed for an IPv6 address, whose own colons would otherwise run into the
    // one before the port.
    return "https://" + StringHelper::Ipv6AddrCheckAndAddBrackets(SolvaneFieldText(server.server_addr)) + ":" +
           std::to_string(server.port);
}

}  // namespace

// Reads the members whatever the return code says, so a refused query still delivers its
// returnDesc. The result is the mapped return code; a non-zero one does not mean that res is
// untouched.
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
        // Compared without regard to case: "common" gives 0, and another word or an empty text
        // gives 1. A member that is no string leaves the field as it was.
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
    // Must follow the last read, since the texts above are taken from this tree.
    WipeJsonSecrets(&root);
    // Passes the copy in res, as the tree has been wiped by now. It runs for a refused query too,
    // and then hands over whatever address res holds.
    Track_UpdateOpsAddress(res->opsAddress, 0);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return ret;
}

// Same pattern as the token answer: the members are read even when the return code is an error,
// and a text that does not fit is logged without changing the result.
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

uint32_t solvane_UserTokenUrl(const SolvaneRestArgs &args, std::string *url)
{
    const auto *param = static_cast<const CONFCTRL_S_USER_TOKEN_PARAM *>(args.in);
    *url = ServerBase(param->server) + "/v1/mmc/control/conferences/wss/token/user?conferenceID=" +
           solvane_UrlEncode(SolvaneFieldText(param->conferenceID));
    return 0;
}

uint32_t solvane_UserTokenHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    (void)solvane_FillHttpHeader(&headers->h[0], "Accept-Language", "Zh-CN");
    (void)solvane_FillHttpHeader(&headers->h[1], "content-type", "application/json;charset=UTF-8");
    headers->count = 2;
    return 0;
}

// Built through a JSON value so that quotes or backslashes in a name or password are escaped and
// cannot break the body.
std::string solvane_UserTokenBody(const SolvaneRestArgs &args)
{
    const auto *param = static_cast<const CONFCTRL_S_USER_TOKEN_PARAM *>(args.in);
    Json::Value b(Json::objectValue);
    b["name"] = SolvaneFieldText(param->name);
    b["password"] = SolvaneFieldText(param->password);
    b["loginAccount"] = SolvaneFieldText(param->loginAccount);
    b["random"] = SolvaneFieldText(param->random);
    std::string body = solvane_JsonText(b);
    // The tree holds copies of its own of the password and the random, so it is wiped once the
    // text is made. The text still contains them and passes to the caller.
    WipeJsonSecrets(&b);
    return body;
}

uint32_t solvane_UserTokenParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    const uint32_t ret = JsonParseQueryUserTokenResult(ans.body, static_cast<CONFCTRL_S_USER_TOKEN_RESULT *>(record));
    CC_INFO("JsonParsePasswordInfoResult ret = %u", ret);
    return ret;
}

uint32_t solvane_GetUserToken(const CONFCTRL_S_USER_TOKEN_PARAM *param)
{
    // A null parameter is reported twice, by event and by return value, whereas
    // solvane_GetLinkConfRandom returns 1 without an event.
    if (param == nullptr) {
        CC_ERR(" param is null");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, CONFCTRL_ERR_PARAM, 0, 0, nullptr, 0);
        return CONFCTRL_ERR_PARAM;
    }
    // To the request's own server.
    SolvaneRestArgs args;
    args.in = param;
    args.noProxy = param->noProxy;
    return solvane_SendRest(SOLVANE_REST_USER_TOKEN, args);
}

uint32_t solvane_LinkJoinAuthUrl(const SolvaneRestArgs &args, std::string *url)
{
    const auto *param = static_cast<const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *>(args.in);
    *url = ServerBase(param->server) + "/v1/mmc/control/conferences/linkJoinAuthConf?conferenceID=" +
           solvane_UrlEncode(SolvaneFieldText(param->conferenceID));
    return 0;
}

// The password travels in a header and so stays out of the URL, which carries only the conference
// ID. An empty password still sends the header.
uint32_t solvane_LinkJoinAuthHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers)
{
    const auto *param = static_cast<const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *>(args.in);
    (void)solvane_FillHttpHeader(&headers->h[0], "Accept-Language", "Zh-CN");
    (void)solvane_FillHttpHeader(&headers->h[1], "X-Password", SolvaneFieldText(param->password));
    headers->count = 2;
    return 0;
}

uint32_t solvane_LinkJoinAuthParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    const uint32_t ret =
        JsonParseLinkJoinAuthConfResult(ans.body, static_cast<CONFCTRL_S_LINK_JOIN_AUTH_RESULT *>(record));
    CC_INFO("JsonParsePasswordInfoResult ret = %u", ret);
    return ret;
}

uint32_t solvane_LinkJoinAuthConf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param)
{
    // As in solvane_GetUserToken, the failure is also posted, because no request goes out whose
    // answer could end the call.
    if (param == nullptr) {
        CC_ERR("solvane_LinkJoinAuthConf param is null");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, CONFCTRL_ERR_PARAM, 0, 0, nullptr, 0);
        return CONFCTRL_ERR_PARAM;
    }
    // To the request's own server.
    SolvaneRestArgs args;
    args.in = param;
    args.noProxy = param->noProxy;
    return solvane_SendRest(SOLVANE_REST_LINK_JOIN_AUTH, args);
}

uint32_t ProcQueryUserToken(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    // Needs no check of its own: a null record from the body is turned into a posted failure by
    // solvane_GetUserToken.
    return solvane_GetUserToken(SolvaneBodyRecord<CONFCTRL_S_USER_TOKEN_PARAM>(body, len));
}

uint32_t ProcLinkJoinAuthConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    // Relies in the same way on the null test in solvane_LinkJoinAuthConf, which must therefore
    // stay ahead of the first use of the parameter.
    return solvane_LinkJoinAuthConf(SolvaneBodyRecord<CONFCTRL_S_LINK_JOIN_AUTH_PARAM>(body, len));
}
