/*
 * Builds the conference service's JSON answers from one held record of a conference.
 * HeldConference fills the record, and HoldRecurrence or MergeMembers may change it afterwards;
 * the element and details builders then copy out the members their key lists name. The builders
 * take the record as const and keep no state, so one record can serve several answers. A member
 * the record lacks is left out of an element and not sent as null.
 */
#include "test_conf_manage_answers.h"

#include <cstddef>

namespace confctrl_test {

namespace {

// The member lists of the answers. A member is a key, or "outer.inner" for
// one member of a nested object.

// Booking answers (link and REST) read these of the first element.
const char *const kBooked[] = {"conferenceID", "subject", "accessNumber", "passwordEntry", "startTime",
                               "endTime", "conferenceState", "mediaTypes", "confMode", "concurrentParticipants"};
// The creation answer reads these; one CREATECONF answer serves creation
// and booking, so it carries both lists.
const char *const kCreated[] = {"conferenceID", "accessNumber", "guestJoinUri", "chairJoinUri", "subject",
                                "startTime", "endTime", "scheduserName", "passwordEntry", "mediaTypes",
                                "vmrConferenceID", "confMode", "immediatelyConfStartMode", "concurrentParticipants",
                                "conferenceState"};
// HeldConference sets just conferenceType of these; cycleParams and subConfs turn up in an answer
// once HoldRecurrence or an override has put them in the record.
const char *const kCycleExtra[] = {"cycleParams", "subConfs", "conferenceType"};
// The booking list without confMode.
const char *const kModified[] = {"conferenceID", "subject", "accessNumber", "passwordEntry", "startTime",
                                 "endTime", "conferenceState", "mediaTypes", "concurrentParticipants"};
// "conferenceData" of the details.
const char *const kDetails[] = {
    "conferenceID", "subject", "accessNumber", "passwordEntry", "startTime", "endTime", "timeZoneID", "userUUID",
    "scheduserName", "token", "chairJoinUri", "guestJoinUri", "audienceJoinUri", "mediaTypes", "conferenceState",
    "vmrID", "vmrConferenceID", "recordType", "confMode", "recordAuxStream", "role", "cycleParams", "subConfs",
    "conferenceType", "concurrentParticipants", "webinar", "isAutoRecord", "vmrFlag", "applications",
    "confConfigInfo"};
// One attendee of the details.
const char *const kAttendee[] = {"participantID", "userUUID", "name", "email", "sms", "accountId",
                                 "isAutoInvite", "role", "attendeeType", "appId", "isCollaborator",
                                 "aliasCN", "aliasEN", "corpId"};
const char *const kList[] = {"conferenceID", "subject", "accessNumber", "concurrentParticipants", "passwordEntry",
                             "startTime", "endTime", "scheduserName", "userUUID", "chairJoinUri", "guestJoinUri",
                             "audienceJoinUri", "mediaTypes", "conferenceState", "vmrConferenceID", "size", "role",
                             "webinar", "isAutoRecord", "confMode", "confType", "cycleParams",
                             "confConfigInfo.isExperienceConf", "subConfs"};
// confUUID has no default in HeldConference, so a history element carries it only after it has
// been merged into the record.
const char *const kHistory[] = {
    "conferenceID", "confUUID", "subject", "startTime", "timeZoneID", "mediaTypes", "vmrConferenceID", "userUUID",
    "scheduserName", "isHasRecordFile", "recordAuthType", "immediatelyConfStartMode", "isHasSummaryFile",
    "confConfigInfo.videoConfMode", "confConfigInfo.inviteMode", "confConfigInfo.prolongLength",
    "confConfigInfo.dispatchMode", "confConfigInfo.isGuestFreePwd", "confConfigInfo.isSendNotify",
    "confConfigInfo.isSendSms", "confConfigInfo.isSendCalendar", "confConfigInfo.isAutoMute",
    "confConfigInfo.callInRestriction", "confConfigInfo.supportTerminal"};
const char *const kHistoryAttendee[] = {"name",   "aliasCN", "aliasEN", "accountId", "participantID",
                                        "userUUID", "role",   "sms",     "email",     "attendeeType"};

// Copies one member and recurses for a dotted path. With "confConfigInfo.inviteMode" the outer key
// is confConfigInfo, and the call for the rest copies inviteMode, -12 by default, into the inner
// object.
void PickOne(const Json::Value &held, const std::string &path, Json::Value *out)
{
    const size_t dot = path.find('.');
    if (dot == std::string::npos) {
        // isMember tells a missing member from one held as null: the first is skipped, the second
        // is copied as null.
        if (held.isObject() && held.isMember(path)) {
            (*out)[path] = held[path];
        }
        return;
    }
    const std::string outer = path.substr(0, dot);
    if (held.isObject() && held[outer].isObject()) {
        // Start from what earlier paths put under the same outer key; a fresh object would lose
        // it. After videoConfMode, picking inviteMode has to leave both in confConfigInfo.
        Json::Value inner = (*out)[outer].isObject() ? (*out)[outer] : Json::Value(Json::objectValue);
        PickOne(held[outer], path.substr(dot + 1), &inner);
        (*out)[outer] = inner;
    }
}

// N comes from the array itself, so a key list can grow without a count to keep in step. Adding to
// *out instead of returning a new object lets two lists be combined in one element.
template <size_t N>
void PickInto(const Json::Value &held, const char *const (&members)[N], Json::Value *out)
{
    for (const char *m : members) {
        PickOne(held, m, out);
    }
}

template <size_t N>
Json::Value Pick(const Json::Value &held, const char *const (&members)[N])
{
    Json::Value out(Json::objectValue);
    PickInto(held, members, &out);
    return out;
}

template <size_t N>
Json::Value Attendees(const Json::Value &held, const char *const (&members)[N])
{
    Json::Value list(Json::arrayValue);
    // A record without attendees reads as null here, which has nothing to iterate, and the result
    // stays an empty array.
    for (const Json::Value &a : held["attendees"]) {
        list.append(Pick(a, members));
    }
    return list;
}

Json::Value Password(const char *role, const std::string &pwd)
{
    Json::Value p(Json::objectValue);
    p["conferenceRole"] = role;
    p["password"] = pwd;
    return p;
}

Json::Value Property(const char *key, const char *value)
{
    Json::Value p(Json::objectValue);
    p["propertyKey"] = key;
    p["propertyValue"] = value;
    return p;
}

}  // namespace

// Goes one level deep: the override {"confConfigInfo":{"inviteMode":2}} leaves inviteMode as the
// only member of confConfigInfo. A null value replaces the held one but does not remove the
// member.
void MergeMembers(Json::Value *held, const Json::Value &overrides)
{
    // getMemberNames must not be called on an array or a plain value. The null default of
    // HeldConference also ends here and changes nothing.
    if (!overrides.isObject()) {
        return;
    }
    for (const std::string &k : overrides.getMemberNames()) {
        (*held)[k] = overrides[k];
    }
}

Json::Value HeldConference(const std::string &id, const Json::Value &overrides)
{
    Json::Value c(Json::objectValue);
    c["conferenceID"] = id;
    c["subject"] = "Held subject " + id;
    c["accessNumber"] = "+8870" + id;
    c["passwordEntry"].append(Password("chair", "chair-" + id));
    c["passwordEntry"].append(Password("general", "guest-" + id));
    c["passwordEntry"].append(Password("audience", "audience-" + id));
    c["startTime"] = "2027-03-04 05:06";
    c["endTime"] = "2027-03-04 07:08";
    c["timeZoneID"] = "56";
    c["userUUID"] = "uuid-organiser-" + id;
    c["scheduserName"] = "Organiser " + id;
    c["token"] = "conf-token-" + id;
    c["chairJoinUri"] = "https://join.example/c/" + id;
    c["guestJoinUri"] = "https://join.example/g/" + id;
    c["audienceJoinUri"] = "https://join.example/a/" + id;
    c["mediaTypes"] = "Voice,Video,Data";
    c["conferenceState"] = "Created";
    c["vmrID"] = "vmr-id-" + id;
    c["vmrConferenceID"] = "vmr-conf-" + id;
    c["recordType"] = -2;
    c["recordAuxStream"] = 3;
    c["confMode"] = "RTC";
    c["role"] = "chair";
    // Above 2147483647, so a reader that takes it as a signed 32-bit number cannot get it right;
    // size and vmrIDType lie in the same range.
    c["concurrentParticipants"] = 4294967294u;
    c["webinar"] = true;
    c["isAutoRecord"] = 5;
    c["vmrFlag"] = -6;
    c["size"] = 4000000001u;
    c["confType"] = "FUTURE";
    c["conferenceType"] = 0;
    c["immediatelyConfStartMode"] = 7;
    c["applications"] = Json::Value(Json::arrayValue);
    c["applications"].append("app-" + id);
    // The reference stays good while more members are added to c, since a Json::Value object keeps
    // its members in a map.
    Json::Value &cfg = c["confConfigInfo"];
    cfg["videoConfMode"] = 11;
    cfg["inviteMode"] = -12;
    cfg["prolongLength"] = 13;
    cfg["dispatchMode"] = 14;
    cfg["isGuestFreePwd"] = true;
    cfg["isSendNotify"] = false;
    cfg["isSendSms"] = true;
    cfg["isSendCalendar"] = true;
    cfg["isAutoMute"] = true;
    cfg["callInRestriction"] = 15;
    cfg["supportTerminal"] = -16;
    cfg["enableWaitingRoom"] = true;
    cfg["allowGuestStartConf"] = true;
    cfg["joinBeforeHostTime"] = 17;
    cfg["isExperienceConf"] = true;
    cfg["vmrIDType"] = 4000000018u;
    cfg["supportSummary"] = true;
    cfg["defaultSummaryState"] = 19;
    cfg["isHardTerminalAutoMute"] = true;
    cfg["confExtendProperties"].append(Property("openCustomPara", "custom-para"));
    cfg["confExtendProperties"].append(Property("forbiddenScreenShots", "true"));
    cfg["confExtendProperties"].append(Property("supportWatermark", "true"));
    // History members.
    c["isHasRecordFile"] = false;
    c["recordAuthType"] = -21;
    c["isHasSummaryFile"] = true;
    // The organiser, named by the conference's user id; and a guest of an
    // external app, with a role of the service's own.
    Json::Value a(Json::objectValue);
    // This attendee gets no role, isCollaborator or corpId, so its answers lack those keys,
    // whereas the guest below has all three.
    a["participantID"] = "+86100" + id;
    a["userUUID"] = "uuid-organiser-" + id;
    a["name"] = "Organiser " + id;
    a["email"] = "organiser@example.org";
    a["sms"] = "+86200" + id;
    a["accountId"] = "acct-organiser";
    a["isAutoInvite"] = -1;
    a["attendeeType"] = "telepresence";
    a["appId"] = "";
    a["aliasCN"] = "alias-cn-1";
    a["aliasEN"] = "alias-en-1";
    c["attendees"].append(a);
    Json::Value b(Json::objectValue);
    b["participantID"] = "+86101" + id;
    b["userUUID"] = "uuid-guest-" + id;
    b["name"] = "Guest " + id;
    b["email"] = "guest@example.org";
    b["sms"] = "+86201" + id;
    b["accountId"] = "acct-guest";
    b["isAutoInvite"] = 1;
    b["role"] = 0;
    b["attendeeType"] = "terminal";
    b["appId"] = "app-7";
    b["isCollaborator"] = true;
    b["aliasCN"] = "alias-cn-2";
    b["aliasEN"] = "alias-en-2";
    b["corpId"] = "corp-2";
    c["attendees"].append(b);
    // Last, so that an override wins over the defaults. Texts derived from id are not worked out
    // again: overriding conferenceID leaves the subject and the join addresses with the id passed
    // in.
    MergeMembers(&c, overrides);
    return c;
}

// Needs a record that already has its conferenceID. It replaces conferenceType, confType,
// cycleParams and subConfs outright, so overrides for these have to be merged afterwards.
void HoldRecurrence(Json::Value *held)
{
    Json::Value &c = *held;
    const std::string id = c["conferenceID"].asString();
    c["conferenceType"] = 2;
    c["confType"] = "CYCLE";
    Json::Value &cy = c["cycleParams"];
    // Cleared, as subConfs is below, so that a second call does not append the points and
    // sub-conferences again.
    cy = Json::Value(Json::objectValue);
    cy["startDate"] = "2027-03-01";
    cy["endDate"] = "2027-04-01";
    cy["cycle"] = "Month";
    cy["interval"] = 1;
    cy["preRemindDays"] = -2;
    c["subConfs"] = Json::Value(Json::arrayValue);
    // One sub-conference for each point. For conference 880001 the ids are 880001-0, 880001-1 and
    // 880001-2, on 2027-03-02, 2027-03-04 and 2027-03-08; the fixed "0" in the date needs a point
    // below 10.
    for (unsigned p : {2u, 4u, 8u}) {
        cy["point"].append(p);
        Json::Value s(Json::objectValue);
        s["cycleSubConfID"] = id + "-" + std::to_string(c["subConfs"].size());
        s["startTime"] = "2027-03-0" + std::to_string(p) + " 05:06";
        s["endTime"] = "2027-03-0" + std::to_string(p) + " 07:08";
        s["mediaType"] = "Voice";
        s["isAutoRecord"] = 0;
        s["recordAuthType"] = "2";
        c["subConfs"].append(s);
    }
}

Json::Value CreatedElement(const Json::Value &held)
{
    Json::Value out = Pick(held, kCreated);
    PickInto(held, kBooked, &out);
    return out;
}

Json::Value CycleBookedElement(const Json::Value &held)
{
    Json::Value out = Pick(held, kBooked);
    PickInto(held, kCycleExtra, &out);
    return out;
}

Json::Value ModifiedElement(const Json::Value &held) { return Pick(held, kModified); }

Json::Value BookedElement(const Json::Value &held) { return Pick(held, kBooked); }

Json::Value ConfDetails(const Json::Value &held)
{
    Json::Value d(Json::objectValue);
    d["conferenceData"] = Pick(held, kDetails);
    Json::Value list = Attendees(held, kAttendee);
    // Taken from the list itself, so count and elements agree: 2 for the default attendees, 0 for
    // none.
    d["data"]["count"] = list.size();
    d["data"]["data"] = list;
    return d;
}

Json::Value ListElement(const Json::Value &held) { return Pick(held, kList); }

Json::Value HistoryElement(const Json::Value &held) { return Pick(held, kHistory); }

Json::Value HistoryDetails(const Json::Value &held)
{
    Json::Value d(Json::objectValue);
    // An applications member that is absent or not an array is answered as an empty array.
    d["conferenceData"]["applications"] =
        held["applications"].isArray() ? held["applications"] : Json::Value(Json::arrayValue);
    d["data"]["data"] = Attendees(held, kHistoryAttendee);
    return d;
}

}  // namespace confctrl_test
