// The REST frame's table: one row per asynchronous REST request of the
// management side, in SolvaneRestId order. The columns are described above
// SolvaneRestRow; the builders and parsers live with their requests.
#include "confctrl_events.h"
#include "mav_http.h"
#include "solvane_conf_doc.h"
#include "solvane_join_auth.h"
#include "solvane_local_conf_manage.h"
#include "solvane_miss_call_report.h"
#include "solvane_presence_query.h"
#include "solvane_projection.h"
#include "solvane_rest_frame.h"
#include "solvane_vmr.h"
#include "solvane_vote_service.h"

namespace {

constexpr uint32_t GET = CONFCTRL_HTTP_METHOD_GET;
constexpr uint32_t POST = CONFCTRL_HTTP_METHOD_POST;
constexpr uint32_t PUT = CONFCTRL_HTTP_METHOD_PUT;
constexpr uint32_t DEL = CONFCTRL_HTTP_METHOD_DELETE;
// With PARSER a status such as 500 still reaches the parser, so a row using it needs one that
// looks at the status or at the server's own code.
constexpr SolvaneRestStatus PARSER = SOLVANE_REST_STATUS_PARSER;
// The two rows without a parser use BEFORE, because EndWithAnswer looks at the status of an AFTER
// row only once a parser has run: a 404 would otherwise end with code 0.
constexpr SolvaneRestStatus BEFORE = SOLVANE_REST_STATUS_BEFORE;
// The test is for exactly 200, so 201 too is handed to ConfctrlGetErrnoByHttpStatus when the
// parser returned 0.
constexpr SolvaneRestStatus AFTER = SOLVANE_REST_STATUS_AFTER;
// What a request in flight ends with at the shut-down: the HTTP layer's
// own result, or (the local management requests) an unanswered request's.
constexpr uint32_t DROPPED = MAV_HTTP_ERR_NOT_INIT;
// Starts no failover although it is the time-out result: solvane_OnRestAbandoned goes straight to
// solvane_EndRest, past the resend in solvane_OnRestAnswer.
constexpr uint32_t UNANSWERED = MAV_HTTP_ERR_TIMEOUT;

// Leaves the request's address list empty, so the first time-out finds 0 >= 0 and ends it.
constexpr uint32_t F_NO_FAILOVER = SOLVANE_REST_F_NO_FAILOVER;
// Matters when the parser returns a code: without it (or F_ALWAYS) EndWithAnswer withholds what
// the parser filled in. A failure found before the parser runs still posts no record.
constexpr uint32_t F_ANSWERED = SOLVANE_REST_F_RECORD_ANSWERED;
// Does not cover a refused send, which solvane_SendRest ends through PostRefusal; that takes
// F_REFUSED.
constexpr uint32_t F_ALWAYS = SOLVANE_REST_F_RECORD_ALWAYS;
// The vote nonce row joins this with F_ALWAYS, so its event has a record in each outcome unless
// its parser clears withRecord.
constexpr uint32_t F_REFUSED = SOLVANE_REST_F_RECORD_REFUSED;
// The init vote row has F_ALWAYS as well, yet its refused send stays silent: PostRefusal returns
// on this flag first, and only the return value of solvane_SendRest tells.
constexpr uint32_t F_QUIET = SOLVANE_REST_F_QUIET_REFUSAL;
// Works on the final code: a parser that returns a code gets the event posted for it, so it must
// return 0 once it has posted one itself.
constexpr uint32_t F_FAILURE_ONLY = SOLVANE_REST_F_FAILURE_ONLY;
// Needed by F_INPUT_RECORD and F_INPUT_WORD, which after the send read the input from ownerData
// and find nothing without it.
constexpr uint32_t F_KEEP = SOLVANE_REST_F_KEEP_INPUT;
constexpr uint32_t F_INPUT_RECORD = SOLVANE_REST_F_INPUT_RECORD;
// Acts once, in solvane_SendRest: a resend to the next address posts no second URL.
constexpr uint32_t F_URL = SOLVANE_REST_F_POST_URL;
constexpr uint32_t F_INPUT_WORD = SOLVANE_REST_F_INPUT_WORD;
// 0x1 | 0x20 | 0x40 = 0x61; the query row adds 0x200 and has 0x261. These rows have record size 0,
// so their failures carry the code and at most that word.
constexpr uint32_t F_LOCAL = F_NO_FAILOVER | F_FAILURE_ONLY | F_KEEP;

// The builders of the requests whose caller gives path and body.
constexpr SolvaneRestUrlBuilder GIVEN_URL = solvane_RestGivenPathUrl;
// The GET and DELETE rows use it as well: an empty text becomes a null body in solvane_SendRest.
constexpr SolvaneRestBodyBuilder GIVEN_BODY = solvane_RestGivenBody;
constexpr SolvaneRestHeaderBuilder JWT_HEADERS = solvane_RestCommonJwtHeaders;

/* Columns: name, method, URL, headers, body, status, parser, event,
 * record size, shut-down result, flags. Index = SolvaneRestId. */
const SolvaneRestRow kRestRows[SOLVANE_REST_COUNT] = {
    {"solvane_VmrListRspNotify", GET, solvane_VmrListUrl, solvane_RestCommonJwtHeaders, nullptr, BEFORE,
     solvane_VmrListParse, CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, sizeof(CONFCTRL_S_VMR_INFO), DROPPED, F_ALWAYS},
    {"solvane_InitVoteNotify", POST, solvane_InitVoteUrl, solvane_VoteHeaders, solvane_InitVoteBody, BEFORE,
     solvane_InitVoteParse, CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, sizeof(CONFCTRL_S_VOTE_SERVICE_INFO),
     DROPPED, F_ALWAYS | F_QUIET},
    {"solvane_ParticipantInConfRspNotify", GET, solvane_PresenceUrl, solvane_RestCommonHeaders, nullptr, BEFORE,
     solvane_PresenceParse, CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, sizeof(CONFCTRL_S_PARTICIPANT_IN_CONF),
     DROPPED, F_ALWAYS},
    {"solvane_VoteNonceAnswer", POST, solvane_VoteNonceUrl, solvane_VoteHeaders, solvane_VoteNonceBody, BEFORE,
     solvane_VoteNonceParse, CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT,
     sizeof(CONFCTRL_S_VOTE_NONCE_INFO), DROPPED, F_ALWAYS | F_REFUSED},
    {"solvane_PairCodeAnswer", POST, solvane_PairCodeUrl, solvane_PairCodeHeaders, solvane_PairCodeBody, PARSER,
     solvane_PairCodeParse, CONFCTRL_E_EVT_START_PROJECTION_RESULT, sizeof(CONFCTRL_S_PAIR_CODE_INFO), DROPPED,
     F_ANSWERED},
    {"solvane_LocalProjectionAnswer", POST, solvane_LocalProjectionUrl, solvane_LocalProjectionHeaders,
     solvane_LocalProjectionBody, PARSER, solvane_LocalProjectionParse, CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT,
     sizeof(CONFCTRL_S_LOCAL_PROJECTION_RESULT), DROPPED, F_ANSWERED},
    {"solvane_ApplyDocOperRightAnswer", POST, solvane_DocRightUrl, solvane_DocRightHeaders, solvane_DocRightBody,
     AFTER, solvane_DocRightParse, CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, SOLVANE_DOC_ACCESS_URL_LEN, DROPPED,
     0},
    {"solvane_CreateFolderAnswer", POST, solvane_DocFolderUrl, solvane_DocTokenHeaders, solvane_CreateFolderBody,
     AFTER, solvane_CreateFolderParse, CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, SOLVANE_DOC_GUID_LEN, DROPPED, 0},
    {"solvane_QueryDocFileListAnswer", GET, solvane_DocFileListUrlOf, solvane_DocTokenHeaders, nullptr, PARSER,
     solvane_DocFileListParse, CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, sizeof(CONFCTRL_S_DOC_FILE_LIST),
     DROPPED, 0},
    {"solvane_DelDocFileFolderAnswer", DEL, solvane_DelDocUrl, solvane_DocTokenHeaders, nullptr, BEFORE, nullptr,
     CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT, 0, DROPPED, 0},
    {"solvane_ChangeVmrInfoAnswer", PUT, solvane_ChangeVmrUrl, solvane_RestCommonHeaders, solvane_ChangeVmrBody,
     PARSER, solvane_ChangeVmrParse, CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT, 0, DROPPED, 0},
    {"solvane_PstnMissCallAnswer", POST, solvane_MissCallUrl, solvane_MissCallHeaders, solvane_MissCallBodyOf,
     BEFORE, nullptr, CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT, sizeof(CONFCTRL_S_PSTN_MISS_CALL_INFO),
     DROPPED, F_FAILURE_ONLY | F_KEEP | F_INPUT_RECORD},
    {"solvane_LinkConfRandomAnswer", GET, solvane_LinkRandomUrl, solvane_RandomHeaders, nullptr, AFTER,
     solvane_LinkRandomParse, CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, sizeof(CONFCTRL_S_LINK_CONF_RANDOM_RESULT),
     DROPPED, F_NO_FAILOVER | F_ANSWERED | F_URL},
    {"solvane_LoginedRandomAnswer", GET, solvane_LoginedRandomUrl, solvane_LoginedRandomHeaders, nullptr, PARSER,
     solvane_LoginedRandomParse, CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, 0, DROPPED, F_FAILURE_ONLY | F_URL},
    {"solvane_ClientParamsAnswer", POST, solvane_ClientParamsUrl, solvane_ClientParamsHeaders,
     solvane_ClientParamsBody, BEFORE, solvane_ClientParamsParse, CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT,
     sizeof(CONFCTRL_S_LOGINED_CONF_INFO), DROPPED, F_KEEP | F_URL},
    {"solvane_UserTokenAnswer", POST, solvane_UserTokenUrl, solvane_UserTokenHeaders, solvane_UserTokenBody, AFTER,
     solvane_UserTokenParse, CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, sizeof(CONFCTRL_S_USER_TOKEN_RESULT), DROPPED,
     F_NO_FAILOVER | F_ANSWERED},
    {"solvane_LinkJoinAuthAnswer", GET, solvane_LinkJoinAuthUrl, solvane_LinkJoinAuthHeaders, nullptr, AFTER,
     solvane_LinkJoinAuthParse, CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, sizeof(CONFCTRL_S_LINK_JOIN_AUTH_RESULT),
     DROPPED, F_NO_FAILOVER | F_ANSWERED | F_URL},
    // The local management requests, to the management server alone: the
    // parser posts a success itself; a failure of the query carries its flag.
    {"solvane_LocalBookConfResultNotify", POST, GIVEN_URL, JWT_HEADERS, GIVEN_BODY, BEFORE, solvane_LocalBookParse,
     CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 0, UNANSWERED, F_LOCAL},
    {"solvane_LocalModifyConffResultNotify", PUT, GIVEN_URL, JWT_HEADERS, GIVEN_BODY, BEFORE, solvane_LocalModifyParse,
     CONFCTRL_E_EVT_MODIFY_CONF_RESULT, 0, UNANSWERED, F_LOCAL},
    {"solvane_LocalDeleteConfResultNotify", DEL, GIVEN_URL, JWT_HEADERS, GIVEN_BODY, BEFORE, solvane_LocalCancelParse,
     CONFCTRL_E_EVT_DELETE_CONF_RESULT, 0, UNANSWERED, F_LOCAL},
    {"solvane_LocalGetConfInfoResultNotify", GET, GIVEN_URL, JWT_HEADERS, GIVEN_BODY, BEFORE, solvane_LocalQueryParse,
     CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0, UNANSWERED, F_LOCAL | F_INPUT_WORD},
    // A failed list request is told as a failed query.
    {"solvane_LocalGetConfInfoListNotify", GET, GIVEN_URL, JWT_HEADERS, GIVEN_BODY, BEFORE, solvane_LocalListParse,
     CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0, UNANSWERED, F_LOCAL},
};

}  // namespace

// Ids 0 to 21 have a row, and 22 (SOLVANE_REST_COUNT) gives null. The compiler does not check the
// order: an entry added to SolvaneRestId without its row shifts the ids behind it and leaves a
// zeroed last row, whose null URL builder solvane_SendRest would call.
const SolvaneRestRow *solvane_GetRestRow(uint32_t id)
{
    return id < SOLVANE_REST_COUNT ? &kRestRows[id] : nullptr;
}
