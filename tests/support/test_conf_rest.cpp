/*
 * Registers HTTP handlers on the test server that answer as the conference REST services do. Apart
 * from the join random, which has its own checks, a handler builds its usual answer and hands it
 * to Answer, which prefers a queued one-time answer, then a set one, then a refusal for a bad
 * token or body. The token, the conference password and the prepared answers are shared state
 * guarded by mu_.
 */
#include "test_conf_rest.h"

#include <json/json.h>

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace confctrl_test {

namespace {

HttpResponse Json200(const std::string &body)
{
    HttpResponse r;
    r.body = body;
    return r;
}

// A body the service accepts: JSON and an object.
bool JsonObject(const std::string &text)
{
    Json::CharReaderBuilder b;
    Json::Value v;
    std::string errs;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    // Parsing alone is not enough: "[1]" is valid JSON but no object. An empty body does not
    // parse.
    return reader->parse(text.data(), text.data() + text.size(), &v, &errs) && v.isObject();
}

}  // namespace

TestConfRest::TestConfRest(TestConfServer &server) : server_(server) {}

void TestConfRest::SetToken(const std::string &token)
{
    std::lock_guard<std::mutex> g(mu_);
    token_ = token;
}

// Replaces an earlier answer for the same method and path and stays until Reset. Answer returns it
// ahead of the token and body checks, so even a request that would be refused gets it.
void TestConfRest::SetAnswer(const std::string &method, const std::string &path, HttpResponse answer)
{
    std::lock_guard<std::mutex> g(mu_);
    answers_[{method, path}] = std::move(answer);
}

// Queued answers go out in the order given, one for each request; when they run out, the route's
// other answers apply again.
void TestConfRest::AnswerOnce(const std::string &method, const std::string &path, HttpResponse answer)
{
    std::lock_guard<std::mutex> g(mu_);
    once_[{method, path}].push_back(std::move(answer));
}

// The token and the conference password stay as they are.
void TestConfRest::Reset()
{
    std::lock_guard<std::mutex> g(mu_);
    answers_.clear();
    once_.clear();
}

std::string TestConfRest::DocRightAnswer() { return R"({"tempAccessUrl":"https://docs.example.test/t/7f3a"})"; }
std::string TestConfRest::FolderAnswer() { return R"({"guid":"fold-0c1d"})"; }
std::string TestConfRest::FileListAnswer()
{
    return R"([{"id":11,"guid":"file-a","name":"agenda.pdf","parentId":3},)"
           R"({"id":-2,"guid":"fold-b","name":"minutes","parentId":3}])";
}
std::string TestConfRest::InitVoteAnswer()
{
    return R"({"is_exist_vote":true,"h5_url":"https://vote.example.test/h5/41","error_msg":""})";
}
// The nine bytes of the key encode to twelve characters with no "=" padding, which would otherwise
// stand inside this key=value text.
std::string TestConfRest::PairCodeAnswer()
{
    return "IPAddress=10.0.0.5&terminalNumber=T-77&tmpKey=" + Base64("tmp-key-1") +
           "&resultCode=0&random=r-9&deviceType=Board&agent=agent-x&userId=u-5";
}
std::string TestConfRest::LocalProjectionAnswer()
{
    return R"({"conf_id":"123456","password":"pw-77","region_name":"eu-1"})";
}
std::string TestConfRest::PresenceAnswer() { return R"({"in_conf":true,"conf_id":"9876543","subject":"Weekly sync"})"; }

// The client-parameters handler expects this random back with its "+" escaped as "%2B", so the two
// texts have to change together.
std::string TestConfRest::RandomAnswer()
{
    return R"({"random":"rnd-abc+1","subject":"Weekly sync","startTime":1766900000000,"length":3600,)"
           R"("siteUrl":"https://site.example.test","idPrefix":"99","isLiveWebinarAudience":false})";
}

std::string TestConfRest::ClientParamsAnswer()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><clientParams><account>acc-1</account><port>100</port>"
           "<name>Team room</name><kind>9</kind><media>Video</media><site>https://site.example.test</site>"
           "<sip><impu>sip:u@example.test</impu><impi>u@example.test</impi><transport>2</transport>"
           "<passwd>pw-secret</passwd><domain>example.test</domain><i76>i76</i76><i77>i77</i77><i78>i78</i78></sip>"
           "<p8>7</p8><p9>true</p9><p10>3</p10><p11>cli-11</p11><p12>false</p12><vmr>vmr-42</vmr></clientParams>";
}

std::string TestConfRest::UserTokenAnswer()
{
    return R"({"returnCode":0,"returnDesc":"ok","wssToken":"wss-tok-1","confMode":"Webinar","password":"host-pw",)"
           R"("tmpUserID":"tu-1","orgID":"org-1","tmpAccountID":"ta-1","tmpName":"Guest 1","spID":"sp-1",)"
           R"("tmpLoginAccount":"tl-1","opsAddress":"ops.example.test"})";
}

std::string TestConfRest::LinkJoinAuthAnswer()
{
    return R"({"returnCode":0,"random":"r-2","siteUrl":"https://site.example.test","idPrefix":"99","confID":"9876543"})";
}

void TestConfRest::SetConfPassword(const std::string &password)
{
    std::lock_guard<std::mutex> g(mu_);
    confPassword_ = password;
}

// EVP_EncodeBlock writes four characters for each three bytes begun, plus a closing NUL. Nine
// bytes need 4 * (11 / 3) + 1 = 13 places and return 12, the length kept here; empty data gives an
// empty string.
std::string TestConfRest::Base64(const std::string &data)
{
    std::vector<unsigned char> out(4 * ((data.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char *>(data.data()),
                                  static_cast<int>(data.size()));
    return std::string(reinterpret_cast<const char *>(out.data()), n > 0 ? static_cast<size_t>(n) : 0);
}

std::string TestConfRest::NonceAnswer() { return R"({"nonce":"nonce-5e6f","error_msg":""})"; }

// The caller works out usual beforehand, so a refusal it put there still gives way to prepared
// answers and to the 401 and 400 below. mu_ is held throughout, and the caller must not hold it.
HttpResponse TestConfRest::Answer(const std::string &method, const std::string &path, const HttpRequest &req,
                                  const std::string &tokenHeader, HttpResponse usual)
{
    std::lock_guard<std::mutex> g(mu_);
    auto q = once_.find({method, path});
    if (q != once_.end() && !q->second.empty()) {
        HttpResponse r = q->second.front();
        q->second.pop_front();
        return r;
    }
    auto it = answers_.find({method, path});
    if (it != answers_.end()) {
        return it->second;
    }
    auto tok = req.headers.find(tokenHeader);
    // The projection gateway takes the token as Basic credentials.
    const std::string expected = path == kPairCode ? "Basic " + Base64(token_) : token_;
    // An empty tokenHeader switches the check off, for services that go by the conference
    // password. A token "abc" has to arrive as it is, or as "Basic YWJj" for the pair code.
    if (!tokenHeader.empty() && (tok == req.headers.end() || tok->second != expected)) {
        HttpResponse r;
        r.status = 401;
        r.body = R"({"error_code":"MMC.111070005","error_msg":"token invalid"})";
        return r;
    }
    // GET and DELETE bodies are not looked at. The pair-code and client-parameters routes are
    // exempt from the JSON rule; the body of the latter is form text, checked in its handler.
    if ((method == "POST" || method == "PUT") && path != kPairCode && path != kClientParams &&
        !JsonObject(req.body)) {
        HttpResponse r;
        r.status = 400;
        r.body = R"({"error_code":"MMC.111000001","error_msg":"bad request body"})";
        return r;
    }
    return usual;
}

// The handlers capture this, so the object must live as long as the server may call them.
void TestConfRest::Install(const std::string &gatewayPath)
{
    server_.OnHttp("POST", kDocRights, [this](const HttpRequest &r) {
        return Answer("POST", kDocRights, r, "authorization", Json200(DocRightAnswer()));
    });
    server_.OnHttp("POST", kDocument, [this](const HttpRequest &r) {
        return Answer("POST", kDocument, r, "x-auth-token", Json200(FolderAnswer()));
    });
    server_.OnHttp("GET", kDocument, [this](const HttpRequest &r) {
        return Answer("GET", kDocument, r, "x-auth-token", Json200(FileListAnswer()));
    });
    server_.OnHttp("DELETE", kDocument, [this](const HttpRequest &r) {
        return Answer("DELETE", kDocument, r, "x-auth-token", Json200(""));
    });
    server_.OnHttp("POST", kMissedCall, [this](const HttpRequest &r) {
        return Answer("POST", kMissedCall, r, "x-auth-token", Json200("{}"));
    });
    server_.OnHttp("POST", kPairCode, [this](const HttpRequest &r) {
        HttpResponse usual = Json200(PairCodeAnswer());
        usual.headers["Content-Type"] = "text/plain";
        return Answer("POST", kPairCode, r, "authorization", usual);
    });
    server_.OnHttp("POST", kLocalProjection, [this](const HttpRequest &r) {
        return Answer("POST", kLocalProjection, r, "x-auth-token", Json200(LocalProjectionAnswer()));
    });
    server_.OnHttp("GET", kPresence, [this](const HttpRequest &r) {
        return Answer("GET", kPresence, r, "x-auth-token", Json200(PresenceAnswer()));
    });
    // The join random: a wrong conference password is refused as the
    // service does; the query needs its conference.
    for (const char *path : {kAuthConf, kAnonymousAuth}) {
        server_.OnHttp("GET", path, [this, path](const HttpRequest &r) {
            {
                // Checked here and not in Answer: no token is asked for on these paths, and a
                // queued answer still comes before the password check.
                std::lock_guard<std::mutex> g(mu_);
                auto q = once_.find({"GET", path});
                if (q != once_.end() && !q->second.empty()) {
                    HttpResponse a = q->second.front();
                    q->second.pop_front();
                    return a;
                }
                // A missing header counts as an empty password, which passes while confPassword_
                // is empty. The query must contain "conferenceID=", but the value after it is not
                // compared.
                auto pw = r.headers.find("x-password");
                const std::string given = pw != r.headers.end() ? pw->second : "";
                if (r.query.find("conferenceID=") == std::string::npos || given != confPassword_) {
                    HttpResponse a;
                    a.status = 403;
                    a.body = R"({"error_code":"MMC.111071002","error_msg":"password error"})";
                    return a;
                }
            }
            return Json200(RandomAnswer());
        });
    }
    // Conference-scoped services: the conference password decides, as on
    // the control server, and its refusal comes as a return code.
    server_.OnHttp("POST", kUserToken, [this](const HttpRequest &r) {
        HttpResponse usual = Json200(UserTokenAnswer());
        Json::CharReaderBuilder b;
        Json::Value v;
        std::string errs;
        std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        // Copied in a block of its own so that mu_ is free again when Answer locks it; one thread
        // must not lock a std::mutex twice.
        std::string password;
        {
            std::lock_guard<std::mutex> g(mu_);
            password = confPassword_;
        }
        // Refuses just a string password that differs. A body without one gets the usual token
        // answer, and a body that is not a JSON object is left to Answer, which gives 400.
        if (reader->parse(r.body.data(), r.body.data() + r.body.size(), &v, &errs) && v.isObject() &&
            v["password"].isString() && v["password"].asString() != password) {
            usual.body = R"({"returnCode":71002,"returnDesc":"password error"})";
        }
        return Answer("POST", kUserToken, r, "", usual);
    });
    server_.OnHttp("GET", kLinkJoinAuth, [this](const HttpRequest &r) {
        HttpResponse usual = Json200(LinkJoinAuthAnswer());
        auto pw = r.headers.find("x-password");
        std::string password;
        {
            std::lock_guard<std::mutex> g(mu_);
            password = confPassword_;
        }
        // Unlike for the join random, a missing header is refused even while confPassword_ is
        // empty.
        if (pw == r.headers.end() || pw->second != password) {
            usual.body = R"({"returnCode":71002,"returnDesc":"password error"})";
        }
        return Answer("GET", kLinkJoinAuth, r, "", usual);
    });
    server_.OnHttp("POST", kClientParams, [this](const HttpRequest &r) {
        HttpResponse usual = Json200(ClientParamsAnswer());
        usual.headers["Content-Type"] = "application/xml";
        // Compared as a whole with the escaped random of RandomAnswer, since a bare "+" in form
        // text stands for a space.
        if (r.body != "random=rnd-abc%2B1") {
            usual.status = 400;
            usual.body = "<error>random</error>";
        }
        return Answer("POST", kClientParams, r, "authorization", usual);
    });
    // With gatewayPath "gw" the vote route becomes /gw/vote/init-vote; an empty one keeps the
    // default path. Prepared answers are looked up by this full path, so a test has to give it
    // with the prefix.
    const std::string vote = gatewayPath.empty() ? kInitVote : "/" + gatewayPath + "/vote/init-vote";
    const std::string nonce = gatewayPath.empty() ? kNonce : "/" + gatewayPath + "/auth/generate-nonce";
    server_.OnHttp("POST", vote, [this, vote](const HttpRequest &r) {
        return Answer("POST", vote, r, "authorization", Json200(InitVoteAnswer()));
    });
    server_.OnHttp("POST", nonce, [this, nonce](const HttpRequest &r) {
        return Answer("POST", nonce, r, "authorization", Json200(NonceAnswer()));
    });
}

}  // namespace confctrl_test
