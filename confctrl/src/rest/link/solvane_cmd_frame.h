/* The one frame every message the module sends on a link leaves through: a
 * message is a row (command word, action, operation type, time-out, how its
 * data object starts, which keys it adds, flags); the frame finds the
 * conference record, builds head and data, fills the operation record when
 * the message has one and hands them to the link. Worker thread only. */
#ifndef SOLVANE_CMD_FRAME_H
#define SOLVANE_CMD_FRAME_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* Time-outs (seconds) of the pending operation. */
#define CMD_TIMEOUT_DEFAULT 10u
#define CMD_TIMEOUT_STATE_REPORT 30u

/* How the data object starts. */
enum CmdDataBase : uint32_t {
    CMD_DATA_CONF = 0,     /* "conferenceID", "confToken" and a checked "participantID" */
    CMD_DATA_CONF_ANY = 1, /* the same, the participant id unchecked */
    CMD_DATA_EMPTY = 2,    /* an empty object: the builder writes every key */
};

/* Row flags. */
#define CMD_F_NO_OPR_HANDLE 0x1u  /* the operation record carries no handle */
#define CMD_F_NO_OPR 0x2u         /* no operation record: sent as it is, no result follows */
#define CMD_F_NO_TYPE 0x4u        /* the head has no "type" */
#define CMD_F_NO_SEQUENCE 0x8u    /* the head has no "sequence" (only with CMD_F_NO_OPR) */
#define CMD_F_NO_CONF 0x10u       /* needs no conference record: the builders get null */
#define CMD_F_DATA_SEQUENCE 0x20u /* the builders repeat the head's sequence (CmdArgs.sequence) */
#define CMD_F_MNG_LINK 0x40u      /* the management link, whatever the action */
/* A text of an auxiliary link: the data object is the whole text, with no
 * conference record, head or operation record (command, action, operation
 * type, time-out, failed-retry and base are unused); CmdArgs.direct picks
 * the send. */
#define CMD_F_PANTO_LINK 0x80u /* on the digital-human link */
#define CMD_F_TTS_LINK 0x100u  /* on the text-to-speech link */
#define CMD_F_LOG_TEXT 0x200u  /* an auxiliary text that holds nothing private: logged whole */
/* The caller's ready text (CmdArgs.text, the application's own message)
 * sent unchanged on the management link: nothing built, no record. */
#define CMD_F_GIVEN_TEXT 0x400u

struct CmdArgs;

/* Adds the command's own keys to data; record is the conference's (null
 * only for a CMD_F_NO_CONF row). 0, or a module code that stops the send. */
typedef uint32_t (*CmdDataBuilder)(const ConfBasic *record, const CmdArgs *args, Json::Value *data);

/* One message. Columns: "type" word, "action" word, operation type of the
 * pending record (selects the result row), time-out in seconds, 1 when the
 * reply goes to the confirm-and-retry check and the expiry is silent, how
 * the data object starts, the builder of its own keys (null: none), flags
 * (CMD_F_*). */
struct CmdRow {
    const char *command;
    const char *action;
    uint32_t oprType;
    uint32_t timeout;
    uint32_t failedRetry;
    CmdDataBase base;
    CmdDataBuilder build;
    uint32_t flags;
};

/* What one send of a row is given. */
struct CmdArgs {
    uint32_t handle;      /* conference handle */
    const char *pid;      /* participant id for the common data; null: none */
    uint32_t param1;      /* operation record's uiParam1 */
    uint32_t param2;      /* operation record's uiParam2 */
    const char *text;     /* operation record's text (a participant id); null: empty. The
                           * whole message of a CMD_F_GIVEN_TEXT row */
    const void *ctx;      /* the builders' own input */
    CmdDataBuilder extra; /* keys of a sender whose fields live elsewhere; runs after the row's */
    uint32_t delay;       /* keep without sending while the link is down */
    const char *action;   /* the row's action for this send; null: the row's own */
    const char *sequence; /* set by the frame for CMD_F_DATA_SEQUENCE rows: the head's */
    void *oprData;        /* OPR_CHAT_BODY_SIZE adapter bytes for the operation record (pChatBody);
                           * the frame owns them from the call on and frees them when nothing is kept */
    uint32_t direct;      /* auxiliary-link rows: 1 hands the text to the client at once, even on a
                           * link that is down; 0 creates a link that is down again first */
};

/* Row indexes of the commands built here. Later commands add rows. */
enum CmdRowId : uint32_t {
    CMD_JOIN_RTC_CONF = 0,
    CMD_JOIN_LIVE_WEBINAR,
    CMD_APP_CONF_CTRL_PARA,
    CMD_REFRESHTOKEN,
    CMD_ROW_COUNT,
};

/* The row of an id; null past the table. */
const CmdRow *solvane_GetCmdRow(uint32_t id);

/* Sends one message of row. 414100030 without a record for the handle,
 * 414100034 for an unknown participant id, a builder's code, or the link's
 * result (0 when the record was kept or the message handed over). Nothing
 * is sent on a failure. An auxiliary-link row returns its builder's code or
 * what the client layer did with the text. */
uint32_t solvane_SendCmd(const CmdRow *row, const CmdArgs *args);
uint32_t solvane_SendCmdById(uint32_t id, const CmdArgs *args);

#endif
