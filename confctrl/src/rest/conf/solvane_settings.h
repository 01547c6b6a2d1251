/* Module-level settings. The proxy and TLS settings exist here only in the
 * HTTP library's encrypted form; readers on any thread take a decrypted copy
 * for one request or link set-up and wipe it afterwards. */
#ifndef SOLVANE_SETTINGS_H
#define SOLVANE_SETTINGS_H

#include <stdint.h>

#include "confctrl_types_service_link.h"
#include "mav_http.h"

/* SET_HTTP_PROXY: result of mav_http_set_proxy; 414100002 for null. */
uint32_t solvane_HttpSetProxy(const CONFCTRL_S_PROXY_PARAM *param);
/* SET_TLS_PARAM: 0; 414100002 for null; 414100004 without memory. */
uint32_t solvane_SetTlsParam(const CONFCTRL_S_TLS_PARAM *param);

/* Copies of the stored encrypted records, taken under the store's lock (the
 * probe reads them on the timer thread while the worker may replace them). */
void solvane_GetEncryptedProxy(HTTP_S_ENC_PROXY_PARAM *out);
void solvane_GetEncryptedTls(HTTP_S_ENC_TLS_PARAM *out);
/* Decrypts the stored record into *out (all zero when nothing is set);
 * the caller wipes it after use. */
uint32_t solvane_DecryptStoredProxy(HTTP_S_PROXY_PARAM *out);
uint32_t solvane_DecryptStoredTls(HTTP_S_TLS_PARAM *out);
/* Forgets the proxy and TLS settings (tests start from the defaults). */
void solvane_ResetSecureSettings(void);

#endif
