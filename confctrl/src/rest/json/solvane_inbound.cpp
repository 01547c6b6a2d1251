/*
 * Turns a received JSON text, or a root that is already parsed, into one InboundMsg. Both entry
 * points reset the message first, then store the root and let FillHead derive the head strings and
 * the parsed "data" from it. Secrets are wiped from the parsed data at a reset and when the
 * message is destroyed. Data texts that cannot be JSON are counted across threads and logged at a
 * limited rate.
 */
#include "solvane_inbound.h"

#include <atomic>
#include <chrono>

#include "solvane_helper.h"
#include "confctrl_log.h"

namespace {

// Reads msg->root, so the root must be stored before the call.
void FillHead(InboundMsg *msg)
{
    const Json::Value &root = msg->root;
    const Json::Value &action = GetJsonMember(root, "action");
    msg->hasAction = action.isString();
    msg->action = GetJsonStdString(action);
    msg->type = GetJsonStdString(GetJsonMember(root, "type"));
    msg->sequence = GetJsonStdString(GetJsonMember(root, "sequence"));
    const Json::Value &data = GetJsonMember(root, "data");
    msg->hasData = data.isString();
    if (msg->hasData) {
        // "data" is JSON carried inside a string and needs a parse of its own. If that fails, data
        // is null while hasData stays true.
        msg->data = solvane_ParseDataText(GetJsonCStringValue(data));
    }
}

}  // namespace

InboundMsg::~InboundMsg()
{
    // The members are still alive in the destructor's body, so their buffers can be overwritten
    // before they are freed.
    WipeJsonSecrets(&data);
    WipeJsonString(GetJsonMember(root, "data"));
}

const char *InboundMsg::DataText() const
{
    // The pointer leads into root and ends with the next reset or the destruction of the message.
    return hasData ? GetJsonCStringValue(GetJsonMember(root, "data")) : "";
}

namespace {

// A data text that cannot start an object or an array is not parsed: the
// parse would fail and log an error for every such text. Those texts are
// logged here instead, one line a while, with their count.
bool StartsLikeJson(const char *text)
{
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') {
        ++text;
    }
    return *text == '{' || *text == '[' || *text == '/';  // '/': a comment the reader skips
}

constexpr uint64_t kNoJsonLogIntervalMs = 10000;
std::atomic<uint64_t> g_noJsonCount{0};
std::atomic<uint64_t> g_noJsonLoggedMs{0};

void NoteNoJsonDataText()
{
    const uint64_t n = g_noJsonCount.fetch_add(1, std::memory_order_relaxed) + 1;
    using namespace std::chrono;
    // The added 1 keeps the time from being 0, which stands for "nothing logged yet".
    const uint64_t now =
        static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + 1;
    uint64_t last = g_noJsonLoggedMs.load(std::memory_order_relaxed);
    if (last != 0 && now - last < kNoJsonLogIntervalMs) {
        return;
    }
    // Of several threads that read the same last time, only one succeeds in the exchange and
    // writes the line.
    if (g_noJsonLoggedMs.compare_exchange_strong(last, now, std::memory_order_relaxed)) {
        CC_WARN("data text is no JSON object or array (%llu such texts so far)", static_cast<unsigned long long>(n));
    }
}

}  // namespace

Json::Value solvane_ParseDataText(const char *text)
{
    Json::Value value;
    if (text == nullptr) {
        return Json::Value();
    }
    if (!StartsLikeJson(text)) {
        NoteNoJsonDataText();
        return Json::Value();
    }
    if (!SafeParseJson(text, &value)) {
        return Json::Value();
    }
    return value;
}

bool solvane_ParseInbound(const char *text, InboundMsg *msg)
{
    if (msg == nullptr) {
        return false;
    }
    // Must come before the assignment below, which releases the old strings.
    WipeJsonSecrets(&msg->data);
    msg->data = Json::Value();
    msg->root = Json::Value();
    msg->text = text;
    msg->parsed = false;
    msg->hasAction = false;
    msg->hasData = false;
    msg->action.clear();
    msg->type.clear();
    msg->sequence.clear();
    Json::Value root;
    if (text == nullptr || !SafeParseJson(text, &root) || !root.isObject()) {
        return false;
    }
    // Reached only for an object root, so a failed parse leaves the message empty; the swap avoids
    // copying the tree.
    msg->root.swap(root);
    msg->parsed = true;
    FillHead(msg);
    return true;
}

// Passing a null text to solvane_ParseInbound performs just its reset. root must not be msg's own
// root, since that reset empties it before the copy.
void solvane_InboundFromRoot(const Json::Value &root, InboundMsg *msg)
{
    if (msg == nullptr) {
        return;
    }
    (void)solvane_ParseInbound(nullptr, msg);
    if (!root.isObject()) {
        return;
    }
    msg->root = root;
    msg->parsed = true;
    FillHead(msg);
}
