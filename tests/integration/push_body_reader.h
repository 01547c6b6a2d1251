// Copies out the heap arrays of the breakout, chat, interpretation and
// speech-content event bodies while the callback still holds them, so a test
// can read them after the application released the body.
#ifndef CONFCTRL_PUSH_BODY_READER_H
#define CONFCTRL_PUSH_BODY_READER_H

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_api_service.h"
#include "confctrl_events.h"
#include "confctrl_types.h"
#include "join_road_fixture.h"

namespace pushbody {

template <typename T>
std::string Bytes(const T *arr, uint32_t count)
{
    return arr != nullptr ? std::string(reinterpret_cast<const char *>(arr), sizeof(T) * count) : std::string();
}

template <typename T>
T Body(const joinroad::Event &e)
{
    T v{};
    EXPECT_EQ(sizeof(T), e.body.size()) << "event " << e.id;
    std::memcpy(&v, e.body.data(), std::min(sizeof(T), e.body.size()));
    return v;
}

template <typename T>
std::vector<T> Array(const joinroad::Event &e, size_t index)
{
    std::vector<T> out;
    if (index < e.arrays.size() && e.arrays[index].size() >= sizeof(T)) {
        out.resize(e.arrays[index].size() / sizeof(T));
        std::memcpy(out.data(), e.arrays[index].data(), out.size() * sizeof(T));
    }
    return out;
}

template <typename T>
T Read(const void *body)
{
    T v;
    std::memcpy(&v, body, sizeof(T));
    return v;
}

// Array 0 is the event's own array; for chat, groups and speech content
// arrays 1.. are the inner arrays of each of its records, in order.
inline void ReadArrays(joinroad::Event &e, const void *body, uint32_t len)
{
    auto fits = [len](size_t n) { return len >= n; };
    switch (e.id) {
        case CONFCTRL_E_EVT_BC_SETTING_NOTIFY:
            if (fits(sizeof(CONFCTRL_S_BC_SETTING_NOTIFY))) {
                auto b = Read<CONFCTRL_S_BC_SETTING_NOTIFY>(body);
                e.arrays.push_back(Bytes(b.subConfs, b.subConfCount));
                e.arrays.push_back(Bytes(b.attendees, b.attendeeCount));
            }
            break;
        case CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY:
        case CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY:
            if (fits(sizeof(ConfCtrlListNotifyBody))) {
                auto b = Read<ConfCtrlListNotifyBody>(body);
                e.arrays.push_back(Bytes(static_cast<const CONFCTRL_S_BC_ATTENDEE *>(b.items), b.count));
            }
            break;
        case CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY:
            if (fits(sizeof(CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY))) {
                auto b = Read<CONFCTRL_S_DYNAMIC_BC_SUBCONF_NOTIFY>(body);
                e.arrays.push_back(Bytes(b.subConfs, b.subConfCount));
            }
            break;
        case CONFCTRL_E_EVT_CONF_IM_NOTIFY:
        case CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY:
        case CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY:
            if (fits(sizeof(CONFCTRL_S_LATEST_CHAT_MESSAGE))) {
                auto b = Read<CONFCTRL_S_LATEST_CHAT_MESSAGE>(body);
                e.arrays.push_back(Bytes(b.messages, b.msgCount));
                for (uint32_t i = 0; b.messages != nullptr && i < b.msgCount; ++i) {
                    e.arrays.push_back(Bytes(b.messages[i].privateUsers, b.messages[i].privateUserCount));
                }
            }
            break;
        case CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT:
            if (fits(sizeof(CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT))) {
                auto b = Read<CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT>(body);
                e.arrays.push_back(Bytes(b.messages, b.msgCount));
            }
            break;
        case CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY:
            if (fits(sizeof(CONFCTRL_S_INTERPRETER_GROUPS))) {
                auto b = Read<CONFCTRL_S_INTERPRETER_GROUPS>(body);
                e.arrays.push_back(Bytes(b.groups, b.count));
                for (uint32_t i = 0; b.groups != nullptr && i < b.count; ++i) {
                    e.arrays.push_back(Bytes(b.groups[i].interpreters, b.groups[i].interpreterCount));
                }
            }
            break;
        case CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL:
            if (fits(sizeof(CONFCTRL_S_DYNAMIC_LAN_CHANNEL))) {
                auto b = Read<CONFCTRL_S_DYNAMIC_LAN_CHANNEL>(body);
                e.arrays.push_back(Bytes(b.language_channel, b.count));
            }
            break;
        case CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT:
            if (fits(sizeof(CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST))) {
                auto b = Read<CONFCTRL_S_SPEAKER_SPEECH_CONTENT_LIST>(body);
                e.arrays.push_back(Bytes(b.items, b.count));
                for (uint32_t i = 0; b.items != nullptr && i < b.count; ++i) {
                    e.arrays.push_back(Bytes(b.items[i].contents, b.items[i].contentCount));
                }
            }
            break;
        default:
            break;
    }
}

// The fixture with the reader installed, the conference joined and
// subscribed.
class PushRoadFixture : public joinroad::JoinRoadFixture {
protected:
    void SetUp() override
    {
        joinroad::g_bodyReader = &ReadArrays;
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        JoinRoadFixture::TearDown();
        joinroad::g_bodyReader = nullptr;
    }
    uint32_t JoinedAndSubscribed() { return Subscribed(Joined()); }

    // A push on the link; like a real server, only of a topic the client
    // subscribed to (false otherwise).
    bool Push(const std::string &action, const Json::Value &members) { return control_.PushAction(action, members); }

    // Subscribes one topic by name, as an application does for the topics
    // the main set leaves out, and waits until the server took it on.
    bool SubscribeTopic(uint32_t handle, const char *topic)
    {
        return mav_confctrl_subscribe_by_msg(handle, 1, topic) == 0 &&
               control_.WaitForSubscription(topic, joinroad::kWait);
    }

    // The next event of id after the pushes so far; false on time-out.
    bool Next(uint32_t id, size_t before, joinroad::Event *out)
    {
        if (!WaitEvent(id, before + 1)) {
            return false;
        }
        *out = Events(id)[before];
        return true;
    }

    ConfBasic *Record(uint32_t handle) { return solvane_GetConfBasicByHandle(handle); }
};

inline Json::Value Arr(std::initializer_list<Json::Value> items)
{
    Json::Value a(Json::arrayValue);
    for (const auto &i : items) {
        a.append(i);
    }
    return a;
}

}  // namespace pushbody

#endif
