/* The pushes that say what state a conference is in and what the client
 * shows: conference states, webinar audience pause, the custom multi-picture
 * layout, and the chair's participant view and the server's multi-picture
 * switch (handed over by the server-command handling). Worker thread only. */
#ifndef SOLVANE_CONF_STATES_H
#define SOLVANE_CONF_STATES_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_conf_notify.h"
#include "solvane_conf_basic.h"
#include "solvane_inbound.h"

/* Router rows ("ConferenceStatesNotify", "WebinarStatesNotify",
 * "CustomMultiPicNotify"). The webinar handler takes a null record. */
void solvane_OnRecvConferenceStatesNotify(ConfBasic *record, InboundMsg *msg);
void solvane_OnRecvWebinarStatesNotify(ConfBasic *record, InboundMsg *msg);
void solvane_OnRecvCustomMultiPicInfoNotify(ConfBasic *record, InboundMsg *msg);

/* "PARTICIPANTVIEW" with the command's data object: event 1247. */
void solvane_OnRecvParticipantViewPicNotify(ConfBasic *record, const Json::Value &data);
/* "SERVER_MULTIPIC": event 1230; 1 when dropped for the view lock (only
 * when not fromParticipantView), else 0. record may be null. */
uint32_t solvane_OnServerMultiPicNotify(ConfBasic *record, const Json::Value &data, uint8_t fromParticipantView);

/* Fills activeIndex and vas of info from the message. */
void GetMutiPicActiveIndex(const ConfBasic *record, const Json::Value &msg, CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info);
/* Fills the panes, the layout size and the sub-layouts of info; elements
 * beyond CONFCTRL_MULTIPIC_MAX_PANES are dropped with a log line. */
void solvane_ParseMultiPicInfo(CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info, const Json::Value &msg, int32_t activeIndex);

#endif
