/* Who chairs the conference and which roles attendees have: request,
 * release, transfer and retrieve the chair, co-hosts, role switches and
 * renames by the chair, and the own answer to a role switch the server
 * ordered. Worker thread only. */
#ifndef SOLVANE_CHAIR_CTRL_H
#define SOLVANE_CHAIR_CTRL_H

#include <stdint.h>

#include "confctrl_request_bodies.h"
#include "confctrl_types_conf_status.h"
#include "confctrl_types_service_events.h"

#include <json/json.h>

/* The four meanings of "CHAIR". */
enum ChairAction : uint32_t {
    CHAIR_REQUEST = 0,
    CHAIR_RELEASE = 1,
    CHAIR_TRANSFER = 2,
    CHAIR_RETRIEVE = 3,
};

/* 0 once handed to the link (its expiry reports a failed send), or the
 * code of the common data. password null: no "chairmanPwd". */
uint32_t solvane_ApplyChairman(uint32_t handle, uint32_t action, const char *password, const char *pid);
/* These four also post their result event at once on a failure. */
uint32_t solvane_RequestChairman(uint32_t handle, const char *password, const char *pid);
uint32_t solvane_ReleaseChairman(uint32_t handle, const char *pid);
uint32_t solvane_TransChairman(uint32_t handle, const char *pid);
uint32_t solvane_RetrieveChairman(uint32_t handle, const char *pid);
/* Posts event 1128 itself when the command cannot go out. */
uint32_t solvane_SetCoHost(uint32_t handle, uint32_t isCohost, const char *pid);
uint32_t solvane_SwitchRoleByChairman(uint32_t handle, const CONFCTRL_S_SWITCH_ROLE_PARAM *sw);
/* The own answer to the server's role switch; 1 for a webinar audience
 * member, who sends nothing. */
uint32_t solvane_SwitchRoleResp(uint32_t handle, uint32_t role);
uint32_t solvane_ChairManRename(const ConfCtrlRenameBody *rename);

/* Fills the transfer-chair record from a finished transfer's
 * "resultInfoMap" (left zero when it is no object); false when a member did
 * not fit its field. */
bool ParseTransferChairReslut(const Json::Value &resultInfoMap, CONFCTRL_S_TRANSFER_CHAIR_RESULT *out);
/* Posts event 1258 with the record of a finished transfer. */
void solvane_PostTransferChairResult(const Json::Value &resultInfoMap);

/* Worker handlers (message type in the comment). */
uint32_t ProcRequestChairman(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 17 */
uint32_t ProcReleaseChairman(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 18 */
uint32_t ProcTransferChairman(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 33 */
uint32_t ProcChairmanRename(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);     /* 84 */
uint32_t ProcSetCoHost(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 85 */
uint32_t ProcSwitchRoleByChairman(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 86 */
uint32_t ProcRetrieveChairman(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 161 */

#endif
