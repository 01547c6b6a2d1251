// The look-up table of the sensitive-word list: a word's text to its record.
// Open addressing with linear probing over a fixed power-of-two table kept
// at most half full, so a look-up touches one slot and the one record it
// names, and a caller with several words can have all their slots fetched
// at once. A removal moves the entries after it back, so no slot is ever
// marked deleted. T has a std::string member `text`; records do not move.
#ifndef MAV_LOG_WORD_INDEX_H
#define MAV_LOG_WORD_INDEX_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

template <typename T>
class LogWordIndex {
public:
    // capacity: the most entries the table will ever hold.
    explicit LogWordIndex(size_t capacity)
    {
        size_t n = 16;
        while (n < capacity * 2) {
            n *= 2;
        }
        slots_.assign(n, Slot{0, nullptr});
        mask_ = n - 1;
    }

    static uint64_t Hash(std::string_view w) { return std::hash<std::string_view>{}(w); }

    void Prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

    const T *Find(std::string_view w) const { return Find(w, Hash(w)); }
    const T *Find(std::string_view w, uint64_t hash) const
    {
        for (size_t i = hash & mask_; slots_[i].entry != nullptr; i = (i + 1) & mask_) {
            if (slots_[i].hash == hash && slots_[i].entry->text == w) {
                return slots_[i].entry;
            }
        }
        return nullptr;
    }
    // The record a probe for hash meets first, to be fetched before Find.
    const T *First(uint64_t hash) const { return slots_[hash & mask_].entry; }

    // entry->text must not be held yet, and the table must have room.
    void Insert(const T *entry)
    {
        const uint64_t hash = Hash(entry->text);
        size_t i = hash & mask_;
        while (slots_[i].entry != nullptr) {
            i = (i + 1) & mask_;
        }
        slots_[i] = Slot{hash, entry};
        ++size_;
    }

    void Erase(std::string_view w)
    {
        const uint64_t hash = Hash(w);
        size_t i = hash & mask_;
        while (slots_[i].entry != nullptr && !(slots_[i].hash == hash && slots_[i].entry->text == w)) {
            i = (i + 1) & mask_;
        }
        if (slots_[i].entry == nullptr) {
            return;
        }
        // Entries after the gap whose home is not between it and them move
        // back into it, so every probe still reaches its entry.
        size_t gap = i;
        for (size_t j = (gap + 1) & mask_; slots_[j].entry != nullptr; j = (j + 1) & mask_) {
            const size_t home = slots_[j].hash & mask_;
            const bool stays = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
            if (!stays) {
                slots_[gap] = slots_[j];
                gap = j;
            }
        }
        slots_[gap] = Slot{0, nullptr};
        --size_;
    }

    void Clear()
    {
        for (Slot &s : slots_) {
            s = Slot{0, nullptr};
        }
        size_ = 0;
    }

    size_t Size() const { return size_; }

private:
    struct Slot {
        uint64_t hash;
        const T *entry;
    };
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

#endif
