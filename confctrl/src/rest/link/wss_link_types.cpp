// Names and per-kind link types of the links.
#include "wss_link_types.h"

namespace {

// One row per kind: log name, link type of event 1270, telemetry link type.
struct KindRow {
    const char *name;
    uint32_t eventLinkType;
    uint32_t trackLinkType;
};
// Indexed directly by the WssLinkKind value, so rows must stay in enum order. Raising
// WSS_KIND_COUNT without adding a row still compiles, but leaves that kind a null name and zero
// types.
constexpr KindRow kKindRows[WSS_KIND_COUNT] = {
    {"WSS_USG", 2, 1}, {"WSS_CTRL", 1, 0}, {"WSS_PANTO", 3, 5}, {"WSS_TTS", 4, 5}, {"WSS_ZEL", 0, 5},
};

}  // namespace

const char *WssLinkKindName(uint32_t kind) { return kind < WSS_KIND_COUNT ? kKindRows[kind].name : "WSS"; }

// The fallback 0 is also the value of WSS_KIND_KVT's row, so a result of 0 does not prove the kind
// was out of range.
uint32_t WssLinkEventLinkType(uint32_t kind) { return kind < WSS_KIND_COUNT ? kKindRows[kind].eventLinkType : 0; }

// An out-of-range kind gets 5, the type that kinds 2 to 4 share, not 0, which is
// WSS_KIND_CONF_CTRL's.
uint32_t WssLinkTrackLinkType(uint32_t kind) { return kind < WSS_KIND_COUNT ? kKindRows[kind].trackLinkType : 5; }

std::string WssLinkStatusName(uint32_t status)
{
    switch (status) {
        case WEBSOCKET_STATUS_CONNECT_FAILED: return "WEBSOCKET_STATUS_CONNECT_FAILED";
        case WEBSOCKET_STATUS_BE_CLOSEED: return "WEBSOCKET_STATUS_BE_CLOSEED";
        case WEBSOCKET_STATUS_HEART_BEAT_TIMEOUT: return "WEBSOCKET_STATUS_HEART_BEAT_TIMEOUT";
        case WEBSOCKET_STATUS_AUTH_FAILED: return "WEBSOCKET_STATUS_AUTH_FAILED";
        case WEBSOCKET_STATUS_SUCCESS: return "WEBSOCKET_STATUS_SUCCESS";
        case WEBSOCKET_STATUS_CONNECTING: return "WEBSOCKET_STATUS_CONNECTING";
        case WEBSOCKET_STATUS_INIT: return "WEBSOCKET_STATUS_INIT";
        case WEBSOCKET_STATUS_CREATEING: return "WEBSOCKET_STATUS_CREATEING";
        // The number stays readable in the text: 3, which the enum skips, gives "UNKNOW_3".
        default: return "UNKNOW_" + std::to_string(status);
    }
}

std::string WssLinkDetectStatusName(uint32_t status)
{
    switch (status) {
        case WEBSOCKET_DETECT_STATUS_DETECTING: return "WEBSOCKET_DETECT_STATUS_DETECTING";
        case WEBSOCKET_DETECT_STATUS_DETECT_FINISH: return "WEBSOCKET_DETECT_STATUS_DETECT_FINISH";
        // WEBSOCKET_DETECT_STATUS_NONE has no case and lands here as "UNKNOW_0".
        default: return "UNKNOW_" + std::to_string(status);
    }
}
