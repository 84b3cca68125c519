#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <memory_resource>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ALayerTabelle.h"
#include "model/LayerText.h"

// Hashed lookup of layers by name and by description (without regard to
// case), answering what ALayerTabelle::FindName, FindNumber and
// FindDescription answer: the lowest number of a layer that is not deleted.
// Reading and merging a layer section look up every record; the table's own
// lookups are linear scans, which made a full section quadratic. The index
// lives for one read or merge and follows the records that operation adds
// or overwrites; nothing else may change the table meanwhile.
class LayerNameIndex {
 public:
  // An inactive index (for a read that matches nothing) keeps nothing. The
  // names and the descriptions are each gathered from the table when first
  // asked for (a read may ask for neither, or for one only); until then the
  // table itself is what they would hold.
  explicit LayerNameIndex(const ALayerTabelle& table, bool active = true) : m_table(table), m_active(active) {}
  LayerNameIndex(const LayerNameIndex&) = delete;
  LayerNameIndex& operator=(const LayerNameIndex&) = delete;

  int32_t FindName(std::u16string_view text) const { return First(Names(), text); }
  int32_t FindNumber(int32_t number) const { return First(Names(), tirk::model::NumberText(number)); }
  int32_t FindDescription(std::u16string_view text) const { return First(Descriptions(), text); }

  // Keeps, from now on, which of the numbers -99999 to 99999 a layer's name
  // spells, so that NextFreeNumber answers without walking taken numbers.
  void TrackNumbers() {
    if (!m_active || m_numbers) return;
    m_numbers = std::make_unique<NumberOccupancy>();
    Names().ForEachNumber([this](int32_t number, int32_t layers) { m_numbers->Change(number, layers); });
  }
  // The first number from v upwards (past 99999 on at 0) that no layer's
  // name spells, as FindNumber would find it; needs TrackNumbers. A start
  // below -99999 is kept when free, else the search starts at -99999.
  int32_t NextFreeNumber(int32_t v) const {
    if (v < NumberOccupancy::kLow) {
      if (FindNumber(v) < 0) return v;
      v = NumberOccupancy::kLow;
    }
    return m_numbers->NextFree(v);
  }
  // Lookups and words inspected by all indexes since the program started:
  // a read's work, which must grow linearly with the records it reads.
  static int64_t& Work() {
    static int64_t work = 0;
    return work;
  }

  // Layer n now holds the record: after Add (before is null) or an overwrite.
  void Update(int32_t n, const ALayer* before, const ALayer& after) {
    if (!m_active) return;
    if (before) Remove(n, *before);
    Insert(n, after);
  }

 private:
  // The numbers of the layers with one text, ascending; the first apart, as
  // most texts name one layer.
  class Numbers {
   public:
    int32_t Front() const { return m_first; }
    int32_t Count() const { return m_first < 0 ? 0 : 1 + static_cast<int32_t>(m_rest.size()); }
    void Insert(int32_t n) {
      if (m_first < 0) {
        m_first = n;
        return;
      }
      if (n < m_first) std::swap(n, m_first);
      m_rest.insert(std::lower_bound(m_rest.begin(), m_rest.end(), n), n);
    }
    // False when n is not among them.
    bool Erase(int32_t n) {
      if (m_first < 0) return false;
      if (n == m_first) {
        if (m_rest.empty()) {
          m_first = -1;
        } else {
          m_first = m_rest.front();
          m_rest.erase(m_rest.begin());
        }
        return true;
      }
      const auto pos = std::lower_bound(m_rest.begin(), m_rest.end(), n);
      if (pos == m_rest.end() || *pos != n) return false;
      m_rest.erase(pos);
      return true;
    }

   private:
    int32_t m_first = -1;
    std::vector<int32_t> m_rest;
  };
  // The layers by a text, without regard to case. A text that spells a
  // number as NumberText writes it (most layer names do) is kept by that
  // number: no other text folds into one, as folding changes letters only.
  // The entries come from a pool that lives as long as the index: one read
  // or merge adds far more than it removes.
  // Small numbers, which most layers are named with, are kept by place.
  struct TextIndex {
    static constexpr int32_t kByPlace = 4096;
    explicit TextIndex(std::pmr::memory_resource* pool) : byPlace(pool), numbers(pool), texts(pool) {}
    // The layers of number v; null when none was ever put there.
    Numbers* Find(int32_t v) {
      if (v >= 0 && v < kByPlace) return static_cast<size_t>(v) < byPlace.size() ? &byPlace[static_cast<size_t>(v)] : nullptr;
      const auto it = numbers.find(v);
      return it == numbers.end() ? nullptr : &it->second;
    }
    const Numbers* Find(int32_t v) const { return const_cast<TextIndex*>(this)->Find(v); }
    Numbers& At(int32_t v) {
      if (v >= 0 && v < kByPlace) {
        if (static_cast<size_t>(v) >= byPlace.size()) byPlace.resize(static_cast<size_t>(v) + 1);
        return byPlace[static_cast<size_t>(v)];
      }
      return numbers[v];
    }
    template <typename F>
    void ForEachNumber(F f) const {
      for (size_t v = 0; v < byPlace.size(); ++v)
        if (byPlace[v].Count() > 0) f(static_cast<int32_t>(v), byPlace[v].Count());
      for (const auto& [v, layers] : numbers) f(v, layers.Count());
    }
    std::pmr::vector<Numbers> byPlace;
    std::unordered_map<int32_t, Numbers, std::hash<int32_t>, std::equal_to<int32_t>,
                       std::pmr::polymorphic_allocator<std::pair<const int32_t, Numbers>>>
        numbers;
    std::unordered_map<std::u16string, Numbers, std::hash<std::u16string>, std::equal_to<std::u16string>,
                       std::pmr::polymorphic_allocator<std::pair<const std::u16string, Numbers>>>
        texts;
    bool built = false;
  };

  // Whether the text is the number v as NumberText spells it: "0", or an
  // optional minus and digits without a leading 0, within 32 bits.
  static bool SpelledNumber(std::u16string_view text, int32_t& v) {
    const std::size_t size = text.size();
    const bool negative = size > 0 && text[0] == u'-';
    const std::size_t first = negative ? 1 : 0;
    const std::size_t digits = size - first;
    if (digits == 0 || digits > 10) return false;
    if (text[first] == u'0' && (digits > 1 || negative)) return false;
    int64_t value = 0;
    for (std::size_t i = first; i < size; ++i) {
      const char16_t c = text[i];
      if (c < u'0' || c > u'9') return false;
      value = value * 10 + (c - u'0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    v = static_cast<int32_t>(value);
    return true;
  }

  const TextIndex& Names() const { return Built(m_names, &ALayer::name); }
  const TextIndex& Descriptions() const { return Built(m_descriptions, &ALayer::description); }
  const TextIndex& Built(TextIndex& lazy, std::u16string ALayer::*text) const {
    if (!lazy.built) {
      lazy.built = true;
      if (m_active) {
        const int32_t count = m_table.GetLayerCount();
        lazy.byPlace.reserve(static_cast<std::size_t>(std::min(count, TextIndex::kByPlace)));
        int32_t v = 0;
        for (int32_t i = 0; i < count; ++i) {
          const ALayer& layer = *m_table.GetLayer(i);
          if (!(layer.flags & ALayer::kDeleted)) Put(lazy, layer.*text, i, v);
        }
      }
    }
    return lazy;
  }

  // How many layers spell each number, and a two-level bit set of the free
  // numbers: the search looks at one word, then at most the summary words,
  // then one more word.
  class NumberOccupancy {
   public:
    static constexpr int32_t kLow = -99999;
    static constexpr int32_t kHigh = 99999;
    static constexpr int32_t kCount = kHigh - kLow + 1;
    NumberOccupancy() : m_counts(kCount, 0), m_free(kWords, ~uint64_t{0}), m_summary(kSummaryWords, ~uint64_t{0}) {
      m_free[kWords - 1] = (uint64_t{1} << (kCount % 64)) - 1;
      m_summary[kSummaryWords - 1] = (uint64_t{1} << (kWords % 64)) - 1;
    }
    // The name spelling number v gained or lost layers.
    void Change(int32_t v, int32_t delta) {
      if (v < kLow || v > kHigh) return;
      const int32_t i = v - kLow;
      const int32_t before = m_counts[i];
      m_counts[i] += delta;
      if ((before == 0) != (m_counts[i] == 0)) SetFree(i, m_counts[i] == 0);
    }
    // v from kLow on; past kHigh the search goes on at 0.
    int32_t NextFree(int32_t v) const {
      if (v > kHigh) v = 0;
      const int32_t found = FindFrom(v - kLow);
      return (found >= 0 ? found : FindFrom(-kLow)) + kLow;
    }

   private:
    static constexpr int32_t kWords = (kCount + 63) / 64;
    static constexpr int32_t kSummaryWords = (kWords + 63) / 64;
    static_assert(kCount % 64 != 0 && kWords % 64 != 0, "the last words hold unused bits to clear");
    void SetFree(int32_t v, bool free) {
      uint64_t& w = m_free[v / 64];
      const uint64_t bit = uint64_t{1} << (v % 64);
      w = free ? (w | bit) : (w & ~bit);
      uint64_t& s = m_summary[v / 64 / 64];
      const uint64_t sbit = uint64_t{1} << (v / 64 % 64);
      s = w != 0 ? (s | sbit) : (s & ~sbit);
    }
    // The first free slot at v or above; -1 when none.
    int32_t FindFrom(int32_t v) const {
      int32_t word = v / 64;
      ++Work();
      const uint64_t here = m_free[word] & (~uint64_t{0} << (v % 64));
      if (here) return word * 64 + std::countr_zero(here);
      ++word;
      if (word >= kWords) return -1;
      for (int32_t s = word / 64; s < kSummaryWords; ++s) {
        ++Work();
        uint64_t bits = m_summary[s];
        if (s == word / 64) bits &= ~uint64_t{0} << (word % 64);
        if (bits) {
          const int32_t w = s * 64 + std::countr_zero(bits);
          ++Work();
          return w * 64 + std::countr_zero(m_free[w]);
        }
      }
      return -1;
    }
    std::vector<int32_t> m_counts;
    std::vector<uint64_t> m_free;
    std::vector<uint64_t> m_summary;
  };

  static int32_t First(const TextIndex& map, std::u16string_view text) {
    ++Work();
    int32_t v = 0;
    if (SpelledNumber(text, v)) {
      const Numbers* found = map.Find(v);
      return found == nullptr ? -1 : found->Front();
    }
    const auto it = map.texts.find(tirk::model::FoldCase(text));
    return it == map.texts.end() ? -1 : it->second.Front();
  }
  // Put and Take answer whether the text spells a number (then v), Take
  // only when it took n.
  static bool Put(TextIndex& map, const std::u16string& text, int32_t n, int32_t& v) {
    if (SpelledNumber(text, v)) {
      map.At(v).Insert(n);
      return true;
    }
    map.texts[tirk::model::FoldCase(text)].Insert(n);
    return false;
  }
  static bool Take(TextIndex& map, const std::u16string& text, int32_t n, int32_t& v) {
    if (SpelledNumber(text, v)) {
      Numbers* found = map.Find(v);
      return found != nullptr && found->Erase(n);
    }
    const auto it = map.texts.find(tirk::model::FoldCase(text));
    if (it != map.texts.end()) it->second.Erase(n);
    return false;
  }
  // A map not gathered yet is gathered from the table later, which by then
  // holds the change.
  void Insert(int32_t n, const ALayer& layer) {
    if (layer.flags & ALayer::kDeleted) return;
    int32_t v = 0;
    if (m_names.built && Put(m_names, layer.name, n, v) && m_numbers) m_numbers->Change(v, 1);
    if (m_descriptions.built) Put(m_descriptions, layer.description, n, v);
  }
  void Remove(int32_t n, const ALayer& layer) {
    if (layer.flags & ALayer::kDeleted) return;
    int32_t v = 0;
    if (m_names.built && Take(m_names, layer.name, n, v) && m_numbers) m_numbers->Change(v, -1);
    if (m_descriptions.built) Take(m_descriptions, layer.description, n, v);
  }

  const ALayerTabelle& m_table;
  bool m_active;
  std::pmr::monotonic_buffer_resource m_pool;
  mutable TextIndex m_names{&m_pool};
  mutable TextIndex m_descriptions{&m_pool};
  std::unique_ptr<NumberOccupancy> m_numbers;
};

// The search for the next free layer number (from v upwards, past 99999 on
// at 0) of one read or merge. Numbers found taken stay taken while the
// operation runs (it only adds layers), so a walk remembers where it ended
// and a later walk through the same numbers jumps there: the walks of a
// whole section stay linear where each alone would cross every taken number.
class FreeNumberWalk {
 public:
  static constexpr int32_t kHighest = 99999;

  template <typename Taken>
  int32_t Next(int32_t v, Taken taken) {
    m_path.clear();
    for (;;) {
      if (v > kHighest) v = 0;
      const auto jump = m_jumps.find(v);
      if (jump != m_jumps.end() && jump->second != v) {
        m_path.push_back(v);
        v = jump->second;
        continue;
      }
      if (!taken(v)) break;
      m_path.push_back(v);
      ++v;
    }
    for (int32_t u : m_path) m_jumps[u] = v;
    return v;
  }

 private:
  std::unordered_map<int32_t, int32_t> m_jumps;
  std::vector<int32_t> m_path;
};
