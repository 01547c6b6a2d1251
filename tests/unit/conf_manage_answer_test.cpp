// The management link's answers as texts: matching an answer to its pending
// command, the parsers' field rules, the conference-list push, and the ends
// of commands whose answer cannot be read.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "confctrl_api_setup.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_create_conf_result.h"
#include "solvane_inbound.h"
#include "worker_module_fixture.h"
#include "wss_link.h"
#include "wss_opr_type.h"

namespace {

// Without indentation the text is a single line. It is used at two levels: for the whole message,
// and for an answer that travels as a text inside the "data" member.
std::string Write(const Json::Value &v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// An answer message with its "data" member as given.
std::string Message(const std::string &type, const std::string &seq, const Json::Value &data)
{
    // Whether "data" becomes a text or a nested object depends on the caller: passing Write(Ok(x))
    // gives a text, passing Ok(x) gives an object, which the parsers must refuse.
    Json::Value m;
    m["action"] = "ConfManagement";
    m["type"] = type;
    m["sequence"] = seq;
    m["data"] = data;
    return Write(m);
}

// A small valid conference that tests extend or spoil. "Voice,Video" is expected back as media
// type 3 and the participant number as 9.
Json::Value Conference(const std::string &id)
{
    Json::Value c;
    c["conferenceID"] = id;
    c["subject"] = "Plan";
    c["mediaTypes"] = "Voice,Video";
    c["concurrentParticipants"] = 9;
    return c;
}

// The success envelope: returnCode 0 around the given data. A null value gives an answer with a
// "data" member that is null.
Json::Value Ok(const Json::Value &data)
{
    Json::Value a;
    a["returnCode"] = 0;
    a["data"] = data;
    return a;
}

// Keeps the events of one id in their order, so a test can count its own kind without depending on
// other events the same answer may post.
std::vector<Event> Of(const std::vector<Event> &all, uint32_t id)
{
    std::vector<Event> out;
    for (const Event &e : all) {
        if (e.id == id) {
            out.push_back(e);
        }
    }
    return out;
}

// Pend stores a command under a sequence number, Receive passes in a message as text, and Drain
// returns the events that came out. A test of matching needs Pend first; tests of a single parser
// call it directly with the answer text.
class ConfManageAnswer : public ModuleFixture {
protected:
    void TearDown() override
    {
        // Pending commands and the allocation failure setting are not part of the fixture object.
        // Both are cleared before the base teardown, or the next test could match an old sequence
        // or lose an allocation.
        WssLink::ClearAllOprParams();
        solvane_FailManageAllocForTest(0, 0);
        ModuleFixture::TearDown();
    }
    void Pend(const std::string &seq, uint32_t oprType, uint32_t param1 = 0, const char *text = "")
    {
        OprParam op;
        // Zeroes the whole record. The copy into acExtra below stops one byte short, and this
        // leaves the terminator in place.
        std::memset(&op, 0, sizeof(op));
        op.oprType = oprType;
        // Only a create is bound to the fixture's conference; the other commands carry handle 0.
        op.uiHandle = oprType == WSS_OPR_CREATECONF ? handle : 0;
        op.uiParam1 = param1;
        std::strncpy(op.acExtra, text, sizeof(op.acExtra) - 1);
        op.uiTimeout = 10;
        // An assertion in a helper returns from the helper alone. The test goes on after a failed
        // save, and would then fail for want of an event.
        ASSERT_EQ(0u, WssLink::saveOprType(seq.c_str(), &op));
    }
    void Receive(const std::string &text)
    {
        // The parse result is ignored on purpose: the message goes on to the notify handler either
        // way, and the events are what is checked.
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketConfManagementNotify(0, &msg);
    }
};

// Every answer ends its pending command in exactly one event, also when its
// "data" is no text or its word belongs to another command.
TEST_F(ConfManageAnswer, EveryMatchedAnswerEndsInOneEvent)
{
    Json::Value booked(Json::arrayValue);
    booked.append(Conference("701"));
    // A booking answer turned into text, the form the parsers accept. The query row passes its
    // answer as an object to show the refusal.
    const std::string okBook = Write(Ok(booked));
    Json::Value refused;
    refused["returnCode"] = 5;
    refused["returnDesc"] = "busy";
    struct Case {
        const char *name;
        uint32_t oprType;
        // Returned to the caller as the second event parameter by bookings and queries, as the
        // rows with 1 show.
        uint32_t param1;
        const char *word;
        Json::Value data;
        uint32_t eventId;
        // The result code. A server refusal is added to 100000000, so returnCode 5 gives
        // 100000005. Data that is no text, is empty, or comes under another command's word gives
        // 414100028, a missing returnCode 414100001, and a text that is not JSON 414100026.
        uint32_t p1;
        uint32_t p2;
    } cases[] = {
        {"booking under its word", WSS_OPR_BOOKCONF, 1, "CREATECONF", okBook, 1053, 0, 1},
        {"refused cycle booking", WSS_OPR_CREATECYCLECONF, 0, "CREATECYCLECONF", Write(refused), 1160, 100000005, 0},
        {"cycle modify", WSS_OPR_MODIFYCYCLECONF, 0, "MODIFYCYCLECONF", Write(Ok(Json::Value())), 1161, 0, 0},
        {"query data is an object", WSS_OPR_QUERYCONF, 1, "QUERYCONF", Ok(Json::Value()), 1050, 414100028, 1},
        {"cancel answered as a query", WSS_OPR_CANCELCONF, 0, "QUERYCONF", Write(Ok(Json::Value())), 1095,
         414100028, 0},
        {"history without returnCode", WSS_OPR_QUERYHISTORYLIST, 0, "QUERYHISTORYLIST", "{}", 1133, 414100001, 0},
        {"modify answer not JSON", WSS_OPR_MODIFYCONF, 0, "MODIFYCONF", "<html>", 1101, 414100026, 0},
        {"modify data empty", WSS_OPR_MODIFYCONF, 0, "MODIFYCONF", Write(Ok(Json::Value(Json::arrayValue))), 1101,
         414100028, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new sequence for each row, so that an answer cannot match the command of an earlier
        // one.
        std::string seq = "s" + std::to_string(++n);
        Pend(seq, c.oprType, c.param1, "701");
        Receive(Message(c.word, seq, c.data));
        // A repeat finds nothing pending.
        Receive(Message(c.word, seq, c.data));
        // Both deliveries are behind us here, so one event in total means that the first answer
        // used up the pending command.
        auto ev = Drain();
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ(c.eventId, ev[0].id);
        EXPECT_EQ(c.p1, ev[0].p1);
        EXPECT_EQ(c.p2, ev[0].p2);
        EXPECT_EQ(0u, WssLink::PendingOprCount());
    }
    // The cancel's end names the conference in its body too.
    Pend("c1", WSS_OPR_CANCELCONF, 0, "702");
    // A number as "data" cannot be read, so the conference id in the event comes from the text
    // saved with the command. The body holds it at offset 0 and the code at offset 16.
    Receive(Message("CANCELCONF", "c1", Json::Value(7)));
    auto ev = Of(Drain(), 1095);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ("702", TextAt(ev[0], 0));
    EXPECT_EQ(414100028u, U32At(ev[0], 16));
}

// A "data" text that is JSON but no object (an array, a bare text) is read
// by every kind as a text that does not parse, never as an answer without
// its members.
TEST_F(ConfManageAnswer, DataThatIsNoObjectDoesNotParseForAnyKind)
{
    struct Case {
        uint32_t oprType;
        const char *word;
        uint32_t eventId;
        bool codeFirst;  // the code in param1 (else param2, after the handle)
        // Each command is saved with parameter 1, yet it comes back for the booking and the query
        // alone; the other kinds report 0.
        uint32_t p2;     // the other parameter when the code is first
    };
    static const Case kCases[] = {
        {WSS_OPR_BOOKCONF, "CREATECONF", CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, true, 1},
        {WSS_OPR_QUERYCONF, "QUERYCONF", CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, true, 1},
        {WSS_OPR_CANCELCONF, "CANCELCONF", CONFCTRL_E_EVT_DELETE_CONF_RESULT, true, 0},
        {WSS_OPR_JOINCONFAUTH, "JOINCONFAUTH", CONFCTRL_E_EVT_CONF_AUTHINFO, true, 0},
        {WSS_OPR_MODIFYCONF, "MODIFYCONF", CONFCTRL_E_EVT_MODIFY_CONF_RESULT, true, 0},
        {WSS_OPR_QUERYHISTORYLIST, "QUERYHISTORYLIST", CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, true, 0},
        {WSS_OPR_QUERYHISTORYDETAIL, "QUERYHISTORYDETAIL", CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, true, 0},
        {WSS_OPR_QUERYRECORDDETAIL, "QUERYRECORDDETAIL", CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, true, 0},
        {WSS_OPR_CREATECYCLECONF, "CREATECYCLECONF", CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, true, 0},
        {WSS_OPR_MODIFYCYCLECONF, "MODIFYCYCLECONF", CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, true, 0},
        {WSS_OPR_MODIFYCYCLESUBCONF, "MODIFYCYCLESUBCONF", CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT, true, 0},
        {WSS_OPR_CANCELCYCLECONF, "CANCELCYCLECONF", CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, true, 0},
        {WSS_OPR_CANCELCYCLESUBCONF, "CANCELCYCLESUBCONF", CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT, true, 0},
        // Last: its failure ends the conference record of the handle.
        {WSS_OPR_CREATECONF, "CREATECONF", CONFCTRL_E_EVT_CREATE_CONF_RESULT, false, 0},
    };
    int n = 0;
    // Both texts look like an answer at a glance. The first is an array around one, the second a
    // JSON string whose content is one; neither is an object at its top level.
    for (const char *data : {R"([{"returnCode":0,"data":[]}])", R"("{\"returnCode\":0}")"}) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(std::string(c.word) + " " + data);
            if (c.oprType == WSS_OPR_CREATECONF) {
                if (solvane_GetConfBasicByHandle(handle) == nullptr) {
                    continue;  // the first round ended it
                }
                // A create answer counts only while its creation data is stored. Without this step
                // the failure would post nothing, as the test on a create without pending data
                // shows.
                CONFCTRL_S_CREATE_CONF_PARAM req{};
                solvane_BuildCreateConfTmpInfo(handle, &req);
            }
            // The number runs on through both rounds, so no sequence is used twice.
            std::string seq = "n" + std::to_string(++n);
            Pend(seq, c.oprType, 1, "707");
            Receive(Message(c.word, seq, data));
            auto ev = Drain();
            ASSERT_EQ(1u, ev.size());
            EXPECT_EQ(c.eventId, ev[0].id);
            // The create event names the conference first and the code second; for the other kinds
            // the code comes first.
            EXPECT_EQ(c.codeFirst ? 414100026u : handle, ev[0].p1);
            EXPECT_EQ(c.codeFirst ? c.p2 : 414100026u, ev[0].p2);
            if (c.oprType == WSS_OPR_CANCELCONF) {
                EXPECT_EQ("707", TextAt(ev[0], 0));
                EXPECT_EQ(414100026u, U32At(ev[0], 16));
            }
        }
    }
    // The failed create has taken the conference record with it, which is also why the second
    // round skips that row.
    EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle));
}

TEST_F(ConfManageAnswer, BookingFieldsFollowTheirTypesAndBounds)
{
    Json::Value conf = Conference("703");
    // The expected subject is empty: a text that is too long is dropped whole and not shortened.
    conf["subject"] = std::string(400, 's');  // longer than its field: not stored
    conf["accessNumber"] = 55;                // not a text: left as it was
    conf["startTime"] = "2027-01-05 09:00";
    conf["conferenceState"] = "Created";
    conf["passwordEntry"][0]["conferenceRole"] = "chair";
    conf["passwordEntry"][0]["password"] = "c-1";
    conf["passwordEntry"][1]["conferenceRole"] = "general";
    conf["passwordEntry"][1]["password"] = "g-1";
    // An entry that is no object gets a log line, but the chair and general passwords read before
    // it stay.
    conf["passwordEntry"][2] = "junk";
    Json::Value data(Json::arrayValue);
    data.append(conf);
    // Calls the parser directly, so no pending command is needed. The second argument is 0, and
    // the return value reports that reading succeeded.
    EXPECT_EQ(0u, getBookConfResult(Write(Ok(data)).c_str(), 0));
    auto ev = Of(Drain(), 1053);
    ASSERT_EQ(1u, ev.size());
    CONFCTRL_S_CONF_INFO info;
    // The size is asserted before the copy, because copying a shorter body into the structure
    // would read past its end.
    ASSERT_EQ(sizeof(info), ev[0].body.size());
    std::memcpy(&info, ev[0].body.data(), sizeof(info));
    EXPECT_STREQ("703", info.conferenceID);
    EXPECT_STREQ("", info.subject);
    EXPECT_STREQ("", info.accessNumber);
    EXPECT_STREQ("2027-01-05 09:00", info.startTime);
    EXPECT_STREQ("c-1", info.chairPassword);
    EXPECT_STREQ("g-1", info.guestPassword);
    // "Voice,Video" combines into 3.
    EXPECT_EQ(3u, info.mediaTypes);
    EXPECT_EQ(9u, info.concurrentParticipants);
    EXPECT_TRUE(LogHas("passwordEntry data illegal"));
}

TEST_F(ConfManageAnswer, CycleBookingWithoutSubConferencesIsStillRead)
{
    Json::Value conf = Conference("704");
    conf["subConfs"] = Json::Value(Json::arrayValue);
    // A conferenceType of 2 is sent on purpose. With an empty sub-conference list the result is
    // still confType 0, while the cycle parameters are read all the same.
    conf["conferenceType"] = 2;
    conf["cycleParams"]["cycle"] = "Month";
    conf["cycleParams"]["interval"] = 2;
    Json::Value data(Json::arrayValue);
    data.append(conf);
    getBookCycleConfResult(Write(Ok(data)).c_str());
    auto ev = Of(Drain(), 1160);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(0u, ev[0].p1);
    CONFCTRL_S_CONF_INFO info;
    ASSERT_EQ(sizeof(info), ev[0].body.size());
    std::memcpy(&info, ev[0].body.data(), sizeof(info));
    EXPECT_EQ(0u, info.subConfCount);
    EXPECT_EQ(0u, info.confType);  // no sub-conference: not a recurring one
    // The word "Month" is stored as 2; the interval of 2 next to it is the plain number sent.
    EXPECT_EQ(2u, info.cycleParams.cycle);
    EXPECT_EQ(2, info.cycleParams.interval);
    EXPECT_EQ(9u, info.concurrentParticipants);
}

// Allocation failures of the list or the sub-conferences end in the failure
// event and leave nothing behind (what was had before the failure is given
// back); points that cannot be had are none, and the record goes on.
TEST_F(ConfManageAnswer, AllocationFailuresPostTheirFailure)
{
    Json::Value conf = Conference("705");
    // Indexing a null value builds the arrays as it goes. One sub-conference and two points make
    // one allocation each.
    conf["subConfs"][0]["cycleSubConfID"] = "705-0";
    conf["cycleParams"]["point"][0] = 1;
    conf["cycleParams"]["point"][1] = 15;
    Json::Value data(Json::arrayValue);
    data.append(conf);
    const std::string text = Write(Ok(data));
    struct Case {
        // With 0 the points fail: the record is still delivered, with pointCount 0. With 1 the
        // points succeed and the sub-conferences fail, which ends in 414100004 without a body.
        // With 2 neither fails and both points arrive.
        uint32_t after;  // allocations that succeed first
        uint32_t code;
        uint32_t pointCount;
    };
    // The points, then the sub-conferences; then none fails.
    for (const Case &c : {Case{0, 0, 0}, Case{1, 414100004u, 0}, Case{2, 0, 2}}) {
        SCOPED_TRACE(c.after);
        // The first argument is the number of allocations to let through, the second how many fail
        // after that.
        solvane_FailManageAllocForTest(c.after, 1);
        getBookCycleConfResult(text.c_str());
        auto ev = Of(Drain(), 1160);
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ(c.code, ev[0].p1);
        if (c.code != 0) {
            EXPECT_TRUE(ev[0].body.empty());
            // A failure event has no structure to read, so the row ends here.
            continue;
        }
        CONFCTRL_S_CONF_INFO info;
        ASSERT_EQ(sizeof(info), ev[0].body.size());
        std::memcpy(&info, ev[0].body.data(), sizeof(info));
        EXPECT_EQ(c.pointCount, info.cycleParams.pointCount);
        // Count and pointer have to agree. The pointer is only compared with null and not
        // followed.
        EXPECT_EQ(c.pointCount != 0, info.cycleParams.points != nullptr);
        EXPECT_EQ(1u, info.subConfCount) << "the record goes on after the points";
        EXPECT_STREQ("705", info.conferenceID);
    }
    solvane_FailManageAllocForTest(0, 0);
    Json::Value push;
    push["action"] = "NotifyConferenceList";
    push["confInfos"].append(conf);
    // The same conference twice gives five allocations: the list, then points and sub-conferences
    // for the first, then the same pair for the second.
    push["confInfos"].append(conf);
    // The list, then each conference's points and sub-conferences.
    for (uint32_t after : {0u, 1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(after);
        // Counting from 0, the points are numbers 1 and 3. Losing them is tolerated, while losing
        // the list (0) or sub-conferences (2 and 4) fails the whole push.
        const bool points = after == 1 || after == 3;
        solvane_FailManageAllocForTest(after, 1);
        Receive(Write(push));
        auto ev = Of(Drain(), 1049);
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ(points ? 0u : 414100004u, ev[0].p1);
        EXPECT_EQ(points, !ev[0].body.empty());
        if (points) {
            // Offset 4 holds the number of conferences. Both stay in the list even though one has
            // lost its points.
            EXPECT_EQ(2u, U32At(ev[0], 4));
        }
    }
    solvane_FailManageAllocForTest(0, 0);
    // The same push once more with no failure set, to show that the failed rounds did not spoil
    // anything for a later one.
    Receive(Write(push));
    auto ev = Of(Drain(), 1049);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(0u, ev[0].p1);
    EXPECT_EQ(2u, U32At(ev[0], 4));
}

TEST_F(ConfManageAnswer, DetailsWhoseSubConferencesCannotBeHadGoWithoutThem)
{
    Json::Value conf = Conference("705");
    conf["cycleParams"]["point"][0] = 1;
    conf["cycleParams"]["point"][1] = 15;
    conf["subConfs"][0]["cycleSubConfID"] = "705-0";
    conf["conferenceType"] = 2;
    conf["webinar"] = true;
    // The null data becomes an object when the members are set below. The attendees sit one level
    // deeper, under data.data, with their count beside the array.
    Json::Value answer = Ok(Json::Value());
    answer["data"]["conferenceData"] = conf;
    answer["data"]["data"]["count"] = 1;
    answer["data"]["data"]["data"][0]["name"] = "Ada";
    const std::string text = Write(answer);
    // With 1 the points are had and the sub-conferences are not; 100 is more than this answer
    // needs, so nothing fails.
    struct Case {
        uint32_t after;  // allocations that succeed first: the points, then the sub-conferences
        uint32_t subConfCount;
        uint32_t confType;  // read after the sub-conferences
        uint32_t webinar;   // likewise
    };
    // In the failing row confType and webinar stay 0 although 2 and true were sent, because
    // reading of the conference stops at the sub-conferences.
    for (const Case &c : {Case{1, 0, 0, 0}, Case{100, 1, 1, 1}}) {
        SCOPED_TRACE(c.after);
        solvane_FailManageAllocForTest(c.after, 1);
        getQueryConfInfoResult(0, text.c_str());
        auto ev = Of(Drain(), 1050);
        ASSERT_EQ(1u, ev.size());
        // Here the loss still counts as success, with code 0 and a body, unlike a cycle booking,
        // where the same failure gives 414100004.
        EXPECT_EQ(0u, ev[0].p1);
        CONFCTRL_S_CONF_INFO_RESULT res;
        ASSERT_EQ(sizeof(res), ev[0].body.size());
        std::memcpy(&res, ev[0].body.data(), sizeof(res));
        EXPECT_STREQ("705", res.confInfo.conferenceID);
        EXPECT_EQ(2u, res.confInfo.cycleParams.pointCount);
        EXPECT_EQ(c.subConfCount, res.confInfo.subConfCount);
        EXPECT_EQ(c.subConfCount != 0, res.confInfo.subConfs != nullptr);
        EXPECT_EQ(c.confType, res.confInfo.confType);
        EXPECT_EQ(c.webinar, res.confInfo.webinar);
        // The attendees are read in both rows: just one allocation is made to fail, so the one for
        // the attendee list succeeds again.
        EXPECT_EQ(1u, res.attendeeCount);
    }
}

TEST_F(ConfManageAnswer, ConferenceListRules)
{
    Json::Value push;
    push["action"] = "NotifyConferenceList";
    push["type"] = "7";  // not a number: 0
    // A push without "confInfos" is still announced, as an empty list. Offset 4 is the count and
    // offset 8 the type.
    Receive(Write(push));
    auto ev = Of(Drain(), 1049);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(0u, U32At(ev[0], 4));
    EXPECT_EQ(0u, U32At(ev[0], 8));

    Json::Value e;
    e["role"] = "chair";  // the list's role is compared with case
    e["confType"] = "CYCLE";
    e["isAutoRecord"] = -1;
    e["passwordEntry"][0]["conferenceRole"] = "chair";  // the passwords' without
    e["passwordEntry"][0]["password"] = "cp";
    push["type"] = 3;
    push["confInfos"].append(e);
    // The entry is not skipped, so the count below is 2 and positions in the list match those
    // sent.
    push["confInfos"].append(5);  // not an object: a zero record
    Receive(Write(push));
    ev = Of(Drain(), 1049);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(2u, U32At(ev[0], 4));
    EXPECT_EQ(3u, U32At(ev[0], 8));
}

// An answer to a create whose pending record is gone is not this record's:
// the conference of the handle stays.
TEST_F(ConfManageAnswer, CreateAnswerWithoutPendingCreateKeepsTheConference)
{
    Json::Value data(Json::arrayValue);
    data.append(Conference("706"));
    // The command is pending but no creation data was stored, so the answer is matched and then
    // ignored: no create event, and the conference stays.
    Pend("k1", WSS_OPR_CREATECONF);
    Receive(Message("CREATECONF", "k1", Write(Ok(data))));
    EXPECT_TRUE(Of(Drain(), 1026).empty());
    EXPECT_NE(nullptr, solvane_GetConfBasicByHandle(handle));

    // With one, a refusal ends the creation and its record.
    CONFCTRL_S_CREATE_CONF_PARAM req{};
    // Stores the creation data that was missing in the first half; this is the one difference that
    // lets the next answer end the conference.
    solvane_BuildCreateConfTmpInfo(handle, &req);
    Pend("k2", WSS_OPR_CREATECONF);
    Json::Value refused;
    refused["returnCode"] = 3;
    Receive(Message("CREATECONF", "k2", Write(refused)));
    auto ev = Of(Drain(), 1026);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(handle, ev[0].p1);
    // The refusal code 3 on top of 100000000.
    EXPECT_EQ(100000003u, ev[0].p2);
    EXPECT_EQ(nullptr, solvane_GetConfBasicByHandle(handle));
    // The creation data is removed together with the conference, so a late second answer would
    // find neither.
    EXPECT_FALSE(solvane_FindCreateConfTmpInfo(handle, nullptr));
}

}  // namespace

namespace {

// The conference details of a query answer, field by field.
TEST_F(ConfManageAnswer, ConferenceDetailsFieldRules)
{
    // Each row holds the details as raw JSON text and checks the structure that comes out of the
    // event.
    struct Case {
        const char *name;
        const char *conf;  // the "conferenceData" text
        std::function<void(const CONFCTRL_S_CONF_INFO &)> check;
    } cases[] = {
        {"modes and roles", R"({"confMode":"rtc2","role":"Chair","conferenceType":2,"subConfs":[]})",
         [](const CONFCTRL_S_CONF_INFO &i) {
             // "rtc2" is read as 5 and "Chair" as 2. conferenceType 2 gives 0 again, as the
             // sub-conference list is empty.
             EXPECT_EQ(5u, i.confMode);
             EXPECT_EQ(2u, i.role);
             EXPECT_EQ(0u, i.confType);
         }},
        {"extended properties",
         R"({"confConfigInfo":{"isSendSms":1,"inviteMode":"3","isSendCalendar":true,"confExtendProperties":[
             {"propertyKey":"forbiddenScreenShots","propertyValue":"TRUE"},
             {"propertyKey":"supportWatermark","propertyValue":"true"},
             {"propertyKey":"supportMultiShare","propertyValue":true},
             {"propertyKey":"openCustomPara","propertyValue":"k=v"}]}})",
         [](const CONFCTRL_S_CONF_INFO &i) {
             // Each member has to arrive in its own type: number 1 for isSendSms and text "3" for
             // inviteMode are ignored, while isSendCalendar as a real boolean is taken.
             EXPECT_EQ(0u, i.isSendSms);
             EXPECT_EQ(0, i.inviteMode);
             EXPECT_EQ(1u, i.isSendCalendar);
             // Property values are the other way round. Only the lower-case text "true" switches
             // one on; "TRUE" and the boolean true both leave 0.
             EXPECT_EQ(0u, i.forbiddenScreenShots);
             EXPECT_EQ(1u, i.supportWatermark);
             EXPECT_EQ(0u, i.supportMultiShare);
             EXPECT_STREQ("k=v", i.openCustomPara);
         }},
        {"passwords and bounds",
         R"({"passwordEntry":[{"conferenceRole":"chair","password":"a"},{"conferenceRole":"chair","password":"b"},
             {"conferenceRole":"audience","password":"c"}],"conferenceID":"1234567890123456",
             "userUUID":"u-1","cycleParams":{"cycle":"week","interval":2}})",
         [](const CONFCTRL_S_CONF_INFO &i) {
             // Of two chair passwords the later one stays.
             EXPECT_STREQ("b", i.chairPassword);
             EXPECT_STREQ("c", i.audiencePassword);
             EXPECT_STREQ("", i.conferenceID);  // 16 characters do not fit its bound
             EXPECT_STREQ("u-1", i.scheduserUUID);
             // The cycle word is compared with case, so "week" is not recognised and leaves 0,
             // without stopping the interval from being read.
             EXPECT_EQ(0u, i.cycleParams.cycle);
             EXPECT_EQ(2, i.cycleParams.interval);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value conf;
        Json::CharReaderBuilder b;
        std::string errs;
        std::unique_ptr<Json::CharReader> r(b.newCharReader());
        // The row is parsed here first, so a mistyped row fails at this line and not as a puzzling
        // field error.
        ASSERT_TRUE(r->parse(c.conf, c.conf + std::strlen(c.conf), &conf, &errs));
        Json::Value answer;
        answer["returnCode"] = 0;
        answer["data"]["conferenceData"] = conf;
        getQueryConfInfoResult(0, Write(answer).c_str());
        auto ev = Of(Drain(), 1050);
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ(0u, ev[0].p1);
        CONFCTRL_S_CONF_INFO_RESULT res;
        ASSERT_EQ(sizeof(res), ev[0].body.size());
        std::memcpy(&res, ev[0].body.data(), sizeof(res));
        c.check(res.confInfo);
    }
    // No details object: 414100028 without a body.
    getQueryConfInfoResult(1, R"({"returnCode":0,"data":[1]})");
    auto ev = Of(Drain(), 1050);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(414100028u, ev[0].p1);
    EXPECT_EQ(1u, ev[0].p2);
    EXPECT_TRUE(ev[0].body.empty());
}

}  // namespace

namespace {

// Uses an expectation because the function returns a value, and a fatal gtest assertion is allowed
// only in functions returning void. Bad text is reported with its content.
Json::Value ParseText(const char *text)
{
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errs;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    EXPECT_TRUE(r->parse(text, text + std::strlen(text), &v, &errs)) << text;
    return v;
}

// The array size is deduced, so one helper fits fields of different lengths. The last byte is not
// written, which is why the target must be zeroed beforehand.
template <size_t N>
void Set(char (&field)[N], const std::string &text)
{
    std::strncpy(field, text.c_str(), N - 1);
}

// One attendee of the details, read into a whole record: every field the
// reading fills is named here, so a member read into the wrong field, or a
// field filled that the reading leaves alone, fails the comparison.
TEST_F(ConfManageAnswer, DetailsAttendeeIsReadWhole)
{
    // Placed in the conference data below; an attendee with this userUUID is taken for the
    // organiser.
    const char *kOrganiser = "uuid-org-1";
    struct Case {
        const char *name;
        // A std::string, because the last row builds its text with a run of 128 digits.
        std::string attendee;
        std::function<void(CONFCTRL_S_ATTENDEE *)> expect;
    } cases[] = {
        {"every member of its own",
         R"({"participantID":"+86-1","phone":"+99-9","userUUID":"uuid-x","name":"Ann","email":"a@x.org",
             "sms":"+86-2","accountId":"acct-3","isAutoInvite":-4,"role":5,"attendeeType":"terminal",
             "type":"mobile","appId":"app-6","isCollaborator":true,"aliasCN":"cn-7","aliasEN":"en-8",
             "corpId":"corp-9","isMute":1,"userAgent":"ua","extendedField":"x"})",
         [](CONFCTRL_S_ATTENDEE *a) {
             // The number comes from participantID. The different phone value appears nowhere in
             // the expected record, and neither do type, isMute, userAgent or extendedField.
             Set(a->number, "+86-1");
             Set(a->userUUID, "uuid-x");
             Set(a->name, "Ann");
             Set(a->email, "a@x.org");
             Set(a->sms, "+86-2");
             Set(a->accountId, "acct-3");
             a->isAutoInvite = -4;
             a->role = 5;
             a->attendeeType = 2;
             // The third account gets the accountId, not the appId. The app id merely decides
             // whether it is filled: empty or not a text, and the field stays empty, as later rows
             // show.
             Set(a->thirdAccount, "acct-3");
             a->isCollaborator = 1;
             Set(a->aliasCN, "cn-7");
             Set(a->aliasEN, "en-8");
             Set(a->corpId, "corp-9");
         }},
        {"the organiser without a role is chair", R"({"userUUID":"uuid-org-1","appId":"","corpId":""})",
         [&](CONFCTRL_S_ATTENDEE *a) {
             Set(a->userUUID, kOrganiser);
             // Being the organiser gives role 1. A valid role in the attendee overrides that, so
             // the next row sends 0 and ends with 0.
             a->role = 1;
         }},
        {"the organiser's own role has the last word", R"({"userUUID":"uuid-org-1","role":0})",
         [&](CONFCTRL_S_ATTENDEE *a) { Set(a->userUUID, kOrganiser); }},
        {"a role as text leaves the derived one", R"({"userUUID":"uuid-org-1","role":"0"})",
         [&](CONFCTRL_S_ATTENDEE *a) {
             Set(a->userUUID, kOrganiser);
             a->role = 1;
         }},
        {"a role past 32 bits is no role", R"({"userUUID":"uuid-org-1","role":4294967295})",
         [&](CONFCTRL_S_ATTENDEE *a) {
             Set(a->userUUID, kOrganiser);
             // 4294967295 is above 2147483647, the largest signed 32-bit value, so it is not taken
             // and the derived 1 remains.
             a->role = 1;
         }},
        {"no app: no third account; collaborator only as a boolean",
         R"({"accountId":"acct-1","appId":"","isCollaborator":1,"attendeeType":"Normal"})",
         [](CONFCTRL_S_ATTENDEE *a) { Set(a->accountId, "acct-1"); }},
        {"an app that is no text names no app", R"({"accountId":"acct-1","appId":7,"corpId":5})",
         [](CONFCTRL_S_ATTENDEE *a) { Set(a->accountId, "acct-1"); }},
        {"a number past its bound is not stored",
         std::string(R"({"name":"Bo","participantID":")") + std::string(128, '7') + "\"}",
         [](CONFCTRL_S_ATTENDEE *a) { Set(a->name, "Bo"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, as the log check at the end must see this row's lines alone.
        ClearLog();
        Json::Value details;
        details["conferenceData"]["userUUID"] = kOrganiser;
        details["data"]["count"] = 1;
        details["data"]["data"].append(ParseText(c.attendee.c_str()));
        CONFCTRL_S_CONF_INFO_RESULT res{};
        ASSERT_EQ(0u, RestToInterface_GetConfInfoRst(details, &res));
        ASSERT_EQ(1u, res.attendeeCount);
        ASSERT_NE(nullptr, res.attendees);
        // Starts from all zeros, so a field the row does not name is expected to be zero.
        CONFCTRL_S_ATTENDEE want{};
        c.expect(&want);
        // Compares the records byte by byte, which catches a stray write in a field nobody lists.
        // It cannot say where they differ; the named checks after it help with that.
        EXPECT_EQ(0, std::memcmp(&want, &res.attendees[0], sizeof(want)));
        EXPECT_STREQ(want.number, res.attendees[0].number);
        EXPECT_STREQ(want.thirdAccount, res.attendees[0].thirdAccount);
        EXPECT_EQ(want.role, res.attendees[0].role);
        EXPECT_EQ(want.isCollaborator, res.attendees[0].isCollaborator);
        // The row's name decides what is expected: just the one containing "bound" should log a
        // failed copy. Renaming rows can therefore break this check.
        EXPECT_EQ(std::string(c.name).find("bound") != std::string::npos, LogHas("secure func return err"));
        // The attendee array belongs to res and is released here; the event id tells the function
        // which structure it is given.
        mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, &res);
    }
}

// The list is as long as "count" says, never longer than the array sent.
TEST_F(ConfManageAnswer, DetailsAttendeeCount)
{
    // The smaller of "count" and the array length wins: count 2 with five entries gives 2, count 3
    // with two gives 2. A missing count or the text "1" gives 0. An entry that is no object still
    // takes a place, with an empty name.
    struct Case {
        const char *details;
        uint32_t count;
        const char *lastName;
    } cases[] = {
        {R"({"data":{"count":2,"data":[{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d"},{"name":"e"}]}})", 2, "b"},
        {R"({"data":{"count":3,"data":[{"name":"a"},{"name":"b"}]}})", 2, "b"},
        {R"({"data":{"data":[{"name":"a"}]}})", 0, nullptr},
        {R"({"data":{"count":"1","data":[{"name":"a"}]}})", 0, nullptr},
        {R"({"data":{"count":1,"data":[7]}})", 1, ""},
        {R"({"conferenceData":{"subject":"s"}})", 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.details);
        ClearLog();
        CONFCTRL_S_CONF_INFO_RESULT res{};
        ASSERT_EQ(0u, RestToInterface_GetConfInfoRst(ParseText(c.details), &res));
        EXPECT_EQ(c.count, res.attendeeCount);
        // No attendees means a null pointer, never an empty array, and the log line appears in
        // exactly those rows.
        EXPECT_EQ(c.count == 0, res.attendees == nullptr);
        EXPECT_EQ(c.count == 0, LogHas("conf addendee count is 0"));
        // Reads the last entry, which shows that the list is filled to its end; rows without
        // attendees have nothing to compare.
        if (c.lastName != nullptr && res.attendees != nullptr) {
            EXPECT_STREQ(c.lastName, res.attendees[c.count - 1].name);
        }
        mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, &res);
    }
    // The attendees cannot be had: nothing is owned, the failure told.
    solvane_FailManageAllocForTest(0, 1);
    CONFCTRL_S_CONF_INFO_RESULT res{};
    // The first row is used again because it has attendees to allocate. The failure comes back as
    // the return value, since no event is involved in this direct call.
    EXPECT_EQ(414100004u, RestToInterface_GetConfInfoRst(ParseText(cases[0].details), &res));
    EXPECT_EQ(0u, res.attendeeCount);
    EXPECT_EQ(nullptr, res.attendees);
}

}  // namespace
