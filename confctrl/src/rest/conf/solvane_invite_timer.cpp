/*
 * Ends a record's invitation answer timer and zeroes its id, so neither a repeated call nor the
 * record's destruction frees it twice.
 */
#include "solvane_invite_timer.h"

#include "confctrl_log.h"
#include "mav_os_adapter.h"

void confCtrlStopCmsInviteJoinTimer(ConfBasic *record)
{
    if (record == nullptr || record->confCtrlCmsInviteJoinTimer == 0) {
        return;
    }
    (void)DRAV_StopRelTimer_Safe(record->confCtrlCmsInviteJoinTimer);
    (void)DRAV_FreeRelTimer(record->confCtrlCmsInviteJoinTimer);
    record->confCtrlCmsInviteJoinTimer = 0;
    CC_INFO("confCtrlCmsInviteJoinTimer");
}
