// The participant information map: value forms, the keys with extra effects
// and the own record's values in the conference record.
#include "solvane_participant_info.h"

#include "conf_state_fixture.h"

using namespace confstate;

namespace {

class ParticipantInfoTest : public ConfStateTest {
protected:
    Participant Apply(const std::string &pinfo, bool self = false, bool full = false, Participant start = Fresh())
    {
        start.is_self = self ? 1 : 0;
        Json::Value map = Parse("{" + pinfo + "}");
        (void)RefreshParticipantInfo(&start, map, record_, full);
        return start;
    }
    static Participant Fresh()
    {
        Participant p{};
        std::strcpy(p.pId, "p-1");
        p.cameraState = 2;
        p.client_login_type = 99;
        return p;
    }
};

TEST_F(ParticipantInfoTest, ValueForms)
{
    struct Case {
        const char *pinfo;
        uint32_t mediaType;
        int32_t loginType;
        const char *caps;
    } cases[] = {
        {"\"VIDEO\":\"0\"", 1, 99, ""},
        {"\"VIDEO\":\"1\"", 21, 99, ""},
        {"\"VIDEO\":1", 0, 99, ""},  // not a string: unchanged
        {"\"CLIENT_LOGIN_TYPE\":\"WEBRTC\"", 0, 5, ""},
        {"\"CLIENT_LOGIN_TYPE\":\"nonsense\"", 0, 99, ""},
        {"\"CLIENT_CAPABILITIES\":\"a\",\"CLIENT_CAPABILITIES_V2\":\"b\"", 0, 99, "b"},
        {"\"CLIENT_CAPABILITIES\":\"a\",\"CLIENT_CAPABILITIES_V2\":7", 0, 99, "a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pinfo);
        Participant p = Apply(c.pinfo);
        EXPECT_EQ(p.media_type, c.mediaType);
        EXPECT_EQ(p.client_login_type, c.loginType);
        EXPECT_STREQ(p.client_capabilities, c.caps);
    }
    // Extension text from the map is held to 256 bytes; a longer one fails.
    Participant p = Apply("\"EXTENDED_FIELD\":\"" + std::string(300, 'x') + "\",\"NAME\":\"Kept\"");
    EXPECT_STREQ(p.extended_field, "");
    EXPECT_STREQ(p.name, "Kept");
    // Only MUTE in an increment changes only is_mute; a full list also takes
    // the conference's original-voice value.
    Status()->includeOriginalVoice = 1;
    Participant inc = Apply("\"MUTE\":\"1\"");
    EXPECT_EQ(inc.is_mute, 1u);
    EXPECT_EQ(inc.include_original_voice, 0u);
    EXPECT_EQ(Apply("\"MUTE\":\"1\"", false, true).include_original_voice, 1u);
}

// A text is stored as the bounded copy leaves it: what fits, with the rest
// of its bound zeroed (bytes past the bound untouched); what does not fit,
// refused and the field emptied; a NUL inside ends the text.
TEST_F(ParticipantInfoTest, TextsFillTheirBoundAsTheCheckedCopyDoes)
{
    const std::string fits(255, 'n');
    const struct {
        const char *what;
        std::string nameValue;  // JSON text of "NAME"
        std::string want;
    } names[] = {
        {"short", "\"ab\"", "ab"},
        {"at the bound", "\"" + fits + "\"", fits},
        {"past the bound", "\"" + fits + "n\"", ""},
        {"NUL inside", "\"a\\u0000b\"", "a"},
        {"not a string", "5", std::string(10, 'z')},
    };
    for (const auto &c : names) {
        SCOPED_TRACE(c.what);
        Participant start = Fresh();
        std::memset(start.name, 'z', 10);
        std::memset(start.extended_field, 'z', sizeof(start.extended_field));
        const Participant p = Apply("\"NAME\":" + c.nameValue + ",\"EXTENDED_FIELD\":\"e\"", false, false, start);
        EXPECT_EQ(std::string(p.name), c.want);
        if (c.want.size() < sizeof(p.name) && c.want != std::string(10, 'z')) {
            for (size_t i = c.want.size(); i < sizeof(p.name); i++) {
                ASSERT_EQ(p.name[i], '\0') << i;
            }
        }
        EXPECT_STREQ(p.extended_field, "e");
        for (size_t i = 1; i < 256; i++) {
            ASSERT_EQ(p.extended_field[i], '\0') << i;
        }
        for (size_t i = 256; i < sizeof(p.extended_field); i++) {
            ASSERT_EQ(p.extended_field[i], 'z') << i;
        }
    }
}

// A long map is read in runs of members: a key is stored wherever it falls
// among keys the table does not know, at a run's edge included.
TEST_F(ParticipantInfoTest, KnownKeysAmongManyOthersAreAllStored)
{
    const struct {
        const char *key;
        uint32_t Participant::*field;
    } known[] = {
        {"AUDIOSTATE", &Participant::audioState}, {"HAND", &Participant::hand_up_status},
        {"RINGING", &Participant::ringing},       {"ROLE", &Participant::role},
        {"SHARE", &Participant::share},           {"VIEW_TYPE", &Participant::view_type},
    };
    for (int others : {0, 15, 16, 17, 40}) {
        SCOPED_TRACE(others);
        std::string pinfo;
        for (int i = 0; i < others; i++) {
            // Names that sort between and around the known ones.
            pinfo += std::string(pinfo.empty() ? "" : ",") + "\"" + static_cast<char>('A' + i % 26) + "_X" +
                     std::to_string(i) + "\":\"9\"";
        }
        uint32_t value = 1;
        for (const auto &k : known) {
            pinfo += std::string(pinfo.empty() ? "" : ",") + "\"" + k.key + "\":\"" + std::to_string(value++) + "\"";
        }
        const Participant p = Apply(pinfo);
        value = 1;
        for (const auto &k : known) {
            EXPECT_EQ(p.*k.field, value++) << k.key;
        }
    }
}

TEST_F(ParticipantInfoTest, OwnRecordUpdatesTheConferenceRecord)
{
    record_->micUserSetValue = 0;
    record_->micServerValue = 0;
    Participant p = Apply("\"MUTE\":\"1\",\"STATE\":\"5\",\"ROLE\":\"1\"", true);
    EXPECT_EQ(record_->micServerValue, 1u);
    EXPECT_EQ(record_->micUserSetValue, 1u);
    EXPECT_EQ(record_->selfState, 5u);
    EXPECT_EQ(p.state, 0u);
    EXPECT_EQ(record_->selfRole, 1u);
    EXPECT_EQ(Mgr().NeedMergeBookMember(), 1u);
    Mgr().SetNeedMergeBookMember(0);
    // A pending user change keeps both microphone values.
    record_->micUserSetValue = 0;
    (void)Apply("\"MUTE\":\"1\"", true);
    EXPECT_EQ(record_->micUserSetValue, 0u);
    EXPECT_EQ(record_->micServerValue, 1u);
    // Camera state 2 never confirms a camera value.
    record_->cameraUserSetValue = 1;
    record_->cameraServerValue = 1;
    (void)Apply("\"CAMERASTATE\":\"2\"", true);
    EXPECT_EQ(record_->cameraServerValue, 1u);
    (void)Apply("\"CAMERASTATE\":\"0\"", true);
    EXPECT_EQ(record_->cameraServerValue, 0u);
    // Another participant's keys leave the conference record alone.
    (void)Apply("\"ROLE\":\"2\",\"STATE\":\"7\"");
    EXPECT_EQ(record_->selfRole, 1u);
    EXPECT_EQ(record_->selfState, 5u);
}

TEST_F(ParticipantInfoTest, SharerAndOwnerFollowTheKeys)
{
    std::strcpy(Status()->ownerID, "owner-acc");
    Participant p = Apply("\"SHARE\":\"1\",\"ACCOUNT_ID\":\"owner-acc\"");
    EXPECT_STREQ(record_->acShareParticipantID, "p-1");
    EXPECT_EQ(p.is_owner, 1u);
    Participant other = Fresh();
    std::strcpy(other.pId, "p-2");
    (void)Apply("\"SHARE\":\"0\"", false, false, other);
    EXPECT_STREQ(record_->acShareParticipantID, "p-1");
    (void)Apply("\"SHARE\":\"0\"", false, false, p);
    EXPECT_STREQ(record_->acShareParticipantID, "");
}

}  // namespace
