// Conference management over HTTPS, as the management server offers it
// to a client that manages conferences itself: book, modify, cancel, the
// details of one conference and the list. The conferences booked here are
// kept, so the list reflects what was booked and cancelled; what the
// answers say of them is the service's own record, never the request's
// members. Every route checks the user token and the JWT (401 without them).
#ifndef CONFCTRL_TEST_CONF_REST_MANAGE_H
#define CONFCTRL_TEST_CONF_REST_MANAGE_H

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <json/json.h>

#include "test_conf_server.h"

namespace confctrl_test {

class TestConfRestManage {
public:
    static constexpr const char *kConferences = "/v1/mmc/management/conferences";
    static constexpr const char *kConfDetail = "/v1/mmc/management/conferences/confDetail";
    // The account's virtual meeting rooms; one room's path ends in its id.
    static constexpr const char *kVmrInfo = "/v1/usg/dcs/member/vmrinfo";
    static constexpr const char *kVmrPrefix = "/v1/usg/dcs/member/vmr/";
    static constexpr const char *kVmrId = "vmr-77";

    explicit TestConfRestManage(TestConfServer &server);
    void Install();
    void SetTokens(const std::string &userToken, const std::string &jwt);
    // The next request of method+path alone gets this answer.
    void AnswerOnce(const std::string &method, const std::string &path, HttpResponse answer);
    // What the service will hold of the next conference booked, member by
    // member over its own defaults (test_conf_manage_answers.h).
    void HoldNext(const Json::Value &fields);
    // How many conferences are booked now.
    size_t Booked() const;

private:
    HttpResponse Handle(const HttpRequest &req);
    HttpResponse Vmr(const HttpRequest &req);
    // An answer queued once for the request's method and path (mu_ held).
    bool TakeOnce(const HttpRequest &req, HttpResponse *out);

    TestConfServer &server_;
    mutable std::mutex mu_;
    std::string token_;
    std::string jwt_;
    uint32_t nextId_ = 7100001;
    Json::Value next_;
    std::map<std::string, Json::Value> confs_;  // as held, by id
    const std::string vmrName_ = "Team room";
    std::map<std::pair<std::string, std::string>, std::deque<HttpResponse>> once_;
};

}  // namespace confctrl_test

#endif
