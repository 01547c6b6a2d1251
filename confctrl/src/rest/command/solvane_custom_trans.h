/* Custom requests and answers this client sends to other participants
 * through the server ("ConfControl" / "CUSTOM_TRANS"): annotation request
 * and answer, recording and assistant requests (to a capable chairman or
 * co-host) and their answers, echo detection and a failed share start.
 * Worker thread only. */
#ifndef SOLVANE_CUSTOM_TRANS_H
#define SOLVANE_CUSTOM_TRANS_H

#include <stdint.h>

#include "confctrl_types.h"

/* Client capability numbers the chosen target must announce. */
#define CUSTOM_CAP_CLOUD_RECORD 18u
#define CUSTOM_CAP_LOCAL_RECORD 19u
#define CUSTOM_CAP_ASSISTANT 35u

uint32_t solvane_RequestAnnotaion(uint32_t handle, const char *pid);
uint32_t solvane_ResponseAnnotaion(uint32_t handle, uint32_t result, const char *pid);
uint32_t solvane_RequestLocalRecordPermission(uint32_t handle);
uint32_t solvane_RequestStartCloudRecord(uint32_t handle);
uint32_t solvane_RequestInviteIntelligentAssistant(uint32_t handle);
uint32_t solvane_AnswerLocalRecordPermissionRequest(uint32_t handle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer);
uint32_t solvane_AnswerStartCloudRecordRequest(uint32_t handle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer);
uint32_t solvane_AnswerInviteIntelligentAssistantRequest(uint32_t handle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer);
/* bodyLen bounds the ids read, whatever targetCount claims. */
uint32_t solvane_EchoDetection(const CONFCTRL_S_ECHO_DETECTION_PARAM *param, uint32_t bodyLen);
uint32_t solvane_StartShareFailed(uint32_t handle);

/* Worker handlers. */
uint32_t ProcRequestAnnotation(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);              /* 139 */
uint32_t ProcResponseAnnotation(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 217 */
uint32_t ProcRequestLocalRecordPermission(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);   /* 140 */
uint32_t ProcRequestStartCloudRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 141 */
uint32_t ProcAnswerLocalRecordPermission(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 142 */
uint32_t ProcAnswerStartCloudRecord(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 143 */
uint32_t ProcEchoDetection(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                  /* 168 */
uint32_t ProcStartShareFailed(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);               /* 194 */
uint32_t ProcRequestInviteAssistant(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);         /* 225 */
uint32_t ProcAnswerInviteAssistant(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 226 */

#endif
