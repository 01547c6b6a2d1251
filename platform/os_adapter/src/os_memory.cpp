#include "mav_os_adapter.h"

#include <cstdlib>
#include <cstring>

#include <openssl/crypto.h>

extern "C" {

void *DRAV_MemMallocS(size_t size) { return std::calloc(1, size == 0 ? 1 : size); }

void *DRAV_MemMallocD(size_t size) { return std::calloc(1, size == 0 ? 1 : size); }

void DRAV_MemFreeD(void *ptr) { std::free(ptr); }

void DRAV_MemFreeSetNullD(void **pptr)
{
    if (pptr == nullptr || *pptr == nullptr) {
        return;
    }
    std::free(*pptr);
    *pptr = nullptr;
}

void DRAV_MemFreeSecure(void *ptr, size_t size)
{
    if (ptr == nullptr) {
        return;
    }
    OPENSSL_cleanse(ptr, size);
    std::free(ptr);
}

}
