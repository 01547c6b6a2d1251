#include "test_conf_manage.h"

#include <memory>
#include <optional>

#include "test_json_text.h"
#include "test_command_text.h"

namespace confctrl_test {

namespace {

Json::Value Code(uint32_t code, const std::string &desc)
{
    Json::Value a(Json::objectValue);
    a["returnCode"] = code;
    a["returnDesc"] = desc;
    return a;
}

// The members a booked conference keeps from its request.
const char *const kKept[] = {"subject", "startTime", "length", "mediaTypes", "timeZoneID", "size"};

}  // namespace

TestConfManage::TestConfManage(TestConfServer &server, std::string token) : server_(server), token_(std::move(token))
{
}

void TestConfManage::Install()
{
    server_.OnLinkPath(
        kPath, [this](const HttpRequest &req) { return Upgrade(req); },
        [this](uint64_t linkId, const std::string &text) { OnText(linkId, text); });
}

int TestConfManage::Upgrade(const HttpRequest &req)
{
    auto tok = req.headers.find("x-auth-token");
    bool ok = tok != req.headers.end() && tok->second == token_ && req.query.rfind("agent=", 0) == 0;
    if (!ok) {
        std::lock_guard<std::mutex> g(mu_);
        ++refused_;
        return 401;
    }
    return 101;
}

void TestConfManage::Silence(const std::string &word)
{
    std::lock_guard<std::mutex> g(mu_);
    silent_.insert(word);
}

void TestConfManage::Resume(const std::string &word)
{
    std::lock_guard<std::mutex> g(mu_);
    silent_.erase(word);
}

void TestConfManage::AnswerRaw(const std::string &word, const std::string &dataText)
{
    std::lock_guard<std::mutex> g(mu_);
    raw_[word] = dataText;
}

Json::Value TestConfManage::NewConference(const Json::Value &d, bool cycle)
{
    Json::Value c(Json::objectValue);
    std::string id = std::to_string(nextId_++);
    c["conferenceID"] = id;
    for (const char *k : kKept) {
        if (d.isMember(k)) {
            c[k] = d[k];
        }
    }
    c["accessNumber"] = "+99" + id;
    c["conferenceState"] = "Schedule";
    c["confMode"] = "RTC";
    c["userUUID"] = "uuid-owner";
    c["scheduserName"] = "Owner";
    c["passwordEntry"][0]["conferenceRole"] = "chair";
    c["passwordEntry"][0]["password"] = "chair-" + id;
    const Json::Value &cfg = d["confConfigInfo"];
    c["passwordEntry"][1]["conferenceRole"] = "general";
    c["passwordEntry"][1]["password"] = cfg.isObject() && cfg["guestPwd"].isString() ? cfg["guestPwd"].asString()
                                                                                      : "guest-" + id;
    c["confConfigInfo"]["isSendCalendar"] = cfg.isObject() && cfg["isSendCalendar"].isBool() && cfg["isSendCalendar"].asBool();
    c["attendees"] = d["attendees"].isArray() ? d["attendees"] : Json::Value(Json::arrayValue);
    if (cycle) {
        c["conferenceType"] = 2;
        c["cycleParams"] = d["cycleParams"];
        const Json::Value &points = d["cycleParams"]["point"];
        Json::Value subs(Json::arrayValue);
        for (Json::ArrayIndex i = 0; points.isArray() && i < points.size(); ++i) {
            Json::Value s(Json::objectValue);
            s["cycleSubConfID"] = id + "-" + std::to_string(i);
            s["startTime"] = d["startTime"];
            s["mediaType"] = d["mediaTypes"];
            subs.append(s);
        }
        c["subConfs"] = subs;
    }
    return c;
}

Json::Value TestConfManage::Handle(const ControlCommand &cmd)
{
    const Json::Value &d = cmd.data;
    if (!d.isObject() || !d["token"].isString() || d["token"].asString() != token_) {
        return Code(kBadToken, "token invalid");
    }
    const std::string &w = cmd.type;
    std::string id = d["conferenceID"].isString() ? d["conferenceID"].asString() : "";
    auto it = confs_.find(id);
    if (w == "CREATECONF" || w == "CREATECYCLECONF") {
        Json::Value c = NewConference(d, w == "CREATECYCLECONF");
        confs_[c["conferenceID"].asString()] = c;
        Json::Value a = Code(0, "success");
        Json::Value shown = c;
        shown.removeMember("attendees");
        a["data"].append(shown);
        return a;
    }
    if (w == "QUERYCONF") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        Json::Value a = Code(0, "success");
        Json::Value conf = it->second;
        Json::Value list = conf["attendees"];
        conf.removeMember("attendees");
        a["data"]["conferenceData"] = conf;
        a["data"]["data"]["count"] = list.size();
        a["data"]["data"]["data"] = list;
        return a;
    }
    if (w == "CANCELCONF" || w == "CANCELCYCLECONF" || w == "CANCELCYCLESUBCONF") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        if (w != "CANCELCYCLESUBCONF") {
            confs_.erase(it);
        }
        return Code(0, "success");
    }
    if (w == "MODIFYCONF" || w == "MODIFYCYCLECONF" || w == "MODIFYCYCLESUBCONF") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        for (const char *k : kKept) {
            if (d.isMember(k) && w != "MODIFYCYCLESUBCONF") {
                it->second[k] = d[k];
            }
        }
        Json::Value a = Code(0, "success");
        Json::Value shown = it->second;
        shown.removeMember("attendees");
        a["data"].append(shown);
        return a;
    }
    if (w == "JOINCONFAUTH") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        Json::Value a = Code(0, "success");
        a["data"]["hasAccessNumber"] = true;
        a["data"]["accessNumber"] = it->second["accessNumber"];
        std::string pwd = d["password"].isString() ? d["password"].asString() : "";
        a["data"]["needPassword"] = pwd != it->second["passwordEntry"][1]["password"].asString();
        a["data"]["authType"] = 1;
        a["data"]["mediaType"] = "Video";
        a["data"]["confMode"] = "RTC";
        a["data"]["regionName"] = "region-1";
        return a;
    }
    if (w == "QUERYHISTORYLIST") {
        Json::Value a = Code(0, "success");
        a["data"] = Json::Value(Json::arrayValue);
        for (const auto &h : history_) {
            Json::Value shown = h.second;
            shown.removeMember("attendees");
            shown.removeMember("recordUrl");
            a["data"].append(shown);
        }
        return a;
    }
    std::string uuid = d["confUuid"].isString() ? d["confUuid"].asString()
                                                : (d["confUUID"].isString() ? d["confUUID"].asString() : "");
    auto h = history_.find(uuid);
    if (w == "QUERYHISTORYDETAIL" || w == "QUERYRECORDDETAIL") {
        if (h == history_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        Json::Value a = Code(0, "success");
        if (w == "QUERYRECORDDETAIL") {
            a["data"]["url"].append(h->second["recordUrl"]);
            return a;
        }
        a["conferenceData"]["applications"] = Json::Value(Json::arrayValue);
        a["data"]["data"] = Json::Value(Json::arrayValue);
        for (const auto &att : h->second["attendees"]) {
            Json::Value p(Json::objectValue);
            p["name"] = att["name"];
            p["participantID"] = att["phone"];
            p["role"] = att["role"];
            p["attendeeType"] = "normal";
            a["data"]["data"].append(p);
        }
        return a;
    }
    return Code(1, "unknown command");
}

void TestConfManage::OnText(uint64_t linkId, const std::string &text)
{
    const ControlCommand cmd = ReadCommandText(linkId, text);
    std::optional<std::string> reply;
    {
        std::lock_guard<std::mutex> g(mu_);
        lastLink_ = linkId;
        commands_.push_back(cmd);
        if (cmd.action == "ConfManagement" && !cmd.sequence.empty() && silent_.count(cmd.type) == 0) {
            auto raw = raw_.find(cmd.type);
            if (raw != raw_.end()) {
                Json::Value r(Json::objectValue);
                r["action"] = cmd.action;
                r["type"] = cmd.type;
                r["sequence"] = cmd.sequence;
                r["data"] = raw->second;
                reply = JsonText(r);
            } else {
                reply = AnswerText(cmd, Handle(cmd));
            }
        }
    }
    cv_.notify_all();
    if (reply) {
        (void)server_.Push(linkId, *reply);
    }
}

std::string TestConfManage::AnswerText(const ControlCommand &cmd, const Json::Value &answer)
{
    Json::Value r(Json::objectValue);
    r["action"] = "ConfManagement";
    r["type"] = cmd.type;
    r["sequence"] = cmd.sequence;
    r["data"] = JsonText(answer);
    return JsonText(r);
}

std::string TestConfManage::ConferenceListText(const std::vector<Json::Value> &confs, int type)
{
    Json::Value m(Json::objectValue);
    m["action"] = "NotifyConferenceList";
    m["type"] = type;
    m["confInfos"] = Json::Value(Json::arrayValue);
    for (const auto &c : confs) {
        Json::Value shown = c;
        shown.removeMember("attendees");
        m["confInfos"].append(shown);
    }
    return JsonText(m);
}

bool TestConfManage::EndConference(const std::string &id, const std::string &url)
{
    std::lock_guard<std::mutex> g(mu_);
    auto it = confs_.find(id);
    if (it == confs_.end()) {
        return false;
    }
    Json::Value h = it->second;
    std::string uuid = "uuid-" + id;
    h["confUUID"] = uuid;
    h["isHasRecordFile"] = true;
    h["recordUrl"] = url;
    history_[uuid] = h;
    confs_.erase(it);
    return true;
}

bool TestConfManage::PushConferenceList(int type)
{
    std::vector<Json::Value> confs;
    uint64_t link = 0;
    {
        std::lock_guard<std::mutex> g(mu_);
        for (const auto &c : confs_) {
            confs.push_back(c.second);
        }
        link = lastLink_;
    }
    if (link == 0) {
        auto id = server_.WaitForLink(kPath, std::chrono::milliseconds(0));
        if (!id) {
            return false;
        }
        link = *id;
    }
    return server_.Push(link, ConferenceListText(confs, type));
}

std::vector<ControlCommand> TestConfManage::CommandsOf(const std::string &type) const
{
    std::lock_guard<std::mutex> g(mu_);
    std::vector<ControlCommand> out;
    for (const auto &c : commands_) {
        if (c.type == type) {
            out.push_back(c);
        }
    }
    return out;
}

bool TestConfManage::WaitForCommand(const std::string &type, size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> g(mu_);
    return cv_.wait_for(g, timeout, [&] {
        size_t n = 0;
        for (const auto &c : commands_) {
            n += c.type == type ? 1 : 0;
        }
        return n >= count;
    });
}

size_t TestConfManage::RefusedUpgrades() const
{
    std::lock_guard<std::mutex> g(mu_);
    return refused_;
}

std::map<std::string, Json::Value> TestConfManage::Conferences() const
{
    std::lock_guard<std::mutex> g(mu_);
    return confs_;
}

}  // namespace confctrl_test
