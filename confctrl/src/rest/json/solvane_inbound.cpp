#include "solvane_inbound.h"

#include "solvane_helper.h"

namespace {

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
        msg->data = solvane_ParseDataText(GetJsonCStringValue(data));
    }
}

}  // namespace

InboundMsg::~InboundMsg()
{
    WipeJsonSecrets(&data);
    WipeJsonString(GetJsonMember(root, "data"));
}

const char *InboundMsg::DataText() const
{
    return hasData ? GetJsonCStringValue(GetJsonMember(root, "data")) : "";
}

Json::Value solvane_ParseDataText(const char *text)
{
    Json::Value value;
    if (text == nullptr || !SafeParseJson(text, &value)) {
        return Json::Value();
    }
    return value;
}

bool solvane_ParseInbound(const char *text, InboundMsg *msg)
{
    if (msg == nullptr) {
        return false;
    }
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
    msg->root.swap(root);
    msg->parsed = true;
    FillHead(msg);
    return true;
}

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
