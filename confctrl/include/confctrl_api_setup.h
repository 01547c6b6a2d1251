/** @file
 * Module set-up, shut-down, event callback and direct queries. */
#ifndef CONFCTRL_API_SETUP_H
#define CONFCTRL_API_SETUP_H

#include <stdint.h>

#include "confctrl_export.h"

CONFCTRL_EXTERN_C_BEGIN

/** The application's event function, called on the notify thread. The body is
 * null exactly when the length is 0; the result is ignored. */
typedef uint32_t (*ConfCtrlNotifyCallback)(uint32_t eventId, uint32_t param1, uint32_t param2, void *body,
                                           uint32_t bodyLen);

/** Starts the module (worker queue, HTTP client): 0, or an error code, in
 * which case nothing stays set up and a later call tries again. A second call
 * after success returns 0 and changes nothing. Synchronous; no event. */
CONFCTRL_API int32_t mav_confctrl_init(void);
/** Stops the module: links destroyed, queues drained and closed; CONFCTRL_E_EVT_END
 * ends the stream. Always 0. mav_confctrl_init may be called again after.
 * Synchronous: it waits (at most 6 s) for the worker to close the links. */
CONFCTRL_API int32_t mav_confctrl_uninit(void);
/** Registers the event function; the first registration stays in force while
 * the notify queue runs. 0, 414100002 for null, or the message layer's error.
 * Synchronous; no event. The function runs on the module's notify thread,
 * one event at a time; it may call any export but mav_confctrl_init and
 * mav_confctrl_uninit, and must not block. The body it gets is aligned for
 * its record and readable until it returns; bodies with heap arrays (see the
 * events page) go back with mav_confctrl_free_msg_inner_mem. */
CONFCTRL_API int32_t mav_confctrl_register_process_notifiy(ConfCtrlNotifyCallback callback);
/** Only records the call: the path is checked and traced, and logLevel,
 * maxSizeKb and fileCount are not used. The module's lines go through the
 * log library of the hosting SDK, which is configured there; with this
 * module alone they go to standard error at info level and above, so the
 * application picks the file by redirecting standard error. 0, or 414100002
 * for a null path. Synchronous; no event. */
CONFCTRL_API uint32_t mav_confctrl_log_config(uint32_t logLevel, uint32_t maxSizeKb, uint32_t fileCount,
                                              const char *pcLogPath);
/** Does nothing; 0. Synchronous; no event. */
CONFCTRL_API uint32_t mav_confctrl_set_log_params(void);
/** Status of the conference-control link: 0 connect failed, 1 closed by the
 * server, 2 heartbeat time-out, 4 authentication failed, 5 success,
 * 6 connecting, 7 initial, 8 creating. Synchronous: the return value is the
 * status; no event. */
CONFCTRL_API int32_t mav_confctrl_get_confctrl_status(void);
/** which != 0: the management link's status; 0: the control link's (the values
 * of mav_confctrl_get_confctrl_status). Synchronous: the return value is the
 * status; no event. */
CONFCTRL_API int32_t mav_confctrl_get_link_status(uint32_t which);
/** Copies the control link's current region name into regionName (64 bytes):
 * 0, 414100002 for null, 414100025 when the copy failed. Synchronous: the name
 * is in regionName (empty before any control link); no event. */
CONFCTRL_API uint32_t mav_confctrl_get_region_name(char *regionName);
/** Asks the control link to switch to the named region. 414100002 for null;
 * 1 while no control link exists. Synchronous: it waits (at most 6 s) for the
 * worker and returns the switch's result (0 also for an unknown region or the
 * same server); no event answers it. */
CONFCTRL_API uint32_t mav_confctrl_switch_region_name(const char *regionName);
/** 1 unless the conference's settings forbid renaming. Synchronous: the
 * return value is the answer; no event. */
CONFCTRL_API uint32_t mav_confctrl_is_allow_rename(void);
/** Only traced: 0, or 414100002 for a null pointer. Nothing is sent; no
 * event. */
CONFCTRL_API uint32_t mav_confctrl_watch_svc_attendees(uint32_t confHandle, const void *watchInfo);
/** Releases the heap arrays of an event body the application was given (or a
 * byte copy of it), each with the allocator its writer used; nothing for a
 * null body or an event whose body has no arrays. The body handed to a
 * running callback is read only as far as its posted length: one shorter
 * than its record releases nothing. Synchronous; no event. */
CONFCTRL_API void mav_confctrl_free_msg_inner_mem(uint32_t eventId, void *body);
/** Posts CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT (parameters 0, no body); the post's result.
 * The return value is that of posting; the event reaches the callback like any other. */
CONFCTRL_API uint32_t mav_confctrl_conf_operate_timeout(void);

CONFCTRL_EXTERN_C_END

#endif
