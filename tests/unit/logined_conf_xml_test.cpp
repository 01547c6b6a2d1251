// The client parameters of a logged-in join, read by position from the
// server's XML answer, with the cached subject and times of the join query.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_error.h"
#include "mav_os_adapter.h"
#include "mav_xml.h"
#include "solvane_join_auth.h"

namespace {

// A complete valid answer that a case can spoil in one place before calling Xml(). root[6] is
// never written out: the item7 list takes the seventh position instead.
struct Items {
    std::vector<std::string> root{"acc-1", "100", "Team room", "9", "Video", "https://site.example.test", "",
                                  "7", "true", "3", "cli-11", "0", "vmr-42"};
    std::vector<std::string> item7{"sip:u@example.test", "u@example.test", "2", "pw-secret", "example.test",
                                   "i76", "i77", "i78"};
    std::string Xml() const
    {
        std::string x = "<?xml version=\"1.0\"?><params>";
        for (size_t i = 0; i < root.size(); ++i) {
            // Index 6 is the seventh child of the root. Its own children all share the name v, so
            // a reader can tell them apart only by their order.
            if (i == 6) {
                x += "<sip>";
                for (const auto &v : item7) {
                    x += "<v>" + v + "</v>";
                }
                x += "</sip>";
            } else {
                x += "<i" + std::to_string(i + 1) + ">" + root[i] + "</i" + std::to_string(i + 1) + ">";
            }
        }
        return x + "</params>";
    }
};

// The join cache outlives a single test, so it is filled before each one and cleared after it;
// otherwise one test's subject and times could show up in the next.
class LoginedConfXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        SolvaneLoginedJoinCache c{};
        std::strcpy(c.tempSubject, "Weekly sync");
        c.startTime = 1766900000000ull;
        c.length = 3600;
        solvane_SetLoginedJoinCache(c);
    }
    void TearDown() override { solvane_ClearLoginedJoinCache(); }
};

TEST_F(LoginedConfXml, FieldsFollowTheItemsByPosition)
{
    CONFCTRL_S_LOGINED_CONF_INFO info{};
    ASSERT_EQ(0u, XmlParsePasswordInfoResult(Items().Xml().c_str(), &info));
    EXPECT_STREQ(info.item1, "acc-1");
    EXPECT_STREQ(info.item3, "Team room");
    // The word "Video" has to turn into a number. Only that it is not zero is checked, so the
    // exact bits may change without breaking this test.
    EXPECT_NE(info.mediaTypes, 0u);
    EXPECT_STREQ(info.item6, "https://site.example.test");
    EXPECT_STREQ(info.impu, "sip:u@example.test");
    EXPECT_EQ(info.item7_3, 2u);
    EXPECT_STREQ(info.passwd, "pw-secret");
    EXPECT_STREQ(info.item7_8, "i78");
    EXPECT_EQ(info.item8, 7u);
    // The text "true" is read as the number 1.
    EXPECT_EQ(info.item9, 1u);
    EXPECT_EQ(info.item10, 3u);
    EXPECT_STREQ(info.item11, "cli-11");
    EXPECT_EQ(info.item12, 0u);
    EXPECT_STREQ(info.vmrConfId, "vmr-42");
    // The XML has no element for these last three values; they must match what SetUp put into the
    // cache.
    EXPECT_STREQ(info.subject, "Weekly sync");
    EXPECT_EQ(info.startTime, 1766900000000ull);
    EXPECT_EQ(info.length, 3600u);
}

// Every way an answer can fail, and that the tree is freed on each path
// (the adapter counts nothing here; ASan's leak check does).
TEST_F(LoginedConfXml, BrokenAnswersEndWithTheirCode)
{
    struct Case {
        const char *label;
        std::string xml;
        uint32_t result;
    };
    // Each variant starts from a fresh valid answer and changes one thing, so a wrong result
    // points to that one change.
    auto twelve = Items();
    twelve.root.pop_back();
    auto shortSip = Items();
    shortSip.item7.pop_back();
    auto badNumber = Items();
    badNumber.root[7] = "-7";
    auto badByte = Items();
    // item7[2] lands in item7_3, which takes values up to 255; 256 is the first one refused.
    badByte.item7[2] = "256";
    auto longItem11 = Items();
    longItem11.root[10] = std::string(16, 'x');
    auto longImpu = Items();
    longImpu.item7[0] = std::string(256, 'p');
    auto longItem1 = Items();
    longItem1.root[0] = std::string(128, 'a');
    const std::vector<Case> cases = {
        {"twelve root items", twelve.Xml(), 1},
        {"seven sip items", shortSip.Xml(), 1},
        {"negative number", badNumber.Xml(), PLX_XML_ERR_VALUE},
        {"byte out of range", badByte.Xml(), PLX_XML_ERR_VALUE},
        {"item 11 too long", longItem11.Xml(), 1},
        {"not xml", "{\"json\":1}", CONFCTRL_ERR_PWD_XML},
        {"unclosed", "<a><b>", CONFCTRL_ERR_PWD_XML},
        {"empty", "", CONFCTRL_ERR_PWD_XML},
        {"impu too long: empty, parse goes on", longImpu.Xml(), 0},
        {"item 1 too long: empty, parse goes on", longItem1.Xml(), 0},
    };
    for (const Case &c : cases) {
        CONFCTRL_S_LOGINED_CONF_INFO info{};
        EXPECT_EQ(XmlParsePasswordInfoResult(c.xml.c_str(), &info), c.result) << c.label;
        if (c.result == 0) {
            // The long impu case is recognised by its XML text. vmrConfId is the last root item,
            // so finding it filled proves that parsing went on past the field left empty.
            EXPECT_STREQ(info.impu, c.xml == longImpu.Xml() ? "" : "sip:u@example.test") << c.label;
            EXPECT_STREQ(info.vmrConfId, "vmr-42") << c.label;
        }
    }
    CONFCTRL_S_LOGINED_CONF_INFO info{};
    EXPECT_EQ(CONFCTRL_ERR_PWD_XML, XmlParsePasswordInfoResult(nullptr, &info));
    // The XML here is well formed, so the error can only come from the null output pointer.
    EXPECT_EQ(CONFCTRL_ERR_PWD_XML, XmlParsePasswordInfoResult("<a/>", nullptr));
}

}  // namespace
