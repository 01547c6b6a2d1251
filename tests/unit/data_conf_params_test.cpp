// The SBC address of the data-conference parameters: kept as the server
// gives it, while its "serverDomain" ("host:port") is only resolved for the
// log through the module's shared address helper; what that helper cannot
// resolve is reported to telemetry.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>

#include "mav_track.h"
#include "solvane_join_params.h"

namespace {

TEST(DataConfParams, TheSbcDomainIsResolvedByTheSharedHelperAndReportedWhenItCannotBe)
{
    struct Case {
        const char *domain;
        bool reported;  // to telemetry as a domain that did not resolve
    } cases[] = {
        {"localhost:8443", false},
        {"localhost", true},      // no port: the helper takes only "host:port"
        {"127.0.0.1:443", true},  // already an address: nothing to resolve
        {"", false},              // no domain: nothing tried
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.domain);
        Json::Value info(Json::objectValue);
        info["sbcServerAddress"] = "10.20.30.40:5061";
        info["serverDomain"] = c.domain;
        const uint64_t before = Track_TestGetCount("track_dotdata_parse_domain_error");
        CONFCTRL_S_DATACONF_PARAMS p;
        std::memset(&p, 0, sizeof(p));
        Solvane_ParseBigDataParam(&p, info);
        EXPECT_EQ(c.reported ? 1u : 0u, Track_TestGetCount("track_dotdata_parse_domain_error") - before);
        EXPECT_STREQ("10.20.30.40:5061", p.sbcServerAddress);
        EXPECT_STREQ("10.20.30.40:5061", p.sbcServerAddress2);
    }
}

}  // namespace
