/* Export macro of the module's C functions. */
#ifndef CONFCTRL_EXPORT_H
#define CONFCTRL_EXPORT_H

#if defined(CONFCTRL_BUILDING_LIBRARY)
/* Keeps marked functions exported even when the build hides symbols by default. */
#define CONFCTRL_API __attribute__((visibility("default")))
#else
#define CONFCTRL_API
#endif

#ifdef __cplusplus
/* Leaves a brace open, so CONFCTRL_EXTERN_C_END must follow. */
#define CONFCTRL_EXTERN_C_BEGIN extern "C" {
#define CONFCTRL_EXTERN_C_END }
#else
#define CONFCTRL_EXTERN_C_BEGIN
#define CONFCTRL_EXTERN_C_END
#endif

#endif
