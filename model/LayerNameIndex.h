#pragma once

#include <algorithm>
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

  // Layer n now holds the record: after Add (before is null) or an overwrite.
  void Update(int32_t n, const ALayer* before, const ALayer& after) {
    if (!m_active) return;
    if (before) Remove(n, *before);
    Insert(n, after);
  }

 private:
  using Map = std::unordered_map<std::u16string, std::vector<int32_t>>;

  static int32_t First(const Map& map, std::u16string_view text) {
    const auto it = map.find(tirk::model::FoldCase(text));
    return it == map.end() || it->second.empty() ? -1 : it->second.front();
  }
  static void Put(Map& map, const std::u16string& text, int32_t n) {
    std::vector<int32_t>& numbers = map[tirk::model::FoldCase(text)];
    numbers.insert(std::lower_bound(numbers.begin(), numbers.end(), n), n);
  }
  static void Take(Map& map, const std::u16string& text, int32_t n) {
    const auto it = map.find(tirk::model::FoldCase(text));
    if (it == map.end()) return;
    std::vector<int32_t>& numbers = it->second;
    const auto pos = std::lower_bound(numbers.begin(), numbers.end(), n);
    if (pos != numbers.end() && *pos == n) numbers.erase(pos);
  }
  void Insert(int32_t n, const ALayer& layer) {
    if (layer.flags & ALayer::kDeleted) return;
    Put(m_names, layer.name, n);
    Put(m_descriptions, layer.description, n);
  }
  void Remove(int32_t n, const ALayer& layer) {
    if (layer.flags & ALayer::kDeleted) return;
    Take(m_names, layer.name, n);
    Take(m_descriptions, layer.description, n);
  }

  bool m_active;
  Map m_names;
  Map m_descriptions;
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
