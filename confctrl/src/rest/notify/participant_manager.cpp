// The participant array and its indexes. Positions in both indexes always
// name a valid record; a removal moves the last record into the gap so the
// array stays dense.
#include "participant_manager.h"

#include <stdio.h>
#include <string.h>

#include <cstddef>
#include <mutex>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_published.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_json_data.h"
#include "solvane_floor_speakers.h"
#include "solvane_helper.h"

namespace {

// Null and empty numbers are passed over, so callers may hand in a record's field without checking
// it first.
void AddNumberWord(const char *number)
{
    if (number != nullptr && number[0] != '\0') {
        AddSensitiveWord(number, MAV_SENSITIVE_NUMBER);
    }
}

// FNV-1a over the words, each with its terminator, so ("ab","c") and
// ("a","bc") differ.
uint64_t WordsDigest(const MavSensitiveWord *words, size_t count)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < count; i++) {
        for (const char *c = words[i].word; *c != '\0'; ++c) {
            h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        }
        // The byte 0xff closes each word because it does not occur in UTF-8 text, so a word's own
        // bytes cannot imitate the terminator. An empty word still changes the hash through this
        // step.
        h = (h ^ 0xffu) * 1099511628211ull;
    }
    return h;
}

// The form of the release that solvane_FillParticipantNeighbours hands out as a function pointer.
// The floor speakers are reset along with the list.
void ReleaseParticipantsHook(CONFCTRL_S_CONF_STATUS *status)
{
    ParticipantManager::GetInstance().ReleaseAllParticipants(status);
    solvane_ResetFloorSpeakers();
}

}  // namespace

// The indexes, the notify queue and the booked attendees live in this one object and describe one
// status at a time. Calls must keep passing the same status until ReleaseAllParticipants;
// positions built for one array mean nothing in another.
ParticipantManager &ParticipantManager::GetInstance()
{
    static ParticipantManager instance;
    return instance;
}

// The key is built in a member string, so repeated look-ups reuse its storage. The reference holds
// until the next NumberKey call: two number keys cannot be kept at once. Null becomes the empty
// key.
const std::string &ParticipantManager::NumberKey(const char *number) const
{
    numberKey_.assign(number != nullptr ? number : "");
    return numberKey_;
}

// Gives the entries of every type under the number, oldest first, or null when the number has
// none. The pointer is into the index and must not be kept across SetPosition or ErasePositionAt.
const ParticipantManager::TypePositions *ParticipantManager::PositionsOf(const char *number) const
{
    auto it = numberPos_.find(NumberKey(number));
    return it != numberPos_.end() ? &it->second : nullptr;
}

// The result points into the entry list, which SetPosition and ErasePositionAt may shift or
// reallocate, so the caller copies the value before changing the index, as FindByNumberAndType
// does.
const uint32_t *ParticipantManager::PositionOf(const char *number, int32_t type) const
{
    // The latest record keyed under the pair answers; older ones keep their
    // entries and answer again once the later ones are gone.
    const TypePositions *all = PositionsOf(number);
    if (all != nullptr) {
        for (auto it = all->rbegin(); it != all->rend(); ++it) {
            if (it->type == type) {
                return &it->pos;
            }
        }
    }
    return nullptr;
}

// Appends the entry as the newest under its pair. With entries (1,3) and (1,7), setting type 1 at
// position 3 gives (1,7), (1,3), and PositionOf then answers 3 instead of 7.
void ParticipantManager::SetPosition(const char *number, int32_t type, uint32_t pos)
{
    TypePositions &all = numberPos_[NumberKey(number)];
    // An identical entry is taken out before the append. Otherwise one record would have two
    // entries, and a later removal, which erases a single one, would leave the other behind.
    for (size_t i = 0; i < all.size(); i++) {
        if (all[i].type == type && all[i].pos == pos) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    all.push_back(TypePos{type, pos});
}

// Follows a record that changed its place in the array without being keyed anew. Using SetPosition
// here would make the moved record the newest under its pair and change which record a look-up
// returns.
bool ParticipantManager::MovePosition(const char *number, int32_t type, uint32_t from, uint32_t to)
{
    auto it = numberPos_.find(NumberKey(number));
    if (it == numberPos_.end()) {
        return false;
    }
    for (TypePos &tp : it->second) {
        if (tp.type == type && tp.pos == from) {
            tp.pos = to;  // in place: the record keeps its turn under the pair
            return true;
        }
    }
    return false;
}

// Matches type and position together, so records that share number and type are told apart.
// Returns false when the entry is not there, and the index is then unchanged.
bool ParticipantManager::ErasePositionAt(const char *number, int32_t type, uint32_t pos)
{
    auto it = numberPos_.find(NumberKey(number));
    if (it == numberPos_.end()) {
        return false;
    }
    TypePositions &all = it->second;
    for (size_t i = 0; i < all.size(); i++) {
        if (all[i].type != type || all[i].pos != pos) {
            continue;
        }
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));  // order kept: it is the keying order
        // A number without entries leaves the map, so the mere presence of a key means that a
        // record uses it. The reference and the iterator are dead after this erase, hence the
        // immediate return.
        if (all.empty()) {
            numberPos_.erase(it);
        }
        return true;
    }
    return false;
}

// Tells whether another record has this number under a login type from 0 to
// PARTICIPANT_KNOWN_LOGIN_TYPES - 1, or under PARTICIPANT_LOGIN_UNKNOWN. The record at self does
// not count, nor does any position at or past count.
bool ParticipantManager::HasOtherKnownType(const char *number, uint32_t self, uint32_t count) const
{
    const TypePositions *all = PositionsOf(number);
    if (all == nullptr) {
        return false;
    }
    for (const TypePos &tp : *all) {
        const bool known =
            (tp.type >= 0 && tp.type < PARTICIPANT_KNOWN_LOGIN_TYPES) || tp.type == PARTICIPANT_LOGIN_UNKNOWN;
        if (known && tp.pos != self && tp.pos < count) {
            return true;
        }
    }
    return false;
}

// Works like NumberKey but with a buffer of its own, so an id key and a number key can be in use
// together.
const std::string &ParticipantManager::PidKey(const char *pid) const
{
    pidKey_.assign(pid != nullptr ? pid : "");
    return pidKey_;
}

// The last bound check between an index position and the array. A position past the live count is
// logged and gives null, so an index that disagrees with the array does not lead to a read outside
// it.
Participant *ParticipantManager::Checked(CONFCTRL_S_CONF_STATUS *status, uint32_t pos)
{
    if (status->participants == nullptr || pos >= status->participantCount) {
        CC_ERR("uiPos is invalid uiPos:%u, num_of_participant:%u", pos, status->participantCount);
        return nullptr;
    }
    return &status->participants[pos];
}

// The caller may write through the result, so an array still held by an event is replaced by a
// private copy first. The pointer must not be kept across an add, a removal, a release, or a
// look-up that follows ShareParticipants, since each of these can move or replace the records.
Participant *ParticipantManager::GetParticipantByPid(CONFCTRL_S_CONF_STATUS *status, const char *pid)
{
    if (status == nullptr || pid == nullptr || pid[0] == '\0') {
        CC_ERR("pid is null");
        return nullptr;
    }
    if (!MakeWritable(status)) {
        return nullptr;
    }
    // A list names its participants mostly in the array's order: the record
    // after the one found last is tried by its id first (an id is held by
    // one record only), and the index only when it is another.
    const uint32_t next = lastFoundPos_ + 1u;
    // The remembered position is a hint and needs no upkeep when records move or go: the bound and
    // the id are both checked before it is used. After a hit at position 4, asking for the id held
    // at 5 ends here without touching the index.
    if (status->participants != nullptr && next < status->participantCount &&
        strncmp(status->participants[next].pId, pid, sizeof(status->participants[next].pId)) == 0) {
        lastFoundPos_ = next;
        return &status->participants[next];
    }
    auto it = pidPos_.find(PidKey(pid));
    if (it == pidPos_.end()) {
        return nullptr;
    }
    Participant *p = Checked(status, it->second);
    // The record found must carry the id that was asked for. On a mismatch the look-up fails
    // rather than hand out another participant's record, and the hint stays as it was.
    if (p != nullptr && strncmp(p->pId, pid, sizeof(p->pId)) != 0) {
        CC_ERR("uiPos is invalid uiPos:%u, num_of_participant:%u", it->second, status->participantCount);
        return nullptr;
    }
    if (p != nullptr) {
        lastFoundPos_ = it->second;
    }
    return p;
}

// Registers the number as a sensitive word before the look-up, because the mismatch lines of
// FindByNumberAndType print it. Callers that do not need the registration use FindByNumberAndType
// directly.
Participant *ParticipantManager::GetParticipantByNumberAndType(CONFCTRL_S_CONF_STATUS *status, const char *number,
                                                               int32_t type)
{
    if (status == nullptr || number == nullptr || number[0] == '\0') {
        CC_ERR("number is null");
        return nullptr;
    }
    AddNumberWord(number);
    return FindByNumberAndType(status, number, type);
}

// Finds the record keyed last under number and type. Like GetParticipantByPid it detaches a shared
// array first, and the same limits on keeping the pointer apply. Null means no such record, an
// empty number or a failed copy.
Participant *ParticipantManager::FindByNumberAndType(CONFCTRL_S_CONF_STATUS *status, const char *number,
                                                     int32_t type)
{
    if (status == nullptr || number == nullptr || number[0] == '\0') {
        CC_ERR("number is null");
        return nullptr;
    }
    if (!MakeWritable(status)) {
        return nullptr;
    }
    const uint32_t *at = PositionOf(number, type);
    if (at == nullptr) {
        return nullptr;
    }
    const uint32_t pos = *at;
    Participant *p = Checked(status, pos);
    if (p == nullptr) {
        return nullptr;
    }
    // The record is compared with both parts of the key. A difference means a field was changed
    // without RekeyParticipant, so it is logged and tracked, and the look-up fails instead of
    // returning the wrong record.
    if (strncmp(p->number, number, sizeof(p->number)) != 0 || p->client_login_type != type) {
        CC_ERR("uiPos is invalid. uiPos:%u, participant.number: %s, pcNumber: %s, client_login_type: %d, "
               "clientloginType: %d",
               pos, p->number, number, p->client_login_type, type);
        std::string text = std::string(" uiPos:") + std::to_string(pos) + " participant.number:" + p->number +
                           " pcNumber:" + number + " client_login_type:" + std::to_string(p->client_login_type) +
                           " clientloginType:" + std::to_string(type);
        Track_ErrorAnalyze("participant_pos_error", text.c_str());
        return nullptr;
    }
    return p;
}

// Asks the index alone, so it needs no status and does not detach a shared array.
bool ParticipantManager::IsPidExist(const char *pid) const
{
    if (pid == nullptr || pid[0] == '\0') {
        return false;
    }
    return pidPos_.count(PidKey(pid)) != 0;
}

// Proves the match in both directions: the totals equal the record count, and each record has an
// entry naming its own position. As positions are distinct, no entry is left over for a stale one.
// With no array the count is 0, and both indexes must be empty.
bool ParticipantManager::IndexesMatch(const CONFCTRL_S_CONF_STATUS *status) const
{
    const uint32_t count = status != nullptr && status->participants != nullptr ? status->participantCount : 0;
    size_t numberEntries = 0;
    for (const auto &n : numberPos_) {
        numberEntries += n.second.size();
    }
    if (pidPos_.size() != count || numberEntries != count) {
        return false;
    }
    for (uint32_t i = 0; i < count; i++) {
        const Participant &p = status->participants[i];
        auto id = pidPos_.find(SolvaneFieldText(p.pId));
        if (id == pidPos_.end() || id->second != i) {
            return false;
        }
        auto num = numberPos_.find(SolvaneFieldText(p.number));
        if (num == numberPos_.end()) {
            return false;
        }
        bool found = false;
        // Several records may share the pair, so the entry with this very position is searched for
        // instead of the one PositionOf would return.
        for (const TypePos &tp : num->second) {
            found = found || (tp.type == p.client_login_type && tp.pos == i);
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// Registers a record's five words unless the same words were already registered for its position.
// Callers may therefore run it on each refresh at the cost of one digest.
void ParticipantManager::RegisterRecordWords(const Participant *p, const CONFCTRL_S_CONF_STATUS &status)
{
    // Only held records: a new one is registered once it is added, and one
    // the list refuses registers nothing.
    if (status.participants == nullptr || p < status.participants ||
        p >= status.participants + status.participantCount) {
        return;
    }
    const size_t pos = static_cast<size_t>(p - status.participants);
    if (pos >= PARTICIPANT_MAX_COUNT) {
        return;
    }
    MavSensitiveWord words[PARTICIPANT_WORD_COUNT];
    solvane_ParticipantWords(p, words);
    // Read before registering: a word that leaves meanwhile makes the next
    // refresh register again.
    const uint64_t drops = MavLogSensitiveDropCount();
    const uint64_t digest = WordsDigest(words, PARTICIPANT_WORD_COUNT);
    // The stamp belongs to the position, not to the participant. When a removal moves another
    // record here its words give another digest, and they are registered without the stamp having
    // to be reset.
    WordStamp &stamp = wordStamps_[pos];
    if (stamp.set && stamp.drops == drops && stamp.digest == digest) {
        return;
    }
    // One call for the five: their look-ups overlap.
    AddSensitiveWords(words, PARTICIPANT_WORD_COUNT);
    stamp = WordStamp{drops, digest, true};
}

// Returns 1 when the list has room and 0 on failure, the reverse of ExtendParticipantCapacity. An
// array that already has capacity is left as it is, records included.
uint32_t ParticipantManager::InitParticipantCapacity(CONFCTRL_S_CONF_STATUS *status)
{
    if (status == nullptr) {
        return 0;
    }
    if (status->participants != nullptr && status->participantCapacity != 0) {
        return 1;
    }
    const size_t size = sizeof(Participant) * PARTICIPANT_INIT_CAPACITY;
    CC_INFO("uiSize:%u", static_cast<uint32_t>(size));
    // The new array is obtained before the old pointer is dropped, so a failed allocation leaves
    // the status untouched.
    auto *arr = static_cast<Participant *>(ConfCtrlSharedNew(size));
    if (arr == nullptr) {
        CC_ERR("Malloc participants failed");
        return 0;
    }
    // An array without capacity holds nothing.
    ConfCtrlSharedDrop(status->participants, 0);
    status->participants = arr;
    arrayShared_ = false;
    status->participantCapacity = PARTICIPANT_INIT_CAPACITY;
    status->participantCount = 0;
    CC_ERR("participants init, num_max:%u", status->participantCapacity);
    return 1;
}

// Returns 0 when there is room for one more record and 1 when there is not. Records may move, so
// pointers taken before the call are stale afterwards.
uint32_t ParticipantManager::ExtendParticipantCapacity(CONFCTRL_S_CONF_STATUS *status)
{
    if (status->participantCount < status->participantCapacity) {
        return 0;
    }
    // Doubling is cut to the limit: from three quarters of PARTICIPANT_MAX_COUNT the next step is
    // the maximum itself, not one and a half times it. At the maximum the capacity cannot grow,
    // and the next test refuses.
    uint32_t capacity = status->participantCapacity * 2u;
    if (capacity > PARTICIPANT_MAX_COUNT) {
        capacity = PARTICIPANT_MAX_COUNT;
    }
    if (capacity <= status->participantCapacity) {
        return 1;
    }
    auto *arr = static_cast<Participant *>(ConfCtrlSharedCopy(
        status->participants, sizeof(Participant) * status->participantCount, sizeof(Participant) * capacity));
    if (arr == nullptr) {
        CC_ERR("Malloc participants failed. num:%u", capacity);
        return 1;
    }
    // Wiped and freed now, or by the last event that still holds it.
    ConfCtrlSharedDrop(status->participants, sizeof(Participant) * status->participantCount);
    status->participants = arr;
    // The copy has no other holder yet, so the flag is cleared here and the next write does not
    // copy the array again.
    arrayShared_ = false;
    status->participantCapacity = capacity;
    CC_INFO("participant capacity:%u", capacity);
    return 0;
}

// Checks everything that can refuse the record before touching array or indexes, so a return of 1
// leaves no half-added record. On success the list, both indexes and the notify queue all have it.
// The caller's record is copied and stays the caller's.
uint32_t ParticipantManager::AddParticipant(const Participant *record, CONFCTRL_S_CONF_STATUS *status)
{
    if (record == nullptr || status == nullptr) {
        return 1;
    }
    // A full list is logged once per ParticipantListScope and further refusals are only counted;
    // the scope's destructor reports the total.
    if (status->participantCount >= PARTICIPANT_MAX_COUNT) {
        if (!fullLogged_) {
            CC_ERR("the num is too big %u", status->participantCount);
            fullLogged_ = true;
        }
        fullDropped_++;
        return 1;
    }
    if (record->number[0] == '\0') {
        CC_ERR("the number is empty");
        return 1;
    }
    if (record->pId[0] == '\0') {
        CC_ERR("the pid is empty");
        return 1;
    }
    if (IsPidExist(record->pId)) {
        // One record per id: a second would orphan the first one's index.
        CC_ERR("participant id already listed:%s", record->pId);
        return 1;
    }
    if (status->participants == nullptr || status->participantCapacity == 0) {
        if (InitParticipantCapacity(status) == 0) {
            return 1;
        }
    }
    if (status->participantCount >= status->participantCapacity && ExtendParticipantCapacity(status) != 0) {
        return 1;  // never written past the end
    }
    // Needed when there was spare capacity and an event still holds the array. After an extension
    // the array is new and this returns at once.
    if (!MakeWritable(status)) {
        return 1;
    }
    const uint32_t pos = status->participantCount;
    Participant *slot = &status->participants[pos];
    *slot = *record;
    // The copied fields are closed before they serve as index keys and log text, since a source
    // field filled to its last byte would have no terminator.
    slot->pId[sizeof(slot->pId) - 1] = '\0';
    slot->number[sizeof(slot->number) - 1] = '\0';
    pidPos_[PidKey(slot->pId)] = pos;
    AddNumberWord(slot->number);
    CC_FREQ(MAV_LOG_INFO, "add partic by numbertype:%s,type:%u,num_of_partic:%u,partic_id:%s ", slot->number,
            static_cast<uint32_t>(slot->client_login_type), pos, slot->pId);
    SetPosition(slot->number, slot->client_login_type, pos);
    // RegisterRecordWords ignores records at or past the count, so the count must grow before it
    // is called. The indexes above already name this position.
    status->participantCount++;
    RegisterRecordWords(slot, *status);
    // The leave reason is filled in before the record is queued, because the queue takes a copy
    // and would otherwise send out the old reason.
    RefreshLeaveReason(slot, status);
    QueueNotify(*slot, PARTICIPANT_NOTIFY_ADDED);
    slot->notify_type = PARTICIPANT_NOTIFY_ADDED;
    return 0;
}

// Takes the record out of both indexes, queues it as removed and closes the gap. The order of the
// array is not kept. An unknown id is logged and changes nothing.
void ParticipantManager::RemoveOneParticipant(const char *pid, CONFCTRL_S_CONF_STATUS *status)
{
    if (pid == nullptr || status == nullptr || !MakeWritable(status)) {
        return;
    }
    auto it = pidPos_.find(PidKey(pid));
    if (it == pidPos_.end()) {
        CC_ERR("increment can not find participant pid:%s", pid);
        return;
    }
    // The position is read before the index entry is erased, as the iterator is dead from then on.
    const uint32_t pos = it->second;
    if (pos >= status->participantCount) {
        CC_ERR("uiPos is invalid uiPos:%u, num_of_participant:%u", pos, status->participantCount);
        return;
    }
    if (status->participants == nullptr) {
        CC_ERR("participants is null");
        return;
    }
    // The removed record is queued straight from its slot, before the last
    // record takes its place: no copy aside.
    Participant *removed = &status->participants[pos];
    AddNumberWord(removed->number);
    CC_FREQ(MAV_LOG_INFO,
            "remove partic by numbertype and number:%s,type:%u,pid:%s, remove pstConfState partics "
            "partic_id:%s,uiPos:%u ",
            removed->number, static_cast<uint32_t>(removed->client_login_type), pid, removed->pId, pos);
    // Only its own entry: other records under the same pair keep theirs.
    (void)ErasePositionAt(removed->number, removed->client_login_type, pos);
    pidPos_.erase(it);
    QueueNotify(*removed, PARTICIPANT_NOTIFY_REMOVED);
    const uint32_t last = status->participantCount - 1;
    // With five records and position 1 removed, the record at 4 is copied to 1 and both of its
    // index entries change from 4 to 1. When the removed record is itself the last, there is
    // nothing to move.
    if (pos != last) {
        Participant &moved = status->participants[pos];
        moved = status->participants[last];
        auto mp = pidPos_.find(PidKey(moved.pId));
        // The entry is changed only if it still names the old last position, so an entry that
        // points elsewhere is not overwritten.
        if (mp != pidPos_.end() && mp->second == last) {
            mp->second = pos;
        }
        (void)MovePosition(moved.number, moved.client_login_type, last, pos);
    }
    // The last slot now holds either the removed record or a duplicate of the moved one. It is
    // wiped because later copies and wipes of the array cover only the records within the count.
    solvane_WipeBytes(&status->participants[last], sizeof(Participant));
    status->participantCount--;
}

// To be called after number or login type were changed in place, with the values from before the
// change; without it look-ups by the new pair miss the record. The record must lie in the status
// array, as its position comes from the pointer's distance to the start.
void ParticipantManager::RekeyParticipant(const Participant *record, const char *oldNumber, int32_t oldType,
                                          CONFCTRL_S_CONF_STATUS *status)
{
    if (record == nullptr || status == nullptr || status->participants == nullptr) {
        return;
    }
    if (oldNumber == nullptr) {
        oldNumber = "";
    }
    // An unchanged pair returns before the index is touched, so the record keeps its turn among
    // others under the same pair. A rekeyed record becomes the newest.
    if (record->client_login_type == oldType && strcmp(record->number, oldNumber) == 0) {
        return;
    }
    const uint32_t pos = static_cast<uint32_t>(record - status->participants);
    if (pos >= status->participantCount) {
        return;
    }
    if (ErasePositionAt(oldNumber, oldType, pos)) {
        CC_INFO("unknowPos:%u", pos);
    }
    AddNumberWord(record->number);
    CC_FREQ(MAV_LOG_INFO, "refresh g_mapNumberTypeAndPos by numbertype. number:%s,type:%u,pos:%u ", record->number,
            static_cast<uint32_t>(record->client_login_type), pos);
    // Every record keeps its one entry, even under an empty number (which no
    // look-up asks for), so the index always matches the array.
    SetPosition(record->number, record->client_login_type, pos);
}

// Empties the list with all state tied to it: indexes, booked attendees, notify queue and merge
// flag. These are cleared even when the status is null or has no array. The name values stay;
// ClearNameValue is their own release.
void ParticipantManager::ReleaseAllParticipants(CONFCTRL_S_CONF_STATUS *status)
{
    if (status != nullptr && status->participants != nullptr) {
        CC_INFO("Free all participants");
        // Wiped and freed now, or by the last event that still holds it.
        ConfCtrlSharedDrop(status->participants, sizeof(Participant) * status->participantCount);
        status->participants = nullptr;
        status->participantCount = 0;
        status->participantCapacity = 0;
    }
    arrayShared_ = false;
    pidPos_.clear();
    numberPos_.clear();
    ClearBookedAttendees();
    ReleaseNotify();
    needMergeBookMember_ = 0;
    CC_INFO("clear all map.");
}

// Hands the array to an event without copying the records. The event's hold keeps the old contents
// alive, and the first write after it goes to a copy made by MakeWritable. Null means an empty
// list or a failure, and no hold is taken then.
Participant *ParticipantManager::ShareParticipants(CONFCTRL_S_CONF_STATUS *status)
{
    // A count above the capacity is refused because the copy below reserves the capacity and fills
    // it with count records.
    if (status == nullptr || status->participants == nullptr || status->participantCount == 0 ||
        status->participantCount > status->participantCapacity) {
        return nullptr;
    }
    if (!ConfCtrlSharedKnown(status->participants)) {
        // An array made elsewhere becomes a shared one first.
        auto *arr = static_cast<Participant *>(
            ConfCtrlSharedCopy(status->participants, sizeof(Participant) * status->participantCount,
                               sizeof(Participant) * status->participantCapacity));
        if (arr == nullptr) {
            CC_ERR("Malloc participants failed");
            return nullptr;
        }
        ConfCtrlSharedDrop(status->participants, sizeof(Participant) * status->participantCount);
        status->participants = arr;
    }
    if (!ConfCtrlSharedHold(status->participants)) {
        return nullptr;
    }
    // Set once the hold exists. From here each writer has to pass MakeWritable, or it would change
    // records an event has already been given.
    arrayShared_ = true;
    return status->participants;
}

// The copy-on-write step. False means the copy failed and the array is still shared, so the caller
// must not write. After true the array may have moved, and record pointers taken earlier are
// stale.
bool ParticipantManager::MakeWritable(CONFCTRL_S_CONF_STATUS *status)
{
    if (!arrayShared_ || status == nullptr || status->participants == nullptr) {
        return true;
    }
    if (ConfCtrlSharedAlone(status->participants)) {
        arrayShared_ = false;  // every event that held it has been released
        return true;
    }
    const size_t live = sizeof(Participant) * status->participantCount;
    // The copy keeps the full capacity though only live records are copied. If an event holds
    // three records and a fourth is added, the event still sees three while the new array has
    // four.
    auto *arr = static_cast<Participant *>(
        ConfCtrlSharedCopy(status->participants, live, sizeof(Participant) * status->participantCapacity));
    if (arr == nullptr) {
        CC_ERR("Malloc participants failed. num:%u", status->participantCapacity);
        return false;
    }
    // The events keep the old array as it was published.
    ConfCtrlSharedDrop(status->participants, live);
    status->participants = arr;
    arrayShared_ = false;
    return true;
}

// Makes room for the given number of further records. On false the existing queue is unchanged and
// still usable. On success the array may be a new one.
bool ParticipantManager::ReserveNotify(uint32_t more)
{
    if (more <= notifyCap_ - notifyCount_) {
        return true;
    }
    const uint64_t need = static_cast<uint64_t>(notifyCount_) + more;
    // Records are large: an increment of one takes room for one.
    uint64_t cap = static_cast<uint64_t>(notifyCap_) * 2u;
    // Doubling gives way to the real need when it falls short: with capacity 4, 3 records queued
    // and 6 more wanted, twice the capacity is 8 but 9 are needed, so 9 are taken. From an empty
    // queue single records give 1, 2, 4, 8.
    if (cap < need) {
        cap = need;
    }
    // The sums are done in 64 bits so they cannot wrap before this test, which keeps the capacity
    // within its 32-bit field and the byte size within size_t.
    if (cap > UINT32_MAX || cap > SIZE_MAX / sizeof(Participant)) {
        return false;
    }
    // Not zero-filled: a slot is written whole when a record is queued, and
    // nothing past the count is read, copied or handed out.
    auto *arr = static_cast<Participant *>(DRAV_MemMallocNoZeroD(sizeof(Participant) * static_cast<size_t>(cap)));
    if (arr == nullptr) {
        return false;
    }
    // The queued records move to the new array, and the old one is wiped before it is freed, as it
    // holds names and numbers.
    if (notify_ != nullptr) {
        (void)memcpy_s(arr, sizeof(Participant) * static_cast<size_t>(cap), notify_,
                       sizeof(Participant) * notifyCount_);
        solvane_WipeBytes(notify_, sizeof(Participant) * notifyCount_);
        DRAV_MemFreeD(notify_);
    }
    notify_ = arr;
    notifyCap_ = static_cast<uint32_t>(cap);
    return true;
}

// Drops whatever is still queued without sending it. Queue memory already passed on by
// ParticipantNotifyListCpy is no longer referenced here and is not affected.
void ParticipantManager::ReleaseNotify()
{
    if (notify_ != nullptr) {
        solvane_WipeBytes(notify_, sizeof(Participant) * notifyCount_);
        DRAV_MemFreeD(notify_);
    }
    notify_ = nullptr;
    notifyCount_ = 0;
    notifyCap_ = 0;
}

// Queues a snapshot: later changes to the record do not reach it. The record must not lie in the
// queue itself, since growing frees the old array. If memory runs out the notification is dropped
// with a log line and the participant list stays as it is.
void ParticipantManager::QueueNotify(const Participant &record, uint32_t notifyType)
{
    if (notifyCount_ == notifyCap_ && !ReserveNotify(1)) {
        CC_ERR("Malloc participants failed. num:%u", notifyCount_ + 1u);
        return;
    }
    Participant &slot = notify_[notifyCount_++];
    slot = record;
    slot.notify_type = notifyType;
}

// Moves the queue into the copy without copying records. The two fields of the copy are
// overwritten, so it must not own a changed list yet.
uint32_t ParticipantManager::ParticipantNotifyListCpy(CONFCTRL_S_CONF_STATUS *copy)
{
    if (copy == nullptr) {
        CC_ERR("pstSrcConfState or pstDesConfState is null");
        return CONFCTRL_ERR_PARAM;
    }
    // With nothing queued the copy's fields are left as they were, and the result is still 0.
    if (notifyCount_ == 0) {
        return 0;
    }
    // The queue's array is the copy's from here; the event's release wipes
    // the records and frees it.
    copy->changedParticipantCount = notifyCount_;
    copy->changedParticipants = notify_;
    CC_INFO("notify participant count: %u", copy->changedParticipantCount);
    // Giving up the pointer keeps one owner for the memory; the next QueueNotify starts a new
    // array.
    notify_ = nullptr;
    notifyCount_ = 0;
    notifyCap_ = 0;
    return 0;
}

// A participant already queued gets only the recording permission updated and keeps its notify
// type, so one queued as added is not turned into a changed one.
void ParticipantManager::AddNotifyParticipant(const Participant &record)
{
    bool found = false;
    // The scan goes on after a match, because one id can be queued more than once, for example as
    // added and then as removed.
    for (uint32_t i = 0; i < notifyCount_; i++) {
        Participant &queued = notify_[i];
        if (strncmp(queued.pId, record.pId, sizeof(queued.pId)) == 0) {
            queued.is_allow_client_record = record.is_allow_client_record;
            found = true;
        }
    }
    if (!found) {
        QueueNotify(record, PARTICIPANT_NOTIFY_CHANGED);
    }
}

// Works out each record's recording permission anew, for instance after the mode or a role
// changed. Records whose value is unchanged are neither written nor queued, so a run without
// changes does not detach a shared array.
void ParticipantManager::RefreshAllowClientRecord(CONFCTRL_S_CONF_STATUS *status)
{
    if (status == nullptr || status->participants == nullptr) {
        return;
    }
    // Queued copies by id, made on the first change: a change of the mode
    // touches every record, and a scan of the queue per record would cost
    // the list times the queue.
    std::unordered_map<std::string, std::vector<uint32_t>> queued;
    bool indexed = false;
    for (uint32_t i = 0; i < status->participantCount; i++) {
        const Participant &p = status->participants[i];
        uint32_t value;
        // Role 1, a co-host, or mode 1 gives 1 in any case. Mode 0 gives the others 0, and any
        // other mode leaves it to the server's value. In mode 0 a co-host thus gets 1 and a plain
        // participant 0; in mode 2 a plain participant with server value 1 gets 1.
        if (p.role == 1 || p.is_cohost != 0 || status->clientRecMode == 1) {
            value = 1;
        } else if (status->clientRecMode == 0) {
            value = 0;
        } else {
            value = p.server_allow_client_record;
        }
        if (value == p.is_allow_client_record) {
            continue;
        }
        // If the copy fails the loop ends here; records already handled keep their new value and
        // the rest keep the old one.
        if (!MakeWritable(status)) {
            return;
        }
        // The array may have moved: the record is taken again.
        Participant &w = status->participants[i];
        w.is_allow_client_record = value;
        if (!indexed) {
            for (uint32_t q = 0; q < notifyCount_; q++) {
                queued[SolvaneFieldText(notify_[q].pId)].push_back(q);
            }
            indexed = true;
        }
        auto it = queued.find(PidKey(w.pId));
        if (it == queued.end()) {
            QueueNotify(w, PARTICIPANT_NOTIFY_CHANGED);  // ids are unique: no later record matches it
            continue;
        }
        // All queued copies of the id are brought up to date, so an earlier notification does not
        // go out with the old permission.
        for (uint32_t q : it->second) {
            notify_[q].is_allow_client_record = value;
        }
    }
}

// Keeps a code for a number, replacing an earlier one. RefreshLeaveReason and
// MergeParticipantState write it into the leave reason of records that have left; nothing is
// applied at this point.
void ParticipantManager::SetNameValue(const char *number, uint32_t code)
{
    nameValue_[number != nullptr ? number : ""] = code;
}

// Codes already copied into records stay there; later refreshes and merges find nothing to apply.
void ParticipantManager::ClearNameValue()
{
    nameValue_.clear();
}

void ParticipantManager::EraseNameValue(const char *number)
{
    nameValue_.erase(number != nullptr ? number : "");
}

// Keeps one record per number, the latest one winning. At the limit a known number can still be
// replaced, as that does not make the list longer, while a new number is refused with false.
bool ParticipantManager::StoreBookedAttendee(const Participant &record)
{
    // Held to the participant list's bound: a booked list past it would
    // only cost memory, as no more records could be merged anyway.
    if (attendees_.size() >= PARTICIPANT_MAX_COUNT && attendees_.count(record.number) == 0) {
        if (!attendeesFullLogged_) {
            CC_ERR("too many booked attendees:%u", static_cast<uint32_t>(attendees_.size()));
            attendeesFullLogged_ = true;
        }
        return false;
    }
    attendees_[record.number] = record;
    return true;
}

// The stored record is wiped before the erase, since freeing the memory alone would leave the name
// and number in it.
void ParticipantManager::RemoveBookedAttendee(const char *number)
{
    auto it = attendees_.find(number != nullptr ? number : "");
    if (it != attendees_.end()) {
        (void)memset_s(&it->second, sizeof(it->second), 0, sizeof(it->second));
        attendees_.erase(it);
    }
}

void ParticipantManager::ClearBookedAttendees()
{
    for (auto &a : attendees_) {
        (void)memset_s(&a.second, sizeof(a.second), 0, sizeof(a.second));
    }
    attendees_.clear();
}

// Changes the record only, without queuing it; AddParticipant relies on calling this before it
// queues. A participant in a state below PARTICIPANT_STATE_LEFT has no leave reason to set and is
// passed over.
void ParticipantManager::RefreshLeaveReason(Participant *record, CONFCTRL_S_CONF_STATUS *)
{
    if (record == nullptr || nameValue_.empty()) {
        return;
    }
    auto it = nameValue_.find(record->number);
    if (it != nameValue_.end() && record->state >= PARTICIPANT_STATE_LEFT) {
        record->leave_reason = it->second;
    }
}

// Applies the stored codes to all records that have left and queues each as changed. Returns 1 if
// at least one was written, so 0 covers both nothing to do and a failed copy. Old and new reason
// are not compared: a second call with the same codes queues the records again.
uint32_t ParticipantManager::MergeParticipantState(ConfBasic *record)
{
    if (record == nullptr || nameValue_.empty() || record->status.participants == nullptr) {
        return 0;
    }
    uint32_t changed = 0;
    CONFCTRL_S_CONF_STATUS *status = &record->status;
    if (!MakeWritable(status)) {
        return 0;
    }
    for (uint32_t i = 0; i < status->participantCount; i++) {
        Participant &p = status->participants[i];
        auto it = nameValue_.find(p.number);
        if (it == nameValue_.end()) {
            continue;
        }
        // A code for someone still in the conference is logged and skipped, and the loop goes on
        // with the other records.
        if (p.state < PARTICIPANT_STATE_LEFT) {
            CC_ERR("participant state error. state: %u", p.state);
            continue;
        }
        CC_INFO("merge participant. state: %u", p.state);
        p.leave_reason = it->second;
        p.notify_type = PARTICIPANT_NOTIFY_CHANGED;
        QueueNotify(p, PARTICIPANT_NOTIFY_CHANGED);
        changed = 1;
    }
    return changed;
}

// Put around the handling of one list, so that overflow is logged once per list instead of once
// per record. Scopes must not be nested: an inner one resets the counts of the outer.
ParticipantListScope::ParticipantListScope()
{
    ParticipantManager &m = ParticipantManager::GetInstance();
    m.fullLogged_ = false;
    m.fullDropped_ = 0;
    m.attendeesFullLogged_ = false;
}

ParticipantListScope::~ParticipantListScope()
{
    ParticipantManager &m = ParticipantManager::GetInstance();
    // The first refusal was logged when it happened, so a total is written only from the second
    // on: five refused records give one line at the first and one here with 5.
    if (m.fullDropped_ > 1) {
        CC_ERR("participants dropped over the list capacity:%u", m.fullDropped_);
    }
    m.fullLogged_ = false;
    m.fullDropped_ = 0;
    m.attendeesFullLogged_ = false;
}

// Derives the id from the source alone, so the same source gives the same id. If encoding fails
// the destination is left unchanged, and a caller that must notice this has to clear it
// beforehand.
void solvane_GenerateParticipantId(char *dst, uint32_t size, const char *source)
{
    if (dst == nullptr || source == nullptr || size == 0) {
        return;
    }
    CC_FREQ(MAV_LOG_INFO, "generate participant id in");
    // The id must not reveal the number or account it is made from: a
    // digest, made safe for ids, under a prefix of its own.
    constexpr uint32_t kDigestCap = 34;
    constexpr uint32_t kDigestLen = 32;
    unsigned char digest[kDigestCap] = {0};
    uint32_t digestLen = kDigestCap;
    (void)MAV_CRYPT_digest(MAV_CRYPT_ALG_SHA256, source, static_cast<uint32_t>(strlen(source)), digest, &digestLen,
                           kDigestCap);
    // One more byte makes 33, a multiple of three, so base64 gives 44 characters and needs no '='
    // padding, which the replacement below does not handle.
    digest[kDigestLen] = 0x30;
    char *encoded = nullptr;
    if (PLX_BASE64Encode(digest, kDigestLen + 1, &encoded) < 0 || encoded == nullptr) {
        CC_FREQ(MAV_LOG_ERROR, "PLX_BASE64Encode err");
        solvane_WipeBytes(digest, sizeof(digest));
        return;
    }
    solvane_WipeBytes(digest, sizeof(digest));
    // The two base64 characters that are neither letters nor digits are replaced by letters. This
    // cannot be undone, which does no harm as the id is not decoded here.
    for (char *c = encoded; *c != '\0'; ++c) {
        if (*c == '+') {
            *c = 'a';
        } else if (*c == '/') {
            *c = 'b';
        }
    }
    char id[128] = "inner";
    (void)strncat_s(id, sizeof(id), encoded, sizeof(id) - 1 - strlen(id));
    PLX_BASE64Free(encoded);
    // Prefix and encoding make 49 characters, so a buffer of 50 or more gets the whole id. A
    // smaller one gets the beginning: size 20 keeps "inner" and 14 characters. One byte is left
    // for the terminator.
    const size_t n = strnlen(id, size - 1);
    (void)memcpy_s(dst, size, id, n);
    dst[n] = '\0';
    CC_FREQ(MAV_LOG_INFO, "generate pcParticipantId:%s", dst);
}

// The entries point into the record, so they are valid only while it stays in place.
// RegisterRecordWords and solvane_PrintParticipant share this list; a field added here needs
// PARTICIPANT_WORD_COUNT raised with it.
void solvane_ParticipantWords(const Participant *p, MavSensitiveWord words[PARTICIPANT_WORD_COUNT])
{
    words[0] = {p->name, MAV_SENSITIVE_NAME};
    words[1] = {p->number, MAV_SENSITIVE_NUMBER};
    words[2] = {p->account_id, MAV_SENSITIVE_NUMBER};
    words[3] = {p->usg_account, MAV_SENSITIVE_ACCOUNT};
    words[4] = {p->real_name_account, MAV_SENSITIVE_ACCOUNT};
}

// The words are registered before the line is written, because it prints the name, the number and
// the accounts in full.
void solvane_PrintParticipant(const char *action, const Participant *p)
{
    if (p == nullptr) {
        CC_ERR("participants is null. %s", action != nullptr ? action : "");
        return;
    }
    // The refresh that filled the record registered its words; a line that
    // is not written needs nothing more.
    if (MavLogWouldWrite(MAV_LOG_INFO) == 0) {
        return;
    }
    // One call for the five: this runs twice for every record of a list.
    MavSensitiveWord words[PARTICIPANT_WORD_COUNT];
    solvane_ParticipantWords(p, words);
    AddSensitiveWords(words, PARTICIPANT_WORD_COUNT);
    CC_FREQ(MAV_LOG_INFO,
            "action:%s, pId:%s, state:%u, m:%u, t:%u, role:%u, is_self:%u, is_mute:%u, is_broadcast:%u, "
            "is_broadcast_aux_pic:%u, media_type:%u, hand_up_status:%u, is_anonymous:%u, name:%s, number:%s, "
            "clientLoginType:%d, cameraState:%d, share:%u, is_interpreter:%u, has_confirm:%u, rtc_user_id:%s, "
            "is_allow_client_record:%u, client_record_state:%u, is_cohost:%u, is_invite_share:%u, "
            "client_capabilities:%s, is_roll_call:%u, view_type:%u, view_pid:%s, shareMode:%d, usg_account:%s, "
            "has_retrieve_host_permission:%u, audioState:%u, view_priority:%u, projectionRole:%u, "
            "showDigitalMan:%u, real_name_account:%s, aiAttendeeType:%u",
            action != nullptr ? action : "", p->pId, p->state, p->m, p->t, p->role, p->is_self, p->is_mute,
            p->is_broadcast, p->is_broadcast_aux_pic, p->media_type, p->hand_up_status, p->is_anonymous, p->name,
            p->number, p->client_login_type, p->cameraState, p->share, p->is_interpreter, p->has_confirm,
            p->rtc_user_id, p->is_allow_client_record, p->client_record_state, p->is_cohost, p->is_invite_share,
            p->client_capabilities, p->is_roll_call, p->view_type, p->view_pid, p->shareMode, p->usg_account,
            p->has_retrieve_host_permission, p->audioState, p->view_priority, p->projectionRole, p->showDigitalMan,
            p->real_name_account, p->aiAttendeeType);
}

// The first argument is ignored: there is one manager, and its index answers for the current list.
// A null or empty id is reported as unknown.
bool solvane_ParticipantPidKnown(uint32_t, const char *pid)
{
    return ParticipantManager::GetInstance().IsPidExist(pid);
}

// Installs this module's functions in the table, so its user can release the list without calling
// the manager directly. The table must exist; it is not checked for null.
void solvane_FillParticipantNeighbours(ConfBasicNeighbours *n)
{
    n->releaseParticipants = &ReleaseParticipantsHook;
    n->clearForChangeConf = &solvane_ClearDataForChangeConf;
}

// Does the same two steps as the release hook and also sets g_bInitVoteStarted back to 0, which
// the hook leaves alone. With a null record nothing is reset, the flag included.
void solvane_ClearDataForChangeConf(ConfBasic *record)
{
    if (record == nullptr) {
        return;
    }
    g_bInitVoteStarted = 0;
    ParticipantManager::GetInstance().ReleaseAllParticipants(&record->status);
    solvane_ResetFloorSpeakers();
    CC_INFO("Free the participants by join new conf");
}
