// The block a send hands to its operation record: kept by the record when
// the operation is pending and freed with it, freed by the frame on every
// refusal, never freed twice.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>

#include "mav_os_adapter.h"
#include "solvane_cmd_frame.h"
#include "worker_module_fixture.h"
#include "wss_opr_type.h"

namespace {

class CmdFrameOprData : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        DRAV_MemSetTestHooks(nullptr, &CmdFrameOprData::OnFree, this);
    }
    void TearDown() override
    {
        // Unhooked first: the worker frees a message's copy after its
        // handler answered, so the drains below also wait out a free that
        // was still calling this fixture's hook.
        DRAV_MemSetTestHooks(nullptr, nullptr, nullptr);
        ModuleFixture::TearDown();
        (void)Drain();
    }
    int Frees(const void *p)
    {
        std::lock_guard<std::mutex> g(mu_);
        return frees_[p];
    }
    static void OnFree(void *p, void *user)
    {
        auto *self = static_cast<CmdFrameOprData *>(user);
        std::lock_guard<std::mutex> g(self->mu_);
        ++self->frees_[p];
    }
    // A freed address may come back for the next case's block.
    void Forget(const void *p)
    {
        std::lock_guard<std::mutex> g(mu_);
        frees_.erase(p);
    }
    std::mutex mu_;
    std::map<const void *, int> frees_;
};

uint32_t Refuse(const ConfBasic *, const CmdArgs *, Json::Value *) { return 414100002; }

TEST_F(CmdFrameOprData, TheBlockIsFreedOnceWhateverBecomesOfTheSend)
{
    const CmdRow send = {"SEND_MESSAGE", "ConfControl", WSS_OPR_SEND_MESSAGE, 0, 0, CMD_DATA_CONF, nullptr, 0};
    const CmdRow refused = {"SEND_MESSAGE", "ConfControl", WSS_OPR_SEND_MESSAGE, 0, 0, CMD_DATA_CONF, Refuse, 0};
    const CmdRow bare = {"SEND_MESSAGE", "ConfControl", WSS_OPR_SEND_MESSAGE, 0, 0, CMD_DATA_CONF, nullptr,
                         CMD_F_NO_OPR};
    struct Case {
        const CmdRow *row;
        bool knownConf;
        int64_t result;  // -1: the link's own result
        bool pending;
    };
    const Case cases[] = {
        {&send, false, 414100030, false},
        {&refused, true, 414100002, false},
        {&bare, true, -1, false},  // sent without a record: nothing to keep it
        {&send, true, 0, true},
    };
    for (const Case &c : cases) {
        void *block = DRAV_MemMallocS(OPR_CHAT_BODY_SIZE);
        ASSERT_NE(nullptr, block);
        Forget(block);
        CmdArgs args{};
        args.handle = c.knownConf ? handle : handle + 0x100;
        args.oprData = block;
        const uint32_t ret = solvane_SendCmd(c.row, &args);
        if (c.result >= 0) {
            EXPECT_EQ(static_cast<uint32_t>(c.result), ret);
        }
        EXPECT_EQ(c.pending ? 0 : 1, Frees(block)) << c.result;
        EXPECT_EQ(c.pending ? 1u : 0u, WssLink::HasPendingOprType(handle, WSS_OPR_SEND_MESSAGE));
        WssLink::ClearAllOprParams();  // the record's block goes with it
        EXPECT_EQ(1, Frees(block));
    }
}

}  // namespace
