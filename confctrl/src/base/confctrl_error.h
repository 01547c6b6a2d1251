/* The mapping of transport, HTTP and server failures onto the module's
 * result codes. */
#ifndef CONFCTRL_ERROR_H
#define CONFCTRL_ERROR_H

#include <stdint.h>

/* The codes and the two server bases are public: confctrl_errors.h. */
#include "confctrl_errors.h"

/* code unchanged when 0 or >= 100000000, else code + base. */
uint32_t ConfCtrl_MapServerErrCode(uint32_t code, uint32_t base);

/* Transport results of the HTTP layer to module codes. 0 is success. */
uint32_t ConfctrlGetErrno(uint32_t transportResult);
/* The same without the log line. */
uint32_t ConfctrlGetErrnoNoLog(uint32_t transportResult);
/* 200 -> 0, 401/403 -> 414100007, 429 -> 414100064, 500 -> 414100008,
 * else 414100006. */
uint32_t ConfctrlGetErrnoByHttpStatus(uint32_t status);
/* A transport failure first, then the HTTP status (asynchronous answers). */
uint32_t ConfctrlGetErrnoExt(uint32_t transportResult, uint32_t status);
/* As ConfctrlGetErrnoExt, but only 429 of the statuses fails: the caller
 * judges every other answer from its body. */
uint32_t TryConfctrlGetErrnoExt(uint32_t transportResult, uint32_t status);
/* "MMC.<n>" -> ConfCtrl_MapServerErrCode(n); 414100025 without a number;
 * 414100002 for a null text or one without "MMC.". */
uint32_t ConfctrlGetErrnoFromErrorCode(const char *text);

#endif
