// Participant ids made from numbers and accounts, and the trace line of a
// participant: the id never shows its source, the line never shows a name,
// number or account in clear.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "log_capture.h"
#include "mav_log.h"
#include "participant_manager.h"

namespace {

TEST(ParticipantId, DigestOfTheSourceUnderItsPrefix)
{
    // Expected values: SHA-256 of the text, a '0' byte appended, standard
    // base64 with '+' as 'a' and '/' as 'b', after "inner".
    struct Case {
        const char *source;
        uint32_t size;
        const char *id;
    };
    const Case cases[] = {
        {"+8613800000000", 32, "innerzABYvHeErgNYrPDAkQJcemnUAO"},
        {"alice@corp", 32, "innerJE5e4MwjeaPBdD4VrbbkSRv15L"},
        {"+8613800000000", 128, "innerzABYvHeErgNYrPDAkQJcemnUAOFI2GiLrfoCnJaMaG4w"},
        {"+8613800000000", 8, "innerzA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.source) + " in " + std::to_string(c.size));
        std::vector<char> out(c.size, 'x');
        solvane_GenerateParticipantId(out.data(), c.size, c.source);
        EXPECT_STREQ(c.id, out.data());
    }
    // Nothing is written without a source or a size.
    char untouched[8] = "keep";
    solvane_GenerateParticipantId(untouched, sizeof(untouched), nullptr);
    solvane_GenerateParticipantId(untouched, 0, "+8613800000000");
    EXPECT_STREQ("keep", untouched);
}

struct FreqLines {
    std::mutex mu;
    std::vector<std::string> lines;
};

void KeepFreq(int, const char *module, const char *, const char *text, void *user)
{
    auto *f = static_cast<FreqLines *>(user);
    if (std::strcmp(module, "plinth_kit_frequency") == 0) {
        std::lock_guard<std::mutex> lock(f->mu);
        f->lines.emplace_back(text);
    }
}

TEST(ParticipantPrint, EveryListedFieldInOrderWithPersonalTextsMasked)
{
    MavLogClearSensitiveWords();  // words of earlier tests would mask the labels' values
    Participant p;
    std::memset(&p, 0, sizeof(p));
    std::strcpy(p.pId, "pid-77");
    std::strcpy(p.name, "Gudrun Example");
    std::strcpy(p.number, "+4930123456789");
    std::strcpy(p.usg_account, "svc-account-4711");
    std::strcpy(p.real_name_account, "real-account-0815");
    std::strcpy(p.rtc_user_id, "rtc-9");
    std::strcpy(p.view_pid, "pid-8");
    std::strcpy(p.client_capabilities, "caps");
    p.state = 1;
    p.m = 11;
    p.t = 12;
    p.role = 2;
    p.is_broadcast_aux_pic = 1;
    p.client_login_type = -1;
    p.shareMode = -2;
    p.aiAttendeeType = 7;
    FreqLines freq;
    MavLogSetSink(&KeepFreq, &freq);
    solvane_PrintParticipant("qzrefreshqz", &p);
    MavLogSetSink(nullptr, nullptr);
    ASSERT_EQ(1u, freq.lines.size());
    const std::string &line = freq.lines[0];
    const char *labels[] = {"action:", "pId:", "state:1", "m:11", "t:12", "role:2", "is_self:",
                            "is_mute:", "is_broadcast:", "is_broadcast_aux_pic:1", "media_type:", "hand_up_status:",
                            "is_anonymous:", "name:", "number:", "clientLoginType:-1", "cameraState:", "share:",
                            "is_interpreter:", "has_confirm:", "rtc_user_id:", "is_allow_client_record:",
                            "client_record_state:", "is_cohost:", "is_invite_share:", "client_capabilities:",
                            "is_roll_call:", "view_type:", "view_pid:", "shareMode:-2", "usg_account:",
                            "has_retrieve_host_permission:", "audioState:", "view_priority:", "projectionRole:",
                            "showDigitalMan:", "real_name_account:", "aiAttendeeType:7"};
    size_t at = 0;
    for (const char *label : labels) {
        size_t found = line.find(label, at);
        ASSERT_NE(std::string::npos, found) << label << " in " << line;
        at = found + std::strlen(label);
    }
    for (const char *secret : {"Gudrun Example", "+4930123456789", "svc-account-4711", "real-account-0815"}) {
        EXPECT_EQ(std::string::npos, line.find(secret)) << secret;
    }
    // A missing participant is named by its action.
    LogCapture log;
    solvane_PrintParticipant("gone", nullptr);
    EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "participants is null. gone"));
}

}  // namespace
