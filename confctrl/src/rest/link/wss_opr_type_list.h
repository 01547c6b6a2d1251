/* The module's one list of operation types:
 * X(name, value, word, scope, row).
 * name: the WSS_OPR_ suffix; a type with several names has one entry per
 * name, and a name listed under two types is suffixed for its second type.
 * value: the type's number. word: the "type" text the type goes with on the
 * links, case as written ("" for a type nothing sends).
 * scope: CONF for a type whose pending record belongs to a conference and is
 * dropped when it ends; MNG for a conference-management type, whose record
 * survives the end of a conference.
 * row: NAMED when the name table holds the entry, UNNAMED for a type the
 * table has no row for (its number prints as unknown, its word maps to no
 * type).
 * Order matters for the NAMED entries: they form the name table in this
 * order, and both look-ups take the first match. The enum, the name table,
 * the scope test and the command rows' words all expand this list. */
#ifndef WSS_OPR_TYPE_LIST_H
#define WSS_OPR_TYPE_LIST_H

/* clang-format off */
#define WSS_OPR_TYPE_LIST(X) \
    X(INVITE, 0, "INVITE", CONF, NAMED)                                                                           \
    X(MUTE, 1, "MUTE", CONF, NAMED)                                                                               \
    X(HANGUP, 2, "HANGUP", CONF, NAMED)                                                                           \
    X(MUTEALL, 3, "MUTEALL", CONF, NAMED)                                                                         \
    X(CHAIR, 4, "CHAIR", CONF, NAMED)                                                                             \
    X(HAND, 5, "HAND", CONF, NAMED)                                                                               \
    X(REFRESHTOKEN, 6, "REFRESHTOKEN", CONF, NAMED)                                                               \
    X(RECORD, 7, "RECORD", CONF, NAMED)                                                                           \
    X(MMRRECORD, 63, "MMRRECORD", CONF, NAMED)                                                                    \
    X(ALLOWUNMUTE, 8, "ALLOWUNMUTE", CONF, NAMED)                                                                 \
    X(RENAME, 9, "RENAME", CONF, NAMED)                                                                           \
    X(CREATECONF, 10, "CREATECONF", MNG, NAMED)                                                                   \
    X(BOOKCONF, 11, "BOOKCONF", MNG, NAMED)                                                                       \
    X(QUERYCONF, 12, "QUERYCONF", MNG, NAMED)                                                                     \
    X(CANCELCONF, 13, "CANCELCONF", MNG, NAMED)                                                                   \
    X(JOINCONFAUTH, 14, "JOINCONFAUTH", MNG, NAMED)                                                               \
    X(MODIFYCONF, 15, "MODIFYCONF", MNG, NAMED)                                                                   \
    X(LOCKCONF, 16, "LOCKCONF", CONF, NAMED)                                                                      \
    X(LOCKSHARING, 17, "LOCKSHARING", CONF, NAMED)                                                                \
    X(LOCKSHARING_EX, 18, "LOCKSHARING", CONF, NAMED)                                                             \
    X(FREESHARE, 19, "FREESHARE", CONF, NAMED)                                                                    \
    X(AIRECORD, 20, "AIRECORD", CONF, NAMED)                                                                      \
    X(DEVICEINFO, 21, "DEVICEINFO", CONF, NAMED)                                                                  \
    X(CAMERASTATE, 22, "CAMERASTATE", CONF, NAMED)                                                                \
    X(BATCHDELETEATTENDEE, 23, "BATCHDELETEATTENDEE", CONF, NAMED)                                                \
    X(JOIN_RTC_CONF, 24, "JOIN_RTC_CONF", CONF, NAMED)                                                            \
    X(QUERY_DATA_CONF_PARAM, 25, "QueryDataConfParam", CONF, NAMED)                                               \
    X(SUBSCRIBE, 26, "Subscribe", CONF, NAMED)                                                                    \
    X(STOPCONF, 27, "STOPCONF", CONF, NAMED)                                                                      \
    X(JOIN_CONF_NOTIFY, 28, "JoinConfNotify", CONF, NAMED)                                                        \
    X(FORBIDDENCHAT, 29, "FORBIDDENCHAT", CONF, NAMED)                                                            \
    X(MUTESELF, 30, "MUTESELF", CONF, NAMED)                                                                      \
    X(ATTENDENT_IND, 31, "AttendentInd", CONF, NAMED)                                                             \
    X(BROADCAST, 32, "BroadCast", CONF, NAMED)                                                                    \
    X(LEAVE_CONF_NOTIFY, 33, "LeaveConfNotify", CONF, NAMED)                                                      \
    X(CONF_HEART_BEAT, 34, "ConfHeartBeat", CONF, NAMED)                                                          \
    X(CONF_HEART_BEAT_3L, 35, "ConfHeartBeat_3L", CONF, NAMED)                                                    \
    X(AUDIENCESPEAKABLE, 36, "AUDIENCESPEAKABLE", CONF, NAMED)                                                    \
    X(CONFERENCEPAUSE, 37, "CONFERENCEPAUSE", CONF, NAMED)                                                        \
    X(ALLOWAUDIENCE, 38, "ALLOWAUDIENCE", CONF, NAMED)                                                            \
    X(EXTENDEDFIELD, 39, "EXTENDEDFIELD", CONF, NAMED)                                                            \
    X(REALTIMESUBTITLE, 40, "REALTIMESUBTITLE", CONF, NAMED)                                                      \
    X(REAL_TIME_SUBTITLE_NOTIFY, 41, "RealTimeSubtitleNotify", CONF, NAMED)                                       \
    X(LANCHANNEL, 42, "LANCHANNEL", CONF, NAMED)                                                                  \
    X(ATTENDEELANCHANNEL, 42, "ATTENDEELANCHANNEL", CONF, NAMED)                                                  \
    X(INTERPRETERLANCHANNEL, 42, "INTERPRETERLANCHANNEL", CONF, NAMED)                                            \
    X(INTERPRETERCONFIRM, 43, "INTERPRETERCONFIRM", CONF, NAMED)                                                  \
    X(JOINLANGCHANNELNOTIFY, 44, "JOINLANGCHANNELNOTIFY", CONF, NAMED)                                            \
    X(REFRESH_RTC_SINGNATURE, 45, "REFRESH_RTC_SINGNATURE", CONF, NAMED)                                          \
    X(SWITCHAUDIENCEVIDEOLAYOUT, 46, "SWITCHAUDIENCEVIDEOLAYOUT", CONF, NAMED)                                    \
    X(CO_HOST, 47, "CO_HOST", CONF, NAMED)                                                                        \
    X(ROLESWITCHOVER, 48, "ROLESWITCHOVER", CONF, NAMED)                                                          \
    X(ALLOWCLIENTRECORD, 49, "ALLOWCLIENTRECORD", CONF, NAMED)                                                    \
    X(CLIENTRECMODE, 50, "CLIENTRECMODE", CONF, NAMED)                                                            \
    X(CLIENT_REC_STATE, 51, "ClientRecState", CONF, NAMED)                                                        \
    X(QUERYHISTORYLIST, 52, "QUERYHISTORYLIST", MNG, NAMED)                                                       \
    X(QUERYHISTORYDETAIL, 53, "QUERYHISTORYDETAIL", MNG, NAMED)                                                   \
    X(QUERYRECORDDETAIL, 54, "QUERYRECORDDETAIL", MNG, NAMED)                                                     \
    X(REMOVEAUDIENCE, 55, "REMOVEAUDIENCE", CONF, NAMED)                                                          \
    X(INVITESHARE, 56, "INVITESHARE", CONF, NAMED)                                                                \
    X(ANSWERSHARE, 57, "ANSWERSHARE", CONF, NAMED)                                                                \
    X(ALLOWWAITINGPARTICIPANT, 58, "ALLOWWAITINGPARTICIPANT", CONF, NAMED)                                        \
    X(MOVETOWAITINGROOM, 59, "MOVETOWAITINGROOM", CONF, NAMED)                                                    \
    X(WAITINGROOM, 60, "WAITINGROOM", CONF, NAMED)                                                                \
    X(CALLINRESTRICTION, 61, "CALLINRESTRICTION", CONF, NAMED)                                                    \
    X(BATCHDELETEATTENDEE_WAITING, 62, "BATCHDELETEATTENDEE", CONF, NAMED)                                        \
    X(PARTICIPANT_INFO_NOTIFY, 31, "ParticipantInfoNotify", CONF, NAMED)                                          \
    X(LOCATION_INFO, 64, "LocationInfo", MNG, NAMED)                                                              \
    X(ANSWER_MUTE, 65, "ANSWER_MUTE", CONF, NAMED)                                                                \
    X(VIDEO, 66, "VIDEO", CONF, NAMED)                                                                            \
    X(ANSWER_VIDEO, 67, "ANSWER_VIDEO", CONF, NAMED)                                                              \
    X(CAMERAPERMISSION, 68, "CAMERAPERMISSION", CONF, NAMED)                                                      \
    X(ALLOWOPENCAMERA, 69, "ALLOWOPENCAMERA", CONF, NAMED)                                                        \
    X(CREATECYCLECONF, 70, "CREATECYCLECONF", MNG, NAMED)                                                         \
    X(MODIFYCYCLECONF, 71, "MODIFYCYCLECONF", MNG, NAMED)                                                         \
    X(MODIFYCYCLESUBCONF, 72, "MODIFYCYCLESUBCONF", MNG, NAMED)                                                   \
    X(CANCELCYCLECONF, 73, "CANCELCYCLECONF", MNG, NAMED)                                                         \
    X(CANCELCYCLESUBCONF, 74, "CANCELCYCLESUBCONF", MNG, NAMED)                                                   \
    X(ALLOWRENAME, 75, "ALLOWRENAME", CONF, NAMED)                                                                \
    X(VOTE_SIGNATURE, 76, "VOTE_SIGNATURE", CONF, NAMED)                                                          \
    X(DURATIONCONF, 77, "DURATIONCONF", CONF, NAMED)                                                              \
    X(LABELPERMISSION, 78, "LABELPERMISSION", CONF, NAMED)                                                        \
    X(CONFLABELPERMISSION, 79, "CONFLABELPERMISSION", CONF, NAMED)                                                \
    X(AR_ASSIST, 80, "AR_ASSIST", CONF, NAMED)                                                                    \
    X(CUSTOM_TRANS, 81, "CUSTOM_TRANS", CONF, NAMED)                                                              \
    X(LOCAL_RECORD_PERMISSION_REQUST, 82, "LOCAL_RECORD_PERMISSION_REQUST", CONF, NAMED)                          \
    X(START_CLOUD_RECORD_REQUEST, 83, "START_CLOUD_RECORD_REQUEST", CONF, NAMED)                                  \
    X(ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 84, "ANSWER_LOCAL_RECORD_PERMISSION_REQUEST", CONF, NAMED)          \
    X(ANSWER_START_CLOUD_RECORD_REQUEST, 85, "ANSWER_START_CLOUD_RECORD_REQUEST", CONF, NAMED)                    \
    X(MMRLIVE, 87, "MMRLIVE", CONF, NAMED)                                                                        \
    X(APP_CONF_CTRL_PARA, 86, "APP_CONF_CTRL_PARA", CONF, NAMED)                                                  \
    X(CREATE_BREAKOUT, 88, "CREATE_BREAKOUT", CONF, NAMED)                                                        \
    X(START_BREAKOUT, 89, "START_BREAKOUT", CONF, NAMED)                                                          \
    X(ADJUST_BC_ATTENDEE, 90, "ADJUST_BC_ATTENDEE", CONF, NAMED)                                                  \
    X(ADD_BC, 91, "ADD_BC", CONF, NAMED)                                                                          \
    X(MOD_BC, 92, "MOD_BC", CONF, NAMED)                                                                          \
    X(DEL_BC, 93, "DEL_BC", CONF, NAMED)                                                                          \
    X(ASK_HELP, 94, "ASK_HELP", CONF, NAMED)                                                                      \
    X(ANSWER_HELP, 95, "ANSWER_HELP", CONF, NAMED)                                                                \
    X(MOVE_BC_ATTENDEE, 96, "MOVE_BC_ATTENDEE", CONF, NAMED)                                                      \
    X(PRELEAVE, 97, "PRELEAVE", CONF, NAMED)                                                                      \
    X(BREAKOUT_SETTING, 98, "BREAKOUT_SETTING", CONF, NAMED)                                                      \
    X(BREAKOUT_SETTING_NOTIFY, 99, "BreakoutSettingNotify", CONF, NAMED)                                          \
    X(ALL_BREAKOUT_CONF_ATTENDEES_NOTIFY, 99, "AllBreakoutConfAttendeesNotify", CONF, NAMED)                      \
    X(DYNAMIC_BREAKOUT_SUB_CONFS_NOTIFY, 99, "DynamicBreakoutSubConfsNotify", CONF, NAMED)                        \
    X(DYNAMIC_BC_ATTENDEES_NOTIFY, 99, "DynamicBCAttendeesNotify", CONF, NAMED)                                   \
    X(ECHO_DETECTION, 100, "ECHO_DETECTION", CONF, UNNAMED)                                                       \
    X(QUERY_CONF_INFO_FOR_JOIN, 101, "QueryConfInfoForJoin", CONF, UNNAMED)                                       \
    X(REPORT_POOR_NETWORK_QUALITY, 102, "REPORT_POOR_NETWORK_QUALITY", CONF, NAMED)                               \
    X(QUERY_OFFLINE_CONTROL_PORTAL_INFO, 103, "QueryOfflineControlPortalInfo", CONF, UNNAMED)                     \
    X(UNNAMED_104, 104, "", CONF, UNNAMED)                                                                        \
    X(APPLY_REFRESH_MMR, 105, "APPLY_REFRESH_MMR", CONF, NAMED)                                                   \
    X(SEND_MESSAGE, 106, "SEND_MESSAGE", CONF, NAMED)                                                             \
    X(QUERY_MESSAGE, 107, "QUERY_MESSAGE", CONF, NAMED)                                                           \
    X(PROJECTIONTOCONF, 108, "PROJECTIONTOCONF", CONF, UNNAMED)                                                   \
    X(SHARE_STATUS, 109, "SHARE_STATUS", CONF, NAMED)                                                             \
    X(SET_AUTO_MUTE, 110, "SET_AUTO_MUTE", CONF, NAMED)                                                           \
    X(AUDIO_STATE, 111, "AudioState", CONF, NAMED)                                                                \
    X(APPLY_PANTOMORPH_ROOM_TOKEN, 112, "APPLY_PANTOMORPH_ROOM_TOKEN", CONF, NAMED)                               \
    X(START_PANTO_MORPH_TASK_DRIVE, 113, "START_PANTO_MORPH_TASK_DRIVE", CONF, NAMED)                             \
    X(SET_ASR_SRC_LANG, 114, "SET_ASR_SRC_LANG", CONF, NAMED)                                                     \
    X(SPEAKING_STATUS, 115, "SPEAKING_STATUS", CONF, NAMED)                                                       \
    X(APPLY_PANTOMORPH_TTS_TOKEN, 116, "APPLY_PANTOMORPH_TTS_TOKEN", CONF, NAMED)                                 \
    X(SET_EXTENDEDFIELD, 117, "EXTENDEDFIELD", CONF, NAMED)                                                       \
    X(BROADCASTAUXPIC, 118, "BROADCASTAUXPIC", CONF, NAMED)                                                       \
    X(LOCAL_REPORT_SUBTITLE, 119, "LOCAL_REPORT_SUBTITLE", CONF, UNNAMED)                                         \
    X(QUERY_OFFLINE_CONTROL_PORTAL_INFO_EX, 120, "QueryOfflineControlPortalInfo", CONF, UNNAMED)                  \
    X(SET_WATER_MARK_ENABLE, 121, "SET_WATER_MARK_ENABLE", CONF, NAMED)                                           \
    X(SET_FORBIDDEN_SCREEN_SHOTS_ENABLE, 122, "SET_FORBIDDEN_SCREEN_SHOTS_ENABLE", CONF, NAMED)                   \
    X(CREATESIMPLECONF, 125, "CREATESIMPLECONF", CONF, NAMED)                                                     \
    X(SET_QA_MODE, 126, "SET_QA_MODE", CONF, NAMED)                                                               \
    X(INVITE_INTELLIGENT_ASSISTANT, 127, "INVITE_INTELLIGENT_ASSISTANT", CONF, NAMED)                             \
    X(OPERATE_INTELLIGENT_ASSISTANT, 128, "OPERATE_INTELLIGENT_ASSISTANT", CONF, NAMED)                           \
    X(REQUEST_INVITE_INTELLIGNET_ASSISTANT, 129, "REQUEST_INVITE_INTELLIGNET_ASSISTANT", CONF, NAMED)             \
    X(ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST, 130, "ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST", CONF, NAMED) \
    X(ROLL_CALL, 123, "ROLL_CALL", CONF, NAMED)                                                                   \
    X(DISPLAY_MODE, 124, "DISPLAY_MODE", CONF, NAMED)                                                             \
    X(SUBTITLE_LANGUAGE_DISPLAY, 131, "SUBTITLE_LANGUAGE_DISPLAY", CONF, NAMED)                                   \
    X(SET_CUSTOM_INFO, 132, "SET_CUSTOM_INFO", CONF, NAMED)                                                       \
    X(SET_DATA_GUARD_AUDIO_ENABLE, 133, "SET_DATA_GUARD_AUDIO_ENABLE", CONF, NAMED)                               \
    X(SET_DATA_GUARD_VIDEO_ENABLE, 134, "SET_DATA_GUARD_VIDEO_ENABLE", CONF, NAMED)                               \
    X(SECONDARY_DIALING, 135, "SECONDARY_DIALING", CONF, NAMED)                                                   \
    X(START_SIMPLE_CONF, 136, "START_SIMPLE_CONF", CONF, UNNAMED)
/* clang-format on */

#endif
