// The addresses of the control link's site: the order in which they are
// tried, the way back to the main address, and the same-site fall-back
// once every address of the site has failed.
#include "wss_link_fixture.h"

#include "mav_cfg_items.h"

namespace wss_test {
namespace {

WssLinkServerParam SiteParam()
{
    WssLinkServerParam p{};
    std::strcpy(p.server_addr, "10.0.0.1");
    std::strcpy(p.server_addr_ipv6, "fd00::1");
    std::strcpy(p.guaranteeHttpProxyIpv4, "10.0.1.1;10.0.1.2");
    std::strcpy(p.guaranteeHttpProxyIpv6, "fd00::9");
    std::strcpy(p.domain_uri, "ctrl.example");
    std::strcpy(p.backup_server_addr_ipv6, "fd00::2");
    std::strcpy(p.backup_server_addr, "10.0.0.2");
    p.port = 443;
    p.bForce = 1;
    return p;
}

TEST_F(WssLinkTest, SiteAddressesAreTriedInTheirOrder)
{
    struct Entry {
        std::string addr;
        uint32_t isDomain;
        uint32_t isMainSite;
    };
    struct Case {
        const char *name;
        int32_t ipv6;
        const char *guarantee4;
        std::vector<Entry> want;
    } cases[] = {
        {"IPv4",
         0,
         "10.0.1.1;10.0.1.2",
         {{"10.0.0.1", 0, 1}, {"10.0.1.1", 0, 0}, {"10.0.1.2", 0, 0}, {"ctrl.example", 1, 0}, {"10.0.0.2", 0, 0}}},
        {"an empty part between two separators",
         0,
         "10.0.1.1;;10.0.1.2;",
         {{"10.0.0.1", 0, 1}, {"10.0.1.1", 0, 0}, {"10.0.1.2", 0, 0}, {"ctrl.example", 1, 0}, {"10.0.0.2", 0, 0}}},
        {"IPv6 preferred",
         1,
         "10.0.1.1;10.0.1.2",
         {{"fd00::1", 0, 1},
          {"10.0.0.1", 0, 1},
          {"fd00::9", 0, 0},
          {"10.0.1.1", 0, 0},
          {"10.0.1.2", 0, 0},
          {"ctrl.example", 1, 0},
          {"fd00::2", 0, 0},
          {"10.0.0.2", 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0u, MavSetGlobalInt32Cfg(MAV_CFG_ITEM_IPV6_MODE, c.ipv6));
        OnWorker([&] {
            WssLinkServerParam p = SiteParam();
            std::strcpy(p.guaranteeHttpProxyIpv4, c.guarantee4);
            link_->ConfigServerParam(&p);
            const auto &list = link_->GetBackupServerList();
            ASSERT_EQ(c.want.size(), list.size());
            for (size_t i = 0; i < list.size(); ++i) {
                EXPECT_EQ(c.want[i].addr, list[i].addr) << i;
                EXPECT_EQ(c.want[i].isDomain, list[i].isDomain) << i;
                EXPECT_EQ(c.want[i].isMainSite, list[i].isMainSite) << i;
                EXPECT_EQ(443u, list[i].port) << i;
                EXPECT_EQ(0u, list[i].failed) << i;
            }
            // A guarantee address leads back to its main address.
            EXPECT_EQ("10.0.0.1", link_->GetCorrespondMainUrl("10.0.1.2"));
            EXPECT_EQ("10.0.0.1", link_->GetCorrespondMainUrl("10.0.0.1"));
            EXPECT_EQ("10.9.9.9", link_->GetCorrespondMainUrl("10.9.9.9"));
        });
    }
}

// Each failure moves the link to the next address of the site that has not
// failed; the domain is taken as a domain; when all have failed, the flags
// are cleared and the link goes back to the main address.
TEST_F(WssLinkTest, SameSiteFallBackEndsOnTheMainAddressWhenAllFailed)
{
    OnWorker([&] {
        const WssLinkServerParam p = SiteParam();
        link_->ConfigServerParam(&p);
        const std::string main = "10.0.0.1";
        struct Step {
            const char *fails;  // marked failed before the attempt; null: none
            uint32_t another;
            const char *server;  // server address after the attempt
        } steps[] = {
            {nullptr, 1, "10.0.0.1"},
            {"10.0.0.1", 1, "10.0.1.1"},
            {"10.0.1.1", 1, "10.0.1.2"},
            // The domain is next: tried by name, the address stays.
            {"10.0.1.2", 1, "10.0.1.2"},
            {"ctrl.example", 1, "10.0.0.2"},
            {"10.0.0.2", 0, "10.0.0.1"},
        };
        for (const Step &s : steps) {
            SCOPED_TRACE(s.fails != nullptr ? s.fails : "none");
            if (s.fails != nullptr) {
                link_->SetUrlFailedFlag(s.fails, 1);
            }
            EXPECT_EQ(s.another, link_->AttempOtherUrlInTheSameSite(main));
            EXPECT_STREQ(s.server, link_->GetServerParam().server_addr);
        }
        for (const BackupServerEntry &e : link_->GetBackupServerList()) {
            EXPECT_EQ(0u, e.failed) << e.addr;
        }
        EXPECT_EQ(1u, link_->IsInBackupServerList("10.0.1.2"));
        EXPECT_EQ(0u, link_->IsInBackupServerList("10.0.1"));
    });
}

}  // namespace
}  // namespace wss_test
