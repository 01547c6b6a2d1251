/* Common helpers of the log and common library: word filters, string
 * helpers, base64, digests, random bytes and address look-ups. */
#ifndef MAV_COMMONLIB_H
#define MAV_COMMONLIB_H

#include <stdint.h>

#include "mav_log.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Base64 (standard alphabet, with padding). Encode: *out gets a NUL-ended
 * text; returns its length, or -1. Decode: reads at most inLen characters
 * (stopping at a NUL); *out gets the bytes plus a NUL; returns their count,
 * or -1 for text that is not base64. Release *out with PLX_BASE64Free. */
int32_t PLX_BASE64Encode(const unsigned char *in, uint32_t inLen, char **out);
int32_t PLX_BASE64Decode(const char *in, uint32_t inLen, unsigned char **out);
void PLX_BASE64Free(void *p);

/* Digests. *outLen is the capacity on entry and the digest size on return;
 * 0 on success. */
#define MAV_CRYPT_ALG_SHA1 1u
#define MAV_CRYPT_ALG_SHA256 2u
#define MAV_CRYPT_ALG_SHA384 3u
#define MAV_CRYPT_ALG_SHA512 4u
uint32_t MAV_CRYPT_digest(uint32_t alg, const void *in, uint32_t inLen, unsigned char *out, uint32_t *outLen,
                          uint32_t outCap);
/* Cryptographic random bytes (RAND_bytes): 0 on success. */
uint32_t MAV_CPYPT_RealRandom(unsigned char *buf, uint32_t len);

/* Address record of a look-up: family 0 when the name did not resolve. */
typedef struct {
    uint32_t family;  /* AF_INET or AF_INET6 */
    uint8_t addr[16]; /* network order; IPv4 in the first four bytes */
} MavAddrIp;
/* First address of host (IPv4 preferred). Blocks for the look-up. */
MavAddrIp mav_get_addr_ip(const char *host);
/* First IPv4 address of host in network order; 0 when none. */
uint32_t mav_get_addr_ipv4(const char *host);

/* True when address is in the black list: entries separated by ';' or ','
 * (blanks ignored), each an exact address or a prefix ending in '*'. */
int IsInBlackList(const char *blackList, const char *address);

#ifdef __cplusplus
}

#include <string>
#include <vector>

/* The same masking a log line gets (sensitive words, JSON secrets). */
std::string MavMaskText(const std::string &text);
/* fmt with args formatted whole, however long (on the stack when it fits),
 * the buffers wiped; "" for a format error. */
std::string MavFormatWholeV(const char *fmt, va_list args);
/* MavMaskText, then cut to at most cap - 1 bytes: cut first, a word the cut
 * went through would no longer match and its head would show. */
std::string MavMaskTextCapped(const std::string &text, size_t cap);

class LogStream {
public:
    /* The text masked as a word of the rule: MAV_SENSITIVE_NAME (2),
     * MAV_SENSITIVE_SECRET (1); any other rule (0, 11, ...) as a number. */
    static std::string FilterWord(const std::string &text, int rule);
    /* text with every occurrence of word masked by the rule. */
    static std::string FilterWithSpecifiedWord(const std::string &text, const std::string &word,
                                               int rule = MAV_SENSITIVE_NUMBER);
};
LogStream &GetLogStream();

class StringHelper {
public:
    /* The non-empty parts of text between separators. */
    static std::vector<std::string> Split(const std::string &text, const std::string &sep);
    /* true when the whole text is a decimal int (optional sign) in range. */
    static bool StringToInt(const std::string &text, int &out);
    /* "host", "host:port", "a.b.c.d:port", "[v6]:port" or a bare IPv6
     * address. port is 0 when absent; false for an empty host or a port that
     * is not 1..65535. */
    static bool ParseIpAndPort(const std::string &text, std::string &ip, uint32_t &port);
    /* An IPv6 literal gets square brackets; anything else is returned as is. */
    static std::string Ipv6AddrCheckAndAddBrackets(const std::string &addr);
};
#endif

#endif
