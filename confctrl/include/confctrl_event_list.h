/* The module's one table of event ids, in id order:
 * X(name, id, body, when, param1, param2, content).
 * name: the id's CONFCTRL_E_EVT_ suffix, after the event posted under it;
 * RESERVED_<id> where the module posts nothing under the id.
 * body: the public record the event's body holds; void when it holds none
 * (no body, a text, or a record the public headers do not define).
 * Rows marked NEVER POSTED keep their id for compatibility: no code posts
 * them (the booking result, for one, is SOLVANE_BOOK_CONF_RESULT, 1053, not
 * BOOK_CONF_RESULT, 1001).
 * when, param1, param2: when the module posts the event and what its two
 * parameters carry; the parameter whose text begins "the result" carries the
 * event's result code (0 success, else a code of confctrl_errors.h or a
 * server code); content: what a body without a record type holds.
 * The enum of confctrl_events.h, the trace labels, the demo's names and the
 * events page of the reference all expand this list; nothing else lists
 * event names. */
#ifndef CONFCTRL_EVENT_LIST_H
#define CONFCTRL_EVENT_LIST_H

/* clang-format off */
#define CONFCTRL_EVENT_LIST(X) \
    X(BEGIN, 1000, void, /* NEVER POSTED */                                                                            \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(BOOK_CONF_RESULT, 1001, void, /* NEVER POSTED: bookings end in SOLVANE_BOOK_CONF_RESULT */                       \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(BOOK_CONF_AUTH_FAILED, 1002, void, /* NEVER POSTED */                                                            \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(BOOK_CONF_TIME_OUT, 1003, void, /* NEVER POSTED */                                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_LIST_IND, 1004, void, /* NEVER POSTED */                                                                    \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONFCTRL_CONNECTED, 1005, void, /* NEVER POSTED */                                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_TIME_REMNANT, 1006, void, /* NEVER POSTED */                                                                \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(ATTENDEE_UPDATE_IND, 1007, void, /* NEVER POSTED */                                                              \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CHAIRMAN_IND, 1008, void, /* NEVER POSTED */                                                                     \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(ENTER_PASSWORD_TO_BE_CHAIRMAN, 1009, void, /* NEVER POSTED */                                                    \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CHAIRMAN_RELEASED_IND, 1010, void, /* NEVER POSTED */                                                            \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(BROADCAST_ATTENDEE_RESULT, 1011, void,                                                                           \
      "The server answered mav_confctrl_broadcast_attendee with broadcast on, or that request timed out.",             \
      "1 (the broadcast flag)", "the result: 0 success, else the server's code or the time-out code", "none")          \
    X(CANCEL_BROADCAST_ATTENDEE_RESULT, 1012, void,                                                                    \
      "The server answered mav_confctrl_broadcast_attendee with broadcast off, or that request timed out.",            \
      "0 (the broadcast flag)", "the result: 0 success, else the server's code or the time-out code", "none")          \
    X(BROADCAST_ATTENDEE_IND, 1013, void, /* NEVER POSTED */                                                           \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CANCEL_BROADCAST_ATTENDEE_IND, 1014, void, /* NEVER POSTED */                                                    \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(WATCH_ATTENDEE_RESULT, 1015, void, /* NEVER POSTED */                                                            \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(MULTI_PIC_RESULT, 1016, void, /* NEVER POSTED */                                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(ATTENDEE_BROADCASTED_IND, 1017, void, /* NEVER POSTED */                                                         \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(LOCAL_BROADCAST_STATUS_IND, 1018, void, /* NEVER POSTED */                                                       \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_INCOMING_IND, 1019, ConfCtrlIncomingInfo,                                                                   \
      "mav_confctrl_answer_invite_join_conf accepted an invitation and the module made a conference record for it.",   \
      "the new conference handle", "the serverType argument for a non-RTC invitation, 0 for an RTC one", "")           \
    X(CONF_CONNECTED_IND, 1020, void, /* NEVER POSTED */                                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_INFO_IND, 1021, void, /* NEVER POSTED */                                                                    \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(END_CONF_IND, 1022, CONFCTRL_S_END_CONF_INFO,                                                                    \
      "The conference ended: the server closed it or hung this client up, an invitation was cancelled or timed out, or a delayed leave ran.", \
      "the conference handle", "the end value kept with the record (the serverType of an accepted non-RTC invitation, else 0)", "") \
    X(BE_TRANS_TO_CONF_IND, 1023, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(FLOOR_ATTENDEE_IND, 1024, CONFCTRL_S_FLOOR_SPEAKERS,                                                             \
      "The set of speaking participants changed in a server speaker report for the conference.",                       \
      "the conference handle", "0", "")                                                                                \
    X(ATTENDEE_LIST_UPDATE_IND, 1025, CONFCTRL_S_CONF_STATUS,                                                          \
      "The module publishes a fresh participant list and conference status after a server push; on an allocation failure it posts it empty.", \
      "the conference handle (1 when the copy could not be made)", "0", "")                                            \
    X(CREATE_CONF_RESULT, 1026, CONFCTRL_S_CREATE_CONF_RESULT,                                                         \
      "The server answered mav_confctrl_create_conf (instant or simple conference), or the creation failed or timed out.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "")                    \
    X(DETECT_SINGLE_PORT_RESULT, 1027, CONFCTRL_S_NET_DETECT_RESULT,                                                   \
      "The network layer reported a step of a mav_confctrl_detect_single_port probe that is to be reported.",          \
      "the detection sequence number (sn)", "0", "")                                                                   \
    X(DETECT_ANY_PORT_RESULT, 1028, CONFCTRL_S_ANY_PORT_DETECT_RESULT,                                                 \
      "The network layer reported the outcome of a mav_confctrl_detect_any_port probe.",                               \
      "the detection sequence number (sn)", "0", "")                                                                   \
    X(DETECT_NET_RESULT, 1029, CONFCTRL_S_NET_DETECT_RESULT,                                                           \
      "The network layer reported a step of a mav_confctrl_detect_net probe that is to be reported.",                  \
      "the detection sequence number (sn)", "0", "")                                                                   \
    X(END_CONF_RESULT, 1030, CONFCTRL_S_END_CONF_RESULT,                                                               \
      "mav_confctrl_end_conf sent the stop and dropped the conference, or a heartbeat answer said the conference has ended.", \
      "the conference handle", "the result: 0 sent, else the module's code (111070005 when the heartbeat found the conference ended)", "") \
    X(ADD_ATTENDEE_RESULT, 1031, void,                                                                                 \
      "The server answered mav_confctrl_add_attendee, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(DEL_ATTENDEE_RESULT, 1032, void,                                                                                 \
      "The server answered mav_confctrl_remove_attendee or mav_confctrl_remove_audience, or it timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "the request text: the participant id for an audience; empty after a server answer to a remove attendee, its number when refused") \
    X(CALL_ATTENDEE_RESULT, 1033, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(HANGUP_ATTENDEE_RESULT, 1034, void,                                                                              \
      "The server answered mav_confctrl_hang_up_attendee, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "the participant id text of the request") \
    X(REQ_CHAIRMAN_RESULT, 1035, void,                                                                                 \
      "The server answered mav_confctrl_request_chairman, or it timed out, or the module could not build the request.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(REALSE_CHAIRMAN_RESULT, 1036, void,                                                                              \
      "The server answered mav_confctrl_release_chairman, or it timed out, or the module could not build the request.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(CONF_POSTPONE_RESULT, 1037, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(MUTE_CONF_RESULT, 1038, void,                                                                                    \
      "The server answered mav_confctrl_mute_conf, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the to_mute value of the request") \
    X(MUTE_ATTENDEE_RESULT, 1039, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                                   \
      "The server answered mav_confctrl_mute_attendee or an own microphone report, or it failed, timed out or was refused.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "") \
    X(ALLOW_AUDIENCE_SPEAK_RESULT, 1040, void,                                                                         \
      "The server answered mav_confctrl_allow_audience_speak, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the request value (1 allow, 0 forbid); none when refused for a missing participant id") \
    X(ALLOW_AUDIENCE_JOIN_RESULT, 1041, void,                                                                          \
      "The server answered mav_confctrl_allow_audience_join, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the request value (1 allow, 0 forbid)") \
    X(SET_MUSIC_MODE, 1042, void,                                                                                      \
      "The server answered mav_confctrl_set_music_mode, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the request value (1 on, 0 off)") \
    X(HANDUP_RESULT, 1043, void,                                                                                       \
      "The server answered mav_confctrl_handup, or the request timed out or was refused before reaching the server.",  \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the request value (1 hand up, 0 down)") \
    X(HANDDOWN_ATTENDEE_RESULT, 1044, void, /* NEVER POSTED */                                                         \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(TRANS_TO_CONF_RESULT, 1045, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SET_CONF_MODE_RESULT, 1046, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_CTRL_BREAK_RESULT, 1047, void,                                                                              \
      "The conference-control link failed to reconnect five times in a row, or closed while a conference was in use.", \
      "the result: 414100008 (the link failure code)", "0 after the failed reconnects, 1 when the link closed during a conference", "none") \
    X(LOCK_CONF_RESULT, 1048, void,                                                                                    \
      "The server answered mav_confctrl_lockconf, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the request value (1 lock, 0 unlock)") \
    X(GET_CONF_LIST_RESULT, 1049, CONFCTRL_S_CONF_LIST_RESULT,                                                         \
      "The server pushed a conference list, or a module-started list refresh over HTTP came back (empty on failure).", \
      "the result: 0 success, else the module's code", "0", "")                                                        \
    X(GET_CONF_INFO_RESULT, 1050, CONFCTRL_S_CONF_INFO_RESULT,                                                         \
      "The server answered mav_confctrl_get_conf_info, or the query failed or timed out (a failed list refresh is told here too).", \
      "the result: 0 success, else the server's or the module's code", "the isQueryBySDK flag of the request (0 after a time-out or a failed list refresh)", "") \
    X(UPGRADE_CONF_RESULT, 1051, void, /* NEVER POSTED */                                                              \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(GET_VMR_LIST_RESULT, 1052, CONFCTRL_S_VMR_INFO,                                                                  \
      "The HTTP answer to mav_confctrl_get_vmr_list came back, or the request failed or could not be sent.",           \
      "the result: 0 success, else the HTTP or the module's code", "0", "")                                            \
    X(SOLVANE_BOOK_CONF_RESULT, 1053, CONFCTRL_S_CONF_INFO,                                                            \
      "The server answered mav_confctrl_book_conf (also a click-to-dial booking), or the booking failed or timed out.", \
      "the result: 0 success, else the server's or the module's code", "the isCtd flag: 1 for a click-to-dial booking, else 0 (0 after any time-out)", "") \
    X(AUXTOKEN_OWNER_IND, 1054, void, /* NEVER POSTED */                                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(AUXSEND_CMD, 1055, void, /* NEVER POSTED */                                                                      \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONFSTATE_RECOED_IND, 1056, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONFSTATE_LOCK_IND, 1057, void, /* NEVER POSTED */                                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONFHALL_LIST_IND, 1058, void, /* NEVER POSTED */                                                                \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(DATACONF_PARAMS_RESULT, 1059, CONFCTRL_S_DATACONF_PARAMS,                                                        \
      "The server answered mav_confctrl_get_data_conf_param or pushed data-conference parameters, or the query failed or timed out.", \
      "0 with parameters; the conference handle on a failure or time-out", "the result: 0 with parameters; else the server's code or the time-out code", "") \
    X(ADD_DATA_CONF_IND, 1060, void, /* NEVER POSTED */                                                                \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(HOLD_CONF_RESULT, 1061, void, /* NEVER POSTED */                                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(UNHOLD_CONF_RESULT, 1062, void, /* NEVER POSTED */                                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(REQUEST_CONF_RIGHT_RESULT, 1063, void, /* NEVER POSTED */                                                        \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SVC_WATCH_RESULT, 1064, void, /* NEVER POSTED */                                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SVC_WATCH_IND, 1065, void,                                                                                       \
      "A video watch indication named sites that all map to known attendees (also replayed once an attendee update resolves them).", \
      "the conference handle", "the number of entries in the body", "an array of param2 entries: uint32_t value, 257-char name, 128-char number and 128-char participant id texts") \
    X(SET_SPEAKER_REPORT_RESULT, 1066, void, /* NEVER POSTED */                                                        \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(REQUEST_AUDIT_SITE_SWITCH_RESULT, 1067, void, /* NEVER POSTED */                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(BE_AUDIT_SITE_IND, 1068, void, /* NEVER POSTED */                                                                \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(VOICE_CTRL_SWITCH_RESULT, 1069, void, /* NEVER POSTED */                                                         \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(VOICE_SWITCH_STATUS_IND, 1070, void, /* NEVER POSTED */                                                          \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(MULTIPIC_MODE_SUPPORT_IND, 1071, void, /* NEVER POSTED */                                                        \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SET_MULTIPIC_REPORT_RESULT, 1072, void, /* NEVER POSTED */                                                       \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SPONSOR_SITE_IND, 1073, void, /* NEVER POSTED */                                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SET_RECORD_VIDEO_RESULT, 1074, void, /* NEVER POSTED */                                                          \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(RECORD_VIDEO_STATUS_CHAIRMAN_IND, 1075, void, /* NEVER POSTED */                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(RECORD_VIDEO_STATUS_IND, 1076, void, /* NEVER POSTED */                                                          \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(RECORD_VIDEO_SERVER_STATUS_IND, 1077, void, /* NEVER POSTED */                                                   \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONFSTATE_DIRECT_BROADCAST_IND, 1078, void, /* NEVER POSTED */                                                   \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(DATACONF_RESOURCE_RESULT, 1079, void, /* NEVER POSTED */                                                         \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_AUTHINFO, 1080, void,                                                                                       \
      "The server answered mav_confctrl_get_conf_authinfo, or the query failed or timed out.",                         \
      "the result: 0 success, else the server's or the module's code", "0", "a conference auth info record (CONFCTRL_S_CONF_AUTH_INFO); on a server refusal only its returnDesc text; none when unreadable or timed out") \
    X(NON_CHAIR_CTRLCAPS_IND, 1081, void, /* NEVER POSTED */                                                           \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SET_MIXED_PICTRUE_RESULT, 1082, void, /* NEVER POSTED */                                                         \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(HEARTBEAT_NO_RESPONSE, 1083, void, /* NEVER POSTED */                                                            \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(MCU_CHANNAL_TYPE_IND, 1084, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(TRANSFER_CHAIRMAN_RESULT, 1085, void,                                                                            \
      "The server answered mav_confctrl_transfer_chairman, or it timed out, or the module could not build the request.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(CONF_LIST_BREAK_RESULT, 1086, void,                                                                              \
      "The conference-management link failed to reconnect too often (the user should log in again), or texts flow again after such failures.", \
      "the result: 414100008 link failed, 0 the link works again", "0", "none")                                        \
    X(MCU_AI_EVENT_IND, 1087, void, /* NEVER POSTED */                                                                 \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(MCU_AI_SIGN_INFO_IND, 1088, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SVC_WATCH_POLICY_IND, 1089, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(JOIN_CONFERENCE_IND, 1090, void, /* NEVER POSTED */                                                              \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(TP_SRC_SWITCH_RESULT, 1091, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(SET_REMOTE_SCREEN_MODE_RESULT, 1092, void, /* NEVER POSTED */                                                    \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(WATCH_SCREEN_SOURCE_IND, 1093, void, /* NEVER POSTED */                                                          \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(CONF_SESSION_MODIFIED, 1094, void, /* NEVER POSTED */                                                            \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(DELETE_CONF_RESULT, 1095, CONFCTRL_S_DELETE_CONF_RESULT,                                                         \
      "The server answered mav_confctrl_delete_conf, or the cancel failed or timed out.",                              \
      "the result: 0 success, else the server's or the module's code", "0", "") \
    X(RECORD_CONF_RESULT, 1096, void,                                                                                  \
      "The server answered mav_confctrl_record_broadcast or mav_confctrl_rtc_record_broadcast, or it timed out or was refused before reaching the server.", \
      "the result: 0 success, else the server's or the module's code", "the request value (switchType)", "none")       \
    X(RENAME_SITE_RESULT, 1097, void,                                                                                  \
      "The server answered mav_confctrl_rename_site or a mav_confctrl_set_local_confname rename, or it timed out or was refused before reaching the server.", \
      "the result: 0 success, else the server's or the module's code", "the flag of the request (low byte)", "none")   \
    X(MODIFY_UNMUTE_RESULT, 1098, void,                                                                                \
      "The server answered mav_confctrl_modify_ummute, or the request timed out or was refused before reaching the server.", \
      "the result: 0 success, else the server's or the module's code", "the request value (switchType)", "none")       \
    X(ADD_ATTENDEE_WITH_PWD_RESULT, 1099, void,                                                                        \
      "mav_confctrl_add_attendee_with_pwd finished its HTTP request, or could not run it.",                            \
      "the result: 0 success, else the HTTP, the server's or the module's code", "0", "none")                          \
    X(CHANGE_VMR_INFO_RESULT, 1100, void,                                                                              \
      "mav_confctrl_change_vmr_info finished its HTTP request.",                                                       \
      "the result: 0 success, else the HTTP, the server's or the module's code", "0", "none")                          \
    X(MODIFY_CONF_RESULT, 1101, CONFCTRL_S_CONF_INFO,                                                                  \
      "The server answered mav_confctrl_modify_conf, or the change failed or timed out.",                              \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(LOCK_SHARE_RESULT, 1102, void,                                                                                   \
      "The server answered mav_confctrl_lock_share (plain form), or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the lock value of the request") \
    X(LOCK_SHARE_EX_RESULT, 1103, void,                                                                                \
      "The server answered mav_confctrl_lock_share in its extended form, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the lock value of the request") \
    X(MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT, 1104, void,                                                            \
      "The server answered mav_confctrl_modify_interrupt_share_permission, or it timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the permission value of the request (a refusal gives 1 for 1, else 0)") \
    X(AI_CONF_RECORD_RESULT, 1105, void,                                                                               \
      "The server answered mav_confctrl_set_ai_conf_record, or the request timed out or was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "a uint32_t value: the request value (switchType)") \
    X(REPORT_DEVICE_IND, 1106, CONFCTRL_S_DEVICE_REPORT_INFO,                                                          \
      "The server pushed a device report request.",                                                                    \
      "0", "0", "")                                                                                                    \
    X(NOTICE_CAMERA_STATE_RESULT, 1107, void,                                                                          \
      "mav_confctrl_notice_camera_state was refused before reaching the server (camera reports are confirmed and retried silently).", \
      "the result: the module's code", "0", "none")                                                                    \
    X(MUTE_ATTENDEE, 1108, CONFCTRL_S_MUTE_IND,                                                                        \
      "The server told this client to mute or unmute its own microphone.",                                             \
      "0", "0", "")                                                                                                    \
    X(JOIN_CONF_RESULT, 1109, CONFCTRL_S_JOIN_CONF_RESULT,                                                             \
      "The server answered mav_confctrl_join_conf, or the join could not be sent, failed or timed out.",               \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "")                    \
    X(SUBSCRIBE_CONFINFO_RESULT, 1110, void,                                                                           \
      "The server answered a conference subscription (after any retries), a retry of it could not be scheduled, or it went unanswered.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(REPORT_JOIN_CONF_RESULT, 1111, void,                                                                             \
      "The server answered the join report sent by mav_confctrl_report_joinconf, or it timed out.",                    \
      "the conference handle", "the result: 0 success, else the server's code or the time-out code", "none")           \
    X(SET_CHAT_PERMISSION_RESULT, 1112, void,                                                                          \
      "The server answered mav_confctrl_set_chat_permission, or the request failed before reaching the server or timed out.", \
      "the conference handle", "the result: 0 success, else the error code", "a uint32_t value: the requested chat permission") \
    X(CUSTOM_BROADCAST_MULTIPIC_NOTIFY, 1113, CONFCTRL_S_CUSTOM_MULTIPIC_INFO,                                         \
      "The server pushed a new custom multi-picture layout (custom mode only; not posted while the view is locked).",  \
      "0 with a layout record; 1 when the record could not be allocated (no body)", "0", "")                           \
    X(AUDIENCE_LIST_UPDATE_IND, 1114, ConfCtrlListNotifyBody,                                                          \
      "The server pushed a change to the audience list.",                                                              \
      "the conference handle", "0", "")                                                                                \
    X(CONFERENCE_STATE_NOTIFY, 1115, CONFCTRL_S_CONFERENCE_STATE_INFO,                                                 \
      "The server pushed the state of a conference not yet started (created or concluded, audience allowed).",         \
      "0", "0", "")                                                                                                    \
    X(PAUSE_CONF_RESULT, 1116, void,                                                                                   \
      "The server answered mav_confctrl_pause_conf, or the request failed before reaching the server or timed out.",   \
      "the conference handle", "the result: 0 success, else the error code", "a uint32_t value: the requested pause state (1 pause, 0 resume)") \
    X(OPEN_SUBTITLE_RESULT, 1117, void,                                                                                \
      "The server answered mav_confctrl_open_subtitle or its subtitle subscription, or either failed or timed out.",   \
      "the conference handle", "the result: 0 success, else the error code", "a uint32_t value: the subtitle switch sent (1 on, 0 off)") \
    X(REALTIME_SUBTITLE_IND, 1118, CONFCTRL_S_REALTIME_SUBTITLE_INFO,                                                  \
      "The server pushed a real-time subtitle line.",                                                                  \
      "the conference handle", "0", "")                                                                                \
    X(PUSH_USER_MSG_RESULT, 1119, void,                                                                                \
      "The user push channel told of an account event (deleted, joined or left the corporation, taken over, notice...).", \
      "3 when a connection take-over is a single sign-on notice, else 0", "the push kind: 0 user deleted, 1 joined corp, 2 left corp, 3 connection taken over, 4 conference notice, 5 corp join auditing, 6 device reset, 7 VMR reset, 8 name changed, 9 user enabled, 10 user disabled", "for kind 4 a conference notice record (CONFCTRL_S_CONF_NOTICE_PUSH), else none") \
    X(SET_LANGUAGE_CHANNEL_RESULT, 1120, void,                                                                         \
      "The server answered a language channel request (mav_confctrl_set_language_channel or server-ordered) needing no room join, or it timed out.", \
      "the conference handle", "the result: 0 success, else the server's code or the time-out code", "a uint32_t value: the kind of channel request sent (0 none, 1 speak only, 2 listen and speak, 3 original voice)") \
    X(INTERPRETER_CONFIRM_RESULT, 1121, void,                                                                          \
      "The server answered mav_confctrl_interpreter_confirm (when no interpretation room is to be joined), or it timed out.", \
      "the conference handle", "the result: 0 success, else the server's code or the time-out code", "a uint32_t value, always 0") \
    X(JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, 1122, CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT,                                    \
      "The server answered mav_confctrl_report_join_lan_channel_notify, or it timed out.",                             \
      "0 for an answer; the conference handle on a time-out", "the operate type given in the report", "")              \
    X(REFRESH_RTC_SIGNATURE_RESULT, 1123, CONFCTRL_S_REFRESH_SIGNATURE_RESULT,                                         \
      "The server answered mav_confctrl_refresh_rtc_signature for an interpretation channel (a second argument other than 1).", \
      "the first argument given to mav_confctrl_refresh_rtc_signature", "0", "")                                       \
    X(LINK_CONF_RANDOM_RESULT, 1124, CONFCTRL_S_LINK_CONF_RANDOM_RESULT,                                               \
      "mav_confctrl_get_link_conf_random finished: the server answered, or the request failed.",                       \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(SET_AUDIENCE_VIDEO_LAYOUT_RESULT, 1125, void,                                                                    \
      "The server answered mav_confctrl_set_audience_video_layout, or the request failed before reaching the server or timed out.", \
      "the conference handle", "the result: 0 success, else the error code", "a uint32_t value: the requested view mode (2 gallery, else speaker)") \
    X(ASYN_ADD_ATTENDEE_RESULT, 1126, CONFCTRL_S_INVITE_RESULT_LIST,                                                   \
      "The server pushed the results of the invitations sent for this conference.",                                    \
      "0", "0", "")                                                                                                    \
    X(CHAIRMAN_RENAME_RESULT, 1127, void,                                                                              \
      "The server answered mav_confctrl_chairman_rename, or the request failed before reaching the server or timed out.", \
      "the result: 0 success, else the error code", "the rename flag given", "none")                                   \
    X(SET_COHOST_RESULT, 1128, CONFCTRL_S_COHOST_RESULT,                                                               \
      "The server answered mav_confctrl_set_cohost, or the request could not be sent, or it timed out.",               \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(SWITCH_ROLE_BY_CHAIRMAN_RESULT, 1129, void,                                                                      \
      "The server answered mav_confctrl_switch_role_by_chairman, or the request failed before reaching the server or timed out.", \
      "the conference handle", "the result: 0 success, else the error code", "from the server or a time-out: 128-byte participant id text then int32 role; before sending: the CONFCTRL_S_SWITCH_ROLE_PARAM as given") \
    X(SWITCH_ROLE, 1130, void,                                                                                         \
      "The server told this client that the chair switched its role.",                                                 \
      "the conference handle", "the new role", "none")                                                                 \
    X(ALLOW_ATTENDEE_RECORD_RESULT, 1131, void,                                                                        \
      "The server answered mav_confctrl_allow_attendee_record, or the request failed before reaching the server or timed out.", \
      "the conference handle", "the result: 0 success, else the error code", "from the server or a time-out: 128-byte participant id text then uint32_t value; before sending: the uint32_t value alone, or none") \
    X(SET_CLIENT_REC_MODE_RESULT, 1132, void,                                                                          \
      "The server answered mav_confctrl_set_client_record_mode, or the request failed before reaching the server or timed out.", \
      "the result: 0 success, else the error code", "the requested record mode", "none")                               \
    X(QUERY_HISTORY_CONFLIST_RESULT, 1133, CONFCTRL_S_HISTORY_CONF_LIST_RESULT,                                        \
      "The server answered mav_confctrl_query_history_conflist, or the query failed or timed out.",                    \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(HISTORY_CONF_ATTENDEE_RESULT, 1134, CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT,                                     \
      "The server answered mav_confctrl_query_history_conf_attendee, or the query failed or timed out.",               \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(HISTORY_RECORD_FILE_RESULT, 1135, void,                                                                          \
      "The server answered mav_confctrl_query_history_conf_record_file, or the query failed or timed out.",            \
      "the result: 0 success, else the server's or the module's code", "the length of the file URL on success, else 0", "the file URL text on success, else none") \
    X(INIVTE_SHARE, 1136, void,                                                                                        \
      "The chair invited this client to share (the server pushed an invitation to share).",                            \
      "0", "0", "a uint32_t value: the share value the server sent")                                                   \
    X(ANSWER_SHARE, 1137, CONFCTRL_S_ANSWER_SHARE_IND,                                                                 \
      "The server pushed a participant's answer to a share invitation.",                                               \
      "0", "0", "")                                                                                                    \
    X(INIVTE_SHARE_RESULT, 1138, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                                    \
      "The server answered mav_confctrl_invite_share, or it timed out.",                                               \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(ANSWER_SHARE_RESULT, 1139, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                                    \
      "The server answered mav_confctrl_answer_share, or it timed out.",                                               \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(ALLOW_WAITING_ATTENDEE_ENTER_RESULT, 1140, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                    \
      "The server answered mav_confctrl_allow_waiting_attendee_enter, or it timed out.",                               \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(MOVE_TO_WAITING_ROOM_RESULT, 1141, void,                                                                         \
      "The server answered mav_confctrl_move_to_waiting_room, or it timed out, or the conference or participant was unknown.", \
      "the conference handle; 0 when the request failed before sending", "the result: 0 success, else the error code", "none") \
    X(OPEN_WAITING_ROOM_RESULT, 1142, void,                                                                            \
      "The server answered mav_confctrl_open_waiting_room, or it timed out.",                                          \
      "the requested value as given (non-zero opens)", "the requested value (1 open, 0 close)", "none")                \
    X(SET_CALL_IN_RESTRICTION_RESULT, 1143, void,                                                                      \
      "The server answered mav_confctrl_set_call_in_restriction, or it timed out.",                                    \
      "the result: 0 success, else the error code", "the requested restriction", "none")                               \
    X(REMOVE_WAITING_ATTENDEE_RESULT, 1144, void,                                                                      \
      "The server answered mav_confctrl_remove_waiting_attendee, or the request failed before reaching the server or timed out.", \
      "server answer or time-out: the result; before sending: the conference handle", "server answer or time-out: the userParam given; before sending: the result", "before sending: a uint32_t value, the userParam given; otherwise none") \
    X(WAITING_LIST_UPDATE_IND, 1145, ConfCtrlListNotifyBody,                                                           \
      "The server pushed a change to the waiting-room list.",                                                          \
      "the conference handle", "0", "")                                                                                \
    X(WAITING_ROOM_INFO_IND, 1146, CONFCTRL_S_WAITING_ROOM_INFO,                                                       \
      "The server pushed the waiting-room information of the conference.",                                             \
      "the conference handle", "0", "")                                                                                \
    X(WAITING_JOIN_CONF_IND, 1147, CONFCTRL_S_WAITING_ENTER_IND,                                                       \
      "The server let this client (or all waiting participants) enter the conference from the waiting room.",          \
      "0", "0", "")                                                                                                    \
    X(MOVE_TO_WAITING_ROOM_IND, 1148, void,                                                                            \
      "The server moved this client into the waiting room.",                                                           \
      "0", "0", "none")                                                                                                \
    X(REPORT_SITE_DETECT_RESULT, 1149, void,                                                                           \
      "The server answered mav_confctrl_report_site_detect_result, or it timed out.",                                  \
      "the result: 0 success, else the server's code or the time-out code", "0", "none")                               \
    X(REFUSE_OPEN_MIC_RESULT, 1150, void,                                                                              \
      "The server answered mav_confctrl_refuse_open_mic, or it timed out.",                                            \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(REFUSE_OPEN_MIC, 1151, void,                                                                                     \
      "The server told that a participant refused to open the microphone.",                                            \
      "0", "0", "the 128-byte participant id text of the one who refused")                                             \
    X(INVITE_OPEN_CAMERA_RESULT, 1152, void,                                                                           \
      "The server answered mav_confctrl_invite_open_camera, or it timed out.",                                         \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(INVITE_OPEN_CAMERA, 1153, CONFCTRL_S_INVITE_OPEN_CAMERA_IND,                                                     \
      "The server asked this client to open (or close) its camera.",                                                   \
      "1 when asked to open the camera, 0 when asked to close it", "0", "")                                            \
    X(REFUSE_OPEN_CAMERA_RESULT, 1154, void,                                                                           \
      "The server answered mav_confctrl_refuse_open_camera, or it timed out.",                                         \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(REFUSE_OPEN_CAMERA, 1155, void,                                                                                  \
      "The server told that a participant refused to open the camera.",                                                \
      "0", "0", "the 128-byte participant id text of the one who refused")                                             \
    X(SET_CAMERA_PERMISSION_RESULT, 1156, void,                                                                        \
      "The server answered mav_confctrl_set_camera_permission, or it timed out.",                                      \
      "the conference handle", "the result: 0 success, else the error code", "a uint32_t value: the requested camera permission") \
    X(ALLOW_ATTENDEE_OPEN_CAMERA_RESULT, 1157, void,                                                                   \
      "The server answered mav_confctrl_allow_attendee_open_camera, or it timed out.",                                 \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(MUTE_ALL, 1158, void,                                                                                            \
      "The server told that the conference was muted or unmuted as a whole.",                                          \
      "the server's isMute value (1 muted, 0 unmuted)", "0", "the 128-byte participant id text of the one who muted")  \
    X(LOGINED_GET_CONF_RESULT, 1159, CONFCTRL_S_LOGINED_CONF_INFO,                                                     \
      "mav_confctrl_query_basic_conf_info finished: the conference information was read, or a step of the query failed.", \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(BOOK_CYCLE_CONF_RESULT, 1160, CONFCTRL_S_CONF_INFO,                                                              \
      "The server answered mav_confctrl_book_cycle_conf, or the booking failed or timed out.",                         \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(MODIFY_CYCLE_CONF_RESULT, 1161, void,                                                                            \
      "The server answered mav_confctrl_modify_cycle_conf, or the request failed or timed out.",                       \
      "the result: 0 success, else the server's or the module's code", "0", "none")                                    \
    X(MODIFY_SUB_CYCLE_CONF_RESULT, 1162, void,                                                                        \
      "The server answered mav_confctrl_modify_sub_cycle_conf, or the request failed or timed out.",                   \
      "the result: 0 success, else the server's or the module's code", "0", "none")                                    \
    X(CANCEL_CYCLE_CONF_RESULT, 1163, void,                                                                            \
      "The server answered mav_confctrl_cancel_cycle_conf, or the request failed or timed out.",                       \
      "the result: 0 success, else the server's or the module's code", "0", "none")                                    \
    X(CANCEL_SUB_CYCLE_CONF_RESULT, 1164, void,                                                                        \
      "The server answered mav_confctrl_cancel_sub_cycle_conf, or the request failed or timed out.",                   \
      "the result: 0 success, else the server's or the module's code", "0", "none")                                    \
    X(ALLOW_ATTENDEE_RENAME_RESULT, 1165, void,                                                                        \
      "The server answered mav_confctrl_allow_attendee_rename, or the request failed before reaching the server or timed out.", \
      "the isAllow value given; 0 when the request failed before sending", "the requested value (1 allow, 0 forbid); 0 when it failed before sending", "none") \
    X(WSS_RECONNER_WITH_REFRESH_TOKEN, 1166, void,                                                                     \
      "The user push channel told the client to reconnect its link (link switch).",                                    \
      "0", "0", "none")                                                                                                \
    X(PUSH_USER_MSG_INVITATION_SETTING, 1167, void,                                                                    \
      "The user push channel told that the corporation's invitation setting changed.",                                 \
      "1 when invitations are enabled, else 0", "the permission rule the server sent", "none")                         \
    X(SHARE_VMR_EVENT, 1168, void,                                                                                     \
      "The user push channel told that the corporation's VMR sharing setting changed.",                                \
      "1 when VMR sharing is enabled, else 0", "0", "none")                                                            \
    X(CONFERENCE_VOTE_ENABLED_NOTIF, 1169, CONFCTRL_S_VOTE_SERVICE_INFO,                                               \
      "The vote service start query finished (after joining a vote-enabled conference, or a role switch).",            \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT, 1170, CONFCTRL_S_VOTE_NONCE_INFO,                                         \
      "mav_confctrl_query_vote_nonce finished (the nonce is empty when it failed).",                                   \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(SENSITIVE_WORD_UPDATE_IND, 1171, CONFCTRL_S_CONF_STATUS,                                                         \
      "The server pushed the conference's sensitive word list (the body is a copy of the conference status holding it).", \
      "the conference handle; 1 when the copy could not be allocated (no body)", "0", "")                              \
    X(EXTEND_CONF_NOTIFY, 1172, CONFCTRL_S_EXTEND_CONF_INFO,                                                           \
      "The server reported an extension of the conference end time (or that it cannot be extended).",                  \
      "1", "0", "")                                                                                                    \
    X(RECORD_ERR_CONF_NOTIFY, 1173, void,                                                                              \
      "The server reported a recording fault among the operation results.",                                            \
      "1", "the result: the mapped error code of the recording fault", "none")                                                     \
    X(PARTICIPANT_REACH_MAX_NUM_CONF_NOTIFY, 1174, void,                                                               \
      "The server reported that the conference reached its maximum number of participants.",                           \
      "1", "the result: the mapped error code", "none")                                                                            \
    X(SET_EXTEND_CONF_DURATION_RESULT, 1175, void,                                                                     \
      "The server answered mav_confctrl_set_extend_conf_duration, or it timed out.",                                   \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(CTREAT_CALLID_RESULT, 1176, void, /* NEVER POSTED */                                                             \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(DETECT_NETWORK, 1177, void,                                                                                      \
      "The management link failed to connect too many times; the application should check the network.",               \
      "0", "0", "none")                                                                                                \
    X(SET_ANNOTATION_PERMISSION_RESULT, 1178, void,                                                                    \
      "The server answered mav_confctrl_set_label_permission with second value 0 (participant annotation permission), or it timed out.", \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(SET_CONF_ANNOTATION_PERMISSION_RESULT, 1179, void,                                                               \
      "The server answered mav_confctrl_set_label_permission with a non-zero second value (conference level), or it timed out.", \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(PUSH_USER_MSG_CORP_PARA_CHANGE, 1180, void,                                                                      \
      "The user push channel told that the corporation parameters changed (corporation event).",                       \
      "0", "0", "none")                                                                                                \
    X(PUSH_CORP_PARA_REAL_TIME_NOTIFY, 1181, CONFCTRL_S_CORP_PARAM,                                                    \
      "The user push channel pushed changed real-time corporation parameters.",                                        \
      "0", "0", "")                                                                                                    \
    X(PUSH_USER_MSG_SERVER_DOMAIN_STRATEGY_CHANGE, 1182, void,                                                         \
      "The user push channel told that the server domain name strategy changed.",                                      \
      "1 when the strategy is cn, else 0", "0", "none")                                                                \
    X(CONFJOIN_WEBSOCKET_FAILED, 1183, void,                                                                           \
      "The conference control link failed to reconnect too many times; the application should stop waiting and leave.", \
      "the result: the error code 414100063", "0", "none")                                                                         \
    X(CONF_OPERATE_TIMEOUT, 1184, void,                                                                                \
      "mav_confctrl_conf_operate_timeout was called: the module posts this event for the application.",                \
      "0", "0", "none")                                                                                                \
    X(CONFCTRL_STATUS_CHANGE, 1185, void,                                                                              \
      "The conference control link connected, was re-created for a region switch, or a start asks for the conference to be joined.", \
      "0", "0", "none")                                                                                                \
    X(START_AR_ASSIST_RESULT, 1186, void,                                                                              \
      "The server answered mav_confctrl_start_ar_assist, or it timed out.",                                            \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(APPLY_DOC_OPER_RIGHT_RESULT, 1187, void,                                                                         \
      "mav_confctrl_app_doc_operate_right finished: the server granted the document right, or the request failed.",    \
      "the result: 0 success, else the server's or the module's code", "0", "the temporary access URL text (256 bytes) on success, else none") \
    X(UPLOAD_PSTN_MISS_CALL_INFO_RESULT, 1188, CONFCTRL_S_PSTN_MISS_CALL_INFO,                                         \
      "A missed PSTN call report could not be uploaded (nothing is posted on success; no export asks for it in this version).", \
      "the result: the error code", "0", "")                                                                                       \
    X(CREATE_FOLDER_RESULT, 1189, void,                                                                                \
      "mav_confctrl_create_conf_doc finished: the server created the folder, or the request failed.",                  \
      "the result: 0 success, else the server's or the module's code", "0", "the new folder guid text (64 bytes) on success, else none") \
    X(DOC_QUERY_FILE_LIST_RESULT, 1190, CONFCTRL_S_DOC_FILE_LIST,                                                      \
      "mav_confctrl_app_doc_query_file_list finished: the server sent the file list, or the request failed.",          \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(DOC_DEL_FOLDER_RESULT, 1191, void,                                                                               \
      "mav_confctrl_app_doc_delete_folder finished.",                                                                  \
      "the result: 0 success, else the server's or the module's code", "0", "none")                                    \
    X(APPLICATIONS_NOTIFY, 1192, void,                                                                                 \
      "The server pushed the conference's application list.",                                                          \
      "1", "0", "the applications as JSON text")                                                                       \
    X(CUSTOM_TRANS, 1193, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                                           \
      "The server answered mav_confctrl_request_annotation or mav_confctrl_resopnse_annotation, or it timed out.",     \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(REQUEST_LOCAL_RECORD_PERMISSION, 1194, void,                                                                     \
      "The server answered mav_confctrl_request_local_record_permission, or it timed out.",                            \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(REQUEST_LOCAL_RECORD_PERMISSION_PARAM_RESULT, 1195, void,                                                        \
      "mav_confctrl_request_local_record_permission was refused before sending: no conference, or no capable chair or co-host.", \
      "the result: the error code (no conference, self is chair, self is co-host, no chair or co-host, none capable)", "0", "none") \
    X(REQUEST_START_CLOUD_RECORD, 1196, void,                                                                          \
      "The server answered mav_confctrl_request_start_cloud_record, or it timed out.",                                 \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(REQUEST_START_CLOUD_RECORD_PARAM_RESULT, 1197, void,                                                             \
      "mav_confctrl_request_start_cloud_record was refused before sending: no conference, or no capable chair or co-host.", \
      "the result: the error code (no conference, self is chair, self is co-host, no chair or co-host, none capable)", "0", "none") \
    X(HANDLE_REQUEST_ANNOTATION, 1198, void,                                                                           \
      "A participant asked this client for annotation (custom message from the server).",                              \
      "the requested openAnno value", "0", "the 128-byte participant id text of the sender")                           \
    X(HANDLE_REQUEST_LOCAL_RECORD_PERMISSION, 1199, void,                                                              \
      "A participant asked this host for permission to record locally.",                                               \
      "0", "0", "the 128-byte participant id text of the sender")                                                      \
    X(HANDLE_REQUEST_START_CLOUD_RECORD, 1200, void,                                                                   \
      "A participant asked this host to start cloud recording.",                                                       \
      "0", "0", "the 128-byte participant id text of the sender")                                                      \
    X(ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 1201, void,                                                              \
      "The host answered this client's local recording permission request.",                                           \
      "the answer type the host sent", "0", "the 128-byte participant id text of the host who answered")               \
    X(ANSWER_START_CLOUD_RECORD_REQUEST, 1202, void,                                                                   \
      "The host answered this client's cloud recording start request.",                                                \
      "the answer type the host sent", "0", "the 128-byte participant id text of the host who answered")               \
    X(HANDLE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 1203, void,                                                       \
      "The server answered mav_confctrl_answer_local_record_permission_request, or it timed out.",                     \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(HANDLE_ANSWER_START_CLOUD_RECORD_REQUEST, 1204, void,                                                            \
      "The server answered mav_confctrl_answer_start_cloud_record_request, or it timed out.",                          \
      "the conference handle", "the result: 0 success, else the error code", "none")                                   \
    X(CORP_EVENT_UPDATE_CORP_TYPE, 1205, void,                                                                         \
      "The user push channel told that the corporation type changed (corporation event).",                             \
      "the corporation type", "0", "none")                                                                             \
    X(APP_CONF_CTRL_PARA, 1206, CONFCTRL_S_APP_CONF_CTRL_PARA,                                                         \
      "The server answered the client-parameter query sent when joining with success.",                                \
      "0", "0", "")                                                                                                    \
    X(MMR_LIVE_RESULT, 1207, void,                                                                                     \
      "The server answered mav_confctrl_mmr_live, or it timed out.",                                                   \
      "the result: 0 success, else the error code", "the requested live state", "none")                                \
    X(CONFCTRL_CREATE_BC_RESULT, 1208, void,                                                                           \
      "The server answered mav_confctrl_create_breakout_conf, or it timed out.",                                       \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(CONFCTRL_CONTROL_BC_RESULT, 1209, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                             \
      "The server answered mav_confctrl_control_breakout_conf, or it timed out.",                                      \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(CONFCTRL_ADJUST_BC_ATTENDEES_RESULT, 1210, void,                                                                 \
      "The server answered mav_confctrl_adjust_BC_attendees, or it timed out.",                                        \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(CONFCTRL_ADD_SUB_BC_RESULT, 1211, void,                                                                          \
      "The server answered mav_confctrl_add_breakout_subconf, or it timed out.",                                       \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(CONFCTRL_MODIFY_SUB_BC_RESULT, 1212, void,                                                                       \
      "The server answered mav_confctrl_modify_breakout_subconf, or it timed out.",                                    \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(CONFCTRL_DELETE_SUB_BC_RESULT, 1213, void,                                                                       \
      "The server answered mav_confctrl_delete_breakout_subconf, or it timed out.",                                    \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(CONFCTRL_BC_ASK_HELP_RESULT, 1214, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                            \
      "The server answered mav_confctrl_ask_help, or it timed out.",                                                   \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(CONFCTRL_BC_ANSWER_HELP_RESULT, 1215, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                         \
      "The server answered mav_confctrl_answer_help, or it timed out.",                                                \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(CONFCTRL_BC_MOVE_ATTENDEE_RESULT, 1216, CONFCTRL_S_PARTICIPANT_CMD_RESULT,                                       \
      "The server answered mav_confctrl_move_bc_attendee, or it timed out.",                                           \
      "the conference handle", "the result: 0 success, else the error code", "") \
    X(CONFCTRL_PRE_LEAVECONF_RESULT, 1217, CONFCTRL_S_PRE_LEAVE_CONF_RESULT,                                           \
      "The server answered mav_confctrl_pre_leaveconf, or it timed out.",                                              \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_SET_BC_PURE_RESULT, 1218, void,                                                                         \
      "The server answered mav_confctrl_set_bc_pure_setting_info, or it timed out.",                                   \
      "the result: 0 success, else the error code", "0", "none")                                                       \
    X(BC_SETTING_NOTIFY, 1219, CONFCTRL_S_BC_SETTING_NOTIFY,                                                           \
      "The server pushed the breakout room settings of the conference.",                                               \
      "the conference handle", "0", "")                                                                                \
    X(ALL_BC_ATTENDEE_NOTIFY, 1220, ConfCtrlListNotifyBody,                                                            \
      "The server pushed the list of all participants assigned to breakout rooms.",                                    \
      "0", "0", "")                                                                                                    \
    X(DYNAMIC_BC_SUBCONF_NOTIFY, 1221, CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY,                                           \
      "The server pushed a change of the breakout sub-conferences (rooms, main conference info, IM groups).",          \
      "0", "0", "")                                                                                                    \
    X(DYNAMIC_BC_ATTENDEES_NOTIFY, 1222, ConfCtrlListNotifyBody,                                                       \
      "The server pushed a change in the breakout room participant list.",                                             \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT, 1223, void,                                                              \
      "The server answered mav_confctrl_subscribe_conf_notifys or mav_confctrl_subscribe_pre_conf_info, or the subscription timed out.", \
      "the conference handle (on a time-out: the time-out code)", "the result: 0 success, else the error code (on a time-out: 0)", "a uint32_t value: the subscribe flag of the request (1 for a pre-conference subscription); none on a time-out") \
    X(CONFCTRL_BC_MOVE_ATTENDEE, 1224, CONFCTRL_S_MOVE_BC_ATTENDEE_INFO,                                               \
      "The server asked this client to move to another breakout room (moved by the host).",                            \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_ASK_HELP, 1225, CONFCTRL_S_ASK_HELP_INFO,                                                               \
      "A participant in a breakout room asked the host for help.",                                                     \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_ANSWER_HELP, 1226, CONFCTRL_S_ANSWER_HELP_INFO,                                                         \
      "The host answered a help request from a breakout room.",                                                        \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_BC_STOPPED, 1227, void,                                                                                 \
      "The server reported that the breakout session stopped (breakout type 0).",                                      \
      "0", "0", "none")                                                                                                \
    X(CONFCTRL_INVITE_INCOMMING, 1228, ConfCtrlIncomingInfo,                                                           \
      "The server pushed an invitation to join a conference while this client is not in one.",                         \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_IVR_PLAY, 1229, CONFCTRL_S_IVR_PLAY_INFO,                                                               \
      "The server asked an RTC conference client to play an IVR prompt.",                                              \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_SERVER_MULTIPIC_NOTIFY, 1230, CONFCTRL_S_SERVER_MULTIPIC_INFO,                                          \
      "The server pushed the server-side multi-picture layout (not posted while the view is locked, except from a participant view push).", \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_WAITINGROOM_DYNAMIC_INF, 1231, CONFCTRL_S_WAITING_ROOM_DYNAMIC_INFO,                                    \
      "The server pushed the waiting room IM group information.",                                                      \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_WAITINGROOM_MANGER_LIST, 1232, CONFCTRL_S_WAITING_MANAGER_LIST,                                         \
      "The server pushed the list of waiting room managers.",                                                          \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, 1233, CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO,                                \
      "The server answered mav_confctrl_set_language_channel or mav_confctrl_interpreter_confirm in an RTC conference with interpretation room signatures.", \
      "0", "0", "")                                                                                                    \
    X(CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL, 1234, CONFCTRL_S_DYNAMIC_LAN_CHANNEL,                                          \
      "The server pushed the dynamic language channel list of the conference.",                                        \
      "0", "0", "")                                                                                                    \
    X(RETRIEVE_CHAIRMAN_RESULT, 1235, void,                                                                            \
      "The server answered mav_confctrl_retrieve_chairman, the request timed out, or it could not be sent (no conference or participant).", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(WEBSOCKET_AUTH_FAIL, 1236, void,                                                                                 \
      "The server refused the credentials of the conference control link; the module does not retry it.",              \
      "the link type (1, the conference control link)", "0", "none")                                                   \
    X(REJOIN_CONF_RESULT, 1237, void,                                                                                  \
      "A rejoin (breakout room join) request to the server timed out; its answer comes as the join result.",           \
      "the conference handle", "the result: the time-out code", "none")                                                \
    X(MEDIA_AVAILABILITY_TIMEOUT, 1238, void, /* NEVER POSTED */                                                       \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(WSS_RECONNER_WITH_REFRESH_USERDATA, 1239, void, /* NEVER POSTED */                                               \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(MMR_MEDIA_REJOIN, 1240, CONFCTRL_S_MMR_REJOIN_INFO,                                                              \
      "The server asked the client to rejoin the media, or it answered a signature refresh made for a rejoin (or that refresh failed or went unanswered).", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "")                    \
    X(ECHO_DETECTION, 1241, void,                                                                                      \
      "Another participant pushed an echo detection message naming the echoing participant.",                          \
      "the conference handle", "0", "the echoing participant id text")                                                 \
    X(INCOMING_HANGUP, 1242, CONFCTRL_S_AUTO_HANGUP_INFO,                                                              \
      "The module refused an invitation (declined, rejected or busy in another conference) and sent the server that answer.", \
      "0", "0", "")                                                                                                    \
    X(QUERY_CONF_INFO_FOR_JOIN_RESULT, 1243, CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_RESULT,                               \
      "The server answered mav_confctrl_query_conf_info_for_join, or the query timed out.",                            \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(QUERY_USER_TOKEN_RESULT, 1244, CONFCTRL_S_USER_TOKEN_RESULT,                                                     \
      "The server answered mav_confctrl_query_user_token, or the request failed.",                                     \
      "the result: 0 success, else the HTTP, server or module code", "0", "")                                          \
    X(CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, 1245, void,                                                                \
      "The conference control link was established or its creation failed (also posted when any link could not be started locally).", \
      "the result: 0 established, else the error code", "0", "the request id text of the link creation")               \
    X(CONF_MNG_DETECT_RESULT, 1246, CONFCTRL_S_CONF_MNG_DETECT_RESULT,                                                 \
      "The management server reachability check of mav_confctrl_conf_mng_detect finished (answered, failed or no response).", \
      "0", "0", "")                                                                                                    \
    X(PARTICIPANT_VIEW_NOTIFY, 1247, CONFCTRL_S_CUSTOM_MULTIPIC_INFO,                                                  \
      "The server pushed the participant view layout (multi-picture mode, lock and layout) for this client.",          \
      "0 (1 when the record could not be allocated, then no body)", "0", "")                                           \
    X(RECV_POOR_NETWORK_QUALITY, 1248, CONFCTRL_S_MEDIA_QUALITY_INFO,                                                  \
      "A participant reported poor media quality (server command or custom message).",                                 \
      "0", "0", "")                                                                                                    \
    X(WAITING_STATE_RESET_IND, 1249, void,                                                                             \
      "The server reported a failed admit from the waiting room for a participant in an operation result push.",       \
      "1", "the result: the server's code (mapped)", "the participant id text (128 bytes)")                                        \
    X(WAITING_ROOM_SELF_UPDATE_IND, 1250, CONFCTRL_S_WAITING_SELF_INFO,                                                \
      "The server pushed the waiting list and it names this client as waiting.",                                       \
      "the conference handle", "0", "")                                                                                \
    X(LINK_JOIN_AUTH_CONF_RESULT, 1251, CONFCTRL_S_LINK_JOIN_AUTH_RESULT,                                              \
      "The server answered mav_confctrl_link_join_auth_conf, or the request failed.",                                  \
      "the result: 0 success, else the HTTP, server or module code", "0", "")                                          \
    X(QUERY_REGION_CONTROL_INFO_RESULT, 1252, CONFCTRL_S_REGION_CONTROL_INFO_RESULT,                                   \
      "The server answered mav_conctrl_query_region_control_info, or the query timed out or its answer was unreadable.", \
      "the result: 0 success, else the server's or the module's code", "the requestParam of the query", "")            \
    X(CONF_MNG_STATE_NOTIFY, 1253, void,                                                                               \
      "The server answered a conference heartbeat that does not end the conference; it tells the management service state.", \
      "the conference handle", "1 when the management service is in fault, else 0", "none")                            \
    X(SCAN_JOIN_CONF_BY_PROXY_RESULT, 1254, CONFCTRL_S_SCAN_JOIN_INFO,                                                 \
      "The management link pushed a scan-to-join request (join by proxy).",                                            \
      "0", "0", "")                                                                                                    \
    X(OPERATE_NETWORK_ERROR_NOTIFY, 1255, void,                                                                        \
      "The server reported a network error for an operation (code 11076040) in an operation result push.",             \
      "1", "the result: the server's code (mapped)", "none")                                                                       \
    X(RESERVED_1256, 1256, void,                                                                                       \
      "Never posted; the id is kept free.",                                                                            \
      "0", "0", "none")                                                                                                \
    X(APP_REFRESH_MMR_RESULT, 1257, CONFCTRL_S_REFRESH_SIGNATURE_RESULT,                                               \
      "The server answered mav_confctrl_Apply_Refresh_Mmr, or the request timed out.",                                 \
      "the result: 0 on an answer; the time-out code on a time-out", "0 on an answer; the request reason code on a time-out", "")  \
    X(TRANSFER_CHAIRMAN_NOTIFY, 1258, CONFCTRL_S_TRANSFER_CHAIR_RESULT,                                                \
      "The server reported a successful chairman transfer in an operation result push.",                               \
      "0", "0", "")                                                                                                    \
    X(RECV_MSG_FROM_CONTROLLER_NOTIFY, 1259, void,                                                                     \
      "The management link pushed a message for the controller (peer transmit, pairing code, VMR conflict, code verified).", \
      "0", "0", "the whole pushed JSON message text")                                                                  \
    X(IMAGE_AUDIT_RESULT_NOTIFY, 1260, CONFCTRL_S_IMAGE_AUDIT_RESULT,                                                  \
      "The management link pushed the result of an image audit.",                                                      \
      "0", "0", "")                                                                                                    \
    X(CONF_IM_NOTIFY, 1261, CONFCTRL_S_LATEST_CHAT_MESSAGE,                                                            \
      "The server pushed the latest conference chat message information.",                                             \
      "the conference handle", "0", "")                                                                                \
    X(WAITING_ROOM_IM_NOTIFY, 1262, CONFCTRL_S_LATEST_CHAT_MESSAGE,                                                    \
      "The server pushed the latest waiting room chat message information.",                                           \
      "the conference handle", "0", "")                                                                                \
    X(BROADCAST_IM_NOTIFY, 1263, CONFCTRL_S_LATEST_CHAT_MESSAGE,                                                       \
      "The server pushed the latest broadcast chat message information.",                                              \
      "the conference handle", "0", "")                                                                                \
    X(SEND_CHAT_MESSAGE_RESULT, 1264, CONFCTRL_S_CHAT_MESSAGE_RESULT,                                                  \
      "The server answered mav_confctrl_send_chat_message, it timed out, or the request was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "")                    \
    X(QUERY_CHAT_MESSAGE_RESULT, 1265, CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT,                                           \
      "The server answered mav_confctrl_query_chat_message, it timed out, or the request was refused before reaching the server.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "")                    \
    X(APP_NOTIFY, 1266, CONFCTRL_S_APP_NOTIFY_LIST,                                                                    \
      "The server pushed application notifications for the conference.",                                               \
      "the conference handle", "0", "")                                                                                \
    X(RE_QUERY_CHAT_MESSAGE_NOTIFY, 1267, void,                                                                        \
      "The main conference subscription completed; the application should query the chat messages again.",             \
      "the conference handle", "0", "none")                                                                            \
    X(PUBLIC_MEDIA_RESULT_NOTIFY, 1268, void,                                                                          \
      "The module read the media signature of a join answer; tells whether the media goes over the public network.",   \
      "1 public media, 0 not", "0", "none")                                                                            \
    X(HEARTBEAT_NOTIFY, 1269, void,                                                                                    \
      "The conference control link heartbeat state changed between alive and lost.",                                   \
      "1 the heartbeat is alive, 0 it is lost", "0", "none")                                                           \
    X(CONFCTRL_WEBSOCKT_CREATE_INFO_NOTIFY, 1270, void,                                                                \
      "The module starts creating a link.",                                                                            \
      "the link type: 1 control, 2 management, 3 pantomorph, 4 TTS, 0 KVT", "0", "the server address text")            \
    X(CONFCTRL_JOIN_CONF_ACTION_NOTIFY, 1271, void,                                                                    \
      "A join-type command (create, join authentication or RTC join) went to or came from the server, or the module sent a join authentication request.", \
      "0", "0", "the command type text, or the request URL")                                                           \
    X(VIDEO_MAX_RECV_BANDWIDTH_NOTIFY, 1272, void,                                                                     \
      "The server set the video maximum receive bandwidth in a client configuration push (4096..122880).",             \
      "the bandwidth value", "0", "none")                                                                              \
    X(DATA_MAX_RECV_BANDWIDTH_NOTIFY, 1273, void,                                                                      \
      "The server set the data maximum receive bandwidth in a client configuration push (2048..8192).",                \
      "the bandwidth value", "0", "none")                                                                              \
    X(START_PROJECTION_RESULT, 1274, CONFCTRL_S_PAIR_CODE_INFO,                                                        \
      "The management server answered mav_confctrl_start_projection with a pair code, or the request failed.",         \
      "the result: the server's result code, else the HTTP or module code", "0", "")                                   \
    X(LOCAL_PROJECTION_RESULT, 1275, CONFCTRL_S_LOCAL_PROJECTION_RESULT,                                               \
      "The management server answered mav_confctrl_loacl_projection, or the request failed.",                          \
      "the result: 0 success, else the HTTP, parse or module code", "0", "")                                           \
    X(SWITCH_PROJECTION_TO_CONF_RESULT, 1276, void,                                                                    \
      "The server answered mav_confctrl_switch_projection_to_conf, or the request timed out.",                         \
      "the result: 0 success, else the server's code or the time-out code", "0", "none")                               \
    X(RESERVED_1277, 1277, void,                                                                                       \
      "Never posted; the id is kept free.",                                                                            \
      "0", "0", "none")                                                                                                \
    X(RESERVED_1278, 1278, void,                                                                                       \
      "Never posted; the id is kept free.",                                                                            \
      "0", "0", "none")                                                                                                \
    X(PARTICIPANT_IN_CONF_RESULT, 1279, CONFCTRL_S_PARTICIPANT_IN_CONF,                                                \
      "The management server answered mav_confctrl_participant_in_conf, or the request could not be sent or failed.",  \
      "the result: 0 success, else the HTTP or module code", "0", "")                                                  \
    X(USG_MNG_LINK_STATUS_CHANGE, 1280, void,                                                                          \
      "The management (user service) link was established.",                                                           \
      "0", "0", "none")                                                                                                \
    X(SET_AUTOMUTE_RESULT, 1281, void,                                                                                 \
      "The server answered mav_confctrl_set_auto_mute, or the request timed out.",                                     \
      "the result: 0 success, else the server's code or the time-out code", "0", "none")                               \
    X(CONFCTRL_MEDIA_NET_NOTIFY, 1282, void,                                                                           \
      "The server told this conference to switch its media network.",                                                  \
      "1 when the media network is ADN, else 0", "0", "none")                                                          \
    X(PANTOMORPH_START_CHAT_RESULT, 1283, CONFCTRL_S_PANTO_CHAT_START,                                                 \
      "The pantomorph link pushed START_CHAT (a digital human chat started).",                                         \
      "0", "0", "")                                                                                                    \
    X(PANTOMORPH_START_SPEAKING, 1284, void,                                                                           \
      "The pantomorph link pushed START_SPEAKING (the digital human started speaking).",                               \
      "0", "0", "none")                                                                                                \
    X(PANTOMORPH_STOP_SPEAKING, 1285, void,                                                                            \
      "The pantomorph link pushed STOP_SPEAKING (the digital human stopped speaking).",                                \
      "0", "0", "none")                                                                                                \
    X(PANTO_MORPH_ROOMINFO_LIST, 1286, CONFCTRL_S_PANTO_ROOM_INFO_LIST,                                                \
      "The server pushed the digital human (pantomorph) room list of the conference.",                                 \
      "the conference handle", "0", "")                                                                                \
    X(INTERPRETER_GROUP_NOTIFY, 1287, CONFCTRL_S_INTERPRETER_GROUPS,                                                   \
      "The server pushed the interpreter groups of the conference.",                                                   \
      "the conference handle (1 when the copy could not be allocated, then no body)", "0", "")                         \
    X(GET_PANTOMORPH_ROOMTOKEN, 1288, CONFCTRL_S_PANTO_ROOM_TOKEN,                                                     \
      "The server answered mav_confctrl_get_pantomorph_roomtoken.",                                                    \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(VIRTUAL_HUMAN_DRIVE_INFO, 1289, CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST,                                             \
      "The server pushed the virtual human drive list (full list or a change).",                                       \
      "the conference handle", "1 when the list is complete, 0 for a change", "")                                      \
    X(SPEAKER_SPEECH_CONTENT_RESULT, 1290, CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST,                                     \
      "The server pushed the speakers' speech contents, or the module could not allocate them.",                       \
      "the conference handle", "the result: 0, or the allocation error code (then no body)", "")                                   \
    X(WEBINAR_STATES_RESULT, 1291, void,                                                                               \
      "The server pushed the webinar states (audience pause).",                                                        \
      "1 the audience is paused, 0 not", "0", "none")                                                                  \
    X(SPEAKER_CHANGE_RESULT, 1292, void,                                                                               \
      "The server reported that the speaker changed.",                                                                 \
      "the conference handle", "0", "none")                                                                            \
    X(GET_PANTOMORPH_TTS_TOKEN, 1293, CONFCTRL_S_PANTO_TTS_TOKEN,                                                      \
      "The server answered mav_confctrl_get_pantomorph_tts_token.",                                                    \
      "the result: 0 success, else the server's or the module's code", "0", "")                                        \
    X(GET_PANTOMORPH_TTS_VOICE_DATA, 1294, CONFCTRL_S_TTS_VOICE_DATA,                                                  \
      "The TTS link pushed synthesized voice data.",                                                                   \
      "0", "0", "")                                                                                                    \
    X(SET_EXTEND_FIELD_RESULT, 1295, void, /* NEVER POSTED */                                                          \
      "Not posted by this version.",                                                                                   \
      "0", "0", "none")                                                                                                \
    X(RECV_ZEL_TEXT_NOTIFY, 1296, CONFCTRL_S_KVT_TEXT,                                                                 \
      "The KVT link pushed a translated sentence (partial sentences are skipped).",                                    \
      "0", "0", "")                                                                                                    \
    X(KVT_WEBSOCKT_STATUS_NOTIFY, 1297, void,                                                                          \
      "The KVT link was established, its creation failed or its credentials were refused.",                            \
      "the state: 0 established, 1 creation failed, 4 authentication refused", "1 on a refused authentication, else 0", "none") \
    X(RECV_ZEL_MSG_NOTIFY, 1298, void,                                                                                 \
      "The KVT link pushed a connected, error or close message.",                                                      \
      "0", "0", "the pushed JSON message text")                                                                        \
    X(TTS_WEBSOCKT_STATUS_NOTIFY, 1299, void,                                                                          \
      "The TTS link was established, its creation failed or its credentials were refused.",                            \
      "the state: 0 established, 1 creation failed, 4 authentication refused", "1 on a refused authentication, else 0", "none") \
    X(PANTO_WEBSOCKT_STATUS_NOTIFY, 1300, void,                                                                        \
      "The pantomorph link was established or its credentials were refused.",                                          \
      "the state: 0 established, 4 authentication refused", "0", "none")                                               \
    X(CLEAR_AND_SMOOTH_CHANGE_NOTIFY, 1301, void,                                                                      \
      "The server changed the clear-or-smooth video mode in a client configuration push.",                             \
      "the new mode value", "0", "none")                                                                               \
    X(BROADCAST_AUX_PIC_RESULT, 1302, void,                                                                            \
      "The server answered mav_confctrl_broadcast_aux_pic with broadcast on, or that request timed out.",              \
      "1 (the broadcast flag)", "the result: 0 success, else the server's code or the time-out code", "none")          \
    X(CANCEL_BROADCAST_AUX_PIC_RESULT, 1303, void,                                                                     \
      "The server answered mav_confctrl_broadcast_aux_pic with broadcast off, or that request timed out.",             \
      "0 (the broadcast flag)", "the result: 0 success, else the server's code or the time-out code", "none")          \
    X(RESPONSE_ANNOTATION_NOTIFY, 1304, void,                                                                          \
      "A participant answered this client's annotation request (mav_confctrl_request_annotation).",                    \
      "the result: the answer's result value", "0", "the sender participant id text (128 bytes)")                                    \
    X(CONFCTRL_BC_MOVE_ATTENDEE_NOTIFY, 1305, CONFCTRL_S_BC_MOVE_RESULT_INFO,                                          \
      "The server reported a failed move of a participant between breakout rooms in an operation result push.",        \
      "0", "0", "")                                                                                                    \
    X(RESET_PANTO_DRIVE_NOTIFY, 1306, void,                                                                            \
      "The server asked to reset the digital human drive.",                                                            \
      "the conference handle", "0", "none")                                                                            \
    X(MODIFY_PANTO_INFO_NOTIFY, 1307, CONFCTRL_S_MODIFY_PANTO_INFO,                                                    \
      "The server pushed a change of a digital presenter (speed, volume, language).",                                  \
      "the conference handle", "0", "")                                                                                \
    X(HEART_HANGUP, 1308, void,                                                                                        \
      "The server hung this client up for a lost heartbeat while the keep-on-heart-hangup setting is on; the conference is kept.", \
      "the conference handle", "the end value kept with the record", "none")                                           \
    X(HANGUP_ATTENDEE_RESULT_NO_CONF, 1309, void,                                                                      \
      "A HANGUP control message (command or answer) arrived while this client has no conference bound.",               \
      "0", "0", "none")                                                                                                \
    X(QUERY_REGION_CONTROL_INFO_EX_RESULT, 1310, CONFCTRL_S_REGION_CONTROL_INFO_RESULT,                                \
      "The server answered mav_conctrl_query_region_control_info_ex, or the query timed out or its answer was unreadable.", \
      "the result: 0 success, else the server's or the module's code", "the requestParam of the query", "")            \
    X(SET_WATER_MARK_ENABLE_RESULT, 1311, void,                                                                        \
      "The server answered mav_confctrl_set_water_mark_enable, or the request timed out.",                             \
      "the result: 0 success, else the server's code or the time-out code", "the requested state", "none")             \
    X(SET_FORBIDDEN_SCREEN_SHOTS_ENABLE_RESULT, 1312, void,                                                            \
      "The server answered mav_confctrl_set_forbidden_screen_shots_enable, or the request timed out.",                 \
      "the result: 0 success, else the server's code or the time-out code", "the requested state", "none")             \
    X(RECV_CORP_SERVICE_TP_CHANGE, 1313, void,                                                                         \
      "The management link pushed a corporate service type change.",                                                   \
      "0", "0", "none")                                                                                                \
    X(SWITCH_DEPLOY_MODE_NOTIFY, 1314, void,                                                                           \
      "The management link asked to switch to sink mode, or every region is in fault while the management link is off.", \
      "1 on a sink mode push, 0 on all regions in fault", "2 on a sink mode push, 1 on all regions in fault", "none")  \
    X(INTELLIGENT_ASSISTANT_STATE_NOTIFY, 1315, CONFCTRL_S_INTELLIGENT_ASSISTANT_STATE,                                \
      "The server pushed the intelligent assistant state.",                                                            \
      "0", "0", "")                                                                                                    \
    X(SET_QA_MODE_RESULT, 1316, void,                                                                                  \
      "The server answered mav_confctrl_set_qa_mode, it timed out, or the conference was not found.",                  \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(INVITE_INTELLIGENT_ASSISTANT_RESULT, 1317, void,                                                                 \
      "The server answered mav_confctrl_invite_intelligent_assistant, it timed out, or the conference was not found.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(OPERATE_INTELLIGENT_ASSISTANT_RESULT, 1318, void,                                                                \
      "The server answered mav_confctrl_operate_intelligent_assistant, it timed out, or the conference was not found.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(REQUEST_INVITE_INTELLIGENT_ASSISTANT_RESULT, 1319, void,                                                         \
      "The server answered mav_confctrl_request_invite_intelligent_assistant, it timed out, or no host could take it.", \
      "the conference handle", "the result: 0 success, else the server's or the module's code", "none")                \
    X(HANDLE_REQUEST_INVITE_INTELLIGENT_ASSISTANT, 1320, void,                                                         \
      "A participant asked this host to invite the intelligent assistant.",                                            \
      "0", "0", "the requesting participant id text (128 bytes)")                                                      \
    X(ANSWER_INVITE_INTELLIGNET_ASSISTANT_REQUEST, 1321, void,                                                         \
      "The server answered mav_confctrl_answer_invite_intelligent_assistant_request, or the request timed out.",       \
      "the conference handle", "the result: 0 success, else the server's code or the time-out code", "none")           \
    X(HANDLE_INVITE_INTELLIGNET_ASSISTANT_REQUEST, 1322, void,                                                         \
      "The host answered this client's request to invite the intelligent assistant.",                                  \
      "the answer type value", "0", "the answering participant id text (128 bytes)")                                   \
    X(SET_CUSTOM_INFO_RESULT, 1323, void,                                                                              \
      "The server answered mav_confctrl_set_custom_info, or the request timed out.",                                   \
      "the result: 0 success, else the server's code or the time-out code", "0", "none")                               \
    X(SET_DATA_GUARD_AUDIO_ENABLE_RESULT, 1324, void,                                                                  \
      "The server answered mav_confctrl_set_data_guard_audio_enable, or the request timed out.",                       \
      "the result: 0 success, else the server's code or the time-out code", "the requested enable value", "none")      \
    X(SET_DATA_GUARD_VIDEO_ENABLE_RESULT, 1325, void,                                                                  \
      "The server answered mav_confctrl_set_data_guard_video_enable, or the request timed out.",                       \
      "the result: 0 success, else the server's code or the time-out code", "the requested enable value", "none")      \
    X(INVITE_HANGUP_INFO, 1326, CONFCTRL_S_INVITE_HANGUP_INFO,                                                         \
      "The server cancelled an invitation while this client has no conference for it.",                                \
      "0", "0", "")                                                                                                    \
    X(REPORT_SIMCALL_STATUS_CONFRECONNECT, 1327, void,                                                                 \
      "The conference control link was re-established while in a conference and the subscriptions were sent again.",   \
      "0", "0", "none")                                                                                                \
    X(SEND_P2P_CONF_RECORD_NOTIFY, 1328, ConfCtrlIncomingInfo,                                                         \
      "A point-to-point invitation arrived while this client is busy in another conference; it was refused.",          \
      "0", "0", "")                                                                                                    \
    X(CALL_SECONDARY_DIALING_RESULT, 1329, void,                                                                       \
      "The server answered mav_confctrl_call_secondary_dialing, or the request timed out.",                            \
      "the conference handle", "the result: 0 success, else the server's code or the time-out code", "none")           \
    X(UT_EVENT_ADD_ARGS, 1330, void,                                                                                   \
      "The module is about to send a conference authentication request; tells its sequence for tracing.",              \
      "0", "0", "a record: 64-char event name (join_conf_auth), 64-char key (sequence), 32-char sequence text")
/* clang-format on */

#endif
