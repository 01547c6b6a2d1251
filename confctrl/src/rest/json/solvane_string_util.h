/* Small text helpers of the REST side: joining, splitting, word lengths for
 * logs, character codes to UTF-8, a host:port with its host resolved, and
 * the percent-encoding of values placed into URLs. No state; any thread. */
#ifndef SOLVANE_STRING_UTIL_H
#define SOLVANE_STRING_UTIL_H

#include <stdint.h>

#include <string>
#include <vector>

/* first + "-" + second. */
std::string solvane_GetDashJoinedString(const std::string &first, const std::string &second);

/* Appends the pieces of text between delimiters to pieces, empty ones
 * included (an empty text gives one empty piece). An empty delimiter
 * appends the whole text. */
void SplitStringByDelimiter(const std::string &text, const std::string &delimiter,
                            std::vector<std::string> &pieces);

/* Appends "<bytes>," per comma-separated word; null leaves out unchanged. */
void solvane_GetWordLengthList(const char *words, std::string &out);

/* Decodes comma-separated decimal character codes (below 128 one byte,
 * else a 16-bit code as UTF-8) into out. out is always NUL-terminated: at
 * most outSize - 1 bytes are written, a character that does not fit in
 * whole ends the text. A non-digit stops the decoding. 414100002 for a null
 * argument or outSize 0, else 0. */
uint32_t solvaneGetStringFromAscii(const char *codes, char *out, uint32_t outSize);

/* "host:port" with the host resolved to IPv4: 0 and out = "a.b.c.d:port";
 * 1 when nothing was written (no colon, already an IPv4 address, format
 * failure); the resolver's error otherwise. */
uint32_t get_addr_ipv4(const std::string &hostAndPort, std::string &out);

/* RFC 3986 percent-encoding: everything but unreserved characters
 * (letters, digits, "-._~") as %XX. For every outside value in a URL. */
std::string solvane_UrlEncode(const std::string &value);

#endif
