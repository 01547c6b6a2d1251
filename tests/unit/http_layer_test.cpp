// The HTTP layer's pieces that need no peer: the encrypted records, URL
// splitting, the retry decision, the proxy check, the DNS cache order, the
// masking of traced texts and the proxy error record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_common.h"
#include "mav_cfg.h"
#include "mav_dns.h"
#include "mav_http.h"
#include "mav_track_dns.h"

namespace {

// Looks at every byte of the object rather than at its fields, so leftovers behind a text's
// terminator count too. The decrypt tests fill the record with 0x5a first, so that a result nobody
// wrote cannot pass for zeros.
bool AllZero(const void *p, size_t n)
{
    const auto *b = static_cast<const unsigned char *>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != 0) {
            return false;
        }
    }
    return true;
}

// Each record goes through encrypt and decrypt and is then compared as raw memory. Numbers and the
// bytes behind each text's end must come back as well, not only the texts themselves.
TEST(HttpCrypto, ProxyAndTlsRecordsRoundTripAndHideTheirTexts)
{
    HTTP_S_PROXY_PARAM plain{};
    std::strcpy(plain.server, "proxy.example");
    plain.port = 3128;
    std::strcpy(plain.user, "alice");
    std::strcpy(plain.password, "s3cret-pass");
    // Two targets for one plain record: their data is compared further down to show that the
    // outputs differ.
    HTTP_S_ENC_PROXY_PARAM enc1{};
    HTTP_S_ENC_PROXY_PARAM enc2{};
    ASSERT_EQ(0u, mav_http_encrypt_proxy_param(&plain, &enc1));
    ASSERT_EQ(0u, mav_http_encrypt_proxy_param(&plain, &enc2));
    EXPECT_NE(0u, enc1.isSet);
    // Built with an explicit length, because the record may hold zero bytes and a search in a C
    // string would stop at the first of them.
    std::string raw(reinterpret_cast<const char *>(&enc1), sizeof(enc1));
    EXPECT_EQ(std::string::npos, raw.find("s3cret-pass"));
    EXPECT_EQ(std::string::npos, raw.find("alice"));
    // A fresh IV per record: the same plain text never encrypts alike.
    EXPECT_NE(0, std::memcmp(enc1.data, enc2.data, sizeof(enc1.data)));

    HTTP_S_PROXY_PARAM back{};
    ASSERT_EQ(0u, mav_http_decrypt_proxy_param(&enc1, &back));
    EXPECT_EQ(0, std::memcmp(&plain, &back, sizeof(plain)));

    HTTP_S_TLS_PARAM tls{};
    std::strcpy(tls.tlsText1, "/ca.pem");
    std::strcpy(tls.tlsText4, "key-pass");
    // A member that is no text, so the memcmp below also covers a number between the texts.
    tls.verify_mode = 2;
    HTTP_S_ENC_TLS_PARAM encTls{};
    ASSERT_EQ(0u, mav_http_encrypt_tls_param(&tls, &encTls));
    HTTP_S_TLS_PARAM tlsBack{};
    ASSERT_EQ(0u, mav_http_decrypt_tls_param(&encTls, &tlsBack));
    EXPECT_EQ(0, std::memcmp(&tls, &tlsBack, sizeof(tls)));
}

// Two ways to get zeros out of decryption, told apart by the return value: a record that was never
// set succeeds, a changed one fails. In both the output is overwritten in full.
TEST(HttpCrypto, UnsetRecordGivesZerosAndTamperedRecordIsRefused)
{
    HTTP_S_ENC_PROXY_PARAM unset{};
    HTTP_S_PROXY_PARAM out;
    std::memset(&out, 0x5a, sizeof(out));
    EXPECT_EQ(0u, mav_http_decrypt_proxy_param(&unset, &out));
    EXPECT_TRUE(AllZero(&out, sizeof(out)));

    HTTP_S_PROXY_PARAM plain{};
    std::strcpy(plain.password, "pw");
    HTTP_S_ENC_PROXY_PARAM enc{};
    ASSERT_EQ(0u, mav_http_encrypt_proxy_param(&plain, &enc));
    // One flipped bit in the encrypted data is enough. Decryption has to notice it and return an
    // error, not a slightly different password.
    enc.data[3] ^= 0x01;
    // The call above left zeros in out. Without this refill the last check would hold even if the
    // failing call never touched its output.
    std::memset(&out, 0x5a, sizeof(out));
    EXPECT_NE(0u, mav_http_decrypt_proxy_param(&enc, &out));
    EXPECT_TRUE(AllZero(&out, sizeof(out)));
}

// The three parts joined again give the URL back: the head keeps its "://", an IPv6 host keeps its
// brackets, and the rest starts at the port's colon or at the path. An empty host is accepted; a
// missing scheme or an unclosed bracket is not.
TEST(HttpUrl, SplitsIntoHeadHostAndRest)
{
    struct Case {
        const char *url;
        uint32_t ret;
        const char *head, *host, *rest;
    } cases[] = {
        {"https://conf.example:8443/v1/x?a=b", 0, "https://", "conf.example", ":8443/v1/x?a=b"},
        {"https://10.0.0.1/v1", 0, "https://", "10.0.0.1", "/v1"},
        {"http://host", 0, "http://", "host", ""},
        {"https://[::1]:443/p", 0, "https://", "[::1]", ":443/p"},
        {"https:///path", 0, "https://", "", "/path"},
        {"conf.example/v1", MAV_HTTP_ERR_PARAM, "", "", ""},
        {"https://[::1/p", MAV_HTTP_ERR_PARAM, "", "", ""},
    };
    for (const auto &c : cases) {
        char head[16] = {0};
        char host[64] = {0};
        char rest[128] = {0};
        EXPECT_EQ(c.ret, mav_http_parse_url(c.url, head, sizeof(head), host, sizeof(host), rest, sizeof(rest)))
            << c.url;
        // Rows that expect an error have empty parts only as fillers. What the buffers hold after
        // a failure is not checked.
        if (c.ret == 0) {
            EXPECT_STREQ(c.head, head) << c.url;
            EXPECT_STREQ(c.host, host) << c.url;
            EXPECT_STREQ(c.rest, rest) << c.url;
        }
    }
    char small[4];
    char host[64];
    char rest[64];
    EXPECT_EQ(MAV_HTTP_ERR_PARAM, mav_http_parse_url("https://h/x", small, sizeof(small), host, sizeof(host), rest,
                                                     sizeof(rest)));
}

// Resolve, connect, timeout and send or receive errors give 1. Success gives 0, and so do TLS,
// proxy and parameter errors, which would meet the same settings at the next address.
TEST(HttpUrl, OnlyFailuresAnotherAddressMayCureAreRetried)
{
    struct Case {
        uint32_t result;
        uint32_t retry;
    } cases[] = {
        {MAV_HTTP_OK, 0},          {MAV_HTTP_ERR_RESOLVE, 1}, {MAV_HTTP_ERR_CONNECT, 1},
        {MAV_HTTP_ERR_TIMEOUT, 1}, {MAV_HTTP_ERR_SEND_RECV, 1}, {MAV_HTTP_ERR_TLS, 0},
        {MAV_HTTP_ERR_PROXY, 0},   {MAV_HTTP_ERR_PARAM, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.retry, mav_http_need_retry(c.result)) << c.result;
    }
}

// All fields empty with port 0 is valid and means no proxy. Otherwise a server needs a port other
// than 0, a password needs a user, and the server must be a bare host: the last row carries a
// user, a port and a path inside it.
TEST(HttpProxyCheck, RefusesUnusableSettings)
{
    struct Case {
        const char *user, *password, *server;
        uint16_t port;
        uint32_t ret;
    } cases[] = {
        {"", "", "", 0, 0},                      // no proxy
        {"u", "p", "127.0.0.1", 3128, 0},
        {"", "", "proxy.example", 8080, 0},
        {"u", "p", "", 0, MAV_HTTP_ERR_PARAM},   // credentials without a proxy
        {"", "", "127.0.0.1", 0, MAV_HTTP_ERR_PARAM},
        {"", "p", "127.0.0.1", 3128, MAV_HTTP_ERR_PARAM},
        {"", "", "user@evil:1/x", 3128, MAV_HTTP_ERR_PARAM},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.ret, mav_http_set_proxy(c.user, c.password, c.server, c.port)) << c.server;
    }
}

// The steps build on each other: the static host feeds the first lookup, the lookup fills the
// buffer, and only a buffered list can be reordered.
TEST(DnsCache, ResolvesThroughTheLayerAndKeepsTheOrderItIsTold)
{
    // The IPv6 address stands in the middle on purpose. It has to move to the end while the two
    // IPv4 addresses keep the order they were given in.
    const char *addrs[] = {"127.0.0.3", "::1", "127.0.0.4"};
    ASSERT_EQ(0u, PLX_NETB_DnsSetStaticHost("cache.test", addrs, 3));
    std::vector<std::string> ips;
    ASSERT_EQ(0u, DnsGetIpFromBuffer("cache.test", ips));
    EXPECT_EQ((std::vector<std::string>{"127.0.0.3", "127.0.0.4", "::1"}), ips);  // IPv4 first

    // Moves the named address to the front and leaves the others in their order: .3, .4, ::1
    // becomes .4, .3, ::1.
    EXPECT_EQ(0u, DnsAdjustIpList("cache.test", "127.0.0.4"));
    // Asked for in other letter case, the name must find the same reordered entry, so names are
    // matched without regard to case.
    ASSERT_EQ(0u, DnsGetIpFromBuffer("CACHE.test", ips));
    EXPECT_EQ((std::vector<std::string>{"127.0.0.4", "127.0.0.3", "::1"}), ips);
    // An address that is not in the list, or a name that is not in the buffer, is an error.
    // Neither is added.
    EXPECT_NE(0u, DnsAdjustIpList("cache.test", "10.9.9.9"));
    EXPECT_NE(0u, DnsAdjustIpList("unknown.test", "127.0.0.4"));

    PLX_NETB_DNS_RESULT r{};
    ASSERT_EQ(0u, PLX_NETB_DnsGetIpBySynResolve("cache.test", &r));
    EXPECT_EQ(static_cast<uint32_t>(PLX_NETB_ADDR_IPV4), r.ulType);
    // The bytes in memory are 7f 00 00 03; read as a number on a little-endian machine they give
    // 0x0300007f.
    EXPECT_EQ(0x0300007fu, r.ulIpv4);  // 127.0.0.3 in network order

    // Both stores have to be emptied. With the static hosts gone but the buffer kept, the next
    // lookup could still be answered from the buffered list.
    PLX_NETB_DnsClearStaticHosts();
    DnsClearIpBuffer();
    EXPECT_NE(0u, DnsGetIpFromBuffer("cache.test", ips));
    // ips still held three addresses from the lookup before, so a failed lookup must clear the
    // caller's list.
    EXPECT_TRUE(ips.empty());
    // The array has three entries, so the count must be refused before any address is read;
    // following it would run far past the end.
    EXPECT_NE(0u, PLX_NETB_DnsSetStaticHost("bad.test", addrs, 0xFFFF));
    const char *notAddr[] = {"not-an-address"};
    EXPECT_NE(0u, PLX_NETB_DnsSetStaticHost("bad.test", notAddr, 1));
}

// Masking reaches nested objects, arrays and JSON kept as text inside a member, and it covers
// numbers as well as strings. Member names and harmless values stay readable. A text that is no
// JSON is replaced by its length: "token=abc&password=def" has 22 bytes.
TEST(TraceMasking, SecretMembersNeverReachTheTrace)
{
    struct Case {
        std::string in;
        std::vector<std::string> hidden;
        std::vector<std::string> shown;
    } cases[] = {
        {R"({"accessToken":"tok-123","name":"room"})", {"tok-123"}, {"room", "accessToken"}},
        {R"({"a":{"b":[{"password":"pw-9","x":1}]}})", {"pw-9"}, {"\"x\":1"}},
        {R"({"data":"{\"confToken\":\"ct-7\",\"id\":\"42\"}"})", {"ct-7"}, {"42"}},
        {R"({"random":12345678,"X-Auth-Token":"xa"})", {"12345678", "\"xa\""}, {}},
        {"token=abc&password=def", {"abc", "def"}, {"22 bytes"}},
    };
    for (const auto &c : cases) {
        std::string out = ConfCtrl_MaskSecretJson(c.in.c_str(), c.in.size());
        for (const auto &h : c.hidden) {
            EXPECT_EQ(std::string::npos, out.find(h)) << out;
        }
        for (const auto &s : c.shown) {
            EXPECT_NE(std::string::npos, out.find(s)) << out;
        }
    }
    EXPECT_EQ("", ConfCtrl_MaskSecretJson(nullptr, 0));
}

// The registered callback has no context argument, so what it receives is left in these globals
// for the test to read.
std::vector<std::string> g_proxyErrorUrls;
uint32_t g_proxyErrorCode = 0;
void OnProxyError(uint32_t, const void *data, uint32_t len)
{
    // The length is compared before the cast, so a record of another size is never read.
    ASSERT_EQ(sizeof(ConfCtrlProxyErrorRecord), len);
    const auto *rec = static_cast<const ConfCtrlProxyErrorRecord *>(data);
    g_proxyErrorUrls.emplace_back(rec->url);
    // Keeps the code of the last call only, while the URLs are collected for each call.
    g_proxyErrorCode = rec->code;
}

// Four reports go in and two come out: a connect error and a success must not reach the callback,
// the two proxy errors must.
TEST(ProxyErrorPath, OnlyAProxyFailureReachesCallback129)
{
    g_proxyErrorUrls.clear();
    MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, OnProxyError);
    HandleNetworkProxyError(MAV_HTTP_ERR_CONNECT, "https://a.test/x");
    HandleNetworkProxyError(MAV_HTTP_OK, "https://a.test/x");
    HandleNetworkProxyError(MAV_HTTP_ERR_PROXY, "https://b.test/y");
    // 915 characters, more than the record's url takes. The callback gets the first 511 of them
    // and not an error.
    std::string longUrl = "https://c.test/" + std::string(900, 'z');
    HandleNetworkProxyError(MAV_HTTP_ERR_PROXY, longUrl.c_str());
    // Unregistered before the ASSERT below, which leaves the test on failure and would otherwise
    // keep the callback in the global settings.
    MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, nullptr);
    ASSERT_EQ(2u, g_proxyErrorUrls.size());
    EXPECT_EQ("https://b.test/y", g_proxyErrorUrls[0]);
    EXPECT_EQ(longUrl.substr(0, 511), g_proxyErrorUrls[1]);
    EXPECT_EQ(static_cast<uint32_t>(MAV_HTTP_ERR_PROXY), g_proxyErrorCode);
}

// The body helper copies exactly the given length and adds the terminator itself, so the source
// needs none. Null or length 0 gives a null pointer, not an empty string, and callers have to
// check for it.
TEST(HttpHandles, UnknownHandlesAreRefusedAndBodiesCopied)
{
    HTTP_S_TRACE_INFO info{};
    EXPECT_NE(0u, HTTPAPI_GetTraceInfo(0xFFFFFF00u, &info));
    EXPECT_NE(0u, HTTPAPI_ReleaseHandle(0xFFFFFF00u));
    EXPECT_NE(mav_http_alloc_handle(), mav_http_alloc_handle());

    EXPECT_EQ(nullptr, ConfCtrl_GetStringFromBody(nullptr, 4));
    EXPECT_EQ(nullptr, ConfCtrl_GetStringFromBody("abc", 0));
    char *s = ConfCtrl_GetStringFromBody("abcdef", 3);
    ASSERT_NE(nullptr, s);
    EXPECT_STREQ("abc", s);
    // The copy belongs to the caller and is released with free, not delete.
    free(s);
}

}  // namespace
