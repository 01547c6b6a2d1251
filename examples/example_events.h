/* What the three examples share: a record of the events received, filled by
 * the callback on the module's notify thread and waited on by main, and the
 * set-up every client does (callback, TLS, links). Plain C99 and POSIX. */
#ifndef CONFCTRL_EXAMPLE_EVENTS_H
#define CONFCTRL_EXAMPLE_EVENTS_H

#include <errno.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "mav_confctrl.h"

#define EXAMPLE_FIRST_EVENT 1000u
#define EXAMPLE_EVENT_COUNT (CONFCTRL_E_EVT_END - EXAMPLE_FIRST_EVENT + 1u)

typedef struct {
    pthread_mutex_t lock;
    pthread_cond_t changed;
    unsigned count[EXAMPLE_EVENT_COUNT]; /* how often each event came */
    uint32_t param1[EXAMPLE_EVENT_COUNT];  /* its last parameters */
    uint32_t param2[EXAMPLE_EVENT_COUNT];
} ExampleEvents;

static ExampleEvents g_events = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, {0}, {0}, {0}};

/* Called by the example's callback for every event, after reading the body. */
static inline void ExampleRecord(uint32_t id, uint32_t param1, uint32_t param2)
{
    if (id < EXAMPLE_FIRST_EVENT || id > CONFCTRL_E_EVT_END) {
        return;
    }
    pthread_mutex_lock(&g_events.lock);
    g_events.count[id - EXAMPLE_FIRST_EVENT]++;
    g_events.param1[id - EXAMPLE_FIRST_EVENT] = param1;
    g_events.param2[id - EXAMPLE_FIRST_EVENT] = param2;
    pthread_cond_broadcast(&g_events.changed);
    pthread_mutex_unlock(&g_events.lock);
}

/* Waits until event id has come at least `times` times, at most `seconds`.
 * 1 when it did, with its last parameters in *param1 and *param2 (either may
 * be null); 0 otherwise. */
static inline int ExampleWait(uint32_t id, unsigned times, int seconds, uint32_t *param1, uint32_t *param2)
{
    struct timespec until;
    int ok;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += seconds;
    pthread_mutex_lock(&g_events.lock);
    while (g_events.count[id - EXAMPLE_FIRST_EVENT] < times) {
        if (pthread_cond_timedwait(&g_events.changed, &g_events.lock, &until) == ETIMEDOUT) {
            break;
        }
    }
    ok = g_events.count[id - EXAMPLE_FIRST_EVENT] >= times;
    if (ok && param1 != NULL) {
        *param1 = g_events.param1[id - EXAMPLE_FIRST_EVENT];
    }
    if (ok && param2 != NULL) {
        *param2 = g_events.param2[id - EXAMPLE_FIRST_EVENT];
    }
    pthread_mutex_unlock(&g_events.lock);
    return ok;
}

static inline void ExampleCopy(char *dst, size_t size, const char *src)
{
    snprintf(dst, size, "%s", src);
}

/* Initialises the module, registers the callback, trusts the CA file and
 * starts the links to HOST:PORT with the token. joinNext: 1 when a join
 * follows (the control link is opened for it). 1 when the control link
 * (joinNext) or the management link (not) came up; 0 after cleaning up. */
static inline int ExampleStart(ConfCtrlNotifyCallback callback, const char *host, const char *port, const char *caFile,
                        const char *token, int joinNext)
{
    CONFCTRL_S_TLS_PARAM tls;
    WssStartParam *start;
    uint32_t linkEvent = joinNext ? CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY
                                  : CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE;
    if (mav_confctrl_init() != 0) {
        return 0;
    }
    mav_confctrl_register_process_notifiy(callback);

    memset(&tls, 0, sizeof(tls));
    ExampleCopy(tls.tlsText1, sizeof(tls.tlsText1), caFile); /* both checks stay on */
    mav_confctrl_set_tls_param(&tls);

    start = (WssStartParam *)calloc(1, sizeof(WssStartParam)); /* large: not on the stack */
    if (start == NULL) {
        mav_confctrl_uninit();
        return 0;
    }
    ExampleCopy(start->token, sizeof(start->token), token);
    ExampleCopy(start->userAgent, sizeof(start->userAgent), "confctrl-example/1.0");
    ExampleCopy(start->ctrlServer.server_addr, sizeof(start->ctrlServer.server_addr), host);
    start->ctrlServer.port = (uint16_t)atoi(port);
    start->mngServer = start->ctrlServer;
    start->needJoinConf = joinNext ? 1u : 0u;
    mav_confctrl_start_wss(start); /* copies what it needs */
    free(start);
    if (!ExampleWait(linkEvent, 1, 15, NULL, NULL)) {
        fprintf(stderr, "the link did not come up\n");
        mav_confctrl_uninit();
        return 0;
    }
    return 1;
}

/* Joins conference confId under the nickname; the conference handle, or 0
 * when the join failed. */
static inline uint32_t ExampleJoin(const char *confId, const char *nickName)
{
    CONFCTRL_S_JOIN_CONF_PARAM join;
    uint32_t handle = 0;
    uint32_t result = 1;
    memset(&join, 0, sizeof(join));
    ExampleCopy(join.confId, sizeof(join.confId), confId);
    ExampleCopy(join.nickName, sizeof(join.nickName), nickName);
    if (mav_confctrl_join_conf(&join) != 0 ||
        !ExampleWait(CONFCTRL_E_EVT_JOIN_CONF_RESULT, 1, 15, &handle, &result)) {
        fprintf(stderr, "join not answered\n");
        return 0;
    }
    if (result != CONFCTRL_OK) {
        fprintf(stderr, "join failed: %u\n", result);
        return 0;
    }
    printf("joined conference %s, handle %u\n", confId, handle);
    return handle;
}

/* Leaves (synchronous) and shuts the module down. */
static inline void ExampleLeave(uint32_t handle)
{
    CONFCTRL_S_LEAVE_CONF_PARAM leave;
    memset(&leave, 0, sizeof(leave));
    leave.handle = handle;
    if (handle != 0) {
        mav_confctrl_leave_conf(&leave);
    }
    mav_confctrl_uninit();
}

#endif
