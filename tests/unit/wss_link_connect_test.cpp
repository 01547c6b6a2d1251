/*
 * Checks how WssLinkConnect keeps its ordered list of server addresses, whose first entry is the
 * one offered for connecting. Order cases run as tables of steps on a fresh object, and after the
 * steps both the whole list and the offered address are compared. Further tests cover the counters
 * kept with an entry, building the list from a main address plus a domain or a region map, and use
 * from several threads. The domain tests pin addresses in the process-wide DNS cache first and
 * clear it afterwards, so the expected order does not depend on real name resolution.
 */
#include "wss_link_connect.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "mav_track_dns.h"

namespace {

using List = std::vector<std::string>;

// Takes a snapshot in list order; the comparison then works on a copy that later calls on connect
// do not change.
List Addrs(WssLinkConnect &connect)
{
    List out;
    connect.GetUriList(out);
    return out;
}

// The buffer starts as "stale", so a call that wrote nothing would show up as that word instead of
// passing for an empty result.
std::string Available(WssLinkConnect &connect)
{
    char buf[256] = "stale";
    connect.GetAvailableUri(buf, sizeof(buf));
    return buf;
}

// Fills the record with 0x5a before the call. A field read back as zero was therefore written by
// GetUriRecord, which the zeroed-record test depends on. A null addr is passed on as it is.
WssUriRecord Record(WssLinkConnect &connect, const char *addr)
{
    WssUriRecord record;
    memset(&record, 0x5a, sizeof(record));
    connect.GetUriRecord(&record, addr);
    return record;
}

/* One step of an ordering case. */
struct Step {
    // FailMove and FailStay make the same call and differ only in its last argument.
    enum Op { AddEnd, AddHead, AddListHead, FailMove, FailStay, Success, MoveHead, MoveEnd, MoveOther } op;
    std::string arg;
};

struct OrderCase {
    const char *name;
    List start; /* appended with AddUriToListEnd first */
    std::vector<Step> steps;
    List expected;
};

// Turns one table step into one call on connect. A new Op value needs its own case here, since
// without a default branch it would silently do nothing.
void Apply(WssLinkConnect &connect, const Step &step)
{
    switch (step.op) {
    case Step::AddEnd: connect.AddUriToListEnd(step.arg); break;
    case Step::AddHead: connect.AddUriToListHead(step.arg); break;
    case Step::AddListHead: connect.AddUriListToHead(step.arg); break;
    // The last argument decides the order: 1 sends the failed address behind the others, 0 leaves
    // it in place. The 7 is just an error code, which the order cases don't look at.
    case Step::FailMove: connect.UpdateConnectStatusFailed(step.arg.c_str(), 7, 1); break;
    case Step::FailStay: connect.UpdateConnectStatusFailed(step.arg.c_str(), 7, 0); break;
    case Step::Success: connect.UpdateConnectStatusSuccess(step.arg.c_str()); break;
    case Step::MoveHead: connect.MoveUriInList(step.arg.c_str(), WSS_URI_MOVE_TO_HEAD); break;
    case Step::MoveEnd: connect.MoveUriToEnd(step.arg.c_str()); break;
    // 5 is a direction other than WSS_URI_MOVE_TO_HEAD; the table expects it to act like a move to
    // the end.
    case Step::MoveOther: connect.MoveUriInList(step.arg.c_str(), 5); break;
    }
}

// Must stay above kOrderCases, which copies it: objects in one source file are initialised in the
// order they are defined, so a later kLong would be copied before it was constructed.
const std::string kLong(300, 'x');

// Each row gives the start list, the steps and the final order. A list added to the head goes in
// piece by piece, each in front of the last: "a;b;c" gives a, then b a, then c b a. In "failure
// then success of the next", a b c becomes b c a when a fails, and the success of b leaves it
// first.
const OrderCase kOrderCases[] = {
    {"list to head reverses its pieces", {}, {{Step::AddListHead, "a;b;c"}}, {"c", "b", "a"}},
    {"list to head goes before what is there", {"x"}, {{Step::AddListHead, "a;b"}}, {"b", "a", "x"}},
    {"empty pieces of a list are skipped", {"x"}, {{Step::AddListHead, ";a;;b;"}}, {"b", "a", "x"}},
    {"duplicate at the end changes nothing", {"a", "b"}, {{Step::AddEnd, "a"}}, {"a", "b"}},
    {"duplicate at the head changes nothing", {"a", "b"}, {{Step::AddHead, "b"}}, {"a", "b"}},
    {"duplicate piece of a list changes nothing", {"a", "b"}, {{Step::AddListHead, "b;c"}}, {"c", "a", "b"}},
    {"empty address is refused", {"a"}, {{Step::AddEnd, ""}, {Step::AddHead, ""}}, {"a"}},
    {"address too long for an entry is refused", {"a"}, {{Step::AddEnd, kLong}, {Step::AddHead, kLong}}, {"a"}},
    {"addresses differ by case", {"a"}, {{Step::AddEnd, "A"}}, {"a", "A"}},
    {"failure of the first moves it behind all", {"a", "b", "c"}, {{Step::FailMove, "a"}}, {"b", "c", "a"}},
    {"failure in the middle moves it to the end", {"a", "b", "c"}, {{Step::FailMove, "b"}}, {"a", "c", "b"}},
    {"failure without move keeps the order", {"a", "b", "c"}, {{Step::FailStay, "a"}}, {"a", "b", "c"}},
    {"failure of every entry comes round again",
     {"a", "b", "c"},
     {{Step::FailMove, "a"}, {Step::FailMove, "b"}, {Step::FailMove, "c"}},
     {"a", "b", "c"}},
    {"failure of an unknown address changes nothing", {"a", "b"}, {{Step::FailMove, "z"}}, {"a", "b"}},
    {"success in the middle moves it to the head", {"a", "b", "c"}, {{Step::Success, "b"}}, {"b", "a", "c"}},
    {"success of the last moves it to the head", {"a", "b", "c"}, {{Step::Success, "c"}}, {"c", "a", "b"}},
    {"success of the first keeps the order", {"a", "b", "c"}, {{Step::Success, "a"}}, {"a", "b", "c"}},
    {"success of an unknown address changes nothing", {"a", "b"}, {{Step::Success, "z"}}, {"a", "b"}},
    {"failure then success of the next", {"a", "b", "c"}, {{Step::FailMove, "a"}, {Step::Success, "b"}}, {"b", "c", "a"}},
    {"move to head", {"a", "b", "c"}, {{Step::MoveHead, "c"}}, {"c", "a", "b"}},
    {"move to end", {"a", "b", "c"}, {{Step::MoveEnd, "a"}}, {"b", "c", "a"}},
    {"any other direction moves to the end", {"a", "b", "c"}, {{Step::MoveOther, "b"}}, {"a", "c", "b"}},
    {"move of the first to the head is a no-op", {"a", "b"}, {{Step::MoveHead, "a"}}, {"a", "b"}},
    {"move of the last to the end is a no-op", {"a", "b"}, {{Step::MoveEnd, "b"}}, {"a", "b"}},
    {"move of an absent address changes nothing", {"a", "b"}, {{Step::MoveHead, "z"}}, {"a", "b"}},
    {"move on an empty list changes nothing", {}, {{Step::MoveEnd, "z"}}, {}},
};

TEST(WssLinkConnectOrder, Table)
{
    for (const OrderCase &c : kOrderCases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so no order or counter carries over from the row before.
        WssLinkConnect connect;
        for (const std::string &addr : c.start) {
            connect.AddUriToListEnd(addr);
        }
        for (const Step &step : c.steps) {
            Apply(connect, step);
        }
        EXPECT_EQ(Addrs(connect), c.expected);
        // The offered address must be the head of the list, or an empty string when the list is
        // empty.
        EXPECT_EQ(Available(connect), c.expected.empty() ? std::string() : c.expected.front());
    }
}

TEST(WssLinkConnectCounts, FailureAndSuccessCountPerAddress)
{
    WssLinkConnect connect;
    for (const char *addr : {"a", "b", "c"}) {
        connect.AddUriToListEnd(addr);
    }
    // Two failures with different codes: the entry is expected to count both but keep only the
    // later code. The 0 leaves b where it is.
    connect.UpdateConnectStatusFailed("b", 414100003, 0);
    connect.UpdateConnectStatusFailed("b", 414100009, 0);
    connect.UpdateConnectStatusFailed("a", 1, 1);
    // The total runs across addresses: two failures of b and one of a.
    EXPECT_EQ(connect.GetFailedTimes(), 3u);

    WssUriRecord b = Record(connect, "b");
    EXPECT_STREQ(b.serverAddr, "b");
    EXPECT_EQ(b.connectStatus, WSS_URI_FAILED);
    EXPECT_EQ(b.errorCode, 414100009u);
    EXPECT_EQ(b.failedCount, 2u);
    EXPECT_EQ(b.seriesFailedCount, 2u);

    // The success moves b, counters and all, to the head and ends the run.
    connect.UpdateConnectStatusSuccess("b");
    // The failure of a was reported with a move, so the list already read b, c, a; the success
    // keeps b in front.
    EXPECT_EQ(Addrs(connect), (List{"b", "c", "a"}));
    b = Record(connect, "b");
    EXPECT_EQ(b.connectStatus, WSS_URI_CONNECTED);
    EXPECT_EQ(b.successCount, 1u);
    EXPECT_EQ(b.failedCount, 2u);
    EXPECT_EQ(b.seriesFailedCount, 0u);
    // A success ends the run of failures but leaves the last error code and the total failedCount
    // readable.
    EXPECT_EQ(b.errorCode, 414100009u);
    EXPECT_EQ(connect.GetFailedTimes(), 0u);

    // The other entries keep their own counts.
    WssUriRecord a = Record(connect, "a");
    EXPECT_EQ(a.failedCount, 1u);
    EXPECT_EQ(a.seriesFailedCount, 1u);
    EXPECT_EQ(a.successCount, 0u);
}

TEST(WssLinkConnectCounts, SuccessOfAnUnknownAddressCreditsNoEntry)
{
    WssLinkConnect connect;
    connect.AddUriToListEnd("a");
    connect.UpdateConnectStatusFailed("a", 5, 0);
    // A success for an address not in the list still resets the overall failure count, as the last
    // check shows, while the entry for a keeps its failed state and its run of one.
    connect.UpdateConnectStatusSuccess("gone");
    WssUriRecord a = Record(connect, "a");
    EXPECT_EQ(a.successCount, 0u);
    EXPECT_EQ(a.seriesFailedCount, 1u);
    EXPECT_EQ(a.connectStatus, WSS_URI_FAILED);
    EXPECT_EQ(connect.GetFailedTimes(), 0u);
}

TEST(WssLinkConnectCounts, RecordOfAnAbsentAddressIsZeroed)
{
    WssLinkConnect connect;
    connect.AddUriToListEnd("a");
    WssUriRecord zero{};
    WssUriRecord got = Record(connect, "z");
    // Compares every byte, so GetUriRecord has to clear the whole record, not just the address;
    // any byte left at 0x5a fails here. The null address below must give the same result.
    EXPECT_EQ(memcmp(&got, &zero, sizeof(got)), 0);
    got = Record(connect, nullptr);
    EXPECT_EQ(memcmp(&got, &zero, sizeof(got)), 0);
}

TEST(WssLinkConnectAvailable, EmptyListAndSmallBuffer)
{
    WssLinkConnect connect;
    EXPECT_EQ(Available(connect), "");
    connect.AddUriToListEnd("conf.example.test");
    // The 17-character address cannot fit in four bytes. The expected result is an empty string,
    // not the cut-off "con", because part of an address would name another host. The "abc" shows
    // that the buffer was really written.
    char small[4] = "abc";
    connect.GetAvailableUri(small, sizeof(small));
    EXPECT_STREQ(small, "");
    connect.GetAvailableUri(nullptr, 16);  // logged, no crash
}

/* Builds from a main address and a domain whose cached addresses are set. */
struct DomainCase {
    const char *name;
    const char *mainUri;
    const char *domainUri;
    List cached; /* pinned in the DNS cache for domainUri */
    List expected;
};

const DomainCase kDomainCases[] = {
    {"main among the addresses", "10.0.0.2", "conf.example.test", {"10.0.0.1", "10.0.0.2", "10.0.0.3"},
     {"10.0.0.2", "10.0.0.3", "conf.example.test", "10.0.0.1"}},
    {"main first among the addresses", "10.0.0.1", "conf.example.test", {"10.0.0.1", "10.0.0.2"},
     {"10.0.0.1", "10.0.0.2", "conf.example.test"}},
    {"main last among the addresses", "10.0.0.2", "conf.example.test", {"10.0.0.1", "10.0.0.2"},
     {"10.0.0.2", "conf.example.test", "10.0.0.1"}},
    {"main not among the addresses", "10.9.9.9", "conf.example.test", {"10.0.0.1", "10.0.0.2"},
     {"10.9.9.9", "conf.example.test", "10.0.0.1", "10.0.0.2"}},
    {"main is the domain", "conf.example.test", "conf.example.test", {"10.0.0.1"},
     {"conf.example.test", "10.0.0.1"}},
    {"no domain", "10.0.0.1", "", {}, {"10.0.0.1"}},
    {"null domain", "10.0.0.1", nullptr, {}, {"10.0.0.1"}},
    {"an address is not a domain", "10.0.0.1", "10.0.0.7", {}, {"10.0.0.1"}},
    {"a domain that does not resolve", "10.0.0.1", "no-such-host.invalid", {}, {"10.0.0.1"}},
};

TEST(WssLinkConnectBuild, FromMainAndDomain)
{
    for (const DomainCase &c : kDomainCases) {
        SCOPED_TRACE(c.name);
        // The cache outlives each row, so addresses pinned for the same domain earlier would
        // otherwise leak into this one.
        DnsClearIpBuffer();
        // Rows without cached addresses skip the pinning, which also keeps the null domain away
        // from DnsSetIpBuffer.
        if (!c.cached.empty()) {
            DnsSetIpBuffer(c.domainUri, c.cached);
        }
        WssLinkConnect connect;
        // Must be gone afterwards: a build replaces the list and does not add to it.
        connect.AddUriToListEnd("old");
        EXPECT_EQ(connect.InitConnectionByDomain(c.mainUri, c.domainUri, 0), 0u);
        EXPECT_EQ(Addrs(connect), c.expected);
    }
    DnsClearIpBuffer();
}

// With 1 as the third argument the call first checks whether the list still fits. A return of 1
// means it was kept, counters included, and 0 means it was built anew.
TEST(WssLinkConnectBuild, UnchangedListKeepsItsCounters)
{
    DnsClearIpBuffer();
    DnsSetIpBuffer("conf.example.test", {"10.0.0.1", "10.0.0.2"});
    WssLinkConnect connect;
    ASSERT_EQ(connect.InitConnectionByDomain("10.0.0.1", "conf.example.test", 0), 0u);
    // Moves the main address to the end, so the list no longer has the order a fresh build would
    // give. The next call must still count it as unchanged.
    connect.UpdateConnectStatusFailed("10.0.0.1", 9, 1);

    const List before = Addrs(connect);
    EXPECT_EQ(connect.InitConnectionByDomain("10.0.0.1", "conf.example.test", 1), 1u);
    EXPECT_EQ(Addrs(connect), before);
    EXPECT_EQ(Record(connect, "10.0.0.1").failedCount, 1u);

    // Another main address that the list already holds counts as unchanged.
    EXPECT_EQ(connect.InitConnectionByDomain("10.0.0.2", "conf.example.test", 1), 1u);

    // A main address the list lacks rebuilds, and the counts go with the old list.
    EXPECT_EQ(connect.InitConnectionByDomain("10.0.0.5", "conf.example.test", 1), 0u);
    EXPECT_EQ(Addrs(connect), (List{"10.0.0.5", "conf.example.test", "10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(Record(connect, "10.0.0.1").failedCount, 0u);

    // Without the check the list is rebuilt even when nothing changed.
    connect.UpdateConnectStatusFailed("10.0.0.5", 9, 0);
    EXPECT_EQ(connect.InitConnectionByDomain("10.0.0.5", "conf.example.test", 0), 0u);
    EXPECT_EQ(Record(connect, "10.0.0.5").failedCount, 0u);

    // An empty main address never counts as unchanged.
    connect.AddUriToListEnd("x");
    // With neither a main address nor a domain there is nothing to build from, so the list, "x"
    // included, ends up empty.
    EXPECT_EQ(connect.InitConnectionByDomain("", "", 1), 0u);
    EXPECT_EQ(Addrs(connect), List{});
    DnsClearIpBuffer();
}

// The struct starts zeroed and each copy stops one byte short, so the texts stay terminated. The
// confMngServer address is set only to show, by its absence from the list, that regions contribute
// their confCtrlServer address.
RegionParam Region(const char *name, const char *ctrlAddr)
{
    RegionParam region{};
    strncpy(region.regionName, name, sizeof(region.regionName) - 1);
    strncpy(region.confCtrlServer.server_addr, ctrlAddr, sizeof(region.confCtrlServer.server_addr) - 1);
    strncpy(region.confMngServer.server_addr, "mng-not-used", sizeof(region.confMngServer.server_addr) - 1);
    return region;
}

TEST(WssLinkConnectBuild, FromRegionsInKeyOrder)
{
    std::map<std::string, RegionParam> regions;
    regions["south"] = Region("south", "10.1.0.2");
    regions["north"] = Region("north", "10.1.0.1");
    regions["same"] = Region("same", "10.0.0.1");
    RegionParam unterminated = Region("raw", "");
    // Fills the array to its last byte, so code reading it must stop at the array size and not
    // look for a terminator.
    memset(unterminated.confCtrlServer.server_addr, 'r', sizeof(unterminated.confCtrlServer.server_addr));
    regions["zz-unterminated"] = unterminated;

    WssLinkConnect connect;
    connect.AddUriToListEnd("old");
    connect.InitConnectionByRegions("10.0.0.1", regions);
    // An unterminated address does not fit an entry and is left out.
    EXPECT_EQ(Addrs(connect), (List{"10.0.0.1", "10.1.0.1", "10.1.0.2"}));

    connect.InitConnectionByRegions(nullptr, regions);
    EXPECT_EQ(Addrs(connect), (List{"10.0.0.1", "10.1.0.1", "10.1.0.2"}));
}

// Four threads reorder the same four addresses while adding and reading them. Each call must be
// atomic: if a move let others see the list with its entry taken out, a reader would count three,
// or an add would slip in a second copy.
TEST(WssLinkConnectThreads, ConcurrentUseKeepsTheListWhole)
{
    WssLinkConnect connect;
    connect.SetWsType(1);
    const List addrs = {"a", "b", "c", "d"};
    for (const std::string &addr : addrs) {
        connect.AddUriToListEnd(addr);
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&connect, &addrs, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread starts one address further on. Addresses repeat every four steps and
                // successes every three, so within twelve steps each address gets both outcomes.
                const std::string &addr = addrs[static_cast<size_t>(i + t) % addrs.size()];
                if ((i + t) % 3 == 0) {
                    connect.UpdateConnectStatusSuccess(addr.c_str());
                } else {
                    connect.UpdateConnectStatusFailed(addr.c_str(), 1, 1);
                }
                // The address is already in the list, so this must be refused as a duplicate
                // however the other threads interleave.
                connect.AddUriToListEnd(addr);
                List seen;
                connect.GetUriList(seen);
                // A failed ASSERT returns from this lambda only, so it ends one thread's loop
                // while the others run on and are still joined.
                ASSERT_EQ(seen.size(), addrs.size());
            }
        });
    }
    // Join before connect and addrs, which the threads hold by reference, go out of scope;
    // destroying a joinable std::thread would end the program.
    for (std::thread &thread : threads) {
        thread.join();
    }
    // The final order depends on thread timing, so only the set of addresses is compared. Sorting
    // makes it match addrs, which is written in sorted order.
    List final = Addrs(connect);
    std::sort(final.begin(), final.end());
    EXPECT_EQ(final, addrs);
}

}  // namespace
