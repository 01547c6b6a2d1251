/*
 * Turns local conference operations into REST requests and their JSON answers into result events.
 * An outgoing call builds a path, and for booking and modification a JSON body, then passes
 * through Send, which picks the REST row and attaches a flag. The answer comes back through that
 * row's parser, which recovers the flag and hands the text to a getLocal... function. These
 * functions reshape the answer where needed so that the management link's own readers can process
 * it. A successful change also queues a list request, whose answer starts no further refresh. JSON
 * trees and bodies that may hold secrets are wiped once used.
 */
#include "solvane_local_conf_manage.h"

#include <stdint.h>
#include <string.h>

#include <string>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_conf_booking_body.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_create_conf_result.h"
#include "solvane_helper.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {

// Travels as param1 of the worker message and becomes the limit in the list URL, so a refresh asks
// for "?offset=0&limit=200".
constexpr uint32_t kRefreshLimit = 200;
constexpr const char *kConfPath = "/v1/mmc/management/conferences";

// These values index kRows, so both lists must keep the same order. A new operation needs an entry
// at the same position in each.
enum LocalOpIndex : uint32_t { OP_BOOK, OP_MODIFY, OP_CANCEL, OP_QUERY, OP_LIST };

// The REST row of each operation.
const uint32_t kRows[] = {SOLVANE_REST_LOCAL_BOOK, SOLVANE_REST_LOCAL_MODIFY, SOLVANE_REST_LOCAL_CANCEL,
                          SOLVANE_REST_LOCAL_QUERY, SOLVANE_REST_LOCAL_LIST};

// The flag rides with the request for its parser (and a failed query's
// event).
uint32_t Send(uint32_t op, const std::string &pathAndQuery, const std::string &body, uint32_t flag)
{
    // args.text is a copy of body, so wiping it here leaves the caller's string intact. Callers
    // whose body holds conference data wipe their own copy afterwards.
    SolvaneRestArgs args;
    args.in = &flag;
    args.inLen = sizeof(flag);
    args.noProxy = solvane_GetRestNoProxy();
    args.path = pathAndQuery;
    args.text = body;
    const uint32_t ret = solvane_SendRest(kRows[op], args);
    solvane_WipeString(&args.text);
    return ret;
}

// The flag an answer's request was sent with.
uint32_t FlagOf(const SolvaneRestAnswer &ans)
{
    uint32_t flag = 0;
    // The size must match exactly before the copy. An answer with no request data, or with data of
    // another length, yields flag 0.
    if (ans.ownerData != nullptr && ans.ownerDataLen == sizeof(flag)) {
        memcpy(&flag, ans.ownerData, sizeof(flag));
    }
    return flag;
}

// A 200 without a body still ends the request in its event; the parsers
// post every outcome of a body themselves.
template <uint32_t (*Parse)(uint32_t flag, const char *text)>
uint32_t ParseLocal(const SolvaneRestAnswer &ans, void *, bool *)
{
    if (ans.body == nullptr) {
        CC_ERR("local management answer without body");
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    (void)Parse(FlagOf(ans), ans.body);
    // Returns 0 even when the parser reported a failure, because its event has already carried
    // that code. Passing the code on would report one answer twice. The missing body above returns
    // an error instead, since no parser has run and no event is out yet.
    return 0;
}

uint32_t ParseBook(uint32_t flag, const char *text) { return getLocalBookConfResult(text, flag); }
// Modification events carry no flag, so the one sent with the request is dropped here.
uint32_t ParseModify(uint32_t, const char *text) { return getLocalModifyConfResult(text); }
// The answer names no conference: the event's id stays empty.
uint32_t ParseCancel(uint32_t, const char *text) { return getLocalCancelConfResult("", text); }
uint32_t ParseQuery(uint32_t flag, const char *text) { return getLocalQueryConfInfoResult(flag, text); }
uint32_t ParseList(uint32_t, const char *text) { return solvane_OnLocalRecvConfListNotifyInfo(text); }

}  // namespace

uint32_t solvane_LocalBookParse(const SolvaneRestAnswer &a, void *r, bool *w) { return ParseLocal<ParseBook>(a, r, w); }
uint32_t solvane_LocalModifyParse(const SolvaneRestAnswer &a, void *r, bool *w)
{
    return ParseLocal<ParseModify>(a, r, w);
}
uint32_t solvane_LocalCancelParse(const SolvaneRestAnswer &a, void *r, bool *w)
{
    return ParseLocal<ParseCancel>(a, r, w);
}
uint32_t solvane_LocalQueryParse(const SolvaneRestAnswer &a, void *r, bool *w)
{
    return ParseLocal<ParseQuery>(a, r, w);
}
uint32_t solvane_LocalListParse(const SolvaneRestAnswer &a, void *r, bool *w) { return ParseLocal<ParseList>(a, r, w); }

namespace {

/* The keys booking and modification share. */
void FillChangeBody(Json::Value *data, uint32_t size, const std::string &start, uint32_t length,
                    const CONFCTRL_S_CONF_BASIC_PARAM &basic, const char *app, size_t appSize, const char *what)
{
    (*data)["size"] = Json::UInt(size);
    (*data)["startTime"] = start;
    (*data)["length"] = Json::UInt(length);
    (*data)["confType"] = "FUTURE";
    solvane_BuildConfManageBasicInfo(data, &basic, 0, 0, 0);
    // The length is bounded by the field size, so a field filled without a terminator is not read
    // past its end. An empty field adds no app key to the body. Only the exact text "modifyconf"
    // in what makes that worth an error line, and the request is still built.
    if (strnlen(app, appSize) != 0) {
        (void)solvane_BuildConfManageAppServers(data, app, appSize);
        CC_INFO("%s app Json set", what);
    } else if (strcmp(what, "modifyconf") == 0) {
        CC_ERR("pstConfInfo->appAttribute is invalid");
    }
}

/* Asks the worker for the list: the settings the sender reads are the
 * worker's. */
void RefreshList()
{
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCAL_GET_CONF_LIST, kRefreshLimit, 0, 0, nullptr, 0);
}

/* Array answers of booking and modification: the first record, or the
 * failure posted. *done is set when the server's code ended it. */
const Json::Value *FirstRecord(const Json::Value &root, uint32_t eventId, uint32_t p2, const char *what,
                               uint32_t *ret)
{
    // Parse gives a null value for unreadable text, so that case, an object root and an empty
    // array all end here with the parse error. For booking p2 is the request's flag, for
    // modification it is 0.
    if (!root.isArray() || root.empty()) {
        CC_ERR("reader parse failed");
        *ret = CONFCTRL_ERR_JSON_PARSE;
        (void)CONFCTRL_MSG_PostEvent(eventId, *ret, p2, 0, nullptr, 0);
        return nullptr;
    }
    // Only the first element counts; later records in the array are ignored. The returned pointer
    // refers into root, so the caller must keep root alive and unwiped until it has finished with
    // the record.
    const Json::Value &first = GetJsonArrayItem(root, 0);
    const Json::Value &rc = GetJsonMember(first, "returnCode");
    // A missing returnCode is not a failure by itself: the conferenceID check below then decides.
    // A code that maps to 0 must pass that check as well.
    if (rc.isUInt()) {
        *ret = ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE);
        if (*ret != 0) {
            CC_ERR("%s conf return fail, returnCode = %u returnDesc = %s", what, GetJsonUIntValue(rc, 0),
                   GetJsonCStringValue(GetJsonMember(first, "returnDesc")));
            (void)CONFCTRL_MSG_PostEvent(eventId, *ret, p2, 0, nullptr, 0);
            return nullptr;
        }
    }
    // A code 0 without the conference is no booking.
    if (!first.isObject() || !GetJsonMember(first, "conferenceID").isString()) {
        CC_ERR("can not find %sConfData", what);
        *ret = CONFCTRL_ERR_JSON_MEMBER;
        (void)CONFCTRL_MSG_PostEvent(eventId, *ret, p2, 0, nullptr, 0);
        return nullptr;
    }
    *ret = 0;
    return &first;
}

/* The management link's answer around one record, for its parsers. */
Json::Value LinkAnswer(const Json::Value &first)
{
    // The record is copied, not referenced. For example, {"conferenceID":"7"} becomes
    // {"returnCode":0,"data":[{"conferenceID":"7"}]}. The code can be fixed at 0 because
    // FirstRecord has already turned away records with a failing one.
    Json::Value wrapped(Json::objectValue);
    wrapped["returnCode"] = 0;
    wrapped["data"] = Json::Value(Json::arrayValue);
    wrapped["data"].append(first);
    return wrapped;
}

Json::Value Parse(const char *text)
{
    // Null and malformed text both come back as a null value, so callers need just one type check
    // on the root to catch them along with a root of the wrong kind.
    Json::Value root;
    if (text == nullptr || !SafeParseJson(text, &root)) {
        return Json::Value();
    }
    return root;
}

}  // namespace

uint32_t getLocalBookConfResult(const char *text, uint32_t flag)
{
    Json::Value root = Parse(text);
    uint32_t ret = 0;
    // On failure this has already posted the event and set ret, so nothing more is posted below.
    const Json::Value *first = FirstRecord(root, CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, flag, "book", &ret);
    if (first != nullptr) {
        Json::Value link = LinkAnswer(*first);
        ret = getBookConfResultParsed(link, flag);
        // link holds its own copy of the record, so wiping root alone would leave that copy in
        // memory.
        WipeJsonSecrets(&link);
        // The list is fetched again only if the link's parser accepted the booking too, not merely
        // because a record was found.
        if (ret == 0) {
            RefreshList();
        }
    }
    WipeJsonSecrets(&root);
    return ret;
}

uint32_t getLocalModifyConfResult(const char *text)
{
    Json::Value root = Parse(text);
    uint32_t ret = 0;
    // ret comes from this check alone. Once a record is found, the function returns 0 and the list
    // is refreshed.
    const Json::Value *first = FirstRecord(root, CONFCTRL_E_EVT_MODIFY_CONF_RESULT, 0, "modify", &ret);
    if (first != nullptr) {
        Json::Value link = LinkAnswer(*first);
        getModifyConfResult(link);
        WipeJsonSecrets(&link);
        RefreshList();
    }
    WipeJsonSecrets(&root);
    return ret;
}

uint32_t getLocalCancelConfResult(const char *conferenceID, const char *text)
{
    // Zero initialisation matters: result stays 0 unless a step below sets it, and the whole
    // record is posted with the event on failure as well as success.
    CONFCTRL_S_DELETE_CONF_RESULT res{};
    if (!SolvaneCopyField(res.conferenceID, sizeof(res.conferenceID), conferenceID != nullptr ? conferenceID : "")) {
        CC_ERR("secure func return err:%d", 1);
    }
    Json::Value root = Parse(text);
    // A cancellation is answered by a single object, unlike the arrays of booking and
    // modification, so FirstRecord is not used.
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        res.result = CONFCTRL_ERR_JSON_PARSE;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, res.result, 0, 0, &res, sizeof(res));
        return res.result;
    }
    const Json::Value &rc = GetJsonMember(root, "returnCode");
    // Without an unsigned returnCode, result keeps its initial 0 and the cancellation counts as
    // done.
    if (rc.isUInt()) {
        res.result = ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE);
    }
    if (res.result != 0) {
        CC_ERR("cancel conf return fail, returnCode = %u returnDesc = %s", GetJsonUIntValue(rc, 0),
               GetJsonCStringValue(GetJsonMember(root, "returnDesc")));
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, res.result, 0, 0, &res, sizeof(res));
    // Runs after the result event is posted, so the cancellation's outcome is queued ahead of the
    // list request.
    if (res.result == 0) {
        RefreshList();
    }
    // Has to come last, because rc refers into root and is still read by the error line above.
    WipeJsonSecrets(&root);
    return res.result;
}

uint32_t getLocalQueryConfInfoResult(uint32_t isQueryBySDK, const char *text)
{
    // Reduces any non-zero value to 1, so 5 and 1 produce the same event parameter.
    const uint32_t flag = isQueryBySDK != 0 ? 1u : 0u;
    Json::Value root = Parse(text);
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, CONFCTRL_ERR_JSON_PARSE, flag, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const Json::Value &rc = GetJsonMember(root, "returnCode");
    // An answer without an unsigned returnCode is taken as details, which carry their fields
    // directly in the root object.
    const uint32_t code = rc.isUInt() ? ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE)
                                      : 0u;
    if (code != 0) {
        CC_ERR("query conf return fail, returnCode = %u", GetJsonUIntValue(rc, 0));
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, code, flag, 0, nullptr, 0);
        WipeJsonSecrets(&root);
        return code;
    }
    // The answer is the details object itself, read as the link's is.
    solvane_PostConfDetails(flag, root);
    WipeJsonSecrets(&root);
    return 0;
}

uint32_t solvane_OnLocalRecvConfListNotifyInfo(const char *text)
{
    Json::Value root = Parse(text);
    if (!root.isObject()) {
        // An answer that cannot be read still ends the refresh.
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, CONFCTRL_ERR_JSON_PARSE, 0, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    // The link's list reader, with the REST list under its key; the REST
    // list has no "type".
    Json::Value link(Json::objectValue);
    const Json::Value &data = GetJsonMember(root, "data");
    // A missing "data", or one that is not an array, becomes an empty list, so the reader always
    // finds an array under "confInfos".
    link["confInfos"] = data.isArray() ? data : Json::Value(Json::arrayValue);
    solvane_OnRecvConfListNotifyInfo(link);
    WipeJsonSecrets(&link);
    WipeJsonSecrets(&root);
    return 0;
}

uint32_t solvane_LocalBookConf(const CONFCTRL_S_BOOK_CONF_PARAM *req)
{
    // A null request returns 1 without sending anything, so no result event follows.
    if (req == nullptr) {
        CC_ERR("pstConfInfo is null");
        return 1;
    }
    CC_INFO("book conference is not ctd");
    Json::Value data(Json::objectValue);
    FillChangeBody(&data, req->size, SolvaneFieldText(req->startTime), req->length, req->basic, req->appAttribute,
                   sizeof(req->appAttribute), "bookconf");
    std::string body = data.toStyledString();
    // The tree can be wiped as soon as the text exists; from here only body holds the content, and
    // it is wiped after the send.
    WipeJsonSecrets(&data);
    // Bookings are sent with flag 0, which comes back as the event parameter if the answer fails.
    const uint32_t ret = Send(OP_BOOK, kConfPath, body, 0);
    solvane_WipeString(&body);
    return ret;
}

uint32_t solvane_LocalModifyConf(const CONFCTRL_S_MODIFY_CONF_PARAM *req)
{
    if (req == nullptr) {
        CC_ERR("pstConfInfo is null");
        return 1;
    }
    // The id is used twice: plain in the JSON body and URL-encoded in the query, giving for
    // example "/v1/mmc/management/conferences?conferenceID=123".
    const std::string id = SolvaneFieldText(req->conferenceID);
    Json::Value data(Json::objectValue);
    data["conferenceID"] = id;
    FillChangeBody(&data, req->size, SolvaneFieldText(req->startTime), req->length, req->basic, req->appAttribute,
                   sizeof(req->appAttribute), "modifyconf");
    std::string body = data.toStyledString();
    WipeJsonSecrets(&data);
    const uint32_t ret = Send(OP_MODIFY,
                              std::string(kConfPath) + "?conferenceID=" + solvane_UrlEncode(id), body, 0);
    solvane_WipeString(&body);
    return ret;
}

uint32_t solvane_LocalDeleteConf(const CONFCTRL_S_DELETE_CONF_PARAM *req)
{
    if (req == nullptr) {
        CC_ERR("pCancelConf is null");
        return 1;
    }
    // The id travels only in the URL and the body is empty, so there is nothing to wipe
    // afterwards.
    return Send(OP_CANCEL,
                std::string(kConfPath) + "?conferenceID=" + solvane_UrlEncode(SolvaneFieldText(req->conferenceID)), "",
                0);
}

uint32_t solvane_LocalGetConfInfo(const CONFCTRL_S_GET_CONF_INFO_PARAM *req)
{
    if (req == nullptr) {
        CC_ERR("pstGetConfInfo is null");
        return 1;
    }
    // The one operation here that may send a non-zero flag. It returns with the answer and tells
    // the event's receiver whether isQueryBySDK was set.
    return Send(OP_QUERY,
                std::string(kConfPath) + "/confDetail?conferenceID=" +
                    solvane_UrlEncode(SolvaneFieldText(req->conferenceID)),
                "", req->isQueryBySDK != 0 ? 1u : 0u);
}

uint32_t solvane_LocalGetConfInfoList(uint32_t limit)
{
    return Send(OP_LIST,
                std::string(kConfPath) + "?offset=0&limit=" + std::to_string(limit), "", 0);
}

uint32_t ProcLocalGetConfInfoList(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    // Completes the refresh: the limit that RefreshList posted as param1 arrives here as p1, and
    // the other parameters are unused.
    return solvane_LocalGetConfInfoList(p1);
}
