// Floor speakers: the two loudest named from the participant list, sent
// only when the numbers change.
#include "solvane_floor_speakers.h"

#include "conf_state_fixture.h"
#include "solvane_attendee_list.h"

using namespace confstate;

namespace {

class FloorSpeakersTest : public ConfStateTest {
protected:
    void SetUp() override
    {
        ConfStateTest::SetUp();
        solvane_ResetFloorSpeakers();
        for (uint32_t i = 1; i <= 7; i++) {
            const std::string pinfo = "{\"TEL\":\"80" + std::to_string(i) + "\",\"M\":\"1\",\"T\":\"" +
                                      std::to_string(i) + "\"}";
            Json::Value map = Parse(pinfo);
            (void)RefreshOneParticipant(("p" + std::to_string(i)).c_str(), map, record_, false);
        }
    }
    std::vector<CONFCTRL_S_FLOOR_SPEAKERS> Sent()
    {
        std::vector<CONFCTRL_S_FLOOR_SPEAKERS> out;
        for (auto &e : Events::Get().Flush()) {
            if (e.id == CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND && e.raw.size() == sizeof(CONFCTRL_S_FLOOR_SPEAKERS)) {
                CONFCTRL_S_FLOOR_SPEAKERS s;
                std::memcpy(&s, e.raw.data(), sizeof(s));
                out.push_back(s);
            }
        }
        return out;
    }
};

TEST_F(FloorSpeakersTest, LoudestTwoSentOnChangeOnly)
{
    const uint8_t report[] = {1, 1, 10, 1, 2, 50, 1, 3, 30};
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 3, report, sizeof(report)), 0u);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].count, 2u);
    EXPECT_STREQ(sent[0].speakers[0].number, "802");
    EXPECT_STREQ(sent[0].speakers[1].number, "803");
    EXPECT_EQ(sent[0].speakers[0].isSpeaking, 1u);
    // Same numbers, other volumes: nothing.
    const uint8_t louder[] = {1, 2, 90, 1, 3, 80};
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 2, louder, sizeof(louder)), 0u);
    EXPECT_TRUE(Sent().empty());
    // An unknown site: an error and nothing sent.
    const uint8_t unknown[] = {1, 1, 10, 9, 9, 99};
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 2, unknown, sizeof(unknown)), 414100037u);
    EXPECT_TRUE(Sent().empty());
    // Empty report after a list: count 0.
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 0, nullptr, 0), 0u);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].count, 0u);
}

TEST_F(FloorSpeakersTest, EntriesBoundedByTheReportAndResetBetweenConferences)
{
    // Seven entries: only the first five count, so site 7 (loudest) is out.
    const uint8_t seven[] = {1, 1, 1, 1, 2, 2, 1, 3, 3, 1, 4, 4, 1, 5, 5, 1, 6, 60, 1, 7, 70};
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 7, seven, sizeof(seven)), 0u);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0].speakers[0].number, "805");
    // A count larger than the bytes given reads only what is there.
    const uint8_t one[] = {1, 4, 9};
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 5, one, sizeof(one)), 0u);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].count, 1u);
    // A new conference reports its first list even with the same sites.
    solvane_DestroryAllConfBasics();
    record_ = solvane_CreateConfBasic(1);
    std::strcpy(record_->confId, "9001");
    Json::Value map = Parse("{\"TEL\":\"804\",\"M\":\"1\",\"T\":\"4\"}");
    (void)RefreshOneParticipant("p4", map, record_, false);
    EXPECT_EQ(solvane_SetFloorStatus(record_->uiHandle, 1, one, sizeof(one)), 0u);
    EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
