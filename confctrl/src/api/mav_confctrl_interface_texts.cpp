// The text fields of every application record an export copies: each must
// end within its width, or the worker's string reads would run past it.
// Nested records and arrays of records point to their own rows.
#include "mav_confctrl_interface_util.h"

#include <stddef.h>

#include "confctrl_types.h"

namespace {

// Columns: offset in the record, width of one text (or one sub-record),
// how many follow each other, and the rows of a sub-record (null: a text).
#define TEXT(T, m) {offsetof(T, m), sizeof(T::m), 1, nullptr}
// One nested record gives one row with count 1, so ConfTextsTerminated visits offset + 0 * width
// and goes down into sub from there. The address of sub is stored, so that table must be declared
// above its use. The compiler does not check that sub describes the type of m: a table of another
// record would compile and its offsets would then be applied to the wrong bytes.
#define RECORD(T, m, sub) {offsetof(T, m), sizeof(T::m), 1, &(sub)}
// The count is the declared length of the array, not the number of elements in use, so the texts
// of unused elements must hold a zero too. An array at offset 8 with three records of 40 bytes
// gives width 40 and count 120 / 40 = 3, and the walk looks at offsets 8, 48 and 88.
#define RECORDS(T, m, sub) {offsetof(T, m), sizeof(T::m[0]), sizeof(T::m) / sizeof(T::m[0]), &(sub)}
// The row count comes from the array itself, so a row added to an array is picked up without
// touching a number. The argument must be a real array: with a pointer, sizeof would measure the
// pointer and the count would be wrong.
#define TABLE(rows) {(rows), sizeof(rows) / sizeof((rows)[0])}

// A table without rows is written out by hand, because C++ has no array of length zero for TABLE
// to measure. With count 0 the loop in ConfTextsTerminated never reads the null rows pointer and
// the record passes.
constexpr ConfTextTable kAcceptConfParam = {nullptr, 0};
// Each row takes its offset and width from the struct, so a field that moves or grows in the
// header is followed at the next build. A text field that is new in the struct is different: it
// stays unchecked until a row is added here.
constexpr ConfTextRow kAddAttendeeWithPwdParamRows[] = {
    TEXT(CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM, conferenceID),
    TEXT(CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM, orgId),
    TEXT(CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM, number),
    TEXT(CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM, pwd),
};
// The table holds a pointer to the rows and not a copy, which works because both are constants
// that live as long as the program. Being constant expressions, they are also ready before any
// constructor of a global object runs.
constexpr ConfTextTable kAddAttendeeWithPwdParam = TABLE(kAddAttendeeWithPwdParamRows);
// A text passes when there is a zero anywhere within its width. In a field of 32 bytes, 31
// characters and a zero pass, an empty text passes at its first byte, and 32 characters without a
// zero fail.
constexpr ConfTextRow kAddSubBcParamRows[] = {
    TEXT(CONFCTRL_S_ADD_SUB_BC_PARAM, conferenceID),
    TEXT(CONFCTRL_S_ADD_SUB_BC_PARAM, breakoutName),
};
constexpr ConfTextTable kAddSubBcParam = TABLE(kAddSubBcParamRows);
// The order of rows does not change the result, since one text without an end refuses the whole
// record. It only decides which text is looked at first and where the walk stops.
constexpr ConfTextRow kAnswerHelpInfoRows[] = {
    TEXT(CONFCTRL_S_ANSWER_HELP_INFO, conferenceID),
    TEXT(CONFCTRL_S_ANSWER_HELP_INFO, callNumber),
    TEXT(CONFCTRL_S_ANSWER_HELP_INFO, userAgent),
    TEXT(CONFCTRL_S_ANSWER_HELP_INFO, target),
};
constexpr ConfTextTable kAnswerHelpInfo = TABLE(kAnswerHelpInfoRows);
// This table is used in two ways: ConfTextsOf returns it for a single record, and the address
// groups below use it for their array elements. A row added here therefore takes effect in both.
constexpr ConfTextRow kSinglePortDetectParamRows[] = {
    TEXT(CONFCTRL_S_SINGLE_PORT_DETECT_PARAM, host),
};
constexpr ConfTextTable kSinglePortDetectParam = TABLE(kSinglePortDetectParamRows);
// The middle level of the port detection tables. It has no ConfTextsOf overload, so it is reached
// only through kAnyPortDetectParam.
constexpr ConfTextRow kDetectAddrGroupRows[] = {
    RECORDS(CONFCTRL_S_DETECT_ADDR_GROUP, addrs, kSinglePortDetectParam),
};
constexpr ConfTextTable kDetectAddrGroup = TABLE(kDetectAddrGroupRows);
// The walk goes three levels deep here: groups, then addrs, then host. If there were 2 groups of 3
// addresses, the single row here would lead to 2 * 3 = 6 host checks, each at the sum of the
// offsets on the way down.
constexpr ConfTextRow kAnyPortDetectParamRows[] = {
    RECORDS(CONFCTRL_S_ANY_PORT_DETECT_PARAM, groups, kDetectAddrGroup),
};
// The count of this table is 1, because it counts rows. The number of groups sits in the row's own
// count, and the two must not be mixed up.
constexpr ConfTextTable kAnyPortDetectParam = TABLE(kAnyPortDetectParamRows);
// The name fields are plain members of the record and not a nested one, so each needs its own row.
// Leaving one out would let a name without an end through while the rest of the record passes.
constexpr ConfTextRow kAskHelpInfoRows[] = {
    TEXT(CONFCTRL_S_ASK_HELP_INFO, conferenceID),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, callNumber),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, userAgent),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, askFrom),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, askerName),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, askerAliasCN),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, askerAliasEN),
    TEXT(CONFCTRL_S_ASK_HELP_INFO, askFromBreakoutName),
};
constexpr ConfTextTable kAskHelpInfo = TABLE(kAskHelpInfoRows);
constexpr ConfTextRow kBcPureSettingInfoRows[] = {
    TEXT(CONFCTRL_S_BC_PURE_SETTING_INFO, setBy),
};
constexpr ConfTextTable kBcPureSettingInfo = TABLE(kBcPureSettingInfoRows);
// Shared by the booking, creating and modifying records, which all embed this struct as basic. A
// change to these eight rows alters the check of all three, and of the two cycle records that
// embed booking and modifying.
constexpr ConfTextRow kConfBasicParamRows[] = {
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, subject),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, groupUri),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, timeZone),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, vmrID),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, guestPwd),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, audiencePwd),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, openCustomPara),
    TEXT(CONFCTRL_S_CONF_BASIC_PARAM, ownerID),
};
constexpr ConfTextTable kConfBasicParam = TABLE(kConfBasicParamRows);
// Offsets in kConfBasicParam count from the start of basic, not from the start of this record. The
// walk adds the offset of basic first: if basic were at 64 and subject at 4 within it, subject
// would be read at 68.
constexpr ConfTextRow kBookConfParamRows[] = {
    TEXT(CONFCTRL_S_BOOK_CONF_PARAM, startTime),
    RECORD(CONFCTRL_S_BOOK_CONF_PARAM, basic, kConfBasicParam),
    TEXT(CONFCTRL_S_BOOK_CONF_PARAM, appAttribute),
};
// Three rows stand for ten texts: two of the record's own and the eight of basic.
constexpr ConfTextTable kBookConfParam = TABLE(kBookConfParamRows);
// This table has no ConfTextsOf overload; the two cycle records below reach it through their cycle
// member.
constexpr ConfTextRow kCycleConfParamRows[] = {
    TEXT(CONFCTRL_S_CYCLE_CONF_PARAM, startDate),
    TEXT(CONFCTRL_S_CYCLE_CONF_PARAM, endDate),
};
constexpr ConfTextTable kCycleConfParam = TABLE(kCycleConfParamRows);
// Both rows are nested records, so this table names no text itself. The walk checks the ten texts
// of book first and the two dates only if those pass, twelve in all.
constexpr ConfTextRow kBookCycleConfParamRows[] = {
    RECORD(CONFCTRL_S_BOOK_CYCLE_CONF_PARAM, book, kBookConfParam),
    RECORD(CONFCTRL_S_BOOK_CYCLE_CONF_PARAM, cycle, kCycleConfParam),
};
constexpr ConfTextTable kBookCycleConfParam = TABLE(kBookCycleConfParamRows);
constexpr ConfTextRow kCancelCycleConfParamRows[] = {
    TEXT(CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM, conferenceID),
};
constexpr ConfTextTable kCancelCycleConfParam = TABLE(kCancelCycleConfParamRows);
// Other records here also have a conferenceID and a subConfID, but each struct has its own offsets
// and may have its own widths. A table must not be reused for another record just because the
// member names match.
constexpr ConfTextRow kCancelSubCycleConfParamRows[] = {
    TEXT(CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM, conferenceID),
    TEXT(CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM, subConfID),
};
constexpr ConfTextTable kCancelSubCycleConfParam = TABLE(kCancelSubCycleConfParamRows);
// The member names are passed to offsetof and sizeof as they stand in the struct, gustPwd
// included. A name that differs from the struct stops the build instead of giving a wrong offset.
constexpr ConfTextRow kChangeVmrInfoParamRows[] = {
    TEXT(CONFCTRL_S_CHANGE_VMR_INFO_PARAM, confId),
    TEXT(CONFCTRL_S_CHANGE_VMR_INFO_PARAM, vmrName),
    TEXT(CONFCTRL_S_CHANGE_VMR_INFO_PARAM, gustPwd),
    TEXT(CONFCTRL_S_CHANGE_VMR_INFO_PARAM, chairPwd),
};
constexpr ConfTextTable kChangeVmrInfoParam = TABLE(kChangeVmrInfoParamRows);
// The width of textContent is that of the whole array in the record, and the search for a zero
// starts at its first byte. What follows the first zero is not looked at, so old bytes behind a
// short message do not matter.
constexpr ConfTextRow kChatMessageRows[] = {
    TEXT(CONFCTRL_S_CHAT_MESSAGE, senderUserUuid),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, senderName),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, senderAliasCN),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, senderAliasEN),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, senderUserAgent),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, channelId),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, textContent),
    TEXT(CONFCTRL_S_CHAT_MESSAGE, clientMsgId),
};
constexpr ConfTextTable kChatMessage = TABLE(kChatMessageRows);
// Another record without text rows; it keeps its own table so that its ConfTextsOf overload has
// something to return by reference.
constexpr ConfTextTable kClientCapabilities = {nullptr, 0};
// Six tables below embed this one, some of them several times. A row added or removed here changes
// the check of every server member in them, so look at all of those records before editing it.
constexpr ConfTextRow kConfServerParamRows[] = {
    TEXT(ConfServerParam, server_addr),
    TEXT(ConfServerParam, backup_server_addr),
    TEXT(ConfServerParam, server_addr_ipv6),
    TEXT(ConfServerParam, backup_server_addr_ipv6),
    TEXT(ConfServerParam, guaranteeHttpProxyIpv4),
    TEXT(ConfServerParam, guaranteeHttpProxyIpv6),
    TEXT(ConfServerParam, domain_uri),
    TEXT(ConfServerParam, signalProxyServerAddr),
};
constexpr ConfTextTable kConfServerParam = TABLE(kConfServerParamRows);
// A nested record and a text can stand in one table in any order, since the walk decides row by
// row: a sub pointer means go down, a null one means search for the zero. This record has 8 + 1 =
// 9 texts.
constexpr ConfTextRow kConfMngDetectParamRows[] = {
    RECORD(CONFCTRL_S_CONF_MNG_DETECT_PARAM, server, kConfServerParam),
    TEXT(CONFCTRL_S_CONF_MNG_DETECT_PARAM, requestId),
};
constexpr ConfTextTable kConfMngDetectParam = TABLE(kConfMngDetectParamRows);
constexpr ConfTextRow kCreateBcParamRows[] = {
    TEXT(CONFCTRL_S_CREATE_BC_PARAM, conferenceID),
    TEXT(CONFCTRL_S_CREATE_BC_PARAM, defaultBreakoutName),
};
constexpr ConfTextTable kCreateBcParam = TABLE(kCreateBcParamRows);
// The text comes before basic here but after it in the booking table. Nothing depends on this,
// because every row carries its own offset and none is worked out from the row before.
constexpr ConfTextRow kCreateConfParamRows[] = {
    TEXT(CONFCTRL_S_CREATE_CONF_PARAM, appAttribute),
    RECORD(CONFCTRL_S_CREATE_CONF_PARAM, basic, kConfBasicParam),
};
constexpr ConfTextTable kCreateConfParam = TABLE(kCreateConfParamRows);
// A record with a single text still goes through TABLE, which gives count 1, so the walk needs no
// special case for it.
constexpr ConfTextRow kCustomTransAnswerRows[] = {
    TEXT(CONFCTRL_S_CUSTOM_TRANS_ANSWER, participantID),
};
constexpr ConfTextTable kCustomTransAnswer = TABLE(kCustomTransAnswerRows);
constexpr ConfTextRow kDeleteSubBcParamRows[] = {
    TEXT(CONFCTRL_S_DELETE_SUB_BC_PARAM, conferenceID),
    TEXT(CONFCTRL_S_DELETE_SUB_BC_PARAM, breakoutID),
};
constexpr ConfTextTable kDeleteSubBcParam = TABLE(kDeleteSubBcParamRows);
// Two texts of one record are checked apart, each within its own width. A zero in name does not
// help confId if confId is full, as the search for confId stops at the end of its field.
constexpr ConfTextRow kDocCreateFolderParamRows[] = {
    TEXT(CONFCTRL_S_DOC_CREATE_FOLDER_PARAM, confId),
    TEXT(CONFCTRL_S_DOC_CREATE_FOLDER_PARAM, name),
};
constexpr ConfTextTable kDocCreateFolderParam = TABLE(kDocCreateFolderParamRows);
constexpr ConfTextRow kDocDeleteParamRows[] = {
    TEXT(CONFCTRL_S_DOC_DELETE_PARAM, guid),
};
constexpr ConfTextTable kDocDeleteParam = TABLE(kDocDeleteParamRows);
constexpr ConfTextRow kDocOperateRightParamRows[] = {
    TEXT(CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM, confId),
};
constexpr ConfTextTable kDocOperateRightParam = TABLE(kDocOperateRightParamRows);
constexpr ConfTextRow kDocQueryFileListParamRows[] = {
    TEXT(CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM, guid),
};
constexpr ConfTextTable kDocQueryFileListParam = TABLE(kDocQueryFileListParamRows);
// Both fields are checked in every record of this type, whether or not a request uses subConfID.
// An unused one must be left as an empty text and not as uninitialised bytes.
constexpr ConfTextRow kGetConfInfoParamRows[] = {
    TEXT(CONFCTRL_S_GET_CONF_INFO_PARAM, conferenceID),
    TEXT(CONFCTRL_S_GET_CONF_INFO_PARAM, subConfID),
};
constexpr ConfTextTable kGetConfInfoParam = TABLE(kGetConfInfoParamRows);
// The null rows pointer goes together with count 0. When the first text row is added, replace both
// with TABLE, because a count above 0 with null rows would be read through null.
constexpr ConfTextTable kGetVmrListParam = {nullptr, 0};
constexpr ConfTextRow kInviteHangupInfoRows[] = {
    TEXT(CONFCTRL_S_INVITE_HANGUP_INFO, conferenceID),
};
constexpr ConfTextTable kInviteHangupInfo = TABLE(kInviteHangupInfoRows);
// The check gives only true or false and logs nothing, so the contents of password do not reach
// the log from there. Keep that in mind when adding a trace to find a failing field.
constexpr ConfTextRow kJoinConfParamRows[] = {
    TEXT(CONFCTRL_S_JOIN_CONF_PARAM, confId),
    TEXT(CONFCTRL_S_JOIN_CONF_PARAM, password),
    TEXT(CONFCTRL_S_JOIN_CONF_PARAM, nickName),
    TEXT(CONFCTRL_S_JOIN_CONF_PARAM, sbcAddress),
    TEXT(CONFCTRL_S_JOIN_CONF_PARAM, userAgent),
};
constexpr ConfTextTable kJoinConfParam = TABLE(kJoinConfParamRows);
constexpr ConfTextTable kJoinDeviceInfo = {nullptr, 0};
constexpr ConfTextRow kJoinLanChannelReportRows[] = {
    TEXT(CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT, listenLanRoomID),
    TEXT(CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT, speakLanRoomID),
};
constexpr ConfTextTable kJoinLanChannelReport = TABLE(kJoinLanChannelReportRows);
constexpr ConfTextTable kLanguageChannelParam = {nullptr, 0};
// The same rule holds for a password as for any text: one that fills its field to the last byte
// leaves no room for the zero and the record is refused, not cut short.
constexpr ConfTextRow kLinkConfRandomParamRows[] = {
    TEXT(CONFCTRL_S_LINK_CONF_RANDOM_PARAM, conferenceID),
    TEXT(CONFCTRL_S_LINK_CONF_RANDOM_PARAM, password),
};
constexpr ConfTextTable kLinkConfRandomParam = TABLE(kLinkConfRandomParamRows);
// With server embedded, this record has 2 + 8 = 10 texts. Every address in server must end too,
// including a backup or IPv6 address that is not in use.
constexpr ConfTextRow kLinkJoinAuthParamRows[] = {
    TEXT(CONFCTRL_S_LINK_JOIN_AUTH_PARAM, conferenceID),
    TEXT(CONFCTRL_S_LINK_JOIN_AUTH_PARAM, password),
    RECORD(CONFCTRL_S_LINK_JOIN_AUTH_PARAM, server, kConfServerParam),
};
constexpr ConfTextTable kLinkJoinAuthParam = TABLE(kLinkJoinAuthParamRows);
// The rows name members of this struct alone; the macros are case sensitive, so a member called
// text, as in the subtitle record below, does not clash with TEXT.
constexpr ConfTextRow kLocalProjectionParamRows[] = {
    TEXT(CONFCTRL_S_LOCAL_PROJECTION_PARAM, projection_code),
    TEXT(CONFCTRL_S_LOCAL_PROJECTION_PARAM, user_id),
    TEXT(CONFCTRL_S_LOCAL_PROJECTION_PARAM, agent),
    TEXT(CONFCTRL_S_LOCAL_PROJECTION_PARAM, temp_key),
};
constexpr ConfTextTable kLocalProjectionParam = TABLE(kLocalProjectionParamRows);
constexpr ConfTextRow kLocalSubtitleRows[] = {
    TEXT(CONFCTRL_S_LOCAL_SUBTITLE, speakerName),
    TEXT(CONFCTRL_S_LOCAL_SUBTITLE, text),
};
constexpr ConfTextTable kLocalSubtitle = TABLE(kLocalSubtitleRows);
constexpr ConfTextTable kMediaQualityStatus = {nullptr, 0};
// This lists basic directly instead of nesting kBookConfParam, although it has the same fields
// plus conferenceID. The struct is another one with offsets of its own, so a text added to the
// booking table must be considered here separately.
constexpr ConfTextRow kModifyConfParamRows[] = {
    TEXT(CONFCTRL_S_MODIFY_CONF_PARAM, conferenceID),
    TEXT(CONFCTRL_S_MODIFY_CONF_PARAM, startTime),
    RECORD(CONFCTRL_S_MODIFY_CONF_PARAM, basic, kConfBasicParam),
    TEXT(CONFCTRL_S_MODIFY_CONF_PARAM, appAttribute),
};
constexpr ConfTextTable kModifyConfParam = TABLE(kModifyConfParamRows);
// The same shape as the booking of a cycle, but modify brings one text more: 3 + 8 = 11 in modify
// and 2 in cycle make 13.
constexpr ConfTextRow kModifyCycleConfParamRows[] = {
    RECORD(CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM, modify, kModifyConfParam),
    RECORD(CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM, cycle, kCycleConfParam),
};
constexpr ConfTextTable kModifyCycleConfParam = TABLE(kModifyCycleConfParamRows);
constexpr ConfTextRow kModifySubBcParamRows[] = {
    TEXT(CONFCTRL_S_MODIFY_SUB_BC_PARAM, conferenceID),
    TEXT(CONFCTRL_S_MODIFY_SUB_BC_PARAM, breakoutID),
    TEXT(CONFCTRL_S_MODIFY_SUB_BC_PARAM, breakoutName),
};
constexpr ConfTextTable kModifySubBcParam = TABLE(kModifySubBcParamRows);
constexpr ConfTextRow kModifySubCycleConfParamRows[] = {
    TEXT(CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM, conferenceID),
    TEXT(CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM, subConfID),
};
constexpr ConfTextTable kModifySubCycleConfParam = TABLE(kModifySubCycleConfParamRows);
// All five rows describe one move. Records that are handed over as an array need one check per
// element, because the table knows the layout of a single record and nothing about its neighbours.
constexpr ConfTextRow kMoveBcAttendeeInfoRows[] = {
    TEXT(CONFCTRL_S_MOVE_BC_ATTENDEE_INFO, callNumber),
    TEXT(CONFCTRL_S_MOVE_BC_ATTENDEE_INFO, userAgent),
    TEXT(CONFCTRL_S_MOVE_BC_ATTENDEE_INFO, moveTo),
    TEXT(CONFCTRL_S_MOVE_BC_ATTENDEE_INFO, operatorName),
    TEXT(CONFCTRL_S_MOVE_BC_ATTENDEE_INFO, moveToBCName),
};
constexpr ConfTextTable kMoveBcAttendeeInfo = TABLE(kMoveBcAttendeeInfoRows);
constexpr ConfTextTable kMuteConfParam = {nullptr, 0};
// Used only as the element table of kNetDetectSrvs. ConfTextsOf has no overload for a single
// element.
constexpr ConfTextRow kNetDetectSrvRows[] = {
    TEXT(CONFCTRL_S_NET_DETECT_SRV, address),
};
constexpr ConfTextTable kNetDetectSrv = TABLE(kNetDetectSrvRows);
// One row covers the whole array. If srvs had 4 elements, the walk would look at address four
// times, each time one element width further, and stop at the first without a zero.
constexpr ConfTextRow kNetDetectSrvsRows[] = {
    RECORDS(CONFCTRL_S_NET_DETECT_SRVS, srvs, kNetDetectSrv),
};
constexpr ConfTextTable kNetDetectSrvs = TABLE(kNetDetectSrvsRows);
// Six separate texts. The limit of each is its own array, so a long text cannot borrow space from
// a short command next to it.
constexpr ConfTextRow kPantoChatCmdRows[] = {
    TEXT(CONFCTRL_S_PANTO_CHAT_CMD, request_id),
    TEXT(CONFCTRL_S_PANTO_CHAT_CMD, job_id),
    TEXT(CONFCTRL_S_PANTO_CHAT_CMD, robot_id),
    TEXT(CONFCTRL_S_PANTO_CHAT_CMD, chat_id),
    TEXT(CONFCTRL_S_PANTO_CHAT_CMD, command),
    TEXT(CONFCTRL_S_PANTO_CHAT_CMD, text),
};
constexpr ConfTextTable kPantoChatCmd = TABLE(kPantoChatCmdRows);
constexpr ConfTextRow kPantoRoomInfoRows[] = {
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, account),
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, corpId),
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, pantoRoomId),
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, projectId),
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, pantoRobotId),
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, url),
    TEXT(CONFCTRL_S_PANTO_ROOM_INFO, ttsVoiceAssetId),
};
constexpr ConfTextTable kPantoRoomInfo = TABLE(kPantoRoomInfoRows);
// Several members have the same names as in the room record above, but the rows take T from this
// struct. When copying rows between tables, change the type in every row: a leftover type may
// still compile if it has that member.
constexpr ConfTextRow kPantoTaskDriveRows[] = {
    TEXT(CONFCTRL_S_PANTO_TASK_DRIVE, pantoRoomId),
    TEXT(CONFCTRL_S_PANTO_TASK_DRIVE, projectId),
    TEXT(CONFCTRL_S_PANTO_TASK_DRIVE, pantoRobotId),
    TEXT(CONFCTRL_S_PANTO_TASK_DRIVE, drivenAccount),
    TEXT(CONFCTRL_S_PANTO_TASK_DRIVE, drivenRealNameAccount),
    TEXT(CONFCTRL_S_PANTO_TASK_DRIVE, ttsVoiceAssetId),
};
constexpr ConfTextTable kPantoTaskDrive = TABLE(kPantoTaskDriveRows);
constexpr ConfTextRow kParticipantInConfParamRows[] = {
    TEXT(CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM, confUuid),
    TEXT(CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM, participantId),
};
constexpr ConfTextTable kParticipantInConfParam = TABLE(kParticipantInConfParamRows);
constexpr ConfTextRow kPreLeaveConfParamRows[] = {
    TEXT(CONFCTRL_S_PRE_LEAVE_CONF_PARAM, targetBreakoutID),
};
constexpr ConfTextTable kPreLeaveConfParam = TABLE(kPreLeaveConfParamRows);
// The user and password are checked even when no proxy is wanted, so a record without a proxy
// needs empty texts here.
constexpr ConfTextRow kProxyParamRows[] = {
    TEXT(CONFCTRL_S_PROXY_PARAM, proxyServer),
    TEXT(CONFCTRL_S_PROXY_PARAM, proxyUser),
    TEXT(CONFCTRL_S_PROXY_PARAM, proxyPassword),
};
constexpr ConfTextTable kProxyParam = TABLE(kProxyParamRows);
constexpr ConfTextRow kQueryChatMessageRows[] = {
    TEXT(CONFCTRL_S_QUERY_CHAT_MESSAGE, channelId),
};
constexpr ConfTextTable kQueryChatMessage = TABLE(kQueryChatMessageRows);
// The rows for conferenceID, password and random appear again in kUserTokenParam, where they
// belong to a different struct. The two lists are kept by hand and do not follow each other.
constexpr ConfTextRow kQueryConfInfoForJoinParamRows[] = {
    TEXT(CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM, conferenceID),
    TEXT(CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM, password),
    TEXT(CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM, random),
};
constexpr ConfTextTable kQueryConfInfoForJoinParam = TABLE(kQueryConfInfoForJoinParamRows);
constexpr ConfTextRow kRegionControlQueryParamRows[] = {
    TEXT(CONFCTRL_S_REGION_CONTROL_QUERY_PARAM, conferenceID),
    TEXT(CONFCTRL_S_REGION_CONTROL_QUERY_PARAM, password),
};
constexpr ConfTextTable kRegionControlQueryParam = TABLE(kRegionControlQueryParamRows);
// The mixed spelling of these members is that of the struct. The field called type is listed as a
// text like the others, so it is searched for a zero over its full width.
constexpr ConfTextRow kStartProjectionParamRows[] = {
    TEXT(CONFCTRL_S_START_PROJECTION_PARAM, PairCode),
    TEXT(CONFCTRL_S_START_PROJECTION_PARAM, IPAddress),
    TEXT(CONFCTRL_S_START_PROJECTION_PARAM, UniCode),
    TEXT(CONFCTRL_S_START_PROJECTION_PARAM, type),
    TEXT(CONFCTRL_S_START_PROJECTION_PARAM, random),
    TEXT(CONFCTRL_S_START_PROJECTION_PARAM, verify_code),
};
constexpr ConfTextTable kStartProjectionParam = TABLE(kStartProjectionParamRows);
constexpr ConfTextRow kSwitchRoleParamRows[] = {
    TEXT(CONFCTRL_S_SWITCH_ROLE_PARAM, participantID),
};
constexpr ConfTextTable kSwitchRoleParam = TABLE(kSwitchRoleParamRows);
// The search is bounded by the width of each field, so a device text without an end is found
// without reading into the next field.
constexpr ConfTextRow kTerminalDeviceParamRows[] = {
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, microphoneInfo),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, speakerInfo),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, cameraInfo),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, firewallType),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, sbcMediaIP),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, msIP),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, deviceId),
    TEXT(CONFCTRL_S_TERMINAL_DEVICE_PARAM, reportUUID),
};
constexpr ConfTextTable kTerminalDeviceParam = TABLE(kTerminalDeviceParamRows);
// Thirteen rows, the last of them accessSubtype. A record that passes has been searched in all
// thirteen, while one with a bad version is refused after the first.
constexpr ConfTextRow kTerminalPublicParamRows[] = {
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, version),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, deviceId),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, brand),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, deviceModel),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, cpu),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, resolution),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, appId),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, language),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, osName),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, osVersion),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, carrier),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, access),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_PARAM, accessSubtype),
};
constexpr ConfTextTable kTerminalPublicParam = TABLE(kTerminalPublicParamRows);
constexpr ConfTextRow kTerminalPublicSdkParamRows[] = {
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM, uuid),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM, account),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM, cloudusgIp),
    TEXT(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM, sbcIp),
};
constexpr ConfTextTable kTerminalPublicSdkParam = TABLE(kTerminalPublicSdkParamRows);
// The four numbered texts are separate members and not an array, so each has its own row. One row
// over the four would accept a record in which only one of them ends.
constexpr ConfTextRow kTlsParamRows[] = {
    TEXT(CONFCTRL_S_TLS_PARAM, tlsText1),
    TEXT(CONFCTRL_S_TLS_PARAM, tlsText2),
    TEXT(CONFCTRL_S_TLS_PARAM, tlsText3),
    TEXT(CONFCTRL_S_TLS_PARAM, tlsText4),
};
constexpr ConfTextTable kTlsParam = TABLE(kTlsParamRows);
constexpr ConfTextRow kTtsJobRows[] = {
    TEXT(CONFCTRL_S_TTS_JOB, job_id),
    TEXT(CONFCTRL_S_TTS_JOB, project_id),
    TEXT(CONFCTRL_S_TTS_JOB, voice_asset_id),
    TEXT(CONFCTRL_S_TTS_JOB, text),
};
constexpr ConfTextTable kTtsJob = TABLE(kTtsJobRows);
// Five texts of its own and the eight of server make 13. The server row comes last, so its
// addresses are looked at only when the five before it have passed.
constexpr ConfTextRow kUserTokenParamRows[] = {
    TEXT(CONFCTRL_S_USER_TOKEN_PARAM, conferenceID),
    TEXT(CONFCTRL_S_USER_TOKEN_PARAM, password),
    TEXT(CONFCTRL_S_USER_TOKEN_PARAM, random),
    TEXT(CONFCTRL_S_USER_TOKEN_PARAM, loginAccount),
    TEXT(CONFCTRL_S_USER_TOKEN_PARAM, name),
    RECORD(CONFCTRL_S_USER_TOKEN_PARAM, server, kConfServerParam),
};
constexpr ConfTextTable kUserTokenParam = TABLE(kUserTokenParamRows);
// The invitor and scheduler groups are flat members here and not nested records, so a field added
// to one group in the struct needs a row of its own in this list of fifteen.
constexpr ConfTextRow kConfCtrlIncomingInfoRows[] = {
    TEXT(ConfCtrlIncomingInfo, subject),
    TEXT(ConfCtrlIncomingInfo, conferenceID),
    TEXT(ConfCtrlIncomingInfo, inviteNumber),
    TEXT(ConfCtrlIncomingInfo, invitor),
    TEXT(ConfCtrlIncomingInfo, invitorAliasCN),
    TEXT(ConfCtrlIncomingInfo, invitorAliasEN),
    TEXT(ConfCtrlIncomingInfo, invitorExtendedField),
    TEXT(ConfCtrlIncomingInfo, vmrConferenceID),
    TEXT(ConfCtrlIncomingInfo, thirdAccount),
    TEXT(ConfCtrlIncomingInfo, scheduler),
    TEXT(ConfCtrlIncomingInfo, schedulerAliasCN),
    TEXT(ConfCtrlIncomingInfo, schedulerAliasEN),
    TEXT(ConfCtrlIncomingInfo, schedulerExtendedField),
    TEXT(ConfCtrlIncomingInfo, inviteUserId),
    TEXT(ConfCtrlIncomingInfo, corpId),
};
constexpr ConfTextTable kConfCtrlIncomingInfo = TABLE(kConfCtrlIncomingInfoRows);
// The record holds one server, against four and a list of regions in WssStartParam below. Its
// texts come to 5 + 8 = 13.
constexpr ConfTextRow kConfCtrlWssStartParamRows[] = {
    TEXT(ConfCtrlWssStartParam, token),
    TEXT(ConfCtrlWssStartParam, userAgent),
    RECORD(ConfCtrlWssStartParam, ctrlServer, kConfServerParam),
    TEXT(ConfCtrlWssStartParam, deviceID),
    TEXT(ConfCtrlWssStartParam, requestId),
    TEXT(ConfCtrlWssStartParam, nearbyMediaNodeName),
};
constexpr ConfTextTable kConfCtrlWssStartParam = TABLE(kConfCtrlWssStartParamRows);
// A region has its name and two servers, 1 + 2 * 8 = 17 texts. Both servers use the same table;
// only the offset in the row tells them apart. The table must stay above kWssStartParam, which
// stores its address.
constexpr ConfTextRow kRegionParamRows[] = {
    TEXT(RegionParam, regionName),
    RECORD(RegionParam, confCtrlServer, kConfServerParam),
    RECORD(RegionParam, confMngServer, kConfServerParam),
};
constexpr ConfTextTable kRegionParam = TABLE(kRegionParamRows);
// The largest walk in this list: 11 texts of its own and 4 * 8 = 32 in the four servers make 43,
// and each region adds 17. With an array of two regions that would be 43 + 34 = 77. Regions beyond
// those in use are walked as well, so they must be zeroed before the check.
constexpr ConfTextRow kWssStartParamRows[] = {
    TEXT(WssStartParam, token),
    TEXT(WssStartParam, userAgent),
    RECORD(WssStartParam, mngServer, kConfServerParam),
    RECORD(WssStartParam, ctrlServer, kConfServerParam),
    RECORD(WssStartParam, websocketUri, kConfServerParam),
    RECORD(WssStartParam, reserveServer, kConfServerParam),
    TEXT(WssStartParam, nearbyMediaNodeName),
    TEXT(WssStartParam, currentRegionName),
    RECORDS(WssStartParam, regions, kRegionParam),
    TEXT(WssStartParam, deviceID),
    TEXT(WssStartParam, pathSecondId),
    TEXT(WssStartParam, pathFirstId),
    TEXT(WssStartParam, conferenceId),
    TEXT(WssStartParam, appid),
    TEXT(WssStartParam, userId),
    TEXT(WssStartParam, urlPrefix),
};
constexpr ConfTextTable kWssStartParam = TABLE(kWssStartParamRows);
// No table above nests this one or the three after it. Each describes one element, so a caller
// that has a list of them must repeat the check for every element.
constexpr ConfTextRow kAttendeeRows[] = {
    TEXT(CONFCTRL_S_ATTENDEE, number),
    TEXT(CONFCTRL_S_ATTENDEE, userUUID),
    TEXT(CONFCTRL_S_ATTENDEE, name),
    TEXT(CONFCTRL_S_ATTENDEE, email),
    TEXT(CONFCTRL_S_ATTENDEE, sms),
    TEXT(CONFCTRL_S_ATTENDEE, accountId),
    TEXT(CONFCTRL_S_ATTENDEE, appId),
    TEXT(CONFCTRL_S_ATTENDEE, thirdAccount),
    TEXT(CONFCTRL_S_ATTENDEE, userAgent),
    TEXT(CONFCTRL_S_ATTENDEE, aliasCN),
    TEXT(CONFCTRL_S_ATTENDEE, aliasEN),
    TEXT(CONFCTRL_S_ATTENDEE, extendedField),
    TEXT(CONFCTRL_S_ATTENDEE, corpId),
};
constexpr ConfTextTable kAttendee = TABLE(kAttendeeRows);
constexpr ConfTextRow kWaitingAttendeeItemRows[] = {
    TEXT(CONFCTRL_S_WAITING_ATTENDEE_ITEM, number),
    TEXT(CONFCTRL_S_WAITING_ATTENDEE_ITEM, participantID),
};
constexpr ConfTextTable kWaitingAttendeeItem = TABLE(kWaitingAttendeeItemRows);
// The three texts are checked for their end only. Whether targetBC names something that exists is
// not decided here.
constexpr ConfTextRow kBcAttendeeAssignRows[] = {
    TEXT(CONFCTRL_S_BC_ATTENDEE_ASSIGN, callNumber),
    TEXT(CONFCTRL_S_BC_ATTENDEE_ASSIGN, userAgent),
    TEXT(CONFCTRL_S_BC_ATTENDEE_ASSIGN, targetBC),
};
constexpr ConfTextTable kBcAttendeeAssign = TABLE(kBcAttendeeAssignRows);
constexpr ConfTextRow kChatPrivateUserRows[] = {
    TEXT(CONFCTRL_S_CHAT_PRIVATE_USER, userUuid),
    TEXT(CONFCTRL_S_CHAT_PRIVATE_USER, userAgent),
};
constexpr ConfTextTable kChatPrivateUser = TABLE(kChatPrivateUserRows);
#undef TEXT
#undef TEXTS
#undef RECORD
#undef RECORDS
#undef TABLE

}  // namespace

// The overload is picked from the pointer type when compiling, and the unnamed pointer is never
// read, so a null pointer of the right type will do. The tables are hidden in the unnamed
// namespace and do not carry their record type, which makes these functions the one place that
// ties a record to its rows. Pairing a type with the wrong table would still compile, so check
// both names when adding one.
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ACCEPT_CONF_PARAM *) { return kAcceptConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *) { return kAddAttendeeWithPwdParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ADD_SUB_BC_PARAM *) { return kAddSubBcParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ANSWER_HELP_INFO *) { return kAnswerHelpInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ANY_PORT_DETECT_PARAM *) { return kAnyPortDetectParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ASK_HELP_INFO *) { return kAskHelpInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BC_PURE_SETTING_INFO *) { return kBcPureSettingInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BOOK_CONF_PARAM *) { return kBookConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *) { return kBookCycleConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *) { return kCancelCycleConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *) { return kCancelSubCycleConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *) { return kChangeVmrInfoParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CHAT_MESSAGE *) { return kChatMessage; }
// Records without text rows have an overload too, so code that asks for the table of a record can
// treat all types alike and gets a table that passes.
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CLIENT_CAPABILITIES *) { return kClientCapabilities; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *) { return kConfMngDetectParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CREATE_BC_PARAM *) { return kCreateBcParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CREATE_CONF_PARAM *) { return kCreateConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CUSTOM_TRANS_ANSWER *) { return kCustomTransAnswer; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DELETE_SUB_BC_PARAM *) { return kDeleteSubBcParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *) { return kDocCreateFolderParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_DELETE_PARAM *) { return kDocDeleteParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *) { return kDocOperateRightParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *) { return kDocQueryFileListParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_GET_CONF_INFO_PARAM *) { return kGetConfInfoParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_GET_VMR_LIST_PARAM *) { return kGetVmrListParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_INVITE_HANGUP_INFO *) { return kInviteHangupInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_JOIN_CONF_PARAM *) { return kJoinConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_JOIN_DEVICE_INFO *) { return kJoinDeviceInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *) { return kJoinLanChannelReport; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *) { return kLanguageChannelParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *) { return kLinkConfRandomParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *) { return kLinkJoinAuthParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *) { return kLocalProjectionParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LOCAL_SUBTITLE *) { return kLocalSubtitle; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MEDIA_QUALITY_STATUS *) { return kMediaQualityStatus; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_CONF_PARAM *) { return kModifyConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *) { return kModifyCycleConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_SUB_BC_PARAM *) { return kModifySubBcParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *) { return kModifySubCycleConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *) { return kMoveBcAttendeeInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MUTE_CONF_PARAM *) { return kMuteConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_NET_DETECT_SRVS *) { return kNetDetectSrvs; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PANTO_CHAT_CMD *) { return kPantoChatCmd; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PANTO_ROOM_INFO *) { return kPantoRoomInfo; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PANTO_TASK_DRIVE *) { return kPantoTaskDrive; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *) { return kParticipantInConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *) { return kPreLeaveConfParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PROXY_PARAM *) { return kProxyParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_QUERY_CHAT_MESSAGE *) { return kQueryChatMessage; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *) { return kQueryConfInfoForJoinParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *) { return kRegionControlQueryParam; }
// A single address gets the same table that the groups use for their elements, so both ways of
// passing one are held to the same check.
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *) { return kSinglePortDetectParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_START_PROJECTION_PARAM *) { return kStartProjectionParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_SWITCH_ROLE_PARAM *) { return kSwitchRoleParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TERMINAL_DEVICE_PARAM *) { return kTerminalDeviceParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *) { return kTerminalPublicParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *) { return kTerminalPublicSdkParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TLS_PARAM *) { return kTlsParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TTS_JOB *) { return kTtsJob; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_USER_TOKEN_PARAM *) { return kUserTokenParam; }
const ConfTextTable &ConfTextsOf(const ConfCtrlIncomingInfo *) { return kConfCtrlIncomingInfo; }
const ConfTextTable &ConfTextsOf(const ConfCtrlWssStartParam *) { return kConfCtrlWssStartParam; }
// For a server record passed alone. When it is embedded in another record, the outer table already
// leads to these rows and no second check is needed.
const ConfTextTable &ConfTextsOf(const ConfServerParam *) { return kConfServerParam; }
const ConfTextTable &ConfTextsOf(const WssStartParam *) { return kWssStartParam; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ATTENDEE *) { return kAttendee; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_WAITING_ATTENDEE_ITEM *) { return kWaitingAttendeeItem; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BC_ATTENDEE_ASSIGN *) { return kBcAttendeeAssign; }
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CHAT_PRIVATE_USER *) { return kChatPrivateUser; }
