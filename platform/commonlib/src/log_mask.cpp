// Masking of log lines: registered sensitive words, and the values of JSON
// members that hold secrets.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "log_mask_internal.h"
#include "log_word_index.h"
#include "mav_commonlib.h"
#include "mav_log.h"

namespace {

constexpr size_t kMaxWords = MAV_LOG_SENSITIVE_WORD_CAP;
constexpr size_t kSecretMaskLen = 6;

struct Word {
    Word(std::string t, std::string m, bool s, uint64_t used)
        : text(std::move(t)), mask(std::move(m)), secret(s), lastUse(used)
    {
    }
    std::string text;
    std::string mask;  // same length or shorter
    bool secret;
    // Stamp of the last registration; refreshed under the shared lock.
    mutable std::atomic<uint64_t> lastUse;
};
std::atomic<uint64_t> g_useClock{0};
// Bumped whenever a word leaves the list.
std::atomic<uint64_t> g_dropCount{0};
// Words the list holds, read without the lock: a line logged while the list
// is empty needs no look-up. Stored under the exclusive lock.
std::atomic<size_t> g_wordCount{0};

// The names and numbers this thread registered last, with their records. A
// record's words are registered several times while it is handled (before
// each of its lines); while no word has left the list since, a repeat needs
// no look-up, only its stamp. Secrets are never kept here.
struct Recent {
    char text[40];
    size_t len;
    uint64_t drops;
    const Word *word;
};
constexpr size_t kRecentWords = 8;
thread_local Recent t_recent[kRecentWords];
thread_local size_t t_recentNext = 0;

// A record this thread registered recently. It may be used only under the
// lock, and only while the drop count is still drops: no record has been
// freed since.
struct Held {
    const Word *word;
    uint64_t drops;
};

Held RegisteredRecently(std::string_view w)
{
    if (w.size() >= sizeof(Recent::text)) {
        return Held{nullptr, 0};
    }
    const uint64_t drops = g_dropCount.load(std::memory_order_acquire);
    for (const Recent &r : t_recent) {
        if (r.len == w.size() && r.drops == drops && std::memcmp(r.text, w.data(), w.size()) == 0) {
            return Held{r.word, r.drops};
        }
    }
    return Held{nullptr, 0};
}

void RememberRegistered(std::string_view w, const Word *word, uint64_t drops)
{
    if (w.size() >= sizeof(Recent::text)) {
        return;
    }
    Recent &r = t_recent[t_recentNext++ % kRecentWords];
    std::memcpy(r.text, w.data(), w.size());
    r.len = w.size();
    r.drops = drops;
    r.word = word;
}

// Never destroyed: threads that are still running at process exit (timers,
// start-up threads) may log after static destructors have begun.
std::shared_mutex &WordsLock()
{
    static auto *lock = new std::shared_mutex;
    return *lock;
}
// Longest first, so a longer word is never half-masked; words of one length
// in the order they came. Keyed by length so that adding a word does not
// shift the others.
using WordList = std::multimap<size_t, Word, std::greater<size_t>>;
WordList &Words()
{
    static auto *words = new WordList;
    return *words;
}
// The words of Words() (whose nodes do not move) by text: a word registered
// again (every list update re-registers its names and numbers) is found
// without a scan or a copy.
using WordIndex = LogWordIndex<Word>;
WordIndex &WordSet()
{
    static auto *set = new WordIndex(kMaxWords);
    return *set;
}

// The lengths the list holds (longest first) and the first two bytes of its
// words, each with its count: a line is masked by looking up its substrings
// of those lengths where a word can start, never by searching it for every
// word, so a long list costs a line no more than a short one.
using LengthCount = std::map<size_t, uint32_t, std::greater<size_t>>;
LengthCount &Lengths()
{
    static auto *lengths = new LengthCount;
    return *lengths;
}
std::vector<uint16_t> &Starts()
{
    static auto *starts = new std::vector<uint16_t>(1u << 16, 0);
    return *starts;
}
size_t StartKey(char a, char b)
{
    return (static_cast<size_t>(static_cast<unsigned char>(a)) << 8) | static_cast<unsigned char>(b);
}
void CountWord(const std::string &w, int delta)
{
    uint32_t &n = Lengths()[w.size()];
    n = static_cast<uint32_t>(static_cast<int>(n) + delta);
    if (n == 0) {
        Lengths().erase(w.size());
    }
    uint16_t &start = Starts()[StartKey(w[0], w[1])];
    start = static_cast<uint16_t>(static_cast<int>(start) + delta);
}

// Wipes a word's text and mask before their memory goes back.
void Wipe(std::string &s)
{
    volatile char *p = s.empty() ? nullptr : &s[0];
    for (size_t i = 0; i < s.size(); ++i) {
        p[i] = '\0';
    }
}

// Each word's age, one entry per word in the heap of its kind (names and
// numbers, secrets). An entry's stamp may be older than the word's last use:
// a popped entry that is out of date goes back with its real stamp, so the
// word that comes out is the one used longest ago, without a scan.
struct Aged {
    uint64_t stamp;
    WordList::iterator word;
};
struct Later {
    bool operator()(const Aged &a, const Aged &b) const { return a.stamp > b.stamp; }
};
using AgeHeap = std::priority_queue<Aged, std::vector<Aged>, Later>;
AgeHeap &Ages(bool secret)
{
    static auto *heaps = new AgeHeap[2];
    return heaps[secret ? 1 : 0];
}

// Drops the word whose last registration is the oldest. Callers register a
// word just before the line that shows it, so a full list loses the words
// nobody has shown for the longest time, never the ones about to be logged.
// Secrets go only when the list holds nothing else: a large booking's names
// must not unmask a token.
void EvictOldest()
{
    for (AgeHeap *heap : {&Ages(false), &Ages(true)}) {
        while (!heap->empty()) {
            Aged top = heap->top();
            heap->pop();
            const uint64_t used = top.word->second.lastUse.load(std::memory_order_relaxed);
            if (used != top.stamp) {
                heap->push({used, top.word});
                continue;
            }
            WordSet().Erase(top.word->second.text);
            CountWord(top.word->second.text, -1);
            g_dropCount.fetch_add(1, std::memory_order_release);
            Wipe(top.word->second.text);
            Wipe(top.word->second.mask);
            Words().erase(top.word);
            return;
        }
    }
}

size_t Utf8Len(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string MaskFor(const std::string &w, int mode)
{
    switch (mode) {
        case MAV_SENSITIVE_NAME: {
            size_t keep = std::min(Utf8Len(static_cast<unsigned char>(w[0])), w.size() - 1);
            return w.substr(0, keep) + std::string(w.size() - keep, '*');
        }
        case MAV_SENSITIVE_NUMBER:
            if (w.size() > 6) {
                return w.substr(0, 3) + std::string(w.size() - 5, '*') + w.substr(w.size() - 2);
            }
            return std::string(w.size(), '*');
        default: return std::string(std::min(w.size(), kSecretMaskLen), '*');
    }
}

void ReplaceAll(std::string &s, const std::string &what, const std::string &with)
{
    size_t pos = 0;
    while ((pos = s.find(what, pos)) != std::string::npos) {
        s.replace(pos, what.size(), with);
        pos += with.size();
    }
}

// The secret names: a JSON key holding one of the first is a secret, as is a
// key equal to one of the second.
constexpr const char *kSecretParts[] = {"token", "password", "passwd", "pwd", "secret", "authorization"};
constexpr const char *kSecretExact[] = {"random", "tmpkey", "hostkey", "signature", "jwt", "x-password"};

bool SecretKey(const std::string &key)
{
    std::string k;
    k.reserve(key.size());
    for (char c : key) {
        k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const char *part : kSecretParts) {
        if (k.find(part) != std::string::npos) {
            return true;
        }
    }
    for (const char *e : kSecretExact) {
        if (k == e) {
            return true;
        }
    }
    return false;
}

// Position of the quote that closes a string opened just before start; esc
// marks the \" form of a JSON text nested in a JSON string.
size_t CloseQuote(const std::string &s, size_t start, bool esc)
{
    for (size_t j = start; j < s.size(); ++j) {
        if (esc) {
            if (s[j] == '\\' && j + 1 < s.size() && s[j + 1] == '"') {
                return j;
            }
            if (s[j] == '\\' && j + 1 < s.size() && s[j + 1] == '\\') {
                ++j;
            }
        } else if (s[j] == '\\') {
            ++j;
        } else if (s[j] == '"') {
            return j;
        }
    }
    return std::string::npos;
}

// Start of the next quote token at or after from: '"' in the plain form,
// '\"' in the nested form; a token that is itself escaped does not count.
size_t NextQuote(const std::string &s, size_t from, bool esc)
{
    const char *token = esc ? "\\\"" : "\"";
    for (size_t j = s.find(token, from); j != std::string::npos; j = s.find(token, j + 1)) {
        if (j == 0 || s[j - 1] != '\\') {
            return j;
        }
    }
    return std::string::npos;
}

// One pass over one form: plain JSON, or JSON nested in a JSON string.
void MaskJsonPass(std::string &s, bool esc)
{
    const size_t qlen = esc ? 2 : 1;
    size_t i = 0;
    for (;;) {
        size_t open = NextQuote(s, i, esc);
        if (open == std::string::npos) {
            return;
        }
        size_t end = CloseQuote(s, open + qlen, esc);
        if (end == std::string::npos) {
            return;
        }
        size_t k = end + qlen;
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
        if (k >= s.size() || s[k] != ':') {
            i = end + qlen;  // a value, not a key
            continue;
        }
        std::string key = s.substr(open + qlen, end - open - qlen);
        ++k;
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
        if (NextQuote(s, k, esc) != k || !SecretKey(key)) {
            i = k;
            continue;
        }
        size_t vstart = k + qlen;
        size_t vend = CloseQuote(s, vstart, esc);
        if (vend == std::string::npos) {
            s.replace(vstart, std::string::npos, std::string(std::min(s.size() - vstart, kSecretMaskLen), '*'));
            return;  // a cut text: mask the rest
        }
        size_t len = std::min(vend - vstart, kSecretMaskLen);
        s.replace(vstart, vend - vstart, std::string(len, '*'));
        i = vstart + len + qlen;
    }
}

bool NameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
}

bool ValueEnd(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0 || std::strchr("&,;\"'()[]{}<>", c) != nullptr;
}

// The last word of a free-text name ("access_token", "userPassword",
// "X-Auth-Token" end in a secret name; "tokenChanged", "secRet" do not),
// in lower case.
std::string LastWord(const std::string &s, size_t begin, size_t end)
{
    size_t i = end;
    auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (i > begin && lower(s[i - 1])) {
        while (i > begin && lower(s[i - 1])) --i;
        if (i > begin && std::isupper(static_cast<unsigned char>(s[i - 1])) != 0) --i;  // camel case: "Token"
    } else {
        while (i > begin && upper(s[i - 1])) --i;  // "ACCESS_TOKEN"
    }
    std::string w = s.substr(i, end - i);
    for (char &c : w) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return w;
}

// True when text holds one of the secret names in any case: without one,
// neither the JSON nor the free-text pass can find a value to mask. Lowered
// as ASCII, inline: a locale's tolower gives an ASCII byte either its ASCII
// lower case or a byte outside ASCII, and no byte outside ASCII an ASCII
// letter, so every name those passes find is found here.
bool HoldsSecretName(std::string_view text)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    auto at = [&](size_t i, const char *name) {
        for (size_t j = 1; name[j] != '\0'; ++j) {
            if (i + j >= text.size() || lower(text[i + j]) != name[j]) {
                return false;
            }
        }
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char first = lower(text[i]);
        switch (first) {
            case 'a':
            case 'h':
            case 'j':
            case 'p':
            case 'r':
            case 's':
            case 't':
            case 'x': break;
            default: continue;
        }
        for (const char *part : kSecretParts) {
            if (part[0] == first && at(i, part)) {
                return true;
            }
        }
        for (const char *e : kSecretExact) {
            if (e[0] == first && at(i, e)) {
                return true;
            }
        }
    }
    return false;
}

bool SecretWord(const std::string &w)
{
    for (const char *part : kSecretParts) {
        if (w == part) {
            return true;
        }
    }
    for (const char *e : kSecretExact) {
        if (w == e) {
            return true;
        }
    }
    return false;
}

// Next '=' or ':' at or after from. A plain scan: find_first_of looks each
// byte up in its set with a call of its own, which made it the costliest
// part of masking a line.
size_t NextNameEnd(const std::string &s, size_t from)
{
    for (size_t j = from; j < s.size(); ++j) {
        if (s[j] == '=' || s[j] == ':') {
            return j;
        }
    }
    return std::string::npos;
}

// Free text (a server's error description, a header line): the value after
// "name=" or "name:" where the name ends in a secret name. A scheme word
// ("Bearer x", "Basic x") takes the value after it along.
void MaskTextSecrets(std::string &s)
{
    size_t i = 0;
    while ((i = NextNameEnd(s, i)) != std::string::npos) {
        size_t nameEnd = i;
        size_t nameBegin = nameEnd;
        while (nameBegin > 0 && NameChar(s[nameBegin - 1])) --nameBegin;
        size_t v = i + 1;
        if (nameBegin == nameEnd || !SecretWord(LastWord(s, nameBegin, nameEnd))) {
            i = v;
            continue;
        }
        if (s[i] == ':') {
            while (v < s.size() && (s[v] == ' ' || s[v] == '\t')) ++v;
        }
        size_t e = v;
        while (e < s.size() && !ValueEnd(s[e])) ++e;
        std::string scheme = s.substr(v, e - v);
        for (char &c : scheme) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if ((scheme == "bearer" || scheme == "basic") && e < s.size() && s[e] == ' ') {
            v = e + 1;
            e = v;
            while (e < s.size() && !ValueEnd(s[e])) ++e;
        }
        if (e == v) {
            i = v;
            continue;
        }
        size_t len = std::min(e - v, kSecretMaskLen);
        s.replace(v, e - v, std::string(len, '*'));
        i = v + len;
    }
}

void MaskJsonSecrets(std::string &s)
{
    MaskJsonPass(s, false);
    if (s.find("\\\"") != std::string::npos) {
        MaskJsonPass(s, true);
    }
}

}  // namespace

namespace {

// Calls hit(pos, len, word) for each registered word in text, by position
// and then longest first, until hit returns false. Under the lock.
template <typename Hit>
void ForEachWord(std::string_view text, Hit &&hit)
{
    if (Words().empty() || text.size() < 2) {
        return;
    }
    const std::vector<uint16_t> &starts = Starts();
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (starts[StartKey(text[i], text[i + 1])] == 0) {
            continue;
        }
        for (const auto &length : Lengths()) {
            if (length.first > text.size() - i) {
                continue;
            }
            const Word *found = WordSet().Find(text.substr(i, length.first));
            if (found != nullptr && !hit(i, length.first, found)) {
                return;
            }
        }
    }
}

// True when text holds a registered word.
bool HoldsWord(std::string_view text)
{
    if (g_wordCount.load(std::memory_order_acquire) == 0) {
        return false;
    }
    bool any = false;
    std::shared_lock<std::shared_mutex> g(WordsLock());
    ForEachWord(text, [&](size_t, size_t, const Word *) {
        any = true;
        return false;
    });
    return any;
}

// Every registered word in text replaced by its mask. Where words overlap,
// the longer one's mask is placed (then the one further left), so a word is
// never half masked by a shorter one inside it or across its edge; the bytes
// of the others become '*', both outside it and where its mask would keep
// them, so no part of any of them shows. Under the lock.
std::string MaskWords(const std::string &text)
{
    struct Hit {
        size_t pos;
        size_t len;
        const Word *word;
    };
    std::vector<Hit> hits;
    ForEachWord(text, [&](size_t pos, size_t len, const Word *word) {
        hits.push_back({pos, len, word});
        return true;
    });
    if (hits.empty()) {
        return text;
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.len > b.len; });
    std::map<size_t, const Hit *> chosen;  // by position
    std::vector<bool> covered;  // bytes of a word whose mask is not placed
    for (const Hit &h : hits) {
        auto next = chosen.lower_bound(h.pos);
        bool overlaps = next != chosen.end() && next->first < h.pos + h.len;
        if (!overlaps && next != chosen.begin()) {
            const Hit *prev = std::prev(next)->second;
            overlaps = prev->pos + prev->len > h.pos;
        }
        if (overlaps) {
            covered.resize(text.size(), false);
            std::fill(covered.begin() + static_cast<std::ptrdiff_t>(h.pos),
                      covered.begin() + static_cast<std::ptrdiff_t>(h.pos + h.len), true);
            continue;
        }
        chosen.emplace(h.pos, &h);
    }
    std::string out;
    out.reserve(text.size());
    auto plain = [&](size_t from, size_t to) {
        if (covered.empty()) {
            out.append(text, from, to - from);
            return;
        }
        for (size_t i = from; i < to; ++i) {
            out.push_back(covered[i] ? '*' : text[i]);
        }
    };
    size_t at = 0;
    for (const auto &c : chosen) {
        plain(at, c.first);
        const std::string &mask = c.second->word->mask;
        if (covered.empty() || mask.size() != c.second->len) {
            out += mask;  // a shorter mask keeps nothing of its word
        } else {
            for (size_t j = 0; j < mask.size(); ++j) {
                out.push_back(covered[c.first + j] ? '*' : mask[j]);
            }
        }
        at = c.first + c.second->len;
    }
    plain(at, text.size());
    return out;
}

}  // namespace

std::string MavMaskText(const std::string &text)
{
    std::string out;
    if (g_wordCount.load(std::memory_order_acquire) == 0) {
        out = text;
    } else {
        std::shared_lock<std::shared_mutex> g(WordsLock());
        out = MaskWords(text);
    }
    if (!HoldsSecretName(out)) {
        return out;
    }
    if (out.find('"') != std::string::npos) {
        MaskJsonSecrets(out);
    }
    if (NextNameEnd(out, 0) != std::string::npos) {
        MaskTextSecrets(out);
    }
    return out;
}

bool MavLogTextNeedsMask(std::string_view text)
{
    return HoldsSecretName(text) || HoldsWord(text);
}

std::string MavMaskPersonalValue(std::string_view value)
{
    if (value.empty()) {
        return std::string();
    }
    {
        std::shared_lock<std::shared_mutex> g(WordsLock());
        const Word *known = WordSet().Find(value);
        if (known != nullptr) {
            return known->mask;
        }
    }
    return MaskFor(std::string(value), MAV_SENSITIVE_NUMBER);
}

std::string LogStream::FilterWord(const std::string &text, int rule)
{
    if (text.empty()) {
        return text;
    }
    return MaskFor(text, rule == MAV_SENSITIVE_NAME || rule == MAV_SENSITIVE_SECRET ? rule : MAV_SENSITIVE_NUMBER);
}

std::string LogStream::FilterWithSpecifiedWord(const std::string &text, const std::string &word, int rule)
{
    if (word.size() < 2) {
        return text;
    }
    std::string out = text;
    ReplaceAll(out, word, FilterWord(word, rule));
    return out;
}

LogStream &GetLogStream()
{
    static LogStream stream;
    return stream;
}

extern "C" {

void AddSensitiveWord(const char *word, int mode)
{
    if (word == nullptr || std::strlen(word) < 2) {
        return;
    }
    const std::string_view view(word);
    const bool secret = mode == MAV_SENSITIVE_SECRET;
    const Held recent = secret ? Held{nullptr, 0} : RegisteredRecently(view);
    {
        // A repeat is marked used too: else, with the list full, other
        // threads' words would make it the oldest just before its line.
        std::shared_lock<std::shared_mutex> g(WordsLock());
        const uint64_t drops = g_dropCount.load(std::memory_order_relaxed);
        const bool hit = recent.word != nullptr && recent.drops == drops;
        const Word *known = hit ? recent.word : WordSet().Find(view);
        if (known != nullptr) {
            known->lastUse.store(++g_useClock, std::memory_order_relaxed);
            if (!hit && !secret && !known->secret) {
                RememberRegistered(view, known, drops);
            }
            return;
        }
    }
    std::unique_lock<std::shared_mutex> g(WordsLock());
    const Word *known = WordSet().Find(view);
    if (known != nullptr) {
        known->lastUse.store(++g_useClock, std::memory_order_relaxed);
        return;
    }
    if (Words().size() >= kMaxWords) {
        EvictOldest();
    }
    std::string w(view);
    std::string mask = MaskFor(w, mode);
    const size_t len = w.size();
    const uint64_t stamp = ++g_useClock;
    auto added = Words().emplace(std::piecewise_construct, std::forward_as_tuple(len),
                                 std::forward_as_tuple(std::move(w), std::move(mask), secret, stamp));
    WordSet().Insert(&added->second);
    CountWord(added->second.text, 1);
    g_wordCount.store(Words().size(), std::memory_order_release);
    Ages(secret).push({stamp, added});
    if (!secret) {
        RememberRegistered(view, &added->second, g_dropCount.load(std::memory_order_relaxed));
    }
}

void AddSensitiveWords(const MavSensitiveWord *words, size_t count)
{
    constexpr size_t kBatch = 8;
    if (words == nullptr) {
        return;
    }
    for (; count > kBatch; words += kBatch, count -= kBatch) {
        AddSensitiveWords(words, kBatch);
    }
    // The slots of the words not registered just now are fetched together,
    // then the records they name, so their cache misses overlap.
    std::string_view views[kBatch];
    uint64_t hashes[kBatch] = {};
    Held recent[kBatch] = {};
    bool valid[kBatch] = {};
    bool any = false;
    for (size_t i = 0; i < count; i++) {
        const char *w = words[i].word;
        if (w == nullptr || std::strlen(w) < 2) {
            continue;
        }
        views[i] = std::string_view(w);
        valid[i] = true;
        any = true;
        if (words[i].mode != MAV_SENSITIVE_SECRET) {
            recent[i] = RegisteredRecently(views[i]);
        }
        if (recent[i].word == nullptr) {
            hashes[i] = WordIndex::Hash(views[i]);
            WordSet().Prefetch(hashes[i]);
        }
    }
    if (!any) {
        return;
    }
    size_t done = 0;
    {
        std::shared_lock<std::shared_mutex> g(WordsLock());
        const uint64_t drops = g_dropCount.load(std::memory_order_relaxed);
        for (size_t i = 0; i < count; i++) {
            if (valid[i] && recent[i].word == nullptr) {
                __builtin_prefetch(WordSet().First(hashes[i]));
            }
        }
        // Known words, repeats included, are marked used in turn; from the
        // first new word on, the rest go one by one, as a new word may push
        // another out.
        for (; done < count; done++) {
            if (!valid[done]) {
                continue;
            }
            const Word *known = recent[done].word;
            const bool hit = known != nullptr && recent[done].drops == drops;
            if (!hit) {
                known = WordSet().Find(views[done], known != nullptr ? WordIndex::Hash(views[done]) : hashes[done]);
            }
            if (known == nullptr) {
                break;
            }
            known->lastUse.store(++g_useClock, std::memory_order_relaxed);
            if (!hit && words[done].mode != MAV_SENSITIVE_SECRET && !known->secret) {
                RememberRegistered(views[done], known, drops);
            }
        }
    }
    for (; done < count; done++) {
        AddSensitiveWord(words[done].word, words[done].mode);
    }
}

void MavLogClearSensitiveWords(void)
{
    std::unique_lock<std::shared_mutex> g(WordsLock());
    WordSet().Clear();
    Ages(false) = AgeHeap();
    Ages(true) = AgeHeap();
    Lengths().clear();
    std::fill(Starts().begin(), Starts().end(), 0);
    g_dropCount.fetch_add(1, std::memory_order_release);
    for (auto &w : Words()) {
        Wipe(w.second.text);
        Wipe(w.second.mask);
    }
    Words().clear();
    g_wordCount.store(0, std::memory_order_release);
}

uint64_t MavLogSensitiveDropCount(void)
{
    return g_dropCount.load(std::memory_order_acquire);
}

size_t MavLogSensitiveWordCount(void)
{
    std::shared_lock<std::shared_mutex> g(WordsLock());
    return Words().size();
}

void MavLogMaskText(char *text)
{
    if (text == nullptr || text[0] == '\0') {
        return;
    }
    std::string masked = MavMaskText(text);
    // Masks never lengthen a text; copy back within the original length.
    size_t len = std::strlen(text);
    size_t n = std::min(masked.size(), len);
    std::memcpy(text, masked.data(), n);
    text[n] = '\0';
}

}
