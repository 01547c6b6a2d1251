/*
 * Reads the system and monotonic clocks, breaks seconds down into calendar fields and supplies
 * random values, with no state shared between threads here.
 */
#include "mav_os_adapter.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

#include <openssl/rand.h>

extern "C" {

uint64_t DRAV_GetSystemTime(void)
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

uint64_t DRAV_GetSysRunTimeEx(void)
{
    using namespace std::chrono;
    // Counts from the clock's own arbitrary start, so only differences between two readings mean
    // anything.
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t DRAV_LocalTime_S(int64_t seconds, struct tm *out)
{
    if (out == nullptr) {
        return 1;
    }
    time_t t = static_cast<time_t>(seconds);
    return localtime_r(&t, out) != nullptr ? 0 : 1;
}

uint32_t DRAV_GmTime(int64_t seconds, struct tm *out)
{
    if (out == nullptr) {
        return 1;
    }
    time_t t = static_cast<time_t>(seconds);
    return gmtime_r(&t, out) != nullptr ? 0 : 1;
}

uint32_t DRAV_Random(void)
{
    uint32_t v = 0;
    // RAND_bytes returns 1 only on success; otherwise v must not be used and is drawn from the
    // fallback.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(&v), sizeof(v)) != 1) {
        // OpenSSL's generator unavailable: the kernel's still is.
        thread_local std::random_device rd;
        v = rd();
    }
    return v;
}

}
