/* HTTP client layer (libcurl). */
#ifndef MAV_HTTP_H
#define MAV_HTTP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t mav_http_init(void);
void mav_http_uninit(void);

#ifdef __cplusplus
}
#endif

#endif
