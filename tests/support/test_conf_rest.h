// The management side of the test conference server over HTTPS: the
// document service, the report service and the vote gateway. Each route
// checks the user token as the real service does (401 without it) and
// answers like it; a test may replace the answer of a route.
#ifndef CONFCTRL_TEST_CONF_REST_H
#define CONFCTRL_TEST_CONF_REST_H

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "test_conf_server.h"

namespace confctrl_test {

class TestConfRest {
public:
    static constexpr const char *kDocRights = "/v2/mms/ncms/conferences/application/rights";
    static constexpr const char *kDocument = "/v2/mms/ncms/conferences/application/document";
    static constexpr const char *kMissedCall = "/v2/mms/ncms/report/notify-missed-call";
    // The vote gateway under its default path.
    static constexpr const char *kInitVote = "/v1/meeting/magw/vote/init-vote";
    static constexpr const char *kNonce = "/v1/meeting/magw/auth/generate-nonce";
    static constexpr const char *kPairCode = "/eua/rest/wireless-projection-code/rest/getterminalinfo";
    static constexpr const char *kLocalProjection = "/v1/mmc/management/projection";
    static constexpr const char *kPresence = "/v2/mms/ncms/conferences/online/participant-in-conf";
    static constexpr const char *kAuthConf = "/v1/mmc/management/conferences/authConf";
    static constexpr const char *kAnonymousAuth = "/v1/mmc/management/conferences/anonymous/auth";
    static constexpr const char *kClientParams = "/v1/mmc/control/conferences/clientParams";
    static constexpr const char *kUserToken = "/v1/mmc/control/conferences/wss/token/user";
    static constexpr const char *kLinkJoinAuth = "/v1/mmc/control/conferences/linkJoinAuthConf";

    explicit TestConfRest(TestConfServer &server);
    // Registers the routes (the token check of a route is skipped where
    // the service takes none); gatewayPath: the vote gateway's path when the
    // client is given one ("" for the default).
    void Install(const std::string &gatewayPath = "");
    // The token every route expects.
    void SetToken(const std::string &token);
    // Replaces the answer of method+path until Reset.
    void SetAnswer(const std::string &method, const std::string &path, HttpResponse answer);
    // The next request of method+path alone gets this answer (queued, before
    // any SetAnswer); for faults of one attempt.
    void AnswerOnce(const std::string &method, const std::string &path, HttpResponse answer);
    void Reset();

    // The usual answers (also the seeds of the fuzz targets).
    static std::string DocRightAnswer();
    static std::string FolderAnswer();
    static std::string FileListAnswer();
    static std::string InitVoteAnswer();
    static std::string NonceAnswer();
    static std::string PairCodeAnswer();  // name=value pairs, not JSON
    static std::string LocalProjectionAnswer();
    static std::string PresenceAnswer();
    static std::string RandomAnswer();
    static std::string ClientParamsAnswer();  // XML
    static std::string UserTokenAnswer();
    static std::string LinkJoinAuthAnswer();
    // The conference password the random routes expect in X-Password.
    void SetConfPassword(const std::string &password);
    static std::string Base64(const std::string &data);

private:
    HttpResponse Answer(const std::string &method, const std::string &path, const HttpRequest &req,
                        const std::string &tokenHeader, HttpResponse usual);

    TestConfServer &server_;
    std::mutex mu_;
    std::string token_;
    std::string confPassword_;
    std::map<std::pair<std::string, std::string>, HttpResponse> answers_;
    std::map<std::pair<std::string, std::string>, std::deque<HttpResponse>> once_;
};

}  // namespace confctrl_test

#endif
