/* A chair's commands and chat: joins, mutes an attendee and locks the
 * conference, printing each command's result, sends a chat message and
 * prints the chat the server relays back, then leaves.
 * Usage: chair_and_chat HOST PORT CA_FILE TOKEN CONFERENCE_ID PARTICIPANT_ID */
#define _POSIX_C_SOURCE 200809L
#include "example_events.h"

static uint32_t OnEvent(uint32_t id, uint32_t param1, uint32_t param2, void *body, uint32_t length)
{
    if (id == CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT && body != NULL &&
        length >= sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT)) {
        const CONFCTRL_S_CHAT_MESSAGE_RESULT *r = (const CONFCTRL_S_CHAT_MESSAGE_RESULT *)body;
        printf("chat sent (result %u): message %lld in channel %.128s\n", param2, (long long)r->msgId,
               r->channelId);
    }
    if (id == CONFCTRL_E_EVT_CONF_IM_NOTIFY && body != NULL && length >= sizeof(CONFCTRL_S_LATEST_CHAT_MESSAGE)) {
        const CONFCTRL_S_LATEST_CHAT_MESSAGE *m = (const CONFCTRL_S_LATEST_CHAT_MESSAGE *)body;
        uint32_t i;
        /* channelId is the one to send into. */
        printf("chat in channel %.128s:\n", m->channelId);
        for (i = 0; m->messages != NULL && i < m->msgCount; i++) {
            printf("  %.64s: %.200s\n", m->messages[i].senderName, m->messages[i].textContent);
        }
    }
    fflush(stdout);
    mav_confctrl_free_msg_inner_mem(id, body); /* the chat messages are ours */
    ExampleRecord(id, param1, param2);
    return 0;
}

/* A command's result is param2 of its result event (the events page's
 * "Result in" column); a command the server never answers times out. */
static int Result(const char *what, uint32_t event)
{
    uint32_t result = 1;
    if (!ExampleWait(event, 1, 15, NULL, &result)) {
        printf("%s: no result\n", what);
        return 0;
    }
    printf("%s: result %u\n", what, result);
    return result == CONFCTRL_OK;
}

int main(int argc, char **argv)
{
    uint32_t handle;
    int ok = 0;
    if (argc != 7) {
        fprintf(stderr, "usage: %s HOST PORT CA_FILE TOKEN CONFERENCE_ID PARTICIPANT_ID\n", argv[0]);
        return 2;
    }
    if (!ExampleStart(OnEvent, argv[1], argv[2], argv[3], argv[4], 1)) {
        return 1;
    }
    handle = ExampleJoin(argv[5], "Chair");
    if (handle != 0) {
        CONFCTRL_S_CHAT_MESSAGE *msg;
        mav_confctrl_subscribe_conf_info(handle); /* chat is pushed to subscribers only */
        /* Commands on a participant are checked against the attendee list the
         * module holds: wait until the server has sent it. */
        if (!ExampleWait(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, 1, 15, NULL, NULL)) {
            printf("no attendee list\n");
        }
        ok = mav_confctrl_mute_attendee(handle, argv[6], 1) == 0 && Result("mute", CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT);
        ok = mav_confctrl_lockconf(handle, 1) == 0 && Result("lock", CONFCTRL_E_EVT_LOCK_CONF_RESULT) && ok;

        msg = (CONFCTRL_S_CHAT_MESSAGE *)calloc(1, sizeof(*msg)); /* 10 KB: not on the stack */
        if (msg != NULL) {
            ExampleCopy(msg->clientMsgId, sizeof(msg->clientMsgId), "example-1");
            ExampleCopy(msg->channelId, sizeof(msg->channelId), "conf-channel");
            ExampleCopy(msg->senderAliasEN, sizeof(msg->senderAliasEN), "Chair");
            ExampleCopy(msg->textContent, sizeof(msg->textContent), "Hello, everyone");
            ok = mav_confctrl_send_chat_message(handle, msg) == 0 &&
                 Result("chat", CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT) && ok;
            free(msg);
        }
        ok = ExampleWait(CONFCTRL_E_EVT_CONF_IM_NOTIFY, 1, 15, NULL, NULL) && ok;
    }
    ExampleLeave(handle);
    return ok ? 0 : 1;
}
