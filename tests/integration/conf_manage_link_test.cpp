// Conference management over the management link through the public API
// against the test conference server: book, query, modify, cancel, a cycle
// booking, the conference-list push and a command left unanswered; every
// body is read in the callback and released there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "../unit/log_capture.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "join_road_fixture.h"
#include "solvane_create_conf_result.h"
#include "test_conf_manage.h"
#include "wss_link_conf_mang.h"
#include "json_kind.h"
#include "push_body_reader.h"

namespace joinroad {
namespace {

using confctrl_test::TestConfManage;
// The booking's expected body in BooksQueriesModifiesAndCancels spells this password out inside
// its JSON text, so a change here has to be made there too. The same test searches the captured
// log for it.
constexpr const char *kGuestPwd = "guest-pwd-47ab";

// Copies the object representation, padding included, so T has to be trivially copyable. A pointer
// member survives as an address only: the string keeps the element itself readable after the body
// is released, not what the element points to.
template <typename T>
std::string Bytes(const T &rec)
{
    // The length is passed explicitly because a record is full of zero bytes; a string built from
    // the pointer alone would end at the first of them.
    return std::string(reinterpret_cast<const char *>(&rec), sizeof(rec));
}

// What the heap arrays of the management bodies held, record by record as
// bytes (the attendees, the list's conferences) or as texts.
void ReadManageBody(Event &e, const void *body, uint32_t len)
{
    // The length is checked before the body is read as this struct, so a short or empty body, as a
    // refusal brings, falls through every branch and leaves e.arrays empty. The copy into a local
    // also spares the code any assumption about the body's alignment.
    if (e.id == CONFCTRL_E_EVT_GET_CONF_INFO_RESULT && len >= sizeof(CONFCTRL_S_CONF_INFO_RESULT)) {
        CONFCTRL_S_CONF_INFO_RESULT r;
        std::memcpy(&r, body, sizeof(r));
        // The null test stands beside the count, so a count without an array adds nothing. The
        // test then fails on the size of e.arrays instead of crashing in the callback.
        for (uint32_t i = 0; i < r.attendeeCount && r.attendees != nullptr; ++i) {
            e.arrays.push_back(Bytes(r.attendees[i]));
        }
    } else if (e.id == CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT &&
               len >= sizeof(CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT)) {
        CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT r;
        std::memcpy(&r, body, sizeof(r));
        for (uint32_t i = 0; i < r.attendeeCount && r.attendees != nullptr; ++i) {
            e.arrays.push_back(Bytes(r.attendees[i]));
        }
    } else if (e.id == CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT &&
               len >= sizeof(CONFCTRL_S_HISTORY_CONF_LIST_RESULT)) {
        CONFCTRL_S_HISTORY_CONF_LIST_RESULT l;
        std::memcpy(&l, body, sizeof(l));
        // The elements are taken over here, while the body is still alive; the tests look at
        // e.arrays long after the callback has returned.
        for (uint32_t i = 0; i < l.count && l.confs != nullptr; ++i) {
            e.arrays.push_back(Bytes(l.confs[i]));
        }
    } else if (e.id == CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT && len >= sizeof(CONFCTRL_S_CONF_INFO)) {
        // This body has two heap arrays and both end up in the one e.arrays: the sub-conference
        // ids first, then the recurrence points. CycleBookingCarriesItsRecurrence compares the
        // whole vector, so the order of the two loops is part of what it expects.
        CONFCTRL_S_CONF_INFO c;
        std::memcpy(&c, body, sizeof(c));
        for (uint32_t i = 0; i < c.subConfCount && c.subConfs != nullptr; ++i) {
            e.arrays.push_back(c.subConfs[i].cycleSubConfID);
        }
        // The prefix keeps the two kinds apart in the shared vector: a point 2 is stored as "point
        // 2" and cannot be taken for an id.
        for (uint32_t i = 0; i < c.cycleParams.pointCount && c.cycleParams.points != nullptr; ++i) {
            e.arrays.push_back("point " + std::to_string(c.cycleParams.points[i]));
        }
    } else if (e.id == CONFCTRL_E_EVT_GET_CONF_LIST_RESULT && len >= sizeof(CONFCTRL_S_CONF_LIST_RESULT)) {
        CONFCTRL_S_CONF_LIST_RESULT l;
        std::memcpy(&l, body, sizeof(l));
        for (uint32_t i = 0; i < l.count && l.confInfos != nullptr; ++i) {
            e.arrays.push_back(Bytes(l.confInfos[i]));
        }
    }
}

// The way back from Bytes: give it the same T that ReadManageBody stored for that event. A string
// of another size yields an all-zero record, so a mismatch shows up as a failed comparison and no
// byte is read past the string's end.
template <typename T>
T Record(const std::string &bytes)
{
    T rec;
    std::memset(&rec, 0, sizeof(rec));
    if (bytes.size() == sizeof(rec)) {
        std::memcpy(&rec, bytes.data(), sizeof(rec));
    }
    return rec;
}

// A record all zero, padding included, for filling field by field.
template <typename T>
T Zero()
{
    T rec;
    // FirstDiff looks at padding as well, and value initialisation does not promise to clear that
    // for every type, hence the memset.
    std::memset(&rec, 0, sizeof(rec));
    return rec;
}

// -1 when the records agree byte for byte, else the first offset where
// they differ (offsetof tells the field).
template <typename T>
long FirstDiff(const T &want, const T &got)
{
    // Every byte of T counts, pointer members and padding too. Build the wanted record with Zero,
    // and null any heap pointer in the received one first, or two equal records will be reported
    // as different at the pointer's offset.
    const auto *a = reinterpret_cast<const unsigned char *>(&want);
    const auto *b = reinterpret_cast<const unsigned char *>(&got);
    for (size_t i = 0; i < sizeof(T); ++i) {
        if (a[i] != b[i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Meant for fields of a record made by Zero. At most N - 1 characters are written, so the last
// byte stays the zero it was and longer text is cut. strncpy fills the rest with zeros, so a
// shorter text put over a longer one leaves no old characters behind for FirstDiff to find.
template <size_t N>
void Put(char (&field)[N], const std::string &text)
{
    std::strncpy(field, text.c_str(), N - 1);
}

// The media words the service holds, "Voice,Video,Data", as bits.
constexpr uint32_t kHeldMedia = 1u | 2u | 16u;
// The conferenceState expected of a held conference in the booking, details and list answers
// alike.
constexpr uint32_t kStateCreated = 2;

// What the booking answer says of a conference the service holds by its
// defaults (test_conf_manage_answers.cpp): only the booking's fields.
CONFCTRL_S_CONF_INFO BookedInfo(const std::string &id)
{
    // Fields not set here are expected to be zero, since the tests compare the whole record. A
    // field the client starts to fill from the booking answer has to be added here, and the
    // modification test, which starts from the same record, has to be looked at too.
    auto i = Zero<CONFCTRL_S_CONF_INFO>();
    Put(i.conferenceID, id);
    Put(i.subject, "Held subject " + id);
    Put(i.accessNumber, "+8870" + id);
    Put(i.chairPassword, "chair-" + id);
    Put(i.guestPassword, "audience-" + id);  // every role but chair, the last one
    Put(i.startTime, "2027-03-04 05:06");
    Put(i.endTime, "2027-03-04 07:08");
    i.conferenceState = kStateCreated;
    i.mediaTypes = kHeldMedia;
    i.confMode = 1;
    // 4294967294 is 2^32 - 2, beyond what a signed 32-bit number holds, so the field has to be
    // read as unsigned to arrive intact.
    i.concurrentParticipants = 4294967294u;
    return i;
}

// The organiser, made chair by its user id, and the external app's guest.
CONFCTRL_S_ATTENDEE HeldAttendee(const std::string &id, int which)
{
    // The callers pass the index of the attendee in the received array, so index 0 has to be the
    // organiser and index 1 the guest. A change in the order the service lists them breaks the
    // comparison.
    auto a = Zero<CONFCTRL_S_ATTENDEE>();
    if (which == 0) {
        Put(a.number, "+86100" + id);
        Put(a.userUUID, "uuid-organiser-" + id);
        Put(a.name, "Organiser " + id);
        Put(a.email, "organiser@example.org");
        Put(a.sms, "+86200" + id);
        Put(a.accountId, "acct-organiser");
        // A negative number where the guest has 1: the value has to come through with its sign and
        // not be reduced to a yes or no.
        a.isAutoInvite = -1;
        a.role = 1;
        a.attendeeType = 1;
        Put(a.aliasCN, "alias-cn-1");
        Put(a.aliasEN, "alias-en-1");
    } else {
        Put(a.number, "+86101" + id);
        Put(a.userUUID, "uuid-guest-" + id);
        Put(a.name, "Guest " + id);
        Put(a.email, "guest@example.org");
        Put(a.sms, "+86201" + id);
        Put(a.accountId, "acct-guest");
        a.isAutoInvite = 1;
        a.role = 0;
        a.attendeeType = 2;
        Put(a.thirdAccount, "acct-guest");
        a.isCollaborator = 1;
        Put(a.aliasCN, "alias-cn-2");
        Put(a.aliasEN, "alias-en-2");
        Put(a.corpId, "corp-2");
    }
    return a;
}

// The whole conference of the details answer.
CONFCTRL_S_CONF_INFO DetailsInfo(const std::string &id)
{
    // Unlike in the booking answer, the guest and audience passwords are apart here, each in its
    // own field. Most numbers are distinct on purpose of the comparison: two fields swapped by the
    // client show up as a difference at the first one's offset.
    auto i = Zero<CONFCTRL_S_CONF_INFO>();
    Put(i.conferenceID, id);
    Put(i.subject, "Held subject " + id);
    Put(i.accessNumber, "+8870" + id);
    Put(i.chairPassword, "chair-" + id);
    Put(i.guestPassword, "guest-" + id);
    Put(i.audiencePassword, "audience-" + id);
    Put(i.startTime, "2027-03-04 05:06");
    Put(i.endTime, "2027-03-04 07:08");
    Put(i.timeZoneID, "56");
    i.mediaTypes = kHeldMedia;
    i.conferenceState = kStateCreated;
    Put(i.userUUID, "uuid-organiser-" + id);
    Put(i.scheduserName, "Organiser " + id);
    Put(i.token, "conf-token-" + id);
    Put(i.chairJoinUri, "https://join.example/c/" + id);
    Put(i.guestJoinUri, "https://join.example/g/" + id);
    Put(i.audienceJoinUri, "https://join.example/a/" + id);
    Put(i.scheduserUUID, "uuid-organiser-" + id);
    Put(i.vmrID, "vmr-id-" + id);
    Put(i.vmrConferenceID, "vmr-conf-" + id);
    // Above 2147483647, the largest signed 32-bit value, while the next field is negative;
    // together they show that both signed and unsigned members keep their full range.
    i.vmrIDType = 4000000018u;
    i.recordType = -2;
    i.recordAuxStream = 3;
    i.vmrFlag = -6;
    i.videoConfMode = 11;
    i.inviteMode = -12;
    i.prolongLength = 13;
    i.dispatchMode = 14;
    i.isGuestFreePwd = 1;
    i.isSendSms = 1;
    i.isSendCalendar = 1;
    i.isAutoMute = 1;
    i.callInRestriction = 15;
    i.supportTerminal = -16;
    i.enableWaitingRoom = 1;
    i.allowGuestStartConf = 1;
    i.joinBeforeHostTime = 17;
    i.isExperienceConf = 1;
    i.forbiddenScreenShots = 1;
    Put(i.openCustomPara, "custom-para");
    i.supportSummary = 1;
    i.defaultSummaryState = 19;
    i.autoMuteMode = 1;
    i.hardTerminalAutoMuteMode = 1;
    i.supportWatermark = 1;
    i.confMode = 1;
    i.webinar = 1;
    i.role = 1;
    i.isAutoRecord = 5;
    // The field holds the JSON array as text, so the comparison covers the styled writer's spacing
    // and line end as well. Building the expectation with the same toStyledString call avoids
    // spelling that layout out by hand.
    Json::Value apps(Json::arrayValue);
    apps.append("app-" + id);
    Put(i.applications, apps.toStyledString());
    i.concurrentParticipants = 4294967294u;
    return i;
}

using pushbody::Body;

// Each test gets its own service in manage_, starts the management link with StartManage where it
// needs one, and then calls the public API and waits for the event that answers it. Book and Query
// wrap the two requests that several tests share.
class ConfManageLinkTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // The service and the reader are in place before the base fixture starts, so no event can
        // arrive without them. TearDown goes the other way round: the base is taken down first and
        // the global reader cleared last, so an event delivered during the shutdown still finds
        // it.
        manage_.Install();
        g_bodyReader = ReadManageBody;
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        JoinRoadFixture::TearDown();
        g_bodyReader = nullptr;
    }

    // The management link alone, up.
    void StartManage()
    {
        // The braces zero the struct and every strncpy stops one short of its field, so the texts
        // stay terminated even when cut.
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "Manage Test/1.0 (x)", sizeof(p.userAgent) - 1);
        std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
        p.mngServer.port = server_.Port();
        // ASSERT macros leave the function they stand in with a plain return, so this helper has
        // to return void. Book and Query return values and therefore use EXPECT and check the
        // outcome themselves.
        ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE, 1));
        // The client may report the link before the server has noted it.
        ASSERT_TRUE(server_.WaitForLinks(TestConfManage::kPath, 1, std::chrono::seconds(5)));
    }

    // Sends one booking and waits for its result; gives the new conference's id, or an empty
    // string when the result did not come or reported a failure. Callers check for the empty
    // string before using the id.
    std::string Book(uint32_t isCtd = 0)
    {
        // The results received so far are counted before the request goes out, so a second booking
        // waits for its own answer: with one result already there, before is 1 and the wait is for
        // 2.
        const size_t before = Events(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT).size();
        auto req = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
        std::memset(req.get(), 0, sizeof(*req));
        // The request only points at this array. It lives on the stack until the function returns,
        // which is after the wait for the result.
        CONFCTRL_S_ATTENDEE att[2]{};
        std::strncpy(att[0].name, "Grace", sizeof(att[0].name) - 1);
        std::strncpy(att[0].number, "+100201", sizeof(att[0].number) - 1);
        std::strncpy(att[0].userUUID, "uuid-owner", sizeof(att[0].userUUID) - 1);
        std::strncpy(att[1].name, "Linus", sizeof(att[1].name) - 1);
        std::strncpy(att[1].number, "+100202", sizeof(att[1].number) - 1);
        req->size = 10;
        std::strncpy(req->startTime, "2027-01-05 09:00", sizeof(req->startTime) - 1);
        req->length = 45;
        req->isCtd = isCtd;
        std::strncpy(req->basic.subject, "Quarterly plan", sizeof(req->basic.subject) - 1);
        std::strncpy(req->basic.guestPwd, kGuestPwd, sizeof(req->basic.guestPwd) - 1);
        // 3 is 1 | 2, which the command has to show as "Voice,Video".
        req->basic.mediaTypes = 3;
        req->basic.attendeeCount = 2;
        req->basic.attendees = att;
        EXPECT_EQ(0u, mav_confctrl_book_conf(req.get()));
        EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, before + 1));
        auto ev = Events(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT);
        // Without the size check a booking that timed out would look at the result of an earlier
        // one, or call back() on an empty list.
        if (ev.size() <= before || ev.back().p1 != 0) {
            return "";
        }
        return Body<CONFCTRL_S_CONF_INFO>(ev.back()).conferenceID;
    }

    // Asks for the conference and returns the n-th details result of the test, counted from 1 and
    // including earlier time-outs and refusals. A second query in the same test therefore passes
    // 2. If the result does not arrive, a default Event comes back and the wait has already
    // recorded the failure.
    Event Query(const std::string &id, size_t n)
    {
        CONFCTRL_S_GET_CONF_INFO_PARAM q{};
        std::strncpy(q.conferenceID, id.c_str(), sizeof(q.conferenceID) - 1);
        // Values unlike the 1 and 2000 the command is expected to carry, so the test can tell the
        // client's own paging from the caller's.
        q.pageIndex = 3;
        q.pageSize = 20;
        q.isQueryBySDK = 1;
        EXPECT_EQ(0u, mav_confctrl_get_conf_info(&q));
        EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, n));
        auto ev = Events(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT);
        return ev.size() >= n ? ev[n - 1] : Event{};
    }

    // Built from server_, a member of the base fixture. Base members are constructed before this
    // one and destroyed after it, so server_ exists for as long as manage_ does.
    TestConfManage manage_{server_, kToken};
};

// One conference is taken through its whole life, and each step works on the id the booking
// returned, so the order cannot be changed. For each request both sides are compared: the command
// the service received and the event the application got.
TEST_F(ConfManageLinkTest, BooksQueriesModifiesAndCancels)
{
    // Capturing begins before the link starts, so the start-up, which handles the token, is
    // covered by the log search at the end of the test.
    LogCapture log;
    StartManage();
    // The agent reached the server percent-encoded.
    auto links = server_.Links();
    // The space becomes %20, the slash %2F and the parentheses %28 and %29, while the letters,
    // digits and the dot stay as they are. The links are searched, not indexed, so the test does
    // not depend on how many there are.
    bool seen = false;
    for (const auto &l : links) {
        seen = seen || (l.upgrade.path == TestConfManage::kPath &&
                        l.upgrade.query == "agent=Manage%20Test%2F1.0%20%28x%29");
    }
    EXPECT_TRUE(seen);

    const std::string id = Book();
    ASSERT_FALSE(id.empty());
    auto booked = Events(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT).back();
    EXPECT_EQ(0u, booked.p2);
    // The whole record is compared, so this also proves that the fields BookedInfo leaves out stay
    // zero in the body.
    EXPECT_EQ(-1, FirstDiff(BookedInfo(id), Body<CONFCTRL_S_CONF_INFO>(booked)));
    auto sent = manage_.CommandsOf("CREATECONF");
    ASSERT_EQ(1u, sent.size());
    // The whole booking, with the user token.
    Json::Value bookWant = JsonOf(
        R"({"attendees":[{"accountId":"","aliasCN":"","aliasEN":"","email":"","inviteMediaType":0,"isAutoInvite":0,)"
        R"("isMute":0,"name":"Grace","phone":"+100201","role":0,"sms":"","type":"normal","userUUID":"uuid-owner"},)"
        R"({"accountId":"","aliasCN":"","aliasEN":"","email":"","inviteMediaType":0,"isAutoInvite":0,"isMute":0,)"
        R"("name":"Linus","phone":"+100202","role":0,"sms":"","type":"normal"}],"concurrentParticipants":0,)"
        R"("confConfigInfo":{"allowGuestStartConf":false,"callInRestriction":0,)"
        R"("confExtendProperties":[{"propertyKey":"autoPublishSummary","propertyValue":false},)"
        R"({"propertyKey":"supportMultiShare","propertyValue":false},{"propertyKey":"forbiddenScreenShots",)"
        R"("propertyValue":false},{"propertyKey":"supportWatermark","propertyValue":false},)"
        R"({"propertyKey":"enableDataGuardAudio","propertyValue":false},{"propertyKey":"enableDataGuardVideo",)"
        R"("propertyValue":false}],"defaultSummaryState":0,"enableWaitingRoom":false,"guestPwd":"guest-pwd-47ab",)"
        R"("isExperienceConf":false,"isGuestFreePwd":false,"isSendCalendar":false,"isSendNotify":false,)"
        R"("isSendSms":false,"scheduleOnly":false,"supportSummary":0,"supportTerminal":0,"vmrIDType":0},)"
        R"("confResType":0,"confType":"FUTURE","conferenceType":0,"groupuri":"","immediatelyConfStartMode":0,)"
        R"("isAutoRecord":0,"language":"zh-CN","length":45,"mediaTypes":"Voice,Video","multiStreamFlag":0,)"
        R"("recordAuxStream":0,"recordType":0,"size":10,"startTime":"2027-01-05 09:00","subject":"Quarterly plan",)"
        R"("timeZoneID":"56","vmrFlag":0,"vmrID":"","welcomeVoiceEnable":0})");
    // The token is added from the constant, so the literal need not repeat it. Note the attendees
    // above: the second one was booked without a user id and his entry has no userUUID member,
    // while empty texts such as email and sms are sent.
    bookWant["token"] = kToken;
    EXPECT_EQ(ValueText(bookWant), ValueText(sent[0].data));
    // The next few checks are contained in the one above; they name the field at fault when the
    // long texts differ.
    EXPECT_EQ("FUTURE", sent[0].data["confType"].asString());
    EXPECT_EQ(45, sent[0].data["length"].asInt());
    EXPECT_EQ("Voice,Video", sent[0].data["mediaTypes"].asString());
    EXPECT_EQ(2u, sent[0].data["attendees"].size());

    Event q = Query(id, 1);
    EXPECT_EQ(0u, q.p1);
    EXPECT_EQ(1u, q.p2);  // isQueryBySDK comes back
    auto res = Body<CONFCTRL_S_CONF_INFO_RESULT>(q);
    auto conf = res.confInfo;
    // The wanted record has a null here, while a received address could not be predicted.
    // cycleParams.points is not cleared, so it has to be null for a conference without a
    // recurrence.
    conf.subConfs = nullptr;
    EXPECT_EQ(-1, FirstDiff(DetailsInfo(id), conf));
    EXPECT_EQ(2u, res.attendeeCount);
    // Asserted, not expected, because the loop below indexes both elements.
    ASSERT_EQ(2u, q.arrays.size());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto got = Record<CONFCTRL_S_ATTENDEE>(q.arrays[i]);
        const auto want = HeldAttendee(id, i);
        EXPECT_EQ(-1, FirstDiff(want, got));
        // The offset from FirstDiff is hard to read by itself; these two print the values of the
        // fields most telling for a mixed-up order or a missed chair.
        EXPECT_STREQ(want.number, got.number);
        EXPECT_EQ(want.role, got.role);
    }
    auto query = manage_.CommandsOf("QUERYCONF");
    ASSERT_EQ(1u, query.size());
    // The request's own page fields are not sent.
    Json::Value asked(Json::objectValue);
    asked["token"] = kToken;
    asked["conferenceID"] = id;
    // Query asked for page 3 with 20 entries; the command still has to ask for the first page with
    // 2000.
    asked["pageIndex"] = 1;
    asked["pageSize"] = 2000;
    EXPECT_EQ(ValueText(asked), ValueText(query[0].data));

    auto mod = std::make_unique<CONFCTRL_S_MODIFY_CONF_PARAM>();
    std::memset(mod.get(), 0, sizeof(*mod));
    std::strncpy(mod->conferenceID, id.c_str(), sizeof(mod->conferenceID) - 1);
    std::strncpy(mod->basic.subject, "Quarterly plan v2", sizeof(mod->basic.subject) - 1);
    // Only the id, the subject and the length are set. The expected command further down shows
    // what becomes of the rest: zeros and empty texts go out as they are, but the language, the
    // time zone and confType are filled in.
    mod->length = 30;
    // The service's record after the change, as it answers it.
    Json::Value revised;
    revised["subject"] = "Revised " + id;
    revised["concurrentParticipants"] = 3;
    // The service's record has to be changed before the request is sent. Its subject differs from
    // the requested "Quarterly plan v2", so a body showing "Revised ..." can only have been read
    // from the answer and not copied from the request.
    ASSERT_TRUE(manage_.Hold(id, revised));
    ASSERT_EQ(0u, mav_confctrl_modify_conf(mod.get()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_MODIFY_CONF_RESULT, 1));
    auto modified = Events(CONFCTRL_E_EVT_MODIFY_CONF_RESULT)[0];
    EXPECT_EQ(0u, modified.p1);
    // The modification's fields only; the user token stays out of the body.
    auto want = BookedInfo(id);
    // The booking answer fills confMode, the modification answer does not, so the shared
    // expectation is put back to zero here.
    want.confMode = 0;
    // This text is shorter than the one BookedInfo wrote: for id 880001 it has 14 characters
    // against 19. Put zeroes the remaining five, without which the byte comparison would fail.
    Put(want.subject, "Revised " + id);
    want.concurrentParticipants = 3;
    EXPECT_EQ(-1, FirstDiff(want, Body<CONFCTRL_S_CONF_INFO>(modified)));
    // The whole modification: the conference named, the rest as asked.
    Json::Value modWant = JsonOf(
        R"({"attendees":[],"concurrentParticipants":0,"confConfigInfo":{"allowGuestStartConf":false,)"
        R"("callInRestriction":0,"confExtendProperties":[{"propertyKey":"autoPublishSummary",)"
        R"("propertyValue":false},{"propertyKey":"supportMultiShare","propertyValue":false},)"
        R"({"propertyKey":"forbiddenScreenShots","propertyValue":false},{"propertyKey":"supportWatermark",)"
        R"("propertyValue":false},{"propertyKey":"enableDataGuardAudio","propertyValue":false},)"
        R"({"propertyKey":"enableDataGuardVideo","propertyValue":false}],"defaultSummaryState":0,)"
        R"("enableWaitingRoom":false,"isExperienceConf":false,"isGuestFreePwd":false,"isSendCalendar":false,)"
        R"("isSendNotify":false,"isSendSms":false,"scheduleOnly":false,"supportSummary":0,"supportTerminal":0,)"
        R"("vmrIDType":0},"confResType":0,"confType":"FUTURE","conferenceType":0,"groupuri":"",)"
        R"("immediatelyConfStartMode":0,"isAutoRecord":0,"language":"zh-CN","length":30,"mediaTypes":"",)"
        R"("multiStreamFlag":0,"recordAuxStream":0,"recordType":0,"size":0,"startTime":"",)"
        R"("subject":"Quarterly plan v2","timeZoneID":"56","vmrFlag":0,"vmrID":"","welcomeVoiceEnable":0})");
    // Unlike the booking's body this one has no guestPwd, since the modification named none, and
    // its attendee list is empty but present.
    modWant["token"] = kToken;
    modWant["conferenceID"] = id;
    EXPECT_EQ(ValueText(modWant), ValueText(manage_.CommandsOf("MODIFYCONF")[0].data));
    EXPECT_EQ("Quarterly plan v2", manage_.CommandsOf("MODIFYCONF")[0].data["subject"].asString());

    ASSERT_EQ(0u, mav_confctrl_delete_conf(id.c_str(), 0));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, 1));
    auto cancelled = Events(CONFCTRL_E_EVT_DELETE_CONF_RESULT)[0];
    EXPECT_EQ(0u, cancelled.p1);
    auto del = Body<CONFCTRL_S_DELETE_CONF_RESULT>(cancelled);
    EXPECT_STREQ(id.c_str(), del.conferenceID);
    EXPECT_EQ(0u, del.result);
    // Looks at the service itself, so the cancellation is proved by its effect and not just by the
    // answer.
    EXPECT_TRUE(manage_.Conferences().empty());

    // Gone now: the service's refusal comes back mapped, without a body.
    Event gone = Query(id, 2);
    // The service's own code is added to 100000000, which keeps it apart from the client's codes
    // such as 414100003.
    EXPECT_EQ(100000000u + TestConfManage::kNoSuchConf, gone.p1);
    EXPECT_TRUE(gone.body.empty());

    // Runs last so that the log of the whole sequence is searched, including the refused query.
    // Each level from error to debug is checked, as a secret must not appear even in the most
    // detailed output.
    for (int level = MAV_LOG_ERROR; level <= MAV_LOG_DEBUG; ++level) {
        EXPECT_FALSE(log.Has(level, kGuestPwd));
        EXPECT_FALSE(log.Has(level, kToken));
    }
}

TEST_F(ConfManageLinkTest, CycleBookingCarriesItsRecurrence)
{
    StartManage();
    auto req = std::make_unique<CONFCTRL_S_BOOK_CYCLE_CONF_PARAM>();
    std::memset(req.get(), 0, sizeof(*req));
    std::strncpy(req->book.startTime, "2027-02-01 10:00", sizeof(req->book.startTime) - 1);
    req->book.length = 60;
    std::strncpy(req->book.basic.subject, "Standup", sizeof(req->book.basic.subject) - 1);
    req->book.basic.mediaTypes = 1;
    std::strncpy(req->cycle.startDate, "2027-02-01", sizeof(req->cycle.startDate) - 1);
    std::strncpy(req->cycle.endDate, "2027-03-01", sizeof(req->cycle.endDate) - 1);
    req->cycle.cycleType = 1;
    req->cycle.interval = 1;
    // The request holds a pointer to this array; as a local of the test it stays valid until after
    // the result has been checked.
    uint32_t points[] = {1, 3, 5};
    req->cycle.pointCount = 3;
    req->cycle.points = points;
    ASSERT_EQ(0u, mav_confctrl_book_cycle_conf(req.get()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, 1));
    auto ev = Events(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT)[0];
    EXPECT_EQ(0u, ev.p1);
    auto info = Body<CONFCTRL_S_CONF_INFO>(ev);
    // The service's recurrence (monthly, on 2, 4 and 8), not the request's.
    EXPECT_EQ(1u, info.confType);
    EXPECT_EQ(3u, info.subConfCount);
    EXPECT_EQ(2u, info.cycleParams.cycle);
    // Negative, so the number has to be read as signed.
    EXPECT_EQ(-2, info.cycleParams.preRemindDays);
    // The order is the one ReadManageBody produces: the three sub-conference ids, then the points.
    // The request asked for 1, 3 and 5, so values copied from it would be noticed.
    EXPECT_EQ((std::vector<std::string>{"880001-0", "880001-1", "880001-2", "point 2", "point 4", "point 8"}),
              ev.arrays);
    auto sent = manage_.CommandsOf("CREATECYCLECONF");
    ASSERT_EQ(1u, sent.size());
    // The request left the size at zero. The cycle booking must then send no such member, whereas
    // the plain modification above does send a size of 0.
    EXPECT_FALSE(sent[0].data.isMember("size"));
    // The request's cycleType of 1 goes out as a word. The conferenceType checked next is 2 here,
    // where a plain booking sends 0.
    EXPECT_EQ("Week", sent[0].data["cycleParams"]["cycle"].asString());
    EXPECT_EQ(2, sent[0].data["conferenceType"].asInt());
}

// The list arrives without any request from the client: two conferences are booked so the service
// has something to list, then it pushes, and the application has to get the event with both
// records.
TEST_F(ConfManageLinkTest, ConferenceListPushReachesTheApplication)
{
    StartManage();
    ASSERT_FALSE(Book().empty());
    ASSERT_FALSE(Book().empty());
    // The 4 is an arbitrary type chosen by the test; it has to come back unchanged in the list's
    // type.
    ASSERT_TRUE(manage_.PushConferenceList(4));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, 1));
    auto ev = Events(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT)[0];
    EXPECT_EQ(0u, ev.p1);
    auto list = Body<CONFCTRL_S_CONF_LIST_RESULT>(ev);
    EXPECT_EQ(2u, list.count);
    EXPECT_EQ(4, list.type);
    ASSERT_EQ(2u, ev.arrays.size());
    // The list's own reading: its password roles without regard to case
    // ("general" is no guest word here), its role word with it.
    const std::string id = "880001";
    // Built by hand, since neither BookedInfo nor DetailsInfo fits: the list sets the size and
    // leaves the guest password empty, and its role differs from that of the details answer. A
    // change to the shared helpers does not reach this record.
    auto want = Zero<CONFCTRL_S_CONF_INFO>();
    Put(want.conferenceID, id);
    Put(want.subject, "Held subject " + id);
    Put(want.accessNumber, "+8870" + id);
    want.concurrentParticipants = 4294967294u;
    Put(want.chairPassword, "chair-" + id);
    Put(want.audiencePassword, "audience-" + id);
    Put(want.startTime, "2027-03-04 05:06");
    Put(want.endTime, "2027-03-04 07:08");
    Put(want.scheduserName, "Organiser " + id);
    Put(want.scheduserUUID, "uuid-organiser-" + id);
    Put(want.chairJoinUri, "https://join.example/c/" + id);
    Put(want.guestJoinUri, "https://join.example/g/" + id);
    Put(want.audienceJoinUri, "https://join.example/a/" + id);
    want.mediaTypes = kHeldMedia;
    want.conferenceState = kStateCreated;
    Put(want.vmrConferenceID, "vmr-conf-" + id);
    // Larger than a signed 32-bit number can hold, so the size has to be read as unsigned.
    want.size = 4000000001u;
    want.role = 2;
    want.webinar = 1;
    want.isAutoRecord = 5;
    want.confMode = 1;
    want.isExperienceConf = 1;
    // The first element has to be the first booking, whose id is 880001; the second conference is
    // covered by the counts alone.
    EXPECT_EQ(-1, FirstDiff(want, Record<CONFCTRL_S_CONF_INFO>(ev.arrays[0])));
}

// Three cases share one link: a query that gets no answer, a cancellation answered with text that
// is no JSON, and a query whose answer contradicts itself. The query results are counted through
// the whole test, so the cases depend on their order.
TEST_F(ConfManageLinkTest, UnansweredAndUnreadableAnswersEndOnce)
{
    StartManage();
    manage_.Silence("QUERYCONF");
    CONFCTRL_S_GET_CONF_INFO_PARAM q{};
    std::strncpy(q.conferenceID, "880001", sizeof(q.conferenceID) - 1);
    ASSERT_EQ(0u, mav_confctrl_get_conf_info(&q));
    // Time is moved on only after the service has the command. Ticking earlier could run before
    // the request exists and then nothing would time out.
    ASSERT_TRUE(manage_.WaitForCommand("QUERYCONF", 1, kWait));
    Tick(12);
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 1));
    // The first ticks bring the time-out; this second round gives a duplicate result the chance to
    // appear, which the count of exactly one then rules out.
    Tick(12);
    auto ev = Events(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(414100003u, ev[0].p1);

    // A cancel answer that is no JSON says so in param1 and in the body.
    manage_.AnswerRaw("CANCELCONF", "not json");
    ASSERT_EQ(0u, mav_confctrl_delete_conf("880001", 0));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, 1));
    auto del = Events(CONFCTRL_E_EVT_DELETE_CONF_RESULT)[0];
    EXPECT_EQ(414100026u, del.p1);
    auto body = Body<CONFCTRL_S_DELETE_CONF_RESULT>(del);
    EXPECT_EQ(414100026u, body.result);
    // The answer held no id, so this one has to come from the request the client kept.
    EXPECT_STREQ("880001", body.conferenceID);

    // The attendees are as many as the server listed, whatever its count
    // says; without an organiser nobody is made chair for an empty id.
    Json::Value a;
    a["returnCode"] = 0;
    a["data"]["conferenceData"]["conferenceID"] = "880009";
    // The count claims four thousand million attendees while two are listed. Both the
    // attendeeCount and the copied array have to follow the two entries, or the client would size
    // or walk an array from the wrong number.
    a["data"]["data"]["count"] = 4000000000u;
    a["data"]["data"]["data"][0]["name"] = "Ann";
    // With no organiser in the answer, comparing user ids would match empty against empty and make
    // Ann chair; the role of 0 checked below guards against that.
    a["data"]["data"]["data"][0]["userUUID"] = "";
    a["data"]["data"]["data"][1]["name"] = "Ben";
    manage_.AnswerRaw("QUERYCONF", Json::FastWriter().write(a));
    // The new answer is set before the command is resumed, so the next query cannot get the
    // ordinary one.
    manage_.Resume("QUERYCONF");
    // Number 2, because the time-out at the start of the test was the first details result.
    Event q2 = Query("880009", 2);
    EXPECT_EQ(0u, q2.p1);
    EXPECT_EQ(2u, Body<CONFCTRL_S_CONF_INFO_RESULT>(q2).attendeeCount);
    ASSERT_EQ(2u, q2.arrays.size());
    EXPECT_STREQ("Ann", Record<CONFCTRL_S_ATTENDEE>(q2.arrays[0]).name);
    EXPECT_EQ(0, Record<CONFCTRL_S_ATTENDEE>(q2.arrays[0]).role);
    EXPECT_STREQ("Ben", Record<CONFCTRL_S_ATTENDEE>(q2.arrays[1]).name);
}

TEST_F(ConfManageLinkTest, WrongTokenIsRefusedAtTheUpgrade)
{
    WssStartParam p{};
    std::strncpy(p.token, "not-the-users-token", sizeof(p.token) - 1);
    std::strncpy(p.userAgent, "t/1", sizeof(p.userAgent) - 1);
    std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
    p.mngServer.port = server_.Port();
    // Starting still succeeds: the token is judged by the server during the upgrade, after this
    // call has accepted the parameters.
    ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    // A refusal brings the application no link event to wait for, so the service's counter is
    // polled. The deadline turns a client that never connects into a failed check instead of a
    // hang.
    auto end = std::chrono::steady_clock::now() + kWait;
    while (manage_.RefusedUpgrades() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    // At least one, not exactly one, since the client may have tried again before the counter is
    // read.
    EXPECT_LE(1u, manage_.RefusedUpgrades());
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE).empty());
}

// Without a conference the fifth failure in a row asks the application to
// log in again and to test the network; the count then starts over.
TEST_F(ConfManageLinkTest, RepeatedFailuresAskForANewLogin)
{
    // Has to be set before the link starts so that the waits between the attempts below run with
    // it.
    WssLinkSetDelayScaleForTest(10);
    WssStartParam p{};
    std::strncpy(p.token, "not-the-users-token", sizeof(p.token) - 1);
    std::strncpy(p.userAgent, "t/1", sizeof(p.userAgent) - 1);
    std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
    p.mngServer.port = server_.Port();
    ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    // Five attempts one after another, with their waits, have to fit in here, hence a longer limit
    // than the default.
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_LIST_BREAK_RESULT, 1, 30s));
    auto ev = Events(CONFCTRL_E_EVT_CONF_LIST_BREAK_RESULT);
    EXPECT_EQ(414100008u, ev[0].p1);
    EXPECT_TRUE(WaitEvent(CONFCTRL_E_EVT_DETECT_NETWORK, 1));
    // A lower bound, because further attempts may have been refused by the time the events are
    // looked at.
    EXPECT_LE(5u, manage_.RefusedUpgrades());
    (void)mav_confctrl_uninit();
    // The client is shut down first and the scale put back afterwards, so no attempt of this test
    // still runs when it changes. Leaving it set would carry the altered waits over to the tests
    // that follow.
    WssLinkSetDelayScaleForTest(0);
}

}  // namespace
}  // namespace joinroad

namespace joinroad {
namespace {

// A booked conference is ended on the service and then looked up in three ways: in the history
// list, by its attendees and by its recording. The list is compared by the conference's id, but
// the two later requests use its uuid.
TEST_F(ConfManageLinkTest, HistoryListAttendeesAndRecording)
{
    StartManage();
    const std::string id = Book();
    ASSERT_FALSE(id.empty());
    const std::string url = "https://records.example/r/abc?sig=5f5f";
    // The conference has to be moved into the history first, together with the recording's address
    // that the last query is to return.
    ASSERT_TRUE(manage_.EndConference(id, url));

    ASSERT_EQ(0u, mav_confctrl_query_history_conflist(1000, 2000));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, 1));
    auto list = Events(CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT)[0];
    EXPECT_EQ(0u, list.p1);
    EXPECT_EQ(1u, Body<CONFCTRL_S_HISTORY_CONF_LIST_RESULT>(list).count);
    ASSERT_EQ(1u, list.arrays.size());
    auto past = Zero<CONFCTRL_S_HISTORY_CONF_INFO>();
    Put(past.conferenceID, id);
    Put(past.confUUID, "uuid-" + id);
    Put(past.subject, "Held subject " + id);
    Put(past.startTime, "2027-03-04 05:06");
    Put(past.timeZoneID, "56");
    past.mediaTypes = kHeldMedia;
    Put(past.vmrConferenceID, "vmr-conf-" + id);
    Put(past.userUUID, "uuid-organiser-" + id);
    Put(past.scheduserName, "Organiser " + id);
    past.isHasRecordFile = 1;
    // Negative, like inviteMode and supportTerminal below, to show that these fields keep their
    // sign.
    past.recordAuthType = -21;
    past.videoConfMode = 11;
    past.inviteMode = -12;
    past.prolongLength = 13;
    past.dispatchMode = 14;
    past.isGuestFreePwd = 1;
    past.isSendSms = 1;
    past.isSendCalendar = 1;
    past.isAutoMute = 1;
    past.callInRestriction = 15;
    past.supportTerminal = -16;
    past.immediatelyConfStartMode = 7;
    past.isHasSummaryFile = 1;
    EXPECT_EQ(-1, FirstDiff(past, Record<CONFCTRL_S_HISTORY_CONF_INFO>(list.arrays[0])));
    auto sent = manage_.CommandsOf("QUERYHISTORYLIST");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1000u, sent[0].data["startDate"].asUInt64());
    // The call has no parameter for a page size, so the 500 is the client's own.
    EXPECT_EQ(500, sent[0].data["pageSize"].asInt());

    // The history requests take this id, the confUUID of the list entry above, not the
    // conferenceID used to book.
    const std::string uuid = "uuid-" + id;
    ASSERT_EQ(0u, mav_confctrl_query_history_conf_attendee(uuid.c_str()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, 1));
    auto att = Events(CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT)[0];
    EXPECT_EQ(0u, att.p1);
    EXPECT_EQ(2u, Body<CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT>(att).attendeeCount);
    ASSERT_EQ(2u, att.arrays.size());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The common members alone: no chair by user id, nothing of the app.
        auto want = HeldAttendee(id, i);
        // The details answer makes the organiser chair and fills these fields; the history answer
        // does not. For the organiser the role goes from 1 to 0 and isAutoInvite from -1 to 0, for
        // the guest isAutoInvite from 1 to 0. The aliases and the attendee type stay as
        // HeldAttendee sets them.
        want.role = 0;
        want.isAutoInvite = 0;
        want.isCollaborator = 0;
        // The whole field is cleared, since ending the text at its first byte would leave
        // characters behind for the byte comparison.
        std::memset(want.thirdAccount, 0, sizeof(want.thirdAccount));
        std::memset(want.corpId, 0, sizeof(want.corpId));
        EXPECT_EQ(-1, FirstDiff(want, Record<CONFCTRL_S_ATTENDEE>(att.arrays[i])));
    }

    ASSERT_EQ(0u, mav_confctrl_query_history_conf_record_file(uuid.c_str()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, 1));
    auto rec = Events(CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT)[0];
    EXPECT_EQ(0u, rec.p1);
    // The length is reported without the terminator, the body includes it: this address has 38
    // characters, so the body has 39 bytes.
    EXPECT_EQ(url.size(), rec.p2);
    EXPECT_EQ(url + std::string(1, '\0'), rec.body);

    // A conference the service never held: its refusal, no body.
    ASSERT_EQ(0u, mav_confctrl_query_history_conf_record_file("uuid-none"));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, 2));
    auto none = Events(CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT)[1];
    EXPECT_EQ(100000000u + TestConfManage::kNoSuchConf, none.p1);
    EXPECT_TRUE(none.body.empty());
}

// The sequence number of the command that went to the service has to be the one the application is
// given in the added event arguments, so the two can be matched.
TEST_F(ConfManageLinkTest, JoinAuthenticationAnnouncesItsSequenceFirst)
{
    StartManage();
    const std::string id = Book();
    ASSERT_FALSE(id.empty());
    const std::string guestPwd = "guest-" + id;  // the service's, not the booking's
    ASSERT_EQ(0u, mav_confctrl_get_conf_authinfo(id.c_str(), 0, guestPwd.c_str()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_AUTHINFO, 1));
    auto ev = Events(CONFCTRL_E_EVT_CONF_AUTHINFO)[0];
    EXPECT_EQ(0u, ev.p1);
    auto auth = Body<CONFCTRL_S_CONF_AUTH_INFO>(ev);
    EXPECT_EQ(0u, auth.needPassword);
    EXPECT_EQ(1u, auth.isVideoConf);
    EXPECT_EQ(1u, auth.confMode);
    EXPECT_STREQ("region-1", auth.regionName);
    auto args = Events(CONFCTRL_E_EVT_UT_EVENT_ADD_ARGS);
    ASSERT_EQ(1u, args.size());
    auto sent = manage_.CommandsOf("JOINCONFAUTH");
    ASSERT_EQ(1u, sent.size());
    // eventName[64], argKey[64], then the sequence.
    ASSERT_LE(160u, args[0].body.size());
    EXPECT_STREQ(sent[0].sequence.c_str(), args[0].body.data() + 128);
    EXPECT_FALSE(sent[0].data.isMember("guestWaiting"));
}

}  // namespace
}  // namespace joinroad

namespace joinroad {
namespace {

// The same request is sent twice, first answered and then left without an answer. The handle the
// call gives out has to come back with the result in both cases, which is how an application tells
// its creations apart.
TEST_F(ConfManageLinkTest, CreateOverTheLinkAndItsTimeOut)
{
    StartManage();
    auto req = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
    std::memset(req.get(), 0, sizeof(*req));
    std::strncpy(req->basic.subject, "Now", sizeof(req->basic.subject) - 1);
    std::strncpy(req->basic.ownerID, "owner-9", sizeof(req->basic.ownerID) - 1);
    req->basic.immediatelyStart = 1;
    uint32_t handle = 0;
    ASSERT_EQ(0u, mav_confctrl_create_conf(req.get(), &handle));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, 1));
    auto created = Events(CONFCTRL_E_EVT_CREATE_CONF_RESULT)[0];
    EXPECT_EQ(handle, created.p1);
    EXPECT_EQ(0u, created.p2);
    const std::string id = "880001";
    auto want = Zero<CONFCTRL_S_CREATE_CONF_RESULT>();
    // The rest of this record is compared byte for byte too, so a result field that the client
    // newly fills has to be added here.
    want.hasChairPwd = 1;
    Put(want.conferenceID, id);
    Put(want.vmrConferenceID, "vmr-conf-" + id);
    Put(want.chairPassword, "chair-" + id);
    want.mediaTypes = kHeldMedia;
    want.confMode = 1;
    Put(want.accessNumber, "+8870" + id);
    Put(want.guestJoinUri, "https://join.example/g/" + id);
    Put(want.chairJoinUri, "https://join.example/c/" + id);
    Put(want.subject, "Held subject " + id);
    Put(want.guestPassword, "audience-" + id);  // every role but chair, the last one
    Put(want.startTime, "2027-03-04 05:06");
    Put(want.endTime, "2027-03-04 07:08");
    Put(want.scheduserName, "Organiser " + id);
    want.concurrentParticipants = 4294967294u;
    want.immediatelyConfStartMode = 7;  // not 3: no immediate start
    EXPECT_EQ(-1, FirstDiff(want, Body<CONFCTRL_S_CREATE_CONF_RESULT>(created)));
    auto sent = manage_.CommandsOf("CREATECONF");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("owner-9", sent[0].data["ownerID"].asString());
    // The request's flag of 1 is sent as mode 3. The service answers with 7, so the result above
    // also shows that the answer's mode is reported and not the one that was sent.
    EXPECT_EQ(3, sent[0].data["immediatelyConfStartMode"].asInt());
    EXPECT_FALSE(sent[0].data["confConfigInfo"]["isAutoMute"].asBool());

    // Unanswered: one time-out, the record and its pending create gone.
    manage_.Silence("CREATECONF");
    uint32_t second = 0;
    ASSERT_EQ(0u, mav_confctrl_create_conf(req.get(), &second));
    // The service's count includes the first creation, so the second command is awaited as number
    // 2 before time is moved on.
    ASSERT_TRUE(manage_.WaitForCommand("CREATECONF", 2, kWait));
    Tick(12);
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, 2));
    // Gives a second time-out for the same creation the chance to show; the total has to stay at
    // two results.
    Tick(12);
    auto all = Events(CONFCTRL_E_EVT_CREATE_CONF_RESULT);
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(second, all[1].p1);
    EXPECT_EQ(414100003u, all[1].p2);
    // Both start as true, the failing value, so the checks below cannot pass unless the lookups
    // really ran. The lambda writes them through references, so they may be read only once
    // OnWorker has finished running it.
    bool record = true;
    bool pending = true;
    OnWorker([&] {
        // The lookups use the client's own tables and are run through OnWorker instead of from the
        // test's thread.
        record = solvane_GetConfBasicByHandle(second) != nullptr;
        pending = solvane_FindCreateConfTmpInfo(second, nullptr);
    });
    EXPECT_FALSE(record);
    EXPECT_FALSE(pending);
}

}  // namespace
}  // namespace joinroad

namespace joinroad {
namespace {

// The cycle conference's own requests: modify it, move one of its
// sub-conferences (a start past 2038 keeps its year), cancel one and then
// the whole series.
TEST_F(ConfManageLinkTest, CycleConferenceRequests)
{
    StartManage();
    auto req = std::make_unique<CONFCTRL_S_BOOK_CYCLE_CONF_PARAM>();
    std::memset(req.get(), 0, sizeof(*req));
    std::strncpy(req->book.basic.subject, "Series", sizeof(req->book.basic.subject) - 1);
    uint32_t points[] = {2};
    // The array is a local of the test and outlives the booking's result.
    req->cycle.points = points;
    req->cycle.pointCount = 1;
    ASSERT_EQ(0u, mav_confctrl_book_cycle_conf(req.get()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, 1));
    const std::string id = Body<CONFCTRL_S_CONF_INFO>(Events(CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT)[0]).conferenceID;
    ASSERT_FALSE(id.empty());

    auto mod = std::make_unique<CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM>();
    std::memset(mod.get(), 0, sizeof(*mod));
    std::strncpy(mod->modify.conferenceID, id.c_str(), sizeof(mod->modify.conferenceID) - 1);
    mod->modify.size = 8;
    ASSERT_EQ(0u, mav_confctrl_modify_cycle_conf(mod.get()));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, 1));
    EXPECT_EQ(0u, Events(CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT)[0].p1);
    EXPECT_EQ(8, manage_.CommandsOf("MODIFYCYCLECONF")[0].data["size"].asInt());

    CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM sub{};
    std::strncpy(sub.conferenceID, id.c_str(), sizeof(sub.conferenceID) - 1);
    // The first part of a series has the series' id with "-0" appended, for example 880001-0. The
    // temporary string lives until strncpy has returned.
    std::strncpy(sub.subConfID, (id + "-0").c_str(), sizeof(sub.subConfID) - 1);
    // This is above 2147483647: kept in a signed 32-bit number it would turn into -192522496, a
    // moment in 1963. The expected text below is in UTC, so it must not depend on the time zone of
    // the machine.
    sub.startTimeUtc = 4102444800LL;  // 2100-01-01 00:00 UTC
    sub.allowGuestStartConf = 1;
    sub.joinBeforeHostTime = 5;
    ASSERT_EQ(0u, mav_confctrl_modify_sub_cycle_conf(&sub));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT, 1));
    EXPECT_EQ(0u, Events(CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT)[0].p1);
    auto moved = manage_.CommandsOf("MODIFYCYCLESUBCONF");
    ASSERT_EQ(1u, moved.size());
    EXPECT_EQ("2100-01-01 00:00", moved[0].data["startTime"].asString());
    EXPECT_EQ(5, moved[0].data["confConfigInfo"]["joinBeforeHostTime"].asInt());

    CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM one{};
    std::strncpy(one.conferenceID, id.c_str(), sizeof(one.conferenceID) - 1);
    std::strncpy(one.subConfID, (id + "-0").c_str(), sizeof(one.subConfID) - 1);
    one.end_online_conf = 1;
    ASSERT_EQ(0u, mav_confctrl_cancel_sub_cycle_conf(&one));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT, 1));
    EXPECT_EQ(0u, Events(CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT)[0].p1);
    // The single id goes out as the first element of an array. Cancelling this part must leave the
    // series itself in place, or the cancellation that follows would be refused.
    EXPECT_EQ(id + "-0", manage_.CommandsOf("CANCELCYCLESUBCONF")[0].data["cycleSubConfIDs"][0].asString());

    CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM all{};
    std::strncpy(all.conferenceID, id.c_str(), sizeof(all.conferenceID) - 1);
    ASSERT_EQ(0u, mav_confctrl_cancel_cycle_conf(&all));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, 1));
    EXPECT_EQ(0u, Events(CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT)[0].p1);
    // Checked before the second cancellation, so that the refusal below is known to come from a
    // series that is really gone.
    EXPECT_TRUE(manage_.Conferences().empty());

    // Gone: the series' cancellation is refused, mapped.
    ASSERT_EQ(0u, mav_confctrl_cancel_cycle_conf(&all));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, 2));
    EXPECT_EQ(100000000u + TestConfManage::kNoSuchConf, Events(CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT)[1].p1);
}

}  // namespace
}  // namespace joinroad

namespace joinroad {
namespace {

// The counterpart of the time-out case: here the creation ends because its record is removed while
// the command is still unanswered. The application has to hear of it exactly once.
TEST_F(ConfManageLinkTest, ACreationWhoseRecordIsGoneEndsOnce)
{
    StartManage();
    auto req = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
    std::memset(req.get(), 0, sizeof(*req));
    std::strncpy(req->basic.subject, "Now", sizeof(req->basic.subject) - 1);
    // Silenced before the request, so no answer can complete the creation before the record is
    // removed.
    manage_.Silence("CREATECONF");
    uint32_t handle = 0;
    ASSERT_EQ(0u, mav_confctrl_create_conf(req.get(), &handle));
    // The command has to have left the client first; otherwise the removal would test a creation
    // that was never sent.
    ASSERT_TRUE(manage_.WaitForCommand("CREATECONF", 1, kWait));
    // The record goes before any answer: the creation ends with it, and its
    // time-out later finds nothing to report.
    OnWorker([handle] { EXPECT_EQ(0u, solvane_DestoryConfBasic(handle)); });
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, 1));
    // Two rounds, as in the other time-out tests, so that both the time-out and a possible repeat
    // of it would have come by the time the results are counted.
    Tick(12);
    Tick(12);
    auto all = Events(CONFCTRL_E_EVT_CREATE_CONF_RESULT);
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(handle, all[0].p1);
    // The reason has to be the missing conference and not the time-out code 414100003, which shows
    // that the removal itself ended the creation.
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_ERR_NO_CONF), all[0].p2);
    EXPECT_TRUE(all[0].body.empty());
}

}  // namespace
}  // namespace joinroad
