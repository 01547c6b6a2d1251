/* The candidate server list of one WebSocket link: the ordered addresses the
 * link may connect to, with success and failure counts per address. The
 * first entry is the one the link uses next; a failure moves its address to
 * the end, a success moves it to the head. */
#ifndef WSS_LINK_CONNECT_H
#define WSS_LINK_CONNECT_H

#include <stdint.h>

#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_types_service_link.h"

/* connectStatus of an entry. */
enum WssUriConnectStatus : uint32_t {
    WSS_URI_NOT_TRIED = 0,
    WSS_URI_CONNECTED = 1,
    WSS_URI_FAILED = 2,
};

/* MoveUriInList directions: 1 to the head, any other value to the end. */
enum WssUriMoveDirection : uint32_t {
    WSS_URI_MOVE_TO_END = 0,
    WSS_URI_MOVE_TO_HEAD = 1,
};

/* One candidate address. */
struct WssUriRecord {
    char serverAddr[256];       /* host name or IP, as given */
    uint32_t connectStatus;     /* WssUriConnectStatus */
    uint32_t errorCode;         /* code of the last failure */
    uint32_t successCount;
    uint32_t failedCount;
    uint32_t seriesFailedCount; /* failures since the last success */
};

/* Every operation takes the list's own recursive mutex, so the list may be
 * read from any thread; the operations call each other while holding it.
 * Addresses are compared as exact, case-sensitive texts; no address appears
 * twice, and an empty address or one longer than serverAddr holds is never
 * stored. */
class WssLinkConnect {
public:
    WssLinkConnect() = default;
    WssLinkConnect(const WssLinkConnect &) = delete;
    WssLinkConnect &operator=(const WssLinkConnect &) = delete;

    void AddUriToListEnd(const std::string &addr);
    void AddUriToListHead(const std::string &addr);
    /* Splits at ';' and puts each piece at the head in turn: "a;b;c" on an
     * empty list gives c, b, a. */
    void AddUriListToHead(const std::string &addrList);
    /* Appends the main address, then the domain's resolved addresses: with
     * main among them, main, those after it, the domain itself, those before
     * it; otherwise main, the domain, all of them. */
    void GenerateUriListFromConfig(const char *mainUri, const char *domainUri);
    /* Rebuilds the list from main and domain and returns 0; with checkChanged
     * set, keeps a list (and its counters) that already holds both and
     * returns 1. */
    uint32_t InitConnectionByDomain(const char *mainUri, const char *domainUri, uint32_t checkChanged);
    /* Rebuilds the list: main, then each region's control server address in
     * the map's key order. */
    void InitConnectionByRegions(const char *mainUri, const std::map<std::string, RegionParam> &regions);

    /* The first entry's address into out ("" when the list is empty); a
     * too-small buffer leaves out empty. */
    void GetAvailableUri(char *out, uint32_t size);
    void GetUriList(std::vector<std::string> &out);
    /* The entry of addr, or a zeroed record. */
    void GetUriRecord(WssUriRecord *out, const char *addr);

    void MoveUriInList(const char *addr, uint32_t direction);
    void MoveUriToEnd(const char *addr);

    /* Counts a failure of addr (an address not in the list changes nothing). */
    void UpdateConnectStatusFailed(const char *addr, uint32_t errorCode, uint32_t moveToEnd);
    /* Counts a success of addr and puts it first. An address not in the list
     * credits no entry; the failure run is over all the same. */
    void UpdateConnectStatusSuccess(const char *addr);

    void PrintAddrList();
    void SetWsType(uint32_t wsType);
    /* Failures reported since the last success of any entry. */
    uint32_t GetFailedTimes();

private:
    using RecordList = std::list<WssUriRecord>;

    RecordList::iterator Find(const char *addr);
    bool MakeRecord(const std::string &addr, WssUriRecord *out);
    void ClearList();

    RecordList m_uriList;
    uint32_t m_failedTimes = 0;
    std::recursive_mutex m_mutex;
    uint32_t m_wsType = static_cast<uint32_t>(-1);
};

#endif
