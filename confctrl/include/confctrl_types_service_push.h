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
    uint32_t msgMode;                /**< 0 whole list, 1 increment */
    uint32_t reserved; /**< always 0 */
    char mainConfId[16];             /**< the main conference's id */
    char displayID[16];              /**< the conference id to show */
    char title[385];                 /**< the conference's subject */
    int64_t startTime;               /**< the start, in seconds */
    int64_t duration;                /**< the server's "duration" value, unchanged */
    char chairPwd[192];              /**< the chair password */
    char generalPwd[192];            /**< the guest password */
    char owner[256];                 /**< the owner's name */
    char ownerID[256];               /**< the owner's id */
    uint32_t subConfCount;           /**< records at subConfs */
    CONFCTRL_S_BC_SUBCONF *subConfs; /**< the sub-conferences */
    char broadcastIMGroupID[32];     /**< the chat group of broadcasts to all sub-conferences */
    int32_t allowReturn;             /**< the server's "allowReturn" */
    int64_t startBreakoutTime;       /**< the server's "startBreakoutTime" value, unchanged */
    int64_t stopBreakoutTime;        /**< the server's "stopBreakoutTime" value, unchanged */
    int64_t countdownSeconds;        /**< the countdown before the stop, in seconds */
    char cimGroupId[192];            /**< the CIM chat group id */
    uint32_t isCim;                  /**< 1 when the chat runs on CIM, else 0 */
} CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY;

/** Body of event CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND. Language codes: subtitleLang the feed's record code
 * (0 Mandarin, 1 English, 2 Original, 3.. as the display codes),
 * displayLang the display code chosen when it was stored. */
typedef struct {
    char participantID[128];     /**< the speaker's participant id */
    char untranslatedText[2048]; /**< the text as spoken */
    char translateText[2048];    /**< the text in the display language */
    uint32_t isFinal;            /**< 1 when the sentence is final, else 0 */
    uint32_t subtitleLang; /**< the feed's record code of the language */
    uint32_t displayLang;  /**< the display code chosen when the text was stored */
    char msgId[64];              /**< the feed message's "id" */
    int64_t timestamp;           /**< the feed's "timestamp", unchanged; 0 when absent */
    int64_t beginTime;           /**< the feed's "beginTime", unchanged; 0 when absent */
    int64_t endTime;             /**< the feed's "endTime", unchanged; 0 when absent */
    int64_t connectionTime;      /**< the feed's "connectionTime", unchanged; 0 when absent */
    uint32_t hasTranslate;       /**< 1 when translateText was filled last, 0 when untranslatedText was */
    char siteName[256];          /**< the speaking site's name */
    uint32_t hasSiteName;        /**< 1 when the feed gave a site name */
    uint32_t isRecognize;        /**< 1 when the voice print recognised the speaker */
    char speakerCn[256];         /**< the voice print's "speakerCn" */
    char speakerEn[256];         /**< the voice print's "speakerEn" */
    char tag[256];               /**< the voice print's "tag" */
    char userCn[256];            /**< the voice print's "userCn" */
    char userEn[256];            /**< the voice print's "userEn" */
    uint32_t hasVoicePrint;      /**< 1 when the feed gave a voice print */
} CONFCTRL_S_REALTIME_SUBTITLE_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY: the answer to a channel change
 * (isInterpreterConfirm 0) or an interpreter confirmation (1). */
typedef struct {
    char returnDesc[766];                           /**< the server's "returnDesc" */
    uint32_t result;                                /**< 0 or the module's error code */
    CONFCTRL_S_RTC_SIGNATURE speakSignature;        /**< the media signature of the speaking room */
    CONFCTRL_S_RTC_SIGNATURE listenSignature;       /**< the media signature of the listening room */
    CONFCTRL_S_RTC_SIGNATURE anotherSpeakSignature; /**< the media signature of the second speaking room */
    uint32_t listenLanChannel;                      /**< the listening language-channel code */
    uint32_t speakLanChannel;                       /**< the speaking language-channel code */
    uint32_t anotherSpeakLanChannel;                /**< the second speaking language-channel code */
    uint32_t isInterpreterConfirm;                  /**< 1: answers an interpreter confirmation; 0: a channel change */
} CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO;

/** A digital-human interpreter. type: 1 public, 2 private, 3 local. */
typedef struct {
    uint32_t type;                      /**< 1 public, 2 private, 3 local */
    char digitalAccount[128];           /**< the digital human's account */
    char digitalName[32];               /**< the digital human's name */
    char presenterAccount[128];         /**< the presenter's account */
    char presenterRealNameAccount[128]; /**< the presenter's real-name account */
    char presenterName[128];            /**< the presenter's name */
    char reserved[256];                 /**< not filled */
    uint32_t localNeedProxy;            /**< 1 when "localNeedProxy" was true, else 0 */
} CONFCTRL_S_AI_DIGITAL_INFO;

/** One interpreter of an InterpreterGroupInfo; interpreterType 0 manual, 1 AI. */
typedef struct {
    char loginAccount[128];                   /**< the interpreter's login account */
    char userID[64];                          /**< the interpreter's user id */
    char callNumber[128];                     /**< the interpreter's call number */
    char name[32];                            /**< the interpreter's name */
    uint32_t interpreterType;                 /**< 0 manual, 1 AI */
    CONFCTRL_S_AI_DIGITAL_INFO aiDigitalInfo; /**< the digital human of an AI interpreter */
    char reserved[128];                       /**< not filled */
} InterpreterInfo;

/** One interpreter group of CONFCTRL_S_INTERPRETER_GROUPS; groupType 0 manual, 1 AI; secondLanguage a
 * language-channel code. */
typedef struct {
    int32_t groupId;               /**< the group's id; 0 when not given */
    char groupName[32];            /**< the group's name */
    uint32_t groupType;            /**< 0 manual, 1 AI */
    uint32_t valid;                /**< 1 for every group the push wrote */
    uint32_t secondLanguage;       /**< a language-channel code; CONFCTRL_LAN_CHANNEL_NONE when not given */
    uint32_t interpreterCount;     /**< records at interpreters */
    InterpreterInfo *interpreters; /**< the group's interpreters */
} InterpreterGroupInfo;

#define CONFCTRL_MAX_INTERPRETER_GROUPS 500u

/** Body of event CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY: a copy of the groups at the time of the push. Both
 * the group array and each group's interpreters are heap and belong to the
 * event. */
typedef struct {
    uint32_t count;               /**< records at groups */
    InterpreterGroupInfo *groups; /**< the groups */
} CONFCTRL_S_INTERPRETER_GROUPS;

/** Body of event CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT. */
typedef struct {
    int64_t msgId;          /**< the server's id of the sent message ("msgId") */
    char clientMsgId[128];  /**< the request's clientMsgId */
    char channelId[128];    /**< the chat channel */
    int64_t serverSendTime; /**< the server's "serverSendTime", unchanged */
} CONFCTRL_S_CHAT_MESSAGE_RESULT;

/** Body of event CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT; messages heap (each with its private users). */
typedef struct {
    char channelId[128];               /**< the chat channel */
    uint32_t msgCount;                 /**< records at messages ("msgTotalCount") */
    CONFCTRL_S_CHAT_MESSAGE *messages; /**< the messages */
    int64_t maxMsgId;                  /**< the largest message id ("maxMsgId") */
    int64_t minMsgId;                  /**< the smallest message id ("minMsgId") */
} CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT;

/** Body of events CONFCTRL_E_EVT_CONF_IM_NOTIFY, CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY and
 * CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY; messages heap. */
typedef struct {
    char channelId[128];               /**< the chat channel, for channelId of the chat requests */
    int64_t latestMsgId;               /**< the latest message id ("latestMsgId") */
    uint32_t msgCount;                 /**< records at messages */
    CONFCTRL_S_CHAT_MESSAGE *messages; /**< the messages ("confMessages") */
} CONFCTRL_S_LATEST_CHAT_MESSAGE;

#endif
