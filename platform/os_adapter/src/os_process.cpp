#include "mav_os_adapter.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>

extern "C" {

uint32_t DRAV_GetPID(void) { return static_cast<uint32_t>(getpid()); }

void DRAV_SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int DRAV_GetLastErr(void) { return errno; }

const char *DRAV_StrError(int err)
{
    // strerror() shares one buffer between threads; keep one per thread.
    thread_local char text[128];
    const char *r = strerror_r(err, text, sizeof(text));  // GNU form
    return r != nullptr ? r : "";
}

}
