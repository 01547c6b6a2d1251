#include "confctrl_wiring.h"

#include "confctrl_common.h"
#include "confctrl_dispatch.h"
#include "confctrl_msg.h"
#include "confctrl_setup.h"
#include "participant_manager.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_info_notify.h"
#include "solvane_conf_json_data.h"
#include "solvane_conf_status.h"
#include "solvane_ctrl_reply.h"
#include "solvane_heartbeat.h"
#include "solvane_join_answer.h"
#include "solvane_notify_router.h"
#include "solvane_opr_result.h"
#include "solvane_own_state.h"
#include "solvane_reports.h"
#include "solvane_settings.h"
#include "solvane_settings_terminal.h"
#include "solvane_simple_conf.h"
#include "solvane_subscribe.h"
#include "solvane_subtitle_lang.h"
#include "solvane_wss.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"
#include "solvane_interpret_notify.h"
#include "solvane_attendee_ctrl.h"
#include "solvane_other_notify.h"
#include "solvane_chair_ctrl.h"
#include "solvane_attendee_list.h"
#include "wss_link_conf_mang.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_vote_service.h"
#include "solvane_rest_frame.h"
#include "wss_link_auxiliary.h"
#include "solvane_pantomorph_notify.h"
#include "solvane_user_msg_notify.h"

void CONFCTRL_WireModule(void)
{
    // The worker's procedure, under the message layer's queue.
    CONFCTRL_MSG_SetWorker(SolvaneProcessMsg, CONFCTRL_MSG_InitMsgMap);
    // The HTTPS road's TLS and proxy settings.
    const ConfCtrlHttpSecureSettings secure{solvane_DecryptStoredProxy, solvane_DecryptStoredTls};
    ConfCtrl_SetHttpSecureSettings(&secure);
    // The links, their client callbacks and the record store.
    solvane_InstallWssClientHooks();
    WssLinkRegister(WSS_KIND_CONF_CTRL, &WssLinkConfCtrl::GetInstance());
    // The management link.
    WssLinkRegister(WSS_KIND_CONF_MANAGE, &WssLinkConfMang::GetInstance());
    // The auxiliary links of the AI services.
    WssLinkRegister(WSS_KIND_PANTOMORPH, &WssLinkPantomorph::GetInstance());
    WssLinkRegister(WSS_KIND_TTS, &WssLinkTTS::GetInstance());
    WssLinkRegister(WSS_KIND_KVT, &WssLinkKVT::GetInstance());
    solvane_SetAuxLinkTextHandler(WSS_KIND_PANTOMORPH, solvane_OnWebSocketConfPantomorphNotify);
    solvane_SetAuxLinkTextHandler(WSS_KIND_TTS, solvane_OnWebSocketConfTTSNotify);
    solvane_SetAuxLinkTextHandler(WSS_KIND_KVT, solvane_OnWebSocketConfKVTNotify);
    ConfBasicNeighbours neighbours{};
    solvane_FillCtrlLinkNeighbours(&neighbours);
    solvane_FillParticipantNeighbours(&neighbours);
    // Interpretation: the interpreters inside the kept groups.
    neighbours.releaseStatusLists = solvane_ReleaseInterpreterGroups;
    solvane_SetConfBasicNeighbours(&neighbours);
    solvane_SetPidKnownCheck(&solvane_ParticipantPidKnown);

    // What the control link sets off above it.
    CtrlLinkHooks link{};
    link.reportSiteDetect = solvane_ReportSiteDetectResult;
    link.resubscribe = solvane_ResubscribeOnLinkEstablished;
    link.routeText = solvane_OnWebSocketMsgRecord;
    link.siteDetectAnswer = solvane_OnRecvSiteDetectAnswer;
    solvane_SetCtrlLinkHooks(&link);

    // Replies and answers between the in-conference and the management side.
    WssLink::SetFailedRetryExpiryHandler(solvane_OnFailedRetryExpired);
    solvane_SetStartSimpleConfAnswer(solvane_OnRecvConfCtrlInfoStartSimpleConfParsed);
    solvane_SetSimpleConfJoinAnswer(solvane_OnRecvConfCtrlInfoJoinRtcConfParsed);

    // A finished chair transfer, reported by the operation results.
    solvane_SetTransferChairResultPoster(solvane_PostTransferChairResult);

    // Subscriptions, the heartbeat push and the status publication.
    solvane_SetSubtitleSubscribeSender(solvane_SubscribeSubTitle);
    ConfInfoNotifyHooks info{};
    info.onRealTimeSubtitleLang = solvane_OnRecvRealTimeSubtitleLang;
    info.onAsrLang = solvane_OnRecvAsrLang;
    info.subscribeSubTitle = solvane_SubscribeSubTitle;
    solvane_SetConfInfoNotifyHooks(&info);
    solvane_SetHeartBeatNotifyHandler(solvane_OnRecvHeartBeatNotifyMsg);
    solvane_SetOwnStatePublisher(solvan_PublishConfStatus);

    // The vote service: the switch and its REST start.
    ConfStatusVoteHooks vote{};
    vote.voteEnabled = solvane_GetVoteEnable;
    vote.startVote = solvane_StartInitVote;
    solvane_SetConfStatusVoteHooks(&vote);

    // The management link's texts: management answers and conference lists.
    MngLinkHooks mng{};
    mng.onManagementText = solvane_OnWebSocketConfManagementNotify;
    mng.onUserMsg = solvane_OnMngLinkUserMsg;
    solvane_SetMngLinkHooks(&mng);

    // The application's direct queries on the links.
    ConfCtrlLinkQueries queries{};
    queries.getLinkStatus = solvane_QueryLinkStatus;
    // Region name and switch: the control link's, carried to the worker.
    queries.getRegionName = solvane_QueryRegionName;
    queries.switchRegion = solvane_SwitchRegionByName;
    CONFCTRL_SetLinkQueries(&queries);

    // A REST request the HTTP layer drops at its uninit still ends in its
    // event.
    ConfCtrl_SetHttpAbandonedReceiver(solvane_OnRestAbandoned);

    // Attendee control: a watched-video request that waited for the
    // attendee list is replayed by the list's update.
    solvane_SetWatchReplayHandler(solvane_ReplaySvcWatch);
}
