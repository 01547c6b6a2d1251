/* An application's use of the configuration store, in C99 with the public
 * headers only, linking libconfctrl.so and libmav_cfg.so: the items it sets
 * read back, and the module uses the same store: the proxy-error callback
 * item 129 the application registers runs when the control link cannot pass
 * the proxy (a loopback port that refuses every connection). */
#define _POSIX_C_SOURCE 200809L

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "mav_cfg.h"
#include "mav_confctrl.h"

/* Guards the three values below, which the callback writes and WaitProxyError reads. */
static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t g_cond = PTHREAD_COND_INITIALIZER;
static unsigned g_proxyErrors;
static uint32_t g_lastId;
static uint32_t g_lastLen;

/* Count, id and length change under one lock, so the waiter sees them as a set and cannot miss the
   signal between its check and its wait. */
static void OnProxyError(uint32_t id, const void *data, uint32_t len)
{
    (void)data;
    pthread_mutex_lock(&g_lock);
    g_proxyErrors++;
    g_lastId = id;
    g_lastLen = len;
    pthread_cond_broadcast(&g_cond);
    pthread_mutex_unlock(&g_lock);
}

/* Accepts every event and ignores it; the test's result depends on the configuration callback
   alone. */
static uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    (void)id;
    (void)p1;
    (void)p2;
    (void)body;
    (void)len;
    return 0;
}

/* Returns 1 so that a check can end with "return Fail(...)". Where clean-up must still run, the
   caller drops the result and carries on. */
static int Fail(const char *what)
{
    fprintf(stderr, "FAILED: %s\n", what);
    return 1;
}

static int ItemsReadBack(void)
{
    char text[256];
    const char nick[] = "C client";
    /* Must come before anything sets the item. The default 7 differs from the values stored later,
       so getting 7 shows that nothing was stored. */
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 7) != 7) {
        return Fail("an unset item gives the default");
    }
    /* Read with default 0, so the 1 can only come from the store. */
    if (MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 1) != 0 ||
        MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0) != 1) {
        return Fail("an integer item reads back");
    }
    /* sizeof counts the terminating NUL, 9 bytes for "C client", so the text read back is
       terminated for strcmp. */
    if (MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, nick, (uint32_t)sizeof(nick)) != 0 ||
        MavGetGlobalCfg(MAV_CFG_ITEM_NICKNAME, text, (uint32_t)sizeof(text)) != 0 || strcmp(text, nick) != 0) {
        return Fail("a text item reads back");
    }
    if (MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, NULL, 0) != 0 ||
        MavGetGlobalCfg(MAV_CFG_ITEM_NICKNAME, text, (uint32_t)sizeof(text)) == 0) {
        return Fail("an item set to nothing is unset again");
    }
    /* The store is shared with the module the next test starts, so the 1 set above must not stay
       in it. */
    if (MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0) != 0) {
        return Fail("reset item 115");
    }
    return 0;
}

/* A loopback port that is bound but never listens: every connection to it
 * is refused. */
static int RefusingPort(int *fd, uint16_t *port)
{
    struct sockaddr_in a;
    socklen_t len = sizeof(a);
    *fd = socket(AF_INET, SOCK_STREAM, 0);
    if (*fd < 0) {
        return -1;
    }
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    /* The port is 0 after the memset, which lets the system pick a free one; getsockname then
       reads back which it was. */
    if (bind(*fd, (struct sockaddr *)&a, sizeof(a)) != 0 || getsockname(*fd, (struct sockaddr *)&a, &len) != 0) {
        close(*fd);
        return -1;
    }
    *port = ntohs(a.sin_port);
    /* The socket stays open on success: it keeps the port reserved, and so refusing, until the
       caller closes it. */
    return 0;
}

/* Returns 1 when the expected callback has run and 0 otherwise, at once if it ran before the call. */
static int WaitProxyError(int seconds)
{
    struct timespec until;
    int rc = 0;
    /* The timed wait takes an absolute time on the realtime clock, the default for a condition
       variable. Being absolute, it is not extended when the loop waits again after a spurious
       wake-up. */
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += seconds;
    pthread_mutex_lock(&g_lock);
    while (g_proxyErrors == 0 && rc != ETIMEDOUT) {
        rc = pthread_cond_timedwait(&g_cond, &g_lock, &until);
    }
    /* rc changes meaning here, from the wait's error code to the verdict. After a timeout with no
       callback the count is 0, and so is the result. */
    rc = g_proxyErrors > 0 && g_lastId == MAV_CFG_ITEM_PROXY_ERROR_CALLBACK && g_lastLen == 908;
    pthread_mutex_unlock(&g_lock);
    return rc;
}

static int ProxyErrorRunsTheCallbackItem(void)
{
    static WssStartParam start; /* large: not on the stack */
    CONFCTRL_S_PROXY_PARAM proxy;
    int fd = -1;
    uint16_t port = 0;
    int ok = 0;
    if (RefusingPort(&fd, &port) != 0) {
        return Fail("no loopback port");
    }
    /* Set before the module starts: the control link alone. */
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1);
    /* Registered before the link starts, so that even its first proxy failure finds the callback. */
    MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, OnProxyError);
    if (mav_confctrl_init() != 0 || mav_confctrl_register_process_notifiy(OnEvent) != 0) {
        close(fd);
        return Fail("mav_confctrl_init");
    }
    memset(&proxy, 0, sizeof(proxy));
    strcpy(proxy.proxyServer, "127.0.0.1");
    proxy.proxyPort = port;
    strcpy(proxy.proxyUser, "c-user");
    strcpy(proxy.proxyPassword, "c-proxy-pw");
    memset(&start, 0, sizeof(start));
    strcpy(start.token, "c-token");
    strcpy(start.userAgent, "c_api_cfg/1.0");
    strcpy(start.ctrlServer.server_addr, "127.0.0.1");
    start.ctrlServer.port = 443;
    /* The order matters: the proxy is set first, and if that fails the link is not started. */
    if (mav_confctrl_http_set_proxy(&proxy) != 0 || mav_confctrl_start_wss(&start) != 0) {
        /* No return here: ok is still 0, and the clean-up below has to run on this path as well. */
        Fail("proxy or link start not queued");
    } else {
        ok = WaitProxyError(30);
        if (!ok) {
            Fail("callback item 129 not run with its 908-byte record on the proxy error");
        }
    }
    /* The module goes down first, while the callback is still registered and the port still
       refuses. Only then are the callback and the link item unset and the port released. */
    mav_confctrl_uninit();
    MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, NULL);
    MavSetGlobalCfg(MAV_CFG_ITEM_MNG_LINK_OFF, NULL, 0);
    close(fd);
    return ok ? 0 : 1;
}

int main(void)
{
    int failed = ItemsReadBack();
    /* Runs even when the first test failed, so one run reports both. */
    failed += ProxyErrorRunsTheCallbackItem();
    return failed != 0 ? 1 : 0;
}
