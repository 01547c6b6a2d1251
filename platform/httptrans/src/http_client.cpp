#include "mav_http.h"

extern "C" {

int32_t mav_http_init(void) { return 0; }

void mav_http_uninit(void) {}

}
