/* An application in C99, with the public headers only, that manages its
 * conferences itself: it sets item 115, gives the management server and its
 * tokens, and books a conference. The booking must come back as booked
 * (event 1053, result 0) with the id the management server gave it.
 * Arguments: port, CA file, user token, JWT. */
#define _POSIX_C_SOURCE 200809L

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "mav_cfg.h"
#include "mav_confctrl.h"

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t g_cond = PTHREAD_COND_INITIALIZER;
static int g_booked;
static uint32_t g_result;
static char g_confId[32];

static uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    (void)p2;
    if (id != CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT) {
        /* Bodies of the events it does not read (the conference list that
         * follows the booking) are released as every application must. */
        mav_confctrl_free_msg_inner_mem(id, body);
        return 0;
    }
    pthread_mutex_lock(&g_lock);
    g_booked++;
    g_result = p1;
    if (body != NULL && len >= sizeof(CONFCTRL_S_CONF_INFO)) {
        const CONFCTRL_S_CONF_INFO *info = (const CONFCTRL_S_CONF_INFO *)body;
        memcpy(g_confId, info->conferenceID, sizeof(g_confId) - 1);
    }
    pthread_cond_broadcast(&g_cond);
    pthread_mutex_unlock(&g_lock);
    mav_confctrl_free_msg_inner_mem(id, body);
    return 0;
}

static int Fail(const char *what)
{
    fprintf(stderr, "FAILED: %s\n", what);
    return 1;
}

int main(int argc, char **argv)
{
    static WssStartParam start;
    static CONFCTRL_S_BOOK_CONF_PARAM book;
    CONFCTRL_S_TLS_PARAM tls;
    struct timespec until;
    int booked;
    if (argc != 5) {
        return Fail("usage: port ca-file token jwt");
    }
    if (MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 1) != 0) {
        return Fail("set item 115");
    }
    if (mav_confctrl_init() != 0 || mav_confctrl_register_process_notifiy(OnEvent) != 0) {
        return Fail("init");
    }
    memset(&tls, 0, sizeof(tls));
    strncpy(tls.tlsText1, argv[2], sizeof(tls.tlsText1) - 1);
    if (mav_confctrl_set_tls_param(&tls) != 0) {
        return Fail("tls");
    }
    strncpy(start.token, argv[3], sizeof(start.token) - 1);
    strncpy(start.userAgent, "C client/1.0", sizeof(start.userAgent) - 1);
    strncpy(start.mngServer.server_addr, "127.0.0.1", sizeof(start.mngServer.server_addr) - 1);
    start.mngServer.port = (uint16_t)atoi(argv[1]);
    start.jwtToken = argv[4];
    if (mav_confctrl_start_wss(&start) != 0) {
        return Fail("start");
    }
    book.size = 3;
    book.length = 30;
    strncpy(book.startTime, "2026-12-30 08:00", sizeof(book.startTime) - 1);
    strncpy(book.basic.subject, "Booked from C", sizeof(book.basic.subject) - 1);
    if (mav_confctrl_book_conf(&book) != 0) {
        return Fail("book");
    }
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 20;
    pthread_mutex_lock(&g_lock);
    while (g_booked == 0 && pthread_cond_timedwait(&g_cond, &g_lock, &until) == 0) {
    }
    booked = g_booked;
    pthread_mutex_unlock(&g_lock);
    (void)mav_confctrl_uninit();
    if (booked != 1 || g_result != 0) {
        fprintf(stderr, "booked %d result %u\n", booked, (unsigned)g_result);
        return Fail("booking result");
    }
    printf("%s\n", g_confId);
    return 0;
}
