/*
 * Provides wiping, bounded copying and bounded host look-up, with no state kept between calls. The
 * helpers report bad input through their result: false for a text that does not fit, null for an
 * array not copied, a zero family or address for a host not resolved. The IPv4 look-up is built on
 * the general one and only filters its answer.
 */
#include "confctrl_toolbox.h"

#include <string.h>
#include <sys/socket.h>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_log.h"
#include "mav_dns.h"
#include "mav_os_adapter.h"

void solvane_WipeBytes(void *p, size_t size)
{
    if (p != nullptr && size != 0) {
        // As fast as memset: released lists can be megabytes of names.
        explicit_bzero(p, size);
    }
}

void solvane_WipeString(std::string *text)
{
    if (text == nullptr) {
        return;
    }
    if (!text->empty()) {
        // The wipe must come before clear(), which sets the size to 0 and would leave no length to
        // overwrite.
        solvane_WipeBytes(&(*text)[0], text->size());
    }
    text->clear();
    text->shrink_to_fit();
}

bool SolvaneCopyField(char *dst, size_t size, const char *src)
{
    if (dst == nullptr || size == 0) {
        return false;
    }
    if (src == nullptr) {
        src = "";
    }
    size_t len = strnlen(src, size);
    // The NUL needs a byte of its own: a field of 8 takes a text of 7 characters, while one of 8
    // is refused. strnlen stops at size, so a longer source is not read further.
    if (len >= size) {
        return false;
    }
    memcpy(dst, src, len);
    // This writes the terminating NUL and also removes what a longer earlier value left behind it.
    memset(dst + len, 0, size - len);
    return true;
}

void *CloneArray(const char *name, const void *src, uint32_t count, size_t elemSize)
{
    DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_INFO, 0, name, __FILE__, __LINE__, "interface called");
    // The elemSize test also protects the division in the limit check below.
    if (count == 0 || src == nullptr || elemSize == 0) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_INFO, 0, name, __FILE__, __LINE__, "uiSize is 0");
        return nullptr;
    }
    // A count the copy routines cannot take in one bounded copy is refused
    // rather than cut short.
    if (static_cast<size_t>(count) > RSIZE_MAX_MEM / elemSize) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "malloc attendee failed");
        return nullptr;
    }
    // This product cannot overflow, because the check above has already bounded it by
    // RSIZE_MAX_MEM.
    size_t size = static_cast<size_t>(count) * elemSize;
    void *copy = DRAV_MemMallocS(size);
    if (copy == nullptr) {
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "malloc attendee failed");
        return nullptr;
    }
    errno_t ret = memcpy_s(copy, size, src, size);
    if (ret != 0) {
        // A partial copy would post attendees the application never named.
        DoLog(CONFCTRL_LOG_MODULE, MAV_LOG_ERROR, 0, name, __FILE__, __LINE__, "secure func return err:%d", ret);
        DRAV_MemFreeSecure(copy, size);
        return nullptr;
    }
    return copy;
}

MavAddrIp ConfCtrl_ResolveHostBounded(const char *host)
{
    MavAddrIp out;
    // Zeroing first makes family 0 the answer for every failure and for an address type handled by
    // neither branch below, and clears the address bytes an IPv4 result does not fill.
    memset(&out, 0, sizeof(out));
    PLX_NETB_DNS_RESULT res{};
    if (host == nullptr || host[0] == '\0' || PLX_NETB_DnsGetIpByBoundedResolve(host, &res, 0) != PLX_NETB_OK) {
        return out;
    }
    if (res.ulType == PLX_NETB_ADDR_IPV4) {
        out.family = AF_INET;
        memcpy(out.addr, &res.ulIpv4, sizeof(res.ulIpv4));
    } else if (res.ulType == PLX_NETB_ADDR_IPV6) {
        out.family = AF_INET6;
        memcpy(out.addr, res.aucIpv6, sizeof(res.aucIpv6));
    }
    return out;
}

uint32_t ConfCtrl_ResolveIpv4Bounded(const char *host)
{
    const MavAddrIp a = ConfCtrl_ResolveHostBounded(host);
    uint32_t v4 = 0;
    // A host that resolved to IPv6 gives 0 here, the same answer as a failed look-up.
    if (a.family == AF_INET) {
        memcpy(&v4, a.addr, sizeof(v4));
    }
    return v4;
}
