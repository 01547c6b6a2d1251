/* The numbered items of the global configuration store that the
 * conference-control module reads or writes. Each line gives the item's
 * type and the default the module assumes while it is unset, then what it
 * does. Integers are set with MavSetGlobalInt32Cfg; texts with
 * MavSetGlobalCfg, terminating zero included, in fewer bytes than the size
 * given (the module's buffer); a callback with MavRegGlobalCfgCallback.
 * Included by mav_cfg.h. */
#ifndef MAV_CFG_ITEMS_H
#define MAV_CFG_ITEMS_H

/* Set by the application: how the module behaves. */

/* integer, 1: non-zero claims capability 26 (collaboration); with item 16
 * also the conference property "enableCollaborate". */
#define MAV_CFG_ITEM_CAP_COLLABORATE 3u
/* integer, 0: non-zero (and item 3 non-zero) adds "enableCollaborate" to the
 * conferences this client creates. */
#define MAV_CFG_ITEM_COLLABORATE_EXT 16u
/* integer, 1: 0 or 2 claims "virtualBackground" in the joins' media
 * capabilities. */
#define MAV_CFG_ITEM_VIRTUAL_BACKGROUND 21u
/* text, 256 bytes: "aliasCN" of the joins. */
#define MAV_CFG_ITEM_ALIAS_CN 34u
/* text, 256 bytes: "aliasEN" of the joins. */
#define MAV_CFG_ITEM_ALIAS_EN 35u
/* text, 256 bytes: the nickname of a join that gives none. */
#define MAV_CFG_ITEM_NICKNAME 40u
/* text, 256 bytes: this client's user UUID; with item 50 picks the
 * invitation results this client sent. */
#define MAV_CFG_ITEM_USER_UUID 49u
/* text, 256 bytes: this client's user agent; also written by every join with
 * the user agent it sends. */
#define MAV_CFG_ITEM_USER_AGENT 50u
/* text, 2048 bytes: "extendedField" of the joins, when not empty. */
#define MAV_CFG_ITEM_EXTENDED_FIELD 51u
/* text, 512 bytes: the user token when the application gave none with the
 * link start. */
#define MAV_CFG_ITEM_USER_TOKEN 55u
/* integer, 0: non-zero uses the clear-and-smooth mode: the join's maximum
 * bitrate is at least item 62. */
#define MAV_CFG_ITEM_CLEAR_SMOOTH_MODE 61u
/* integer, 0: maximum bandwidth of the auxiliary stream in that mode. */
#define MAV_CFG_ITEM_AUX_MAX_BWE 62u
/* text, 16 bytes: authentication extension given to the control and
 * management links. */
#define MAV_CFG_ITEM_AUTH_EXT 65u
/* integer, 0: non-zero turns on IPv6: pipeline probing, the one-shot IPv6
 * address, IPv6 entries in backup lists and probes. */
#define MAV_CFG_ITEM_IPV6_MODE 69u
/* text, 256 bytes: domain address from which the links build their
 * candidate server lists. */
#define MAV_CFG_ITEM_DOMAIN_ADDR 74u
/* integer, 0: 1 lets a server hang-up for a lost heartbeat ("heart hungup")
 * keep the conference (event 1308 instead of the end of the conference). */
#define MAV_CFG_ITEM_HEART_HANGUP_KEEP 77u
/* integer, 0: non-zero shortens the link restart delay and the no-response
 * back-off to 5000 ms. */
#define MAV_CFG_ITEM_SHORT_RETRY 78u
/* integer, -1: 1 means no management link and signalling-proxy mode:
 * restart delay 5 to 35 s, simple creation of conferences. */
#define MAV_CFG_ITEM_MNG_LINK_OFF 89u
/* integer, 0: 1 creates conferences the simple way; non-zero sends a booking
 * marked simple the simple-conference way. */
#define MAV_CFG_ITEM_SIMPLE_CREATE 92u
/* integer, 0: "serverMultiPic" and "serverCodec" of the simple-conference
 * join. */
#define MAV_CFG_ITEM_SERVER_MULTIPIC 94u
/* integer, -1 (0xFFFFFFFF): 2 marks this client as an audience member (no
 * media-server join notification, the audience's subscriptions). */
#define MAV_CFG_ITEM_SELF_ROLE 107u
/* text, 1024 bytes: addresses that never use ADN. */
#define MAV_CFG_ITEM_ADN_BLACK_LIST 113u
/* integer, 0: non-zero is local takeover: management requests over HTTPS to
 * the management server, no management link, simple creation. */
#define MAV_CFG_ITEM_LOCAL_TAKEOVER 115u
/* integer, 0: one-shot permission for the control link to use the
 * signalling proxy; cleared by every link creation. */
#define MAV_CFG_ITEM_SIGNAL_PROXY_ONCE 117u
/* integer, 0: non-zero claims "ainr" in the joins' media capabilities. */
#define MAV_CFG_ITEM_AINR 121u
/* integer, 0: non-zero claims "pnr" in the joins' media capabilities. */
#define MAV_CFG_ITEM_PNR 122u
/* callback: run on a proxy error (an HTTPS request the proxy refused, or a
 * link that could not pass the proxy) with a 908-byte record. */
#define MAV_CFG_ITEM_PROXY_ERROR_CALLBACK 129u

/* Written by the module from the join answer, for the media layer. */

/* integer: the join's final maximum bitrate. */
#define MAV_CFG_ITEM_MAX_BITRATE 2u
/* integer, 0: 1 for an H.264 auxiliary-stream conference ("enableAuxH264");
 * also read. */
#define MAV_CFG_ITEM_AUX_H264 39u
/* integer: 1 once a media-server rejoin signature arrived. */
#define MAV_CFG_ITEM_REJOIN_SIGNATURE 56u
/* integer: view share of the join answer (1, 0 or -1). */
#define MAV_CFG_ITEM_VIEW_SHARE 58u
/* integer: maximum encode bitrate ratio for H.264 (0: none given). */
#define MAV_CFG_ITEM_BITRATE_RATIO_H264 79u
/* integer: maximum encode bitrate ratio for H.265 (0: none given). */
#define MAV_CFG_ITEM_BITRATE_RATIO_H265 80u
/* integer: encoder quality level, 0 for "Q3", 1 otherwise. */
#define MAV_CFG_ITEM_ENCODER_QUALITY 82u
/* integer: the audio data-guard state of the conference. */
#define MAV_CFG_ITEM_DATA_GUARD_AUDIO 108u
/* integer: the video data-guard state of the conference. */
#define MAV_CFG_ITEM_DATA_GUARD_VIDEO 109u
/* integer: the server's "maxBitrateValue", at most 5120 (0: none given). */
#define MAV_CFG_ITEM_MAX_BITRATE_VALUE 124u

#endif
