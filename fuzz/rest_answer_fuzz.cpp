// The JSON answers of the management side's REST services (join random,
// user token, link authentication, documents, vote gateway, local
// projection, presence): whatever a server sends, the parsers neither
// crash, throw nor leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_os_adapter.h"
#include "solvane_conf_doc.h"
#include "solvane_join_auth.h"
#include "solvane_presence_query.h"
#include "solvane_projection.h"
#include "solvane_vote_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const char *body = text.c_str();

    char url[256] = {0};
    (void)JsonParseApplyDocRightResult(body, url, sizeof(url));
    char guid[64] = {0};
    (void)JsonParseCreateFolderResult(body, guid, sizeof(guid));
    CONFCTRL_S_DOC_FILE_LIST list{};
    if (JsonParseDocFileListResult(body, &list) == 0 && list.entries != nullptr) {
        DRAV_MemFreeD(list.entries);
    }
    CONFCTRL_S_VOTE_SERVICE_INFO vote{};
    (void)JsonPareInitVoteResult(body, &vote);
    CONFCTRL_S_VOTE_NONCE_INFO nonce{};
    (void)JsonPareVoteNonceResult(body, &nonce);
    CONFCTRL_S_LOCAL_PROJECTION_RESULT local{};
    (void)JsonParseLocalProjectionResult(body, &local);
    CONFCTRL_S_PARTICIPANT_IN_CONF presence{};
    (void)JsonParse_Query_ParticipantInConf_Body(body, &presence);
    CONFCTRL_S_LINK_CONF_RANDOM_RESULT random{};
    (void)JsonParseLinkConfRandomResult(body, &random);
    if (random.errorMsg != nullptr) {
        DRAV_MemFreeD(random.errorMsg);
    }
    CONFCTRL_S_USER_TOKEN_RESULT token{};
    (void)JsonParseQueryUserTokenResult(body, &token);
    CONFCTRL_S_LINK_JOIN_AUTH_RESULT auth{};
    (void)JsonParseLinkJoinAuthConfResult(body, &auth);
    return 0;
}
