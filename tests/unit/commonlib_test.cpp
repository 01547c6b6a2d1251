// String helpers, base64, digests, random bytes and the black list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mav_commonlib.h"

// Empty pieces never reach the result, so the position of a piece says nothing about how many
// separators came before it.
TEST(StringHelper, Split)
{
    using V = std::vector<std::string>;
    // Two pieces are empty here, one between the adjacent separators and one after the last, so
    // five pieces shrink to three.
    EXPECT_EQ(StringHelper::Split("a;b;;c;", ";"), (V{"a", "b", "c"}));
    EXPECT_EQ(StringHelper::Split("", ";"), V{});
    EXPECT_EQ(StringHelper::Split("one", ";"), V{"one"});
    EXPECT_EQ(StringHelper::Split("a::b", "::"), (V{"a", "b"}));
}

TEST(StringHelper, StringToInt)
{
    // The whole text has to be a number that fits an int. 2147483648 is one past the largest,
    // "12a" has a tail, and " 5" is refused although strtol would skip the space.
    struct Case {
        const char *text;
        bool ok;
        int value;
    } cases[] = {{"42", true, 42},         {"-7", true, -7},   {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}, {"12a", false, 0}, {"", false, 0},
                 {" 5", false, 0}};
    for (const Case &c : cases) {
        int v = 0;
        EXPECT_EQ(StringHelper::StringToInt(c.text, v), c.ok) << c.text;
        // What a refused text leaves in v is not checked, so callers cannot count on it.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(StringHelper, ParseIpAndPort)
{
    // Port 0 in the result means that the text named none, which is why a written "host:0" is
    // refused. An address with several colons and no brackets is taken whole: the 1 in 2001:db8::1
    // is not read as a port.
    struct Case {
        const char *text;
        bool ok;
        const char *ip;
        uint32_t port;
    } cases[] = {
        {"10.0.0.1:443", true, "10.0.0.1", 443},
        {"meet.example.com", true, "meet.example.com", 0},
        {"[2001:db8::1]:8443", true, "2001:db8::1", 8443},
        {"[2001:db8::1]", true, "2001:db8::1", 0},
        {"2001:db8::1", true, "2001:db8::1", 0},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"host:abc", false, "", 0},
        {":443", false, "", 0},
        {"", false, "", 0},
        {"[::1]x", false, "", 0},
    };
    for (const Case &c : cases) {
        std::string ip;
        // No row expects 99, so the comparison below also shows that a refused text sets the port
        // to 0.
        uint32_t port = 99;
        EXPECT_EQ(StringHelper::ParseIpAndPort(c.text, ip, port), c.ok) << c.text;
        EXPECT_EQ(ip, c.ip) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(StringHelper, Ipv6Brackets)
{
    // Only an address with colons and no brackets gains them, so applying the call twice does no
    // harm.
    EXPECT_EQ(StringHelper::Ipv6AddrCheckAndAddBrackets("fe80::1"), "[fe80::1]");
    EXPECT_EQ(StringHelper::Ipv6AddrCheckAndAddBrackets("10.1.1.1"), "10.1.1.1");
    EXPECT_EQ(StringHelper::Ipv6AddrCheckAndAddBrackets("[fe80::1]"), "[fe80::1]");
    EXPECT_EQ(StringHelper::Ipv6AddrCheckAndAddBrackets("host"), "host");
}

TEST(Base64, RoundTripAndRejects)
{
    // The explicit length 3 keeps the zero byte inside the last text. Its bytes 61 00 62 give
    // "YQBi", which shows that the encoder goes by length and not by terminator.
    struct Case {
        std::string plain;
        const char *encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("a\0b", 3), "YQBi"}};
    for (const Case &c : cases) {
        char *enc = nullptr;
        int32_t n = PLX_BASE64Encode(reinterpret_cast<const unsigned char *>(c.plain.data()),
                                     static_cast<uint32_t>(c.plain.size()), &enc);
        ASSERT_EQ(n, static_cast<int32_t>(std::strlen(c.encoded)));
        EXPECT_STREQ(enc, c.encoded);
        PLX_BASE64Free(enc);
        // Empty input encodes to an empty string, but the decoder refuses empty text, so there is
        // no way back to check.
        if (c.plain.empty()) {
            continue;
        }
        unsigned char *dec = nullptr;
        // 64 is more than any of these texts holds; the terminator ends the reading first.
        n = PLX_BASE64Decode(c.encoded, 64, &dec);
        ASSERT_EQ(n, static_cast<int32_t>(c.plain.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char *>(dec), n), c.plain);
        // The decoder adds a zero byte that n does not count.
        EXPECT_EQ(dec[n], 0);
        PLX_BASE64Free(dec);
    }
    // 33 bytes give 44 characters, no padding.
    unsigned char bytes[33] = {0};
    char *enc = nullptr;
    EXPECT_EQ(PLX_BASE64Encode(bytes, 33, &enc), 44);
    PLX_BASE64Free(enc);
    unsigned char *dec = nullptr;
    // One text is not a multiple of four long, one has characters outside the alphabet, and one is
    // empty.
    for (const char *bad : {"abc", "@@@@", ""}) {
        EXPECT_EQ(PLX_BASE64Decode(bad, 64, &dec), -1) << bad;
        EXPECT_EQ(dec, nullptr);
    }
    EXPECT_EQ(PLX_BASE64Decode("Zm9vZm9v", 4, &dec), 3) << "reads at most inLen characters";
    PLX_BASE64Free(dec);
    EXPECT_EQ(PLX_BASE64Encode(nullptr, 3, &enc), -1);
}

// '=' pads the end of a text only: one or two of them, in its last places.
TEST(Base64, DecodeTakesPaddingOnlyAtTheEnd)
{
    // The same text can pass or fail by inLen: "QUI=QUJD" cut at 4 is "QUI=" and gives two bytes,
    // but read in full it has padding in the middle.
    struct Case {
        const char *text;
        uint32_t inLen;
        int32_t n;  // -1: refused
        const char *bytes;
    } cases[] = {
        {"QQ==", 64, 1, "A"},
        {"QUI=", 64, 2, "AB"},
        {"QUJD", 64, 3, "ABC"},
        {"QUJDRA==", 64, 4, "ABCD"},
        {"QUJDREU=", 8, 5, "ABCDE"},
        {"QUJDQUJD", 6, -1, ""},  // cut where no text ends
        {"QUI=QUJD", 4, 2, "AB"},  // the text ends where inLen does
        {"====", 64, -1, ""},
        {"QQ=A", 64, -1, ""},
        {"=QUJ", 64, -1, ""},
        {"Q===", 64, -1, ""},
        {"QUJD====", 64, -1, ""},
        {"QQ==QUJD", 64, -1, ""},
        {"QUI=QUJD", 64, -1, ""},
        {"QU=DRA==", 64, -1, ""},
        {"QUJD QQ=", 64, -1, ""},
        {"QUJDQQ=\n", 64, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        unsigned char *dec = nullptr;
        const int32_t n = PLX_BASE64Decode(c.text, c.inLen, &dec);
        EXPECT_EQ(n, c.n);
        // Entered when either side says refused, so a wrong result is reported without reading
        // dec. A refused row hands a null pointer to the free call, which has to accept it.
        if (n < 0 || c.n < 0) {
            EXPECT_EQ(dec == nullptr, c.n < 0);
            PLX_BASE64Free(dec);
            continue;
        }
        ASSERT_NE(dec, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(dec), static_cast<size_t>(n)), c.bytes);
        EXPECT_EQ(dec[n], 0);
        PLX_BASE64Free(dec);
    }
}

TEST(Digest, Sha256AndCapacity)
{
    unsigned char out[34] = {0};
    // Goes in as 34 and comes back as 32, the size of a SHA-256 digest.
    uint32_t len = 34;
    ASSERT_EQ(MAV_CRYPT_digest(MAV_CRYPT_ALG_SHA256, "abc", 3, out, &len, 34), 0u);
    EXPECT_EQ(len, 32u);
    const unsigned char expect[4] = {0xba, 0x78, 0x16, 0xbf};
    EXPECT_EQ(std::memcmp(out, expect, 4), 0);
    len = 20;
    EXPECT_NE(MAV_CRYPT_digest(MAV_CRYPT_ALG_SHA256, "abc", 3, out, &len, 20), 0u) << "too small";
    EXPECT_NE(MAV_CRYPT_digest(99, "abc", 3, out, &len, 34), 0u);
}

TEST(Random, FillsAndChecks)
{
    unsigned char a[16] = {0};
    unsigned char b[16] = {0};
    ASSERT_EQ(MAV_CPYPT_RealRandom(a, sizeof(a)), 0u);
    ASSERT_EQ(MAV_CPYPT_RealRandom(b, sizeof(b)), 0u);
    // Two equal draws of 16 random bytes have a chance of 1 in 2^128, so this does not fail by
    // accident.
    EXPECT_NE(std::memcmp(a, b, sizeof(a)), 0);
    EXPECT_NE(MAV_CPYPT_RealRandom(nullptr, 4), 0u);
}

TEST(BlackList, ExactAndPrefixEntries)
{
    // Entries may be parted by a semicolon or a comma, with a space after it, and a closing *
    // makes an entry a prefix.
    EXPECT_TRUE(IsInBlackList("10.0.0.1; 192.168.*", "192.168.4.5"));
    EXPECT_TRUE(IsInBlackList("10.0.0.1,10.0.0.2", "10.0.0.2"));
    EXPECT_FALSE(IsInBlackList("10.0.0.1", "10.0.0.10"));
    EXPECT_FALSE(IsInBlackList("*", "1.2.3.4")) << "an empty prefix blocks nothing";
    EXPECT_FALSE(IsInBlackList(nullptr, "1.2.3.4"));
    EXPECT_FALSE(IsInBlackList("1.2.3.4", nullptr));
}

TEST(Address, LoopbackLooksUp)
{
    MavAddrIp a = mav_get_addr_ip("127.0.0.1");
    EXPECT_NE(a.family, 0u);
    // The bytes 7F 00 00 01 in network order, read as a little-endian integer.
    EXPECT_EQ(mav_get_addr_ipv4("127.0.0.1"), 0x0100007Fu);
    EXPECT_EQ(mav_get_addr_ipv4(nullptr), 0u);
    EXPECT_EQ(mav_get_addr_ip("").family, 0u);
}
