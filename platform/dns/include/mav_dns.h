/* DNS layer on getaddrinfo, plus a process-wide table of static host entries
 * (like a hosts file of the process) that is consulted first. */
#ifndef MAV_DNS_H
#define MAV_DNS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PLX_NETB_MAX_ADDRS 16
#define PLX_NETB_ADDR_LEN 46

enum PlxNetbAddrType { PLX_NETB_ADDR_NONE = 0, PLX_NETB_ADDR_IPV4 = 4, PLX_NETB_ADDR_IPV6 = 6 };

enum PlxNetbResult {
    PLX_NETB_OK = 0,
    PLX_NETB_ERR_PARAM = 1,
    PLX_NETB_ERR_NOT_FOUND = 2, /* the name has no address */
    PLX_NETB_ERR_FULL = 3,
    PLX_NETB_ERR_TIMEOUT = 4 /* the resolver did not answer within the bound */
};

/* The bound of a resolution unless set otherwise. */
#define PLX_NETB_RESOLVE_BOUND_MS 10000u

/* The result of a resolution: ulType and ulIpv4 (network byte order) describe
 * the first IPv4 address when there is one, else the first address; acAddrs
 * holds every address as text, IPv4 ones first, without duplicates. */
typedef struct {
    uint32_t ulType;
    uint32_t ulIpv4;
    uint8_t aucIpv6[16];
    uint32_t ulCount;
    char acAddrs[PLX_NETB_MAX_ADDRS][PLX_NETB_ADDR_LEN];
} PLX_NETB_DNS_RESULT;

/* Resolves host (a name or an address text). Static entries answer at once;
 * the system resolver runs on a helper thread and the caller waits for it at
 * most the bound (PLX_NETB_ERR_TIMEOUT then; the helper's late answer is
 * dropped), since the system's own time-outs can add up to minutes. */
uint32_t PLX_NETB_DnsGetIpBySynResolve(const char *host, PLX_NETB_DNS_RESULT *result);
/* The same with a bound of its own (0: the process-wide bound). */
uint32_t PLX_NETB_DnsGetIpByBoundedResolve(const char *host, PLX_NETB_DNS_RESULT *result, uint32_t boundMs);
/* The process-wide bound; 0 restores PLX_NETB_RESOLVE_BOUND_MS. */
void PLX_NETB_DnsSetResolveBound(uint32_t boundMs);

/* Test seam: while a name is set, look-ups of it in the system resolver hang
 * (as a resolver that never answers) until the name is cleared (null). */
void PLX_NETB_DnsStallForTest(const char *host);

/* Static entries: host -> addresses; count 0 removes the entry. Names are
 * compared without case. */
uint32_t PLX_NETB_DnsSetStaticHost(const char *host, const char *const *addrs, uint32_t count);
/* 0 and the entry's addresses (at most max), or PLX_NETB_ERR_NOT_FOUND. */
uint32_t PLX_NETB_DnsGetStaticHost(const char *host, char (*addrs)[PLX_NETB_ADDR_LEN], uint32_t max,
                                   uint32_t *count);
void PLX_NETB_DnsClearStaticHosts(void);

/* 1 when text is an IPv4 or IPv6 address (IPv6 with or without brackets). */
int PLX_NETB_IsIpAddress(const char *text);

#ifdef __cplusplus
}
#endif

#endif
