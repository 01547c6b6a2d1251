/* Breakout commands of the chair and the attendees: create, start and stop
 * the breakout, add, rename and delete sub-conferences, assign and move
 * attendees, ask for help and answer, and the breakout rules. Worker thread
 * only. */
#ifndef SOLVANE_BREAKOUT_H
#define SOLVANE_BREAKOUT_H

#include <stdint.h>

#include "confctrl_types_service_share.h"

uint32_t solvane_CreateBreakoutConf(uint32_t handle, const CONFCTRL_S_CREATE_BC_PARAM *param);
uint32_t solvane_ControlBreakoutConf(uint32_t handle, uint32_t breakoutType, const char *conferenceId);
uint32_t solvane_AdjustBreakoutConfAttendees(uint32_t handle, const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *param);
uint32_t solvane_AddBreakoutSubConf(uint32_t handle, const CONFCTRL_S_ADD_SUB_BC_PARAM *param);
uint32_t solvane_ModifyBreakoutSubConf(uint32_t handle, const CONFCTRL_S_MODIFY_SUB_BC_PARAM *param);
uint32_t solvane_DeleteBreakoutSubConf(uint32_t handle, const CONFCTRL_S_DELETE_SUB_BC_PARAM *param);
uint32_t solvane_AskHelp(uint32_t handle, const CONFCTRL_S_ASK_HELP_INFO *param);
uint32_t solvane_AnswerHelp(uint32_t handle, const CONFCTRL_S_ANSWER_HELP_INFO *param);
uint32_t solvane_MoveBreakoutConfAttendee(uint32_t handle, const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *param);
uint32_t solvane_SetBreakoutConfPureSettingInfo(uint32_t handle, const CONFCTRL_S_BC_PURE_SETTING_INFO *param);

/* Worker handlers: p1 the handle, the body the record (its row checks the
 * length). */
uint32_t ProcCreateBreakoutConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 146 */
uint32_t ProcSetBcPureSettingInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 147 */
uint32_t ProcControlBreakoutConf(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);     /* 148 */
uint32_t ProcAdjustBcAttendees(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 149 */
uint32_t ProcAddSubBc(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                /* 150 */
uint32_t ProcModifySubBc(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 151 */
uint32_t ProcDeleteSubBc(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);             /* 152 */
uint32_t ProcAskHelp(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);                 /* 153 */
uint32_t ProcAnswerHelp(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);              /* 154 */
uint32_t ProcMoveBcAttendee(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);          /* 155 */

#endif
