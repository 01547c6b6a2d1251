/*
 * Plays a conference management service on the test server, answering from records it keeps in
 * memory. Install binds Handle to the conference routes and Vmr to the meeting-room routes. Both
 * take an answer queued by AnswerOnce first, then check the tokens, then the body where one is
 * expected, and only then use the records. The handlers run on the server's thread while a test
 * calls the setters from its own, so each side takes mu_ for its whole call. The routes capture
 * this object by pointer, so it has to outlive the requests the server handles.
 */
#include "test_conf_rest_manage.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>

#include "test_conf_manage_answers.h"

namespace confctrl_test {

namespace {

HttpResponse Reply(int status, const std::string &body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

std::string Text(const Json::Value &v)
{
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

// Callers index the result by member name, so valid JSON that is no object, such as [] or 5, is
// refused like broken or empty text.
bool ParseObject(const std::string &text, Json::Value *v)
{
    Json::CharReaderBuilder b;
    std::string errs;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    return r->parse(text.data(), text.data() + text.size(), v, &errs) && v->isObject();
}

// One query parameter, still percent-encoded as sent.
std::string QueryParam(const std::string &query, const std::string &name)
{
    // The "=" belongs to the key, so "limit" does not match "limitation=5".
    const std::string key = name + "=";
    size_t pos = 0;
    // For "offset=0&limit=2" and "limit" the second round starts at 9 with end 16 and returns the
    // one character at 15, "2". An empty query or a trailing "&" puts pos at size(), where compare
    // is still valid; the next step ends the loop.
    while (pos <= query.size()) {
        size_t end = query.find('&', pos);
        if (end == std::string::npos) {
            end = query.size();
        }
        if (query.compare(pos, key.size(), key) == 0) {
            return query.substr(pos + key.size(), end - pos - key.size());
        }
        pos = end + 1;
    }
    return "";
}

}  // namespace

TestConfRestManage::TestConfRestManage(TestConfServer &server) : server_(server) {}

void TestConfRestManage::SetTokens(const std::string &userToken, const std::string &jwt)
{
    std::lock_guard<std::mutex> g(mu_);
    token_ = userToken;
    jwt_ = jwt;
}

void TestConfRestManage::AnswerOnce(const std::string &method, const std::string &path, HttpResponse answer)
{
    std::lock_guard<std::mutex> g(mu_);
    once_[{method, path}].push_back(std::move(answer));
}

void TestConfRestManage::HoldNext(const Json::Value &fields)
{
    std::lock_guard<std::mutex> g(mu_);
    next_ = fields;
}

size_t TestConfRestManage::Booked() const
{
    std::lock_guard<std::mutex> g(mu_);
    return confs_.size();
}

void TestConfRestManage::Install()
{
    for (const char *method : {"POST", "PUT", "DELETE", "GET"}) {
        server_.OnHttp(method, kConferences, [this](const HttpRequest &r) { return Handle(r); });
    }
    server_.OnHttp("GET", kConfDetail, [this](const HttpRequest &r) { return Handle(r); });
    server_.OnHttp("GET", kVmrInfo, [this](const HttpRequest &r) { return Vmr(r); });
    // The server matches paths exactly, so only this one room can be changed.
    server_.OnHttp("PUT", std::string(kVmrPrefix) + kVmrId, [this](const HttpRequest &r) { return Vmr(r); });
}

bool TestConfRestManage::TakeOnce(const HttpRequest &req, HttpResponse *out)
{
    // A drained queue stays in the map, hence the test for an empty one besides the lookup.
    auto q = once_.find({req.method, req.path});
    if (q == once_.end() || q->second.empty()) {
        return false;
    }
    *out = q->second.front();
    q->second.pop_front();
    return true;
}

HttpResponse TestConfRestManage::Vmr(const HttpRequest &req)
{
    std::lock_guard<std::mutex> g(mu_);
    HttpResponse queued;
    if (TakeOnce(req, &queued)) {
        return queued;
    }
    // The server records header names in lower case, whatever the client sent.
    auto tok = req.headers.find("x-auth-token");
    if (tok == req.headers.end() || tok->second != token_) {
        return Reply(401, R"({"returnCode":111070005,"returnDesc":"token invalid"})");
    }
    // Reading the room needs the JWT as well; a change passes on the user token alone.
    if (req.method == "GET") {
        auto jwt = req.headers.find("x-jwt-authorization");
        if (jwt == req.headers.end() || jwt->second != jwt_) {
            return Reply(401, R"({"returnCode":111070005,"returnDesc":"token invalid"})");
        }
        Json::Value out(Json::objectValue);
        out["vmrName"] = vmrName_;
        out["vmrConfId"] = kVmrId;
        out["maxParties"] = 25;
        return Reply(200, Text(out));
    }
    Json::Value body;
    // A missing gustPwd reads as null and so fails isString(). The accepted password is not
    // stored.
    if (!ParseObject(req.body, &body) || !body["gustPwd"].isString()) {
        return Reply(400, R"({"returnCode":111000001,"returnDesc":"bad request body"})");
    }
    return Reply(200, R"({"returnCode":0,"returnDesc":"success"})");
}

HttpResponse TestConfRestManage::Handle(const HttpRequest &req)
{
    std::lock_guard<std::mutex> g(mu_);
    HttpResponse queued;
    if (TakeOnce(req, &queued)) {
        return queued;
    }
    auto tok = req.headers.find("x-auth-token");
    auto jwt = req.headers.find("x-jwt-authorization");
    if (tok == req.headers.end() || tok->second != token_ || jwt == req.headers.end() || jwt->second != jwt_) {
        return Reply(401, R"({"returnCode":111070005,"returnDesc":"token invalid"})");
    }
    const std::string id = QueryParam(req.query, "conferenceID");
    Json::Value body;
    if ((req.method == "POST" || req.method == "PUT") && !ParseObject(req.body, &body)) {
        return Reply(400, R"({"returnCode":111000001,"returnDesc":"bad request body"})");
    }
    if (req.method == "POST") {
        // The first booking becomes "7100001", the next "7100002". Ids are not reused after a
        // cancel, so a stale id finds nothing.
        const std::string newId = std::to_string(nextId_++);
        Json::Value &held = confs_[newId];
        held = HeldConference(newId);
        // Merged after the defaults are in place, so the members given to HoldNext win.
        MergeMembers(&held, next_);
        Json::Value out(Json::arrayValue);
        out.append(BookedElement(held));
        return Reply(200, Text(out));
    }
    if (req.path == kConfDetail || req.method == "PUT" || req.method == "DELETE") {
        auto it = confs_.find(id);
        if (it == confs_.end()) {
            // An unknown or absent id is reported with HTTP 200 and a non-zero returnCode, so a
            // client has to look at the body.
            return Reply(200, R"({"returnCode":111072001,"returnDesc":"conference not exist"})");
        }
        if (req.method == "DELETE") {
            confs_.erase(it);
            return Reply(200, R"({"returnCode":0,"returnDesc":"success"})");
        }
        if (req.method == "PUT") {
            Json::Value out(Json::arrayValue);
            out.append(ModifiedElement(it->second));
            return Reply(200, Text(out));
        }
        return Reply(200, Text(ConfDetails(it->second)));
    }
    // The list, one page.
    const std::string limitText = QueryParam(req.query, "limit");
    // Three bookings and limit=2 give count 3 with two elements in data; without a limit up to 10
    // are listed. Text that is no number becomes 0 and lists none.
    const size_t limit = limitText.empty() ? 10 : static_cast<size_t>(std::strtoul(limitText.c_str(), nullptr, 10));
    Json::Value out(Json::objectValue);
    out["count"] = static_cast<Json::UInt>(confs_.size());
    out["data"] = Json::Value(Json::arrayValue);
    for (const auto &c : confs_) {
        if (out["data"].size() >= limit) {
            break;
        }
        out["data"].append(ListElement(c.second));
    }
    return Reply(200, Text(out));
}

}  // namespace confctrl_test
