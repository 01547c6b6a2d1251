/*
 * Plays a conference booking service on its own link: it checks the token at the upgrade and again
 * in each command it handles, keeps conferences by id and answers from that store. OnText records
 * each command, then stays silent, sends a raw answer or lets Handle work out the reply.
 * Conferences enter the store by a create command and leave by cancellation or by EndConference,
 * which moves them to the history that the history and record queries read. One mutex guards all
 * of this state, and replies are sent after it is released.
 */
#include "test_conf_manage.h"

#include <memory>
#include <optional>

#include "test_conf_manage_answers.h"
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
    // The query must begin with "agent=": "agent=x&v=1" passes, "v=1&agent=x" is refused.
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
    // Commands with this word are still recorded, so WaitForCommand sees them; just the answer is
    // held back until Resume.
    std::lock_guard<std::mutex> g(mu_);
    silent_.insert(word);
}

void TestConfManage::Resume(const std::string &word)
{
    std::lock_guard<std::mutex> g(mu_);
    silent_.erase(word);
}

// The text takes the place of Handle for this word: no token check is made and no conference is
// created, changed or removed. A silenced word stays silent even with a raw answer set.
void TestConfManage::AnswerRaw(const std::string &word, const std::string &dataText)
{
    std::lock_guard<std::mutex> g(mu_);
    raw_[word] = dataText;
}

void TestConfManage::HoldNext(const Json::Value &fields)
{
    std::lock_guard<std::mutex> g(mu_);
    // The fields are merged into each conference created from now on, until another call replaces
    // them.
    next_ = fields;
}

// Changes a conference already in the store, as modify commands do not; returns false when the id
// is unknown.
bool TestConfManage::Hold(const std::string &id, const Json::Value &fields)
{
    std::lock_guard<std::mutex> g(mu_);
    auto it = confs_.find(id);
    if (it == confs_.end()) {
        return false;
    }
    MergeMembers(&it->second, fields);
    return true;
}

// The service's own record: nothing of the request goes into it.
Json::Value TestConfManage::NewConference(bool cycle)
{
    // Runs under mu_, taken by OnText, so the counter gives each new conference its own number.
    Json::Value c = HeldConference(std::to_string(nextId_++));
    if (cycle) {
        HoldRecurrence(&c);
    }
    // Merged last, on top of the default and recurrence members.
    MergeMembers(&c, next_);
    return c;
}

// Called with mu_ held, so it must not call the public methods that lock it. The token is checked
// first, then the command word selects the branch; words about an existing conference or history
// entry answer kNoSuchConf when the id finds nothing.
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
        const bool cycle = w == "CREATECYCLECONF";
        Json::Value c = NewConference(cycle);
        // The key is read after the merge in NewConference, so a conferenceID given through
        // HoldNext is also the id it is found under.
        confs_[c["conferenceID"].asString()] = c;
        Json::Value a = Code(0, "success");
        // Appending to a member that does not exist yet turns it into an array, so "data" is a
        // list of one element.
        a["data"].append(cycle ? CycleBookedElement(c) : CreatedElement(c));
        return a;
    }
    if (w == "QUERYCONF") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        Json::Value a = Code(0, "success");
        a["data"] = ConfDetails(it->second);
        return a;
    }
    if (w == "CANCELCONF" || w == "CANCELCYCLECONF" || w == "CANCELCYCLESUBCONF") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        // Cancelling a single occurrence leaves the series in the store; the other two words
        // remove the whole conference.
        if (w != "CANCELCYCLESUBCONF") {
            confs_.erase(it);
        }
        return Code(0, "success");
    }
    if (w == "MODIFYCONF" || w == "MODIFYCYCLECONF" || w == "MODIFYCYCLESUBCONF") {
        if (it == confs_.end()) {
            return Code(kNoSuchConf, "conference not found");
        }
        // A modify command is confirmed but the stored record stays as it was; a test that wants
        // later queries to show a change makes it with Hold.
        Json::Value a = Code(0, "success");
        if (w == "MODIFYCONF") {
            a["data"].append(ModifiedElement(it->second));
        }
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
        bool need = true;
        for (const Json::Value &e : it->second["passwordEntry"]) {
            // A password is needed until a "general" entry matches. With general "11" and another
            // role's "22", sending "11" gives false, while "22" or no password gives true.
            need = need && !(e["conferenceRole"] == "general" && e["password"] == pwd);
        }
        a["data"]["needPassword"] = need;
        a["data"]["authType"] = 1;
        a["data"]["mediaType"] = "Video";
        a["data"]["confMode"] = "RTC";
        a["data"]["regionName"] = "region-1";
        return a;
    }
    if (w == "QUERYHISTORYLIST") {
        Json::Value a = Code(0, "success");
        // Set explicitly so that an empty history is answered with an empty list and not with a
        // missing member.
        a["data"] = Json::Value(Json::arrayValue);
        for (const auto &h : history_) {
            a["data"].append(HistoryElement(h.second));
        }
        return a;
    }
    // Both spellings of the member are accepted, "confUuid" first; without either, the empty id is
    // looked up.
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
        Json::Value details = HistoryDetails(h->second);
        // The details have two parts: "conferenceData" goes beside "data" in the answer, not
        // inside it.
        a["conferenceData"] = details["conferenceData"];
        a["data"] = details["data"];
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
        // Other actions and messages without a sequence are recorded but get no answer, since
        // there is nothing to match a reply to.
        if (cmd.action == "ConfManagement" && !cmd.sequence.empty() && silent_.count(cmd.type) == 0) {
            auto raw = raw_.find(cmd.type);
            if (raw != raw_.end()) {
                Json::Value r(Json::objectValue);
                r["action"] = cmd.action;
                r["type"] = cmd.type;
                r["sequence"] = cmd.sequence;
                // Passed on as it stands, so a test can send data that does not parse.
                r["data"] = raw->second;
                reply = JsonText(r);
            } else {
                // Handle runs under the lock because it reads and changes the store; the finished
                // text is pushed after the lock is gone.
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
    // The return code sits inside this nested text, so the outer message looks the same for
    // success and failure.
    r["data"] = JsonText(answer);
    return JsonText(r);
}

std::string TestConfManage::ConferenceListText(const std::vector<Json::Value> &confs, int type)
{
    Json::Value m(Json::objectValue);
    m["action"] = "NotifyConferenceList";
    m["type"] = type;
    // Starts as an empty array, so a list without conferences still carries "confInfos". Unlike in
    // command answers, it is real JSON, not text.
    m["confInfos"] = Json::Value(Json::arrayValue);
    for (const auto &c : confs) {
        m["confInfos"].append(ListElement(c));
    }
    return JsonText(m);
}

// Moves a conference from the store to the history: id "7" becomes history entry "uuid-7" with url
// as its recording. After that QUERYCONF no longer finds it, but the history and record queries
// do. Nothing is pushed; call PushConferenceList to tell the client.
bool TestConfManage::EndConference(const std::string &id, const std::string &url)
{
    std::lock_guard<std::mutex> g(mu_);
    auto it = confs_.find(id);
    if (it == confs_.end()) {
        return false;
    }
    // Copied before the erase below, which would leave the iterator invalid.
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
            // The list is copied under the lock and sent without it. It follows the map's string
            // order, so "10" comes before "9".
            confs.push_back(c.second);
        }
        link = lastLink_;
    }
    // No message has come in yet, so an open link is used if there is one; otherwise nothing is
    // sent.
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
    // The count covers all commands recorded so far, so one that arrived before the call satisfies
    // the wait at once.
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
    // Returns a copy: later commands do not change it, and editing it does not change the store.
    return confs_;
}

}  // namespace confctrl_test
