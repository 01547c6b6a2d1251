/* The conference's basic information ("ConfBasicInfoNotify": identity,
 * passwords, what the conference supports) and dynamic information
 * ("ConfDynamicInfoNotify": locks, mute, recording, permissions, security
 * switches, language channels, priority and text-driver speaker lists),
 * merged into the record's status block and published (event 1025).
 * Worker thread only. */
#ifndef SOLVANE_CONF_INFO_NOTIFY_H
#define SOLVANE_CONF_INFO_NOTIFY_H

#include <stdint.h>

#include <json/json.h>

#include "solvane_conf_basic.h"

/* Room of the text-driver speaker buffer, allocated once per record. */
#define CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX 500u
/* Most language channels a conference keeps. */
#define CONF_INFO_LAN_CHANNELS_MAX 31u
/* Entries of the attendee priority list. */
#define CONF_INFO_PRIORITY_MAX 10u
/* Result carried by the end indication of a webinar audience member whose
 * conference is over. */
#define CONFCTRL_ERR_WEBINAR_CONF_OVER 414100044u

/* Action-table handlers: merge, then publish (publish kind 0). The dynamic
 * one then ends the conference of a third-level webinar audience member when
 * the conference is over (event 1022, record destroyed). */
void solvane_OnRecvConfBasicInfoAndPublish(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvConfDynamicInfoAndPublish(ConfBasic *record, Json::Value *msg);

/* The merges alone. Null arguments do nothing. */
void solvane_OnRecvConfBasicInfo(ConfBasic *record, Json::Value *msg);
void solvane_OnRecvConfDynamicInfo(ConfBasic *record, Json::Value *msg);

/* Services of neighbouring areas the merges call, registered by their
 * owners (copied; null clears them). A null member is skipped with a log
 * line. Any thread may register; the calls run on the worker. */
struct ConfInfoNotifyHooks {
    /* The subtitle and speech language lists sent in a message. */
    void (*onRealTimeSubtitleLang)(ConfBasic *record, const Json::Value &langs);
    void (*onAsrLang)(ConfBasic *record, const Json::Value &langs);
    /* The subtitle subscription (isSubscribe 1 subscribes). */
    uint32_t (*subscribeSubTitle)(uint32_t handle, uint32_t isSubscribe);
};
void solvane_SetConfInfoNotifyHooks(const ConfInfoNotifyHooks *hooks);

#endif
