// The management service's answer objects, built from what the service holds
// of a conference: each answer carries the members its reader knows and
// nothing taken from the client's request. The management link and the REST
// road share the shapes they have in common (booking, modification, details,
// list element).
#ifndef CONFCTRL_TEST_CONF_MANAGE_ANSWERS_H
#define CONFCTRL_TEST_CONF_MANAGE_ANSWERS_H

#include <string>

#include <json/json.h>

namespace confctrl_test {

// What the service holds of a new conference: every member any answer may
// carry, each with a value of its own (distinct texts, numbers that tell
// signed from unsigned). "attendees" holds the attendee objects in the
// service's words. overrides replaces members one by one.
Json::Value HeldConference(const std::string &id, const Json::Value &overrides = Json::Value());
// The recurrence the service holds for a cycle conference, with its
// sub-conferences, merged into held.
void HoldRecurrence(Json::Value *held);
// Member-wise replacement (nested objects replaced whole).
void MergeMembers(Json::Value *held, const Json::Value &overrides);

// The conference element of a CREATECONF answer (creation and booking).
Json::Value CreatedElement(const Json::Value &held);
// ... of a CREATECYCLECONF answer.
Json::Value CycleBookedElement(const Json::Value &held);
// ... of a MODIFYCONF answer and of the REST modification answer.
Json::Value ModifiedElement(const Json::Value &held);
// ... of the REST booking answer.
Json::Value BookedElement(const Json::Value &held);
// The conference-details object: "conferenceData" and the attendee list.
Json::Value ConfDetails(const Json::Value &held);
// One conference of the list push and of the REST list.
Json::Value ListElement(const Json::Value &held);
// One conference of the history list.
Json::Value HistoryElement(const Json::Value &held);
// The history details: "conferenceData"."applications" and the attendees.
Json::Value HistoryDetails(const Json::Value &held);

}  // namespace confctrl_test

#endif
