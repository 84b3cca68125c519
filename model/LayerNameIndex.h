#pragma once

#include <algorithm>
#include <bit>
#include <memory>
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
  // An inactive index (for a read that matches nothing) keeps nothing.
  explicit LayerNameIndex(const ALayerTabelle& table, bool active = true) : m_active(active) {
    if (!m_active) return;
    m_names.reserve(static_cast<std::size_t>(table.GetLayerCount()) * 2);
    m_descriptions.reserve(static_cast<std::size_t>(table.GetLayerCount()) * 2);
    for (int32_t i = 0; i < table.GetLayerCount(); ++i) Insert(i, *table.GetLayer(i));
  }

  int32_t FindName(std::u16string_view text) const { return First(m_names, text); }
  int32_t FindNumber(int32_t number) const { return First(m_names, tirk::model::NumberText(number)); }
  int32_t FindDescription(std::u16string_view text) const { return First(m_descriptions, text); }

  // Keeps, from now on, which of the numbers -99999 to 99999 a layer's name
  // spells, so that NextFreeNumber answers without walking taken numbers.
  void TrackNumbers() {
    if (!m_active || m_numbers) return;
    m_numbers = std::make_unique<NumberOccupancy>();
    for (const auto& [name, layers] : m_names) m_numbers->Change(name, static_cast<int32_t>(layers.size()));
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
  using Map = std::unordered_map<std::u16string, std::vector<int32_t>>;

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
    // A name (folded) gained or lost layers.
    void Change(const std::u16string& folded, int32_t delta) {
      int32_t v = 0;
      if (!tirk::model::LeadingNumber(folded, v) || v < kLow || v > kHigh || tirk::model::NumberText(v) != folded)
        return;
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

  static int32_t First(const Map& map, std::u16string_view text) {
    ++Work();
    const auto it = map.find(tirk::model::FoldCase(text));
    return it == map.end() || it->second.empty() ? -1 : it->second.front();
  }
  // Put and Take answer the folded text, or null when nothing changed.
  static const std::u16string* Put(Map& map, const std::u16string& text, int32_t n) {
    const auto it = map.try_emplace(tirk::model::FoldCase(text)).first;
    std::vector<int32_t>& numbers = it->second;
    numbers.insert(std::lower_bound(numbers.begin(), numbers.end(), n), n);
    return &it->first;
  }
  static const std::u16string* Take(Map& map, const std::u16string& text, int32_t n) {
    const auto it = map.find(tirk::model::FoldCase(text));
    if (it == map.end()) return nullptr;
    std::vector<int32_t>& numbers = it->second;
    const auto pos = std::lower_bound(numbers.begin(), numbers.end(), n);
    if (pos == numbers.end() || *pos != n) return nullptr;
    numbers.erase(pos);
    return &it->first;
  }
  void Insert(int32_t n, const ALayer& layer) {
    if (layer.flags & ALayer::kDeleted) return;
    const std::u16string* name = Put(m_names, layer.name, n);
    if (m_numbers) m_numbers->Change(*name, 1);
    Put(m_descriptions, layer.description, n);
  }
  void Remove(int32_t n, const ALayer& layer) {
    if (layer.flags & ALayer::kDeleted) return;
    const std::u16string* name = Take(m_names, layer.name, n);
    if (name && m_numbers) m_numbers->Change(*name, -1);
    Take(m_descriptions, layer.description, n);
  }

  bool m_active;
  Map m_names;
  Map m_descriptions;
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
