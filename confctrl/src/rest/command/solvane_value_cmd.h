/* In-conference commands that carry at most one value of their own beside
 * the common data: a row says which participant the data names, which key
 * the value goes under and in what JSON kind, and what the pending record
 * keeps. The chair's commands on attendees, the waiting room, the audience,
 * sharing and the conference as a whole are rows of this kind. Worker
 * thread only. */
#ifndef SOLVANE_VALUE_CMD_H
#define SOLVANE_VALUE_CMD_H

#include <stdint.h>

#include <cstring>

#include "solvane_cmd_frame.h"
#include "confctrl_request_bodies.h"

/* Which participant id the common data carries. */
enum ValueCmdPid : uint32_t {
    VC_PID_NONE = 0,   /* none */
    VC_PID_TARGET = 1, /* the one given (checked by the frame) */
    VC_PID_SELF = 2,   /* the own one */
};

/* JSON kind of the value. */
enum ValueCmdKind : uint32_t {
    VC_KIND_NONE = 0, /* the command carries no value */
    VC_KIND_UINT = 1,
    VC_KIND_INT = 2,
    VC_KIND_BOOL = 3, /* true when the value is not 0 */
};

/* What the pending record keeps besides the handle. */
#define VC_REC_PARAM1 0x1u    /* uiParam1 = the value as given */
#define VC_REC_TEXT_PID 0x2u  /* text = the participant id as given */
#define VC_REC_TEXT_SELF 0x4u /* text = the own participant id */

/* One command: the frame's row (its builder, when set, runs before the
 * value is added), the participant of the data, the value's key (null: no
 * value) and kind, the wire value of a given value (null: unchanged), and
 * the VC_REC_* bits. */
struct ValueCmd {
    CmdRow row;
    ValueCmdPid pid;
    const char *key;
    ValueCmdKind kind;
    uint32_t (*wire)(uint32_t value);
    uint32_t rec;
};

/* Sends cmd for the conference of handle. pid is the target of a
 * VC_PID_TARGET row and the text of VC_REC_TEXT_PID (null: none). The
 * frame's codes: 414100030 without a record, 414100034 for an unknown
 * participant, or the link's result. */
uint32_t solvane_SendValueCmd(const ValueCmd *cmd, uint32_t handle, uint32_t value, const char *pid);

/* The participant id carried as a worker message body: the text when the
 * body holds its terminating zero, else null. */
const char *solvane_BodyPid(const void *body, uint32_t bodyLen);

/* Copies a rename body into out with both texts ended; false when the body
 * is missing or too short. */
bool solvane_BodyRename(const void *body, uint32_t bodyLen, ConfCtrlRenameBody *out);

/* Declares name as the text of a worker message body (a participant id or
 * another NUL-ended text), or returns CONFCTRL_ERR_PARAM from the handler
 * when the body holds none. */
#define TEXT_OR_FAIL(name, body, len)                  \
    const char *name = solvane_BodyPid((body), (len)); \
    if (name == nullptr) {                             \
        CC_ERR("body is null");                        \
        return CONFCTRL_ERR_PARAM;                     \
    }
#define PID_OR_FAIL(name, body, len) TEXT_OR_FAIL(name, body, len)

/* A body that is one T (the row's length guarantees it), read where it
 * lies, handed to fn. */
template <typename T, typename Fn>
uint32_t WithRecord(const void *body, Fn fn)
{
    return fn(static_cast<const T *>(body));
}

#endif
