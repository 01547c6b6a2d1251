// The JSON answers of the management side's REST services (join random,
// user token, link authentication, documents, vote gateway, local
// projection, presence): whatever a server sends, the parsers neither
// crash, throw nor leak. The first byte picks the parser ('F' the first),
// the rest is the answer; one parser per input keeps a run fast, and the
// fuzzer reaches every parser by mutating that byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "mav_os_adapter.h"
#include "solvane_conf_doc.h"
#include "solvane_join_auth.h"
#include "solvane_presence_query.h"
#include "solvane_projection.h"
#include "solvane_vote_service.h"

namespace {

constexpr unsigned kParsers = 10;

void Parse(unsigned parser, const char *body)
{
    switch (parser) {
        case 0: {
            char url[256] = {0};
            (void)JsonParseApplyDocRightResult(body, url, sizeof(url));
            break;
        }
        case 1: {
            char guid[64] = {0};
            (void)JsonParseCreateFolderResult(body, guid, sizeof(guid));
            break;
        }
        case 2: {
            CONFCTRL_S_DOC_FILE_LIST list{};
            if (JsonParseDocFileListResult(body, &list) == 0 && list.entries != nullptr) {
                DRAV_MemFreeD(list.entries);
            }
            break;
        }
        case 3: {
            CONFCTRL_S_VOTE_SERVICE_INFO vote{};
            (void)JsonPareInitVoteResult(body, &vote);
            break;
        }
        case 4: {
            CONFCTRL_S_VOTE_NONCE_INFO nonce{};
            (void)JsonPareVoteNonceResult(body, &nonce);
            break;
        }
        case 5: {
            CONFCTRL_S_LOCAL_PROJECTION_RESULT local{};
            (void)JsonParseLocalProjectionResult(body, &local);
            break;
        }
        case 6: {
            CONFCTRL_S_PARTICIPANT_IN_CONF presence{};
            (void)JsonParse_Query_ParticipantInConf_Body(body, &presence);
            break;
        }
        case 7: {
            CONFCTRL_S_LINK_CONF_RANDOM_RESULT random{};
            (void)JsonParseLinkConfRandomResult(body, &random);
            if (random.errorMsg != nullptr) {
                DRAV_MemFreeD(random.errorMsg);
            }
            break;
        }
        case 8: {
            CONFCTRL_S_USER_TOKEN_RESULT token{};
            (void)JsonParseQueryUserTokenResult(body, &token);
            break;
        }
        default: {
            CONFCTRL_S_LINK_JOIN_AUTH_RESULT auth{};
            (void)JsonParseLinkJoinAuthConfResult(body, &auth);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t parser = 0;
    std::string text;
    if (FuzzSelectorAndText(data, size, kParsers, &parser, &text)) {
        Parse(static_cast<unsigned>(parser), text.c_str());
    }
    return 0;
}
