/* Booking over the management link: books a conference for later with two
 * attendees, queries it and cancels it, printing each result. No join: the
 * control link is not needed.
 * Usage: booking HOST PORT CA_FILE TOKEN */
#define _POSIX_C_SOURCE 200809L
#include "example_events.h"

/* Sends each request from main, which then blocks until the callback, on the notify thread, has
   recorded the matching result event. The conference id travels the other way through this buffer:
   the callback stores it when a booking succeeds, and main reads it for the query and the
   cancellation. It stays empty if no booking succeeded. */
static char g_bookedId[32] = ""; /* under g_events.lock */

static uint32_t OnEvent(uint32_t id, uint32_t param1, uint32_t param2, void *body, uint32_t length)
{
    /* The booking result is SOLVANE_BOOK_CONF_RESULT (BOOK_CONF_RESULT is
     * never posted); its result is param1. */
    if (id == CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT && param1 == CONFCTRL_OK && body != NULL &&
        length >= sizeof(CONFCTRL_S_CONF_INFO)) {
        const CONFCTRL_S_CONF_INFO *info = (const CONFCTRL_S_CONF_INFO *)body;
        printf("booked %.32s \"%.100s\" at %.32s\n", info->conferenceID, info->subject, info->startTime);
        pthread_mutex_lock(&g_events.lock);
        ExampleCopy(g_bookedId, sizeof(g_bookedId), info->conferenceID);
        pthread_mutex_unlock(&g_events.lock);
    }
    if (id == CONFCTRL_E_EVT_GET_CONF_INFO_RESULT && param1 == CONFCTRL_OK && body != NULL &&
        length >= sizeof(CONFCTRL_S_CONF_INFO_RESULT)) {
        const CONFCTRL_S_CONF_INFO_RESULT *r = (const CONFCTRL_S_CONF_INFO_RESULT *)body;
        uint32_t i;
        printf("conference %.32s, %u attendees:", r->confInfo.conferenceID, r->attendeeCount);
        for (i = 0; r->attendees != NULL && i < r->attendeeCount; i++) {
            printf(" %.40s", r->attendees[i].name);
        }
        printf("\n");
    }
    fflush(stdout);
    /* The order matters: the bodies are read first, then released, and the event is recorded last.
       Recording wakes main, which expects the booked id to be stored by then. */
    mav_confctrl_free_msg_inner_mem(id, body); /* both records above hold arrays */
    ExampleRecord(id, param1, param2);
    return 0;
}

/* Waits up to 15 seconds for the event's first arrival and reads the result from param1. Counts
   are kept from the start, so a result that came before this call is still found; a second use for
   the same event would return at once. */
static int Result(const char *what, uint32_t event)
{
    uint32_t result = 1;
    if (!ExampleWait(event, 1, 15, &result, NULL)) {
        printf("%s: no result\n", what);
        return 0;
    }
    printf("%s: result %u\n", what, result);
    return result == CONFCTRL_OK;
}

int main(int argc, char **argv)
{
    CONFCTRL_S_BOOK_CONF_PARAM *book;
    CONFCTRL_S_ATTENDEE people[2];
    CONFCTRL_S_GET_CONF_INFO_PARAM query;
    char id[32];
    int ok = 0;
    if (argc != 5) {
        fprintf(stderr, "usage: %s HOST PORT CA_FILE TOKEN\n", argv[0]);
        return 2;
    }
    /* The final 0 makes this wait for the management link. On failure ExampleStart has already
       shut the module down, so returning directly is enough. */
    if (!ExampleStart(OnEvent, argv[1], argv[2], argv[3], argv[4], 0)) {
        return 1;
    }
    book = (CONFCTRL_S_BOOK_CONF_PARAM *)calloc(1, sizeof(*book));
    if (book != NULL) {
        memset(people, 0, sizeof(people));
        ExampleCopy(people[0].name, sizeof(people[0].name), "Chair");
        ExampleCopy(people[0].number, sizeof(people[0].number), "5550000");
        people[0].role = 1; /* the chair */
        ExampleCopy(people[1].name, sizeof(people[1].name), "Alice");
        ExampleCopy(people[1].number, sizeof(people[1].number), "5551001");
        book->size = 5;
        ExampleCopy(book->startTime, sizeof(book->startTime), "2027-01-05 09:00"); /* the server's text */
        book->length = 30;                                                         /* minutes */
        ExampleCopy(book->basic.subject, sizeof(book->basic.subject), "Planning");
        book->basic.mediaTypes = 3;
        book->basic.attendeeCount = 2;
        book->basic.attendees = people; /* copied by the export */
        /* A request refused at once skips the wait, which could otherwise run its full 15 seconds. */
        ok = mav_confctrl_book_conf(book) == 0 && Result("book", CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT);
        free(book);
    }
    /* Copied out so that the lock is not held during the calls below; the callback needs the same
       lock to record their results. */
    pthread_mutex_lock(&g_events.lock);
    ExampleCopy(id, sizeof(id), g_bookedId);
    pthread_mutex_unlock(&g_events.lock);
    /* The length test leaves room for the terminating zero that the memcpy includes. */
    if (ok && id[0] != '\0' && strlen(id) < sizeof(query.conferenceID)) {
        memset(&query, 0, sizeof(query));
        memcpy(query.conferenceID, id, strlen(id) + 1);
        query.pageSize = 20;
        ok = mav_confctrl_get_conf_info(&query) == 0 && Result("query", CONFCTRL_E_EVT_GET_CONF_INFO_RESULT);
        /* ok stands last so that the cancellation is sent even when the query failed; put first,
           it would leave the booking on the server. A failed query still makes the final result 0. */
        ok = mav_confctrl_delete_conf(id, 0) == 0 && Result("cancel", CONFCTRL_E_EVT_DELETE_CONF_RESULT) && ok;
    }
    mav_confctrl_uninit();
    return ok ? 0 : 1;
}
