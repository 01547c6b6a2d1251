/** @file
 * Event bodies of the breakout sub-conference change, real-time subtitles,
 * interpretation rooms and groups, and chat. Pointers named "heap" belong to
 * the event; release them with mav_confctrl_free_msg_inner_mem once read. */
#ifndef CONFCTRL_TYPES_SERVICE_PUSH_H
#define CONFCTRL_TYPES_SERVICE_PUSH_H

#include <stdint.h>

#include "confctrl_types_conf_join.h"
#include "confctrl_types_service_ai.h"
#include "confctrl_types_service_events.h"

/** Body of event CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY. startTime in seconds; subConfs heap. */
typedef struct {
    uint32_t msgMode;
    uint32_t reserved; /**< always 0 */
    char mainConfId[16];
    char displayID[16];
    char title[385];
    int64_t startTime;
    int64_t duration;
    char chairPwd[192];
    char generalPwd[192];
    char owner[256];
    char ownerID[256];
    uint32_t subConfCount;
    CONFCTRL_S_BC_SUBCONF *subConfs;
    char broadcastIMGroupID[32];
    int32_t allowReturn;
    int64_t startBreakoutTime;
    int64_t stopBreakoutTime;
    int64_t countdownSeconds;
    char cimGroupId[192];
    uint32_t isCim;
} CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY;

/** Body of event CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND. Language codes: subtitleLang the feed's record code
 * (0 Mandarin, 1 English, 2 Original, 3.. as the display codes),
 * displayLang the display code chosen when it was stored. */
typedef struct {
    char participantID[128];
    char untranslatedText[2048];
    char translateText[2048];
    uint32_t isFinal;
    uint32_t subtitleLang;
    uint32_t displayLang;
    char msgId[64];
    int64_t timestamp;
    int64_t beginTime;
    int64_t endTime;
    int64_t connectionTime;
    uint32_t hasTranslate;
    char siteName[256];
    uint32_t hasSiteName;
    uint32_t isRecognize;
    char speakerCn[256];
    char speakerEn[256];
    char tag[256];
    char userCn[256];
    char userEn[256];
    uint32_t hasVoicePrint;
} CONFCTRL_S_REALTIME_SUBTITLE_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY: the answer to a channel change (isInterpreterConfirm
 * 0) or an interpreter confirmation (1). */
typedef struct {
    char returnDesc[766];
    uint32_t result;
    CONFCTRL_S_RTC_SIGNATURE speakSignature;
    CONFCTRL_S_RTC_SIGNATURE listenSignature;
    CONFCTRL_S_RTC_SIGNATURE anotherSpeakSignature;
    uint32_t listenLanChannel;
    uint32_t speakLanChannel;
    uint32_t anotherSpeakLanChannel;
    uint32_t isInterpreterConfirm;
} CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO;

/** A digital-human interpreter. type: 1 public, 2 private, 3 local. */
typedef struct {
    uint32_t type;
    char digitalAccount[128];
    char digitalName[32];
    char presenterAccount[128];
    char presenterRealNameAccount[128];
    char presenterName[128];
    char reserved[256];
    uint32_t localNeedProxy;
} CONFCTRL_S_AI_DIGITAL_INFO;

/** One interpreter of an InterpreterGroupInfo; interpreterType 0 manual, 1 AI. */
typedef struct {
    char loginAccount[128];
    char userID[64];
    char callNumber[128];
    char name[32];
    uint32_t interpreterType;
    CONFCTRL_S_AI_DIGITAL_INFO aiDigitalInfo;
    char reserved[128];
} InterpreterInfo;

/** One interpreter group of CONFCTRL_S_INTERPRETER_GROUPS; groupType 0 manual, 1 AI; secondLanguage a
 * language-channel code. */
typedef struct {
    int32_t groupId;
    char groupName[32];
    uint32_t groupType;
    uint32_t valid;
    uint32_t secondLanguage;
    uint32_t interpreterCount;
    InterpreterInfo *interpreters;
} InterpreterGroupInfo;

#define CONFCTRL_MAX_INTERPRETER_GROUPS 500u

/** Body of event CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY: a copy of the groups at the time of the push. Both
 * the group array and each group's interpreters are heap and belong to the
 * event. */
typedef struct {
    uint32_t count;
    InterpreterGroupInfo *groups;
} CONFCTRL_S_INTERPRETER_GROUPS;

/** Body of event CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT. */
typedef struct {
    int64_t msgId;
    char clientMsgId[128];
    char channelId[128];
    int64_t serverSendTime;
} CONFCTRL_S_CHAT_MESSAGE_RESULT;

/** Body of event CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT; messages heap (each with its private users). */
typedef struct {
    char channelId[128];
    uint32_t msgCount;
    CONFCTRL_S_CHAT_MESSAGE *messages;
    int64_t maxMsgId;
    int64_t minMsgId;
} CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT;

/** Body of events CONFCTRL_E_EVT_CONF_IM_NOTIFY, CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY and CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY; messages heap. */
typedef struct {
    char channelId[128];
    int64_t latestMsgId;
    uint32_t msgCount;
    CONFCTRL_S_CHAT_MESSAGE *messages;
} CONFCTRL_S_LATEST_CHAT_MESSAGE;

#endif
