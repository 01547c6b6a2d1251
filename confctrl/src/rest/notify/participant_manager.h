/* The participant list of the conference: the one writer of the status
 * record's participant array, with hash indexes by participant id and by
 * number (each number with its login types) kept in step with the array, the booked attendees, the
 * invitation results by called number and the queue of records changed since
 * the last publication. Worker thread only; no lock.
 *
 * The array is a shared block (confctrl_published.h): a publication hands
 * the array itself to its event, and the array is copied only when the
 * worker must write it while an event still holds it. Every accessor that
 * hands out a writable record, and every change, first makes the array the
 * worker's alone (MakeWritable), so a record pointer taken before a
 * publication must not be written after it. */
#ifndef PARTICIPANT_MANAGER_H
#define PARTICIPANT_MANAGER_H

#include <stdint.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "mav_log.h"

#include "confctrl_types_conf_status.h"
#include "solvane_conf_basic.h"

#define PARTICIPANT_INIT_CAPACITY 75u
#define PARTICIPANT_MAX_COUNT 1200u
/* Login type of a participant whose client type is not known yet. */
#define PARTICIPANT_LOGIN_UNKNOWN 99
/* Login types 0 .. PARTICIPANT_KNOWN_LOGIN_TYPES-1 are client types. */
#define PARTICIPANT_KNOWN_LOGIN_TYPES 12
/* state at and above which a participant is not in the conference. */
#define PARTICIPANT_STATE_LEFT 3u

enum ParticipantNotifyType {
    PARTICIPANT_NOTIFY_ADDED = 1,
    PARTICIPANT_NOTIFY_CHANGED = 2,
    PARTICIPANT_NOTIFY_REMOVED = 3,
};

class ParticipantManager {
public:
    static ParticipantManager &GetInstance();

    /* Look-ups; null when absent or when an index entry does not match the
     * record it points at (or when the array cannot be made writable). */
    Participant *GetParticipantByPid(CONFCTRL_S_CONF_STATUS *status, const char *pid);
    Participant *GetParticipantByNumberAndType(CONFCTRL_S_CONF_STATUS *status, const char *number, int32_t type);
    bool IsPidExist(const char *pid) const;
    /* Both indexes hold exactly one entry per record of status, at its
     * position and under its id, number and login type, and nothing else. */
    bool IndexesMatch(const CONFCTRL_S_CONF_STATUS *status) const;

    /* 1 when an array exists or was created, 0 when it cannot be. */
    uint32_t InitParticipantCapacity(CONFCTRL_S_CONF_STATUS *status);
    /* Doubles a full array (at most PARTICIPANT_MAX_COUNT); 0, or 1 when it
     * cannot grow (the array is left as it was). */
    uint32_t ExtendParticipantCapacity(CONFCTRL_S_CONF_STATUS *status);
    /* 0 added; 1 refused (null, full list, empty number, no memory). */
    uint32_t AddParticipant(const Participant *record, CONFCTRL_S_CONF_STATUS *status);
    void RemoveOneParticipant(const char *pid, CONFCTRL_S_CONF_STATUS *status);
    /* Moves the record's number-and-type key from the old number and login
     * type to its current ones. */
    void RekeyParticipant(const Participant *record, const char *oldNumber, int32_t oldType,
                          CONFCTRL_S_CONF_STATUS *status);
    void ReleaseAllParticipants(CONFCTRL_S_CONF_STATUS *status);

    /* The array of status for a publication: one more holder of it, to be
     * dropped by the event's release; null when there is none to publish or
     * it cannot be shared. From here the worker copies before it writes. */
    Participant *ShareParticipants(CONFCTRL_S_CONF_STATUS *status);
    /* Makes status's array the worker's alone before a write: a copy when
     * an event still holds it. False when that copy cannot be had (the
     * array must then not be written). */
    bool MakeWritable(CONFCTRL_S_CONF_STATUS *status);

    /* Moves the changed queue into a published copy: 0, or 414100002 for a
     * null copy. The queue's own array becomes the copy's (no second copy);
     * it is allocated while records are queued, and a record that finds no
     * room there is logged and left out. */
    uint32_t ParticipantNotifyListCpy(CONFCTRL_S_CONF_STATUS *copy);
    void RefreshAllowClientRecord(CONFCTRL_S_CONF_STATUS *status);
    void AddNotifyParticipant(const Participant &record);
    /* Queues a copy of record with the given notify type. */
    void QueueNotify(const Participant &record, uint32_t notifyType);
    size_t PendingNotifyCount() const { return notifyCount_; }

    /* Invitation results by called number. */
    void SetNameValue(const char *number, uint32_t code);
    void ClearNameValue();
    uint32_t MergeParticipantState(ConfBasic *record);
    void RefreshLeaveReason(Participant *record, CONFCTRL_S_CONF_STATUS *status);

    void EraseNameValue(const char *number);

    /* The booked attendees by number, in key order. Storing one past
     * PARTICIPANT_MAX_COUNT numbers is refused (false; logged once per list
     * message); removed and cleared records are wiped. */
    bool StoreBookedAttendee(const Participant &record);
    void RemoveBookedAttendee(const char *number);
    void ClearBookedAttendees();
    const std::map<std::string, Participant> &BookedAttendees() const { return attendees_; }

    /* GetParticipantByNumberAndType without registering the number: callers
     * that look one number up under every login type register it once. */
    Participant *FindByNumberAndType(CONFCTRL_S_CONF_STATUS *status, const char *number, int32_t type);
    /* Some record is keyed under number, whatever its login type. */
    bool IsNumberListed(const char *number) const { return PositionsOf(number) != nullptr; }
    /* Another in-range position than self's under a known login type
     * (0 .. 11, or unknown). */
    bool HasOtherKnownType(const char *number, uint32_t self, uint32_t count) const;
    /* Room for at least `more` further changed records; false when it
     * cannot be had (the queue is left as it was). */
    bool ReserveNotify(uint32_t more);
    /* Registers a held record's name, number and accounts as sensitive
     * words (a record outside the array registers nothing), unless the same
     * texts were registered for its position while no word has left the
     * list since (they are all still held). Skipping leaves
     * their last-use marks as they were: at the list's cap they may go
     * first, and the next refresh puts them back. */
    void RegisterRecordWords(const Participant *record, const CONFCTRL_S_CONF_STATUS &status);

    void SetNeedMergeBookMember(uint32_t need) { needMergeBookMember_ = need; }
    uint32_t NeedMergeBookMember() const { return needMergeBookMember_; }
    size_t AttendeeCount() const { return attendees_.size(); }

    ParticipantManager(const ParticipantManager &) = delete;
    ParticipantManager &operator=(const ParticipantManager &) = delete;

private:
    ParticipantManager() = default;
    Participant *Checked(CONFCTRL_S_CONF_STATUS *status, uint32_t pos);
    /* Index keys built in reused buffers: no allocation per look-up. */
    const std::string &NumberKey(const char *number) const;
    const std::string &PidKey(const char *pid) const;

    /* The number index: one look-up of a number answers for all of its
     * login types. Every record has its own entry, in the order records were
     * keyed; when several share a number and login type, a look-up gives the
     * latest of them. */
    struct TypePos {
        int32_t type;
        uint32_t pos;
    };
    using TypePositions = std::vector<TypePos>;
    const TypePositions *PositionsOf(const char *number) const;
    const uint32_t *PositionOf(const char *number, int32_t type) const;
    void SetPosition(const char *number, int32_t type, uint32_t pos);
    /* Erases the entry of the record at pos; true when there was one. */
    bool ErasePositionAt(const char *number, int32_t type, uint32_t pos);
    /* The entry of the record at from now names to. */
    bool MovePosition(const char *number, int32_t type, uint32_t from, uint32_t to);
    void ReleaseNotify();

    std::unordered_map<std::string, uint32_t> pidPos_;
    std::unordered_map<std::string, TypePositions> numberPos_;
    /* Ordered: booked attendees are merged in key order. At most
     * PARTICIPANT_MAX_COUNT numbers. */
    std::map<std::string, Participant> attendees_;
    std::unordered_map<std::string, uint32_t> nameValue_;
    uint32_t needMergeBookMember_ = 0;
    /* The changed queue: an adapter array handed whole to the published
     * copy; records past notifyCount_ were never written. */
    Participant *notify_ = nullptr;
    uint32_t notifyCount_ = 0;
    uint32_t notifyCap_ = 0;
    mutable std::string numberKey_;
    mutable std::string pidKey_;
    /* Position of the record GetParticipantByPid found last: where the next
     * look-up of a list walked in the array's order looks first. */
    uint32_t lastFoundPos_ = UINT32_MAX;
    /* Per array position: the drop count and the digest of the texts the
     * position's words were last registered with. Only a shortcut: a
     * position now holding other texts does not match. */
    struct WordStamp {
        uint64_t drops;
        uint64_t digest;
        bool set;
    };
    WordStamp wordStamps_[PARTICIPANT_MAX_COUNT] = {};
    /* One "too many participants" line per list message. */
    bool fullLogged_ = false;
    uint32_t fullDropped_ = 0;
    /* One "too many booked attendees" line per list message. */
    bool attendeesFullLogged_ = false;
    /* An event may still hold the array: look before writing it. */
    bool arrayShared_ = false;

    friend class ParticipantListScope;
};

/* Marks one list message: refusals for a full list are logged once and
 * summed at its end. */
class ParticipantListScope {
public:
    ParticipantListScope();
    ~ParticipantListScope();
    ParticipantListScope(const ParticipantListScope &) = delete;
    ParticipantListScope &operator=(const ParticipantListScope &) = delete;
};

/* A participant id made from a number or an account id: "inner" and the
 * digest of the source in ids-safe base64, cut to size (nothing written for
 * a null source or size 0). */
void solvane_GenerateParticipantId(char *dst, uint32_t size, const char *source);
/* The record's personal texts with their masking rules: name, number and
 * the three accounts. */
#define PARTICIPANT_WORD_COUNT 5u
void solvane_ParticipantWords(const Participant *record, MavSensitiveWord words[PARTICIPANT_WORD_COUNT]);
/* One trace line of the record (frequent-trace module), the name, number and
 * accounts registered as sensitive words first. */
void solvane_PrintParticipant(const char *action, const Participant *record);

/* The participant id test of command data (genJsonData). */
bool solvane_ParticipantPidKnown(uint32_t handle, const char *pid);
/* The record store's neighbour that the participant list provides (its
 * release on destroy); the other slots of n are left. */
void solvane_FillParticipantNeighbours(ConfBasicNeighbours *n);
/* The conference changed under the record: participants released, the vote
 * start allowed again, the floor-speaker memory reset. */
void solvane_ClearDataForChangeConf(ConfBasic *record);

#endif
