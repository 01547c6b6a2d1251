/* The DNS cache of the telemetry library: the addresses last resolved for a
 * name, in the order the module should try them. Thread-safe. */
#ifndef MAV_TRACK_DNS_H
#define MAV_TRACK_DNS_H

#include <stdint.h>

#include <string>
#include <vector>

enum TrackDnsResult { TRACK_DNS_OK = 0, TRACK_DNS_ERR_PARAM = 1, TRACK_DNS_ERR_RESOLVE = 2, TRACK_DNS_ERR_NOT_FOUND = 3 };

/* The cached addresses of name; a name not in the cache (or whose entry is
 * older than five minutes) is resolved now and cached. 0 with a non-empty
 * list, or non-zero with an empty list. */
uint32_t DnsGetIpFromBuffer(const std::string &name, std::vector<std::string> &ips);
/* Moves ip to the front of name's list (an address that just answered);
 * TRACK_DNS_ERR_NOT_FOUND when the name or the address is not cached. */
uint32_t DnsAdjustIpList(const std::string &name, const std::string &ip);
/* Replaces name's entry (an empty list removes it). */
uint32_t DnsSetIpBuffer(const std::string &name, const std::vector<std::string> &ips);
void DnsClearIpBuffer();

#endif
