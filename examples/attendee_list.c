/* Follows the attendee list: joins a conference, subscribes to its
 * notifications and prints the list each time the server's pushes change it
 * (someone joins, mutes, leaves), then leaves.
 * The subscription is made from inside the callback.
 * Usage: attendee_list HOST PORT CA_FILE TOKEN CONFERENCE_ID */
#define _POSIX_C_SOURCE 200809L
#include "example_events.h"

static unsigned g_withAttendees = 0; /* lists seen that held someone */

static uint32_t OnEvent(uint32_t id, uint32_t param1, uint32_t param2, void *body, uint32_t length)
{
    if (id == CONFCTRL_E_EVT_JOIN_CONF_RESULT && param2 == CONFCTRL_OK) {
        /* Exports may be called from the callback: subscribe as soon as the
         * join succeeded (the server pushes the list only to a subscriber). */
        printf("control link status %d, subscribing\n", (int)mav_confctrl_get_link_status(0));
        mav_confctrl_subscribe_conf_info(param1);
    }
    if (id == CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND && body != NULL && length >= sizeof(CONFCTRL_S_CONF_STATUS)) {
        /* The body is aligned for its record: read it in place. */
        const CONFCTRL_S_CONF_STATUS *status = (const CONFCTRL_S_CONF_STATUS *)body;
        uint32_t i;
        printf("attendee list, %u entries:\n", status->participantCount);
        for (i = 0; status->participants != NULL && i < status->participantCount; i++) {
            const Participant *p = &status->participants[i];
            printf("  %.40s (%.20s)%s%s%s\n", p->name, p->number, p->role == 1 ? " chair" : "",
                   p->is_mute ? " muted" : "", p->state >= 3 ? " left" : "");
        }
        fflush(stdout);
        if (status->participantCount != 0) {
            g_withAttendees++;
        }
    }
    /* The list's arrays are ours: release them (nothing for other events). */
    mav_confctrl_free_msg_inner_mem(id, body);
    ExampleRecord(id, param1, param2);
    return 0;
}

int main(int argc, char **argv)
{
    uint32_t handle;
    unsigned lists = 0;
    int ok;
    if (argc != 6) {
        fprintf(stderr, "usage: %s HOST PORT CA_FILE TOKEN CONFERENCE_ID\n", argv[0]);
        return 2;
    }
    if (!ExampleStart(OnEvent, argv[1], argv[2], argv[3], argv[4], 1)) {
        return 1;
    }
    handle = ExampleJoin(argv[5], "Lister");
    if (handle != 0) {
        /* Follow the changes until none comes for a few seconds. */
        while (ExampleWait(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, lists + 1, 3, NULL, NULL)) {
            lists++;
        }
    }
    ExampleLeave(handle);
    ok = handle != 0 && g_withAttendees != 0;
    printf("%u attendee lists\n", lists);
    return ok ? 0 : 1;
}
