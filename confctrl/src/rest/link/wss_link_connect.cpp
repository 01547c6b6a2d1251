/*
 * Keeps the ordered candidates of a link and turns connection outcomes into the order of the next
 * attempts. The Init methods clear the list and refill it through AddUriToListEnd, which refuses
 * empty and repeated addresses. GetAvailableUri reads the front entry; the UpdateConnectStatus
 * methods count the outcome and move the entry, so the front is the next address to use. Public
 * operations nest, for example into PrintAddrList, which is why the mutex is recursive. The
 * private helpers take no lock and rely on the caller holding it.
 */
#include "wss_link_connect.h"

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>
#include <string.h>

#include "confctrl_log.h"
#include "mav_os_adapter.h"
#include "mav_track_dns.h"

namespace {

// Lets a null address be compared, logged and turned into a std::string, where a null pointer
// would be undefined behaviour.
const char *OrEmpty(const char *text)
{
    return text != nullptr ? text : "";
}

}  // namespace

// The caller must hold m_mutex, also for as long as it uses the iterator. A null or empty address
// gives end(), because an empty one is never stored.
WssLinkConnect::RecordList::iterator WssLinkConnect::Find(const char *addr)
{
    const char *wanted = OrEmpty(addr);
    for (auto it = m_uriList.begin(); it != m_uriList.end(); ++it) {
        if (strcmp(it->serverAddr, wanted) == 0) {
            return it;
        }
    }
    return m_uriList.end();
}

/* A fresh entry for addr; false when addr does not fit (an entry with a cut
 * or empty address would send the link to a server nobody configured). */
bool WssLinkConnect::MakeRecord(const std::string &addr, WssUriRecord *out)
{
    // Zeroing also sets the starting state: WSS_URI_NOT_TRIED is 0 and the counters begin at 0.
    memset_s(out, sizeof(*out), 0, sizeof(*out));
    // A std::string may hold a zero byte, and c_str() would end there: "a\0b" would be stored as
    // "a". Such a text is refused.
    if (addr.find('\0') != std::string::npos) {
        CC_ERR("secure func return err:%d", -1);
        return false;
    }
    // The array has 256 bytes, so an address may have at most 255 characters; a longer one fails
    // here and is not stored cut.
    errno_t ret = strcpy_s(out->serverAddr, sizeof(out->serverAddr), addr.c_str());
    if (ret != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(ret));
        memset_s(out, sizeof(*out), 0, sizeof(*out));
        return false;
    }
    return true;
}

// Drops the entries with their counters but not m_failedTimes, so a run of failures goes on
// counting across a rebuilt list. The caller holds the lock.
void WssLinkConnect::ClearList()
{
    m_uriList.clear();
}

// A repeated address keeps its old position and counters; adding it again does not move it.
void WssLinkConnect::AddUriToListEnd(const std::string &addr)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (addr.empty()) {
        CC_ERR("fixIp is empty");
        return;
    }
    if (Find(addr.c_str()) != m_uriList.end()) {
        CC_LOG_PRIV(MAV_LOG_WARN, "already existed. fixIp: %s", addr.c_str());
        return;
    }
    WssUriRecord record;
    if (!MakeRecord(addr, &record)) {
        return;
    }
    m_uriList.push_back(record);
    CC_LOG_PRIV(MAV_LOG_INFO, "add uri to list:%s", record.serverAddr);
}

void WssLinkConnect::AddUriToListHead(const std::string &addr)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    /* An empty piece ("a;;b", a trailing ';') would otherwise become the
     * address the link uses next. */
    if (addr.empty()) {
        CC_ERR("fixIp is empty");
        return;
    }
    // An address already in the list is not pulled to the front; MoveUriInList does that.
    if (Find(addr.c_str()) != m_uriList.end()) {
        CC_LOG_PRIV(MAV_LOG_WARN, "already existed. Uri: %s", addr.c_str());
        return;
    }
    WssUriRecord record;
    if (!MakeRecord(addr, &record)) {
        return;
    }
    m_uriList.push_front(record);
    CC_LOG_PRIV(MAV_LOG_INFO, "add uri to list:%s", record.serverAddr);
}

void WssLinkConnect::AddUriListToHead(const std::string &addrList)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    size_t start = 0;
    // The bound is <= so that the piece after a trailing ';' is visited as well. For "a;" the
    // pieces are "a" and an empty one at start 2, which AddUriToListHead refuses; start then
    // becomes 3 and the loop ends.
    while (start <= addrList.size()) {
        size_t end = addrList.find(';', start);
        if (end == std::string::npos) {
            end = addrList.size();
        }
        AddUriToListHead(addrList.substr(start, end - start));
        start = end + 1;
    }
}

// Appends to whatever the list holds, so InitConnectionByDomain clears it first. Without a usable
// domain the main address is the only one added.
void WssLinkConnect::GenerateUriListFromConfig(const char *mainUri, const char *domainUri)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::string mainAddr = OrEmpty(mainUri);
    const std::string domain = OrEmpty(domainUri);
    CC_LOG_PRIV(MAV_LOG_WARN, "generate uri. domainUri: %s. mainUri: %s", domain.c_str(), mainAddr.c_str());
    AddUriToListEnd(mainAddr);

    if (domain.empty() || DRAV_IsDomain(domain.c_str()) == 0) {
        CC_LOG_PRIV(MAV_LOG_WARN, "domain is empty or not domain. domainUri: %s. add mainUri: %s", domain.c_str(),
                    mainAddr.c_str());
        return;
    }
    std::vector<std::string> ips;
    // With nothing resolved the domain is not added either. Unless it equals the main address, a
    // later InitConnectionByDomain with checkChanged finds it absent and builds the list again.
    if (DnsGetIpFromBuffer(domain, ips) != 0 || ips.empty()) {
        return;
    }
    // k is the position of the main address among the resolved ones, or ips.size() when it is not
    // there. With main .2 and resolved .1, .2, .3, k is 1 and the list becomes .2, .3, domain, .1.
    // With main .9, k is 3, the first loop does nothing and the list is .9, domain, .1, .2, .3.
    size_t k = 0;
    while (k < ips.size() && ips[k] != mainAddr) {
        ++k;
    }
    for (size_t i = k; i < ips.size(); ++i) {
        // The main address is already first, so passing it again would only log a duplicate.
        if (ips[i] != mainAddr) {
            AddUriToListEnd(ips[i]);
        }
    }
    AddUriToListEnd(domain);
    for (size_t i = 0; i < k; ++i) {
        AddUriToListEnd(ips[i]);
    }
}

uint32_t WssLinkConnect::InitConnectionByDomain(const char *mainUri, const char *domainUri, uint32_t checkChanged)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const char *mainAddr = OrEmpty(mainUri);
    const char *domain = OrEmpty(domainUri);
    // Only membership counts, not position: a list that failures have reordered is still
    // unchanged. An empty main address forces a rebuild; an empty domain is left out of the
    // comparison.
    if (checkChanged != 0 && !m_uriList.empty() && mainAddr[0] != '\0' && Find(mainAddr) != m_uriList.end() &&
        (domain[0] == '\0' || Find(domain) != m_uriList.end())) {
        CC_ERR("uri not changed. return.");
        return 1;
    }
    ClearList();
    GenerateUriListFromConfig(mainAddr, domain);
    return 0;
}

void WssLinkConnect::InitConnectionByRegions(const char *mainUri, const std::map<std::string, RegionParam> &regions)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Checked before ClearList, so a null main address leaves the present list in use.
    if (mainUri == nullptr) {
        CC_ERR("mainUri is null");
        return;
    }
    ClearList();
    CC_INFO("InitConnectionByRegions");
    AddUriToListEnd(mainUri);
    // A region that repeats the main address or an earlier region, or has no address, adds no
    // entry.
    for (const auto &region : regions) {
        const char *addr = region.second.confCtrlServer.server_addr;
        /* The record comes from outside: never read past its array. */
        AddUriToListEnd(std::string(addr, strnlen(addr, sizeof(region.second.confCtrlServer.server_addr))));
    }
}

void WssLinkConnect::GetAvailableUri(char *out, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (out == nullptr || size == 0) {
        CC_ERR("secure func return err:%d", -1);
        return;
    }
    // An empty list gives "", which strcpy_s copies like any other text, so the caller sees an
    // empty address and no separate error.
    const char *first = m_uriList.empty() ? "" : m_uriList.front().serverAddr;
    errno_t ret = strcpy_s(out, size, first);
    if (ret != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(ret));
        out[0] = '\0';
    }
    PrintAddrList();
}

// Hands out copies in list order, so the caller can go through them without the lock while the
// list changes.
void WssLinkConnect::GetUriList(std::vector<std::string> &out)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    out.clear();
    for (const WssUriRecord &record : m_uriList) {
        out.emplace_back(record.serverAddr);
    }
    PrintAddrList();
}

void WssLinkConnect::GetUriRecord(WssUriRecord *out, const char *addr)
{
    if (out == nullptr) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = Find(addr);
    if (it == m_uriList.end()) {
        memset_s(out, sizeof(*out), 0, sizeof(*out));
        return;
    }
    *out = *it;
}

// Looks at the edge first, so an entry already in place is left alone. An empty list falls through
// to the lookup, which finds nothing.
void WssLinkConnect::MoveUriInList(const char *addr, uint32_t direction)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const char *wanted = OrEmpty(addr);
    const bool toHead = direction == WSS_URI_MOVE_TO_HEAD;
    if (!m_uriList.empty()) {
        const WssUriRecord &edge = toHead ? m_uriList.front() : m_uriList.back();
        if (strcmp(edge.serverAddr, wanted) == 0) {
            CC_WARN("no need to move.");
            return;
        }
    }
    auto it = Find(wanted);
    if (it == m_uriList.end()) {
        CC_LOG_PRIV(MAV_LOG_WARN, "server addr is not in list. serverAddr: %s", wanted);
        return;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "move server addr. serverAddr: %s, direction: %d", wanted, static_cast<int>(direction));
    // splice relinks the node without copying it: counters stay with the address, and iterators
    // and pointers into the entry remain valid.
    m_uriList.splice(toHead ? m_uriList.begin() : m_uriList.end(), m_uriList, it);
}

void WssLinkConnect::MoveUriToEnd(const char *addr)
{
    MoveUriInList(addr, WSS_URI_MOVE_TO_END);
}

// Two counts run side by side: seriesFailedCount for this address, m_failedTimes for the whole
// list. If A fails twice and B once, A has 2, B has 1 and m_failedTimes is 3. A success of B then
// clears B's run and m_failedTimes, while A keeps its 2.
void WssLinkConnect::UpdateConnectStatusFailed(const char *addr, uint32_t errorCode, uint32_t moveToEnd)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = Find(addr);
    if (it == m_uriList.end()) {
        CC_LOG_PRIV(MAV_LOG_ERROR, "server addr is not in list, serverAddr: %s", OrEmpty(addr));
        return;
    }
    it->failedCount++;
    it->seriesFailedCount++;
    it->errorCode = errorCode;
    it->connectStatus = WSS_URI_FAILED;
    if (moveToEnd != 0) {
        // Passes a pointer into the entry being moved, which works because the move relinks the
        // node instead of copying it.
        MoveUriToEnd(it->serverAddr);
    }
    m_failedTimes++;
    PrintAddrList();
}

void WssLinkConnect::UpdateConnectStatusSuccess(const char *addr)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const char *wanted = OrEmpty(addr);
    m_failedTimes = 0;
    auto it = Find(wanted);
    if (it == m_uriList.end()) {
        /* Crediting the first entry instead would reset the failure run of
         * an address that never connected. */
        CC_LOG_PRIV(MAV_LOG_ERROR, "server addr is not in list, serverAddr: %s", wanted);
        PrintAddrList();
        return;
    }
    if (it != m_uriList.begin()) {
        CC_LOG_PRIV(MAV_LOG_ERROR, "server addr is not first. serverAddr: %s, first addr: %s", wanted,
                    m_uriList.front().serverAddr);
        MoveUriInList(wanted, WSS_URI_MOVE_TO_HEAD);
    }
    // After the move the credited entry is at the front in either case. Its errorCode and
    // failedCount stay, so the log still shows the last failure.
    WssUriRecord &first = m_uriList.front();
    first.successCount++;
    first.connectStatus = WSS_URI_CONNECTED;
    first.seriesFailedCount = 0;
    PrintAddrList();
}

void WssLinkConnect::PrintAddrList()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::string text;
    for (const WssUriRecord &record : m_uriList) {
        // The cast makes the unset type, stored as the largest uint32_t, appear as -1.
        text += "m_wsType: " + std::to_string(static_cast<int32_t>(m_wsType)) + "  serverAddr: " + record.serverAddr +
                ", connectStatus: " + std::to_string(record.connectStatus) +
                ", errorCode: " + std::to_string(record.errorCode) +
                ", failedCount: " + std::to_string(record.failedCount) +
                ", seriesFailedCount: " + std::to_string(record.seriesFailedCount) +
                ", successCount: " + std::to_string(record.successCount) + ". ";
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "addrList: %s", text.c_str());
}

void WssLinkConnect::SetWsType(uint32_t wsType)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_wsType = wsType;
}

uint32_t WssLinkConnect::GetFailedTimes()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_failedTimes;
}

