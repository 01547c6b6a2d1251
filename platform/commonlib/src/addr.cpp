// Address look-ups on getaddrinfo.
#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

#include "mav_commonlib.h"

namespace {
// IPv4 first: the callers send the address where IPv4 is expected.
bool Resolve(const char *host, int family, MavAddrIp &out)
{
    struct addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = family;
    // One socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo *res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) != 0 || res == nullptr) {
        return false;
    }
    bool found = false;
    // Stops at the first IPv4 or IPv6 entry, in the order getaddrinfo gives; entries of other
    // families are passed over.
    for (struct addrinfo *p = res; p != nullptr && !found; p = p->ai_next) {
        if (p->ai_family == AF_INET) {
            out.family = AF_INET;
            std::memcpy(out.addr, &reinterpret_cast<struct sockaddr_in *>(p->ai_addr)->sin_addr, 4);
            found = true;
        } else if (p->ai_family == AF_INET6) {
            out.family = AF_INET6;
            std::memcpy(out.addr, &reinterpret_cast<struct sockaddr_in6 *>(p->ai_addr)->sin6_addr, 16);
            found = true;
        }
    }
    freeaddrinfo(res);
    return found;
}
}  // namespace

extern "C" {

MavAddrIp mav_get_addr_ip(const char *host)
{
    MavAddrIp out;
    std::memset(&out, 0, sizeof(out));
    if (host == nullptr || host[0] == '\0') {
        return out;
    }
    // The IPv6 look-up starts only after the IPv4 one fails, so a name without an IPv4 address
    // blocks for two look-ups.
    if (!Resolve(host, AF_INET, out)) {
        std::memset(&out, 0, sizeof(out));
        if (!Resolve(host, AF_INET6, out)) {
            std::memset(&out, 0, sizeof(out));
        }
    }
    return out;
}

uint32_t mav_get_addr_ipv4(const char *host)
{
    MavAddrIp out;
    std::memset(&out, 0, sizeof(out));
    if (host == nullptr || host[0] == '\0' || !Resolve(host, AF_INET, out)) {
        return 0;
    }
    uint32_t v;
    std::memcpy(&v, out.addr, 4);
    return v;
}

}
