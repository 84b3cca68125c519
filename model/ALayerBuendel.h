#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A layer bundle: a name and the numbers of its layers.
class LayerBuendel {
 public:
  int32_t GetCount() const { return static_cast<int32_t>(m_layers.size()); }
  // The j-th member, 0 outside the bundle.
  int32_t GetLayer(int32_t j) const { return j >= 0 && j < GetCount() ? m_layers[static_cast<std::size_t>(j)] : 0; }
  // The bundle " Alle Eingeblendeten" that stands for every layer switched on.
  bool IsShownBundle() const;
  void Resize(int32_t n) { m_layers.assign(n > 0 ? static_cast<std::size_t>(n) : 0u, 0); }
  void SetLayer(int32_t i, int32_t layer) {
    if (i >= 0 && i < GetCount()) m_layers[static_cast<std::size_t>(i)] = layer;
  }
  std::u16string name;

 private:
  std::vector<int32_t> m_layers;
};

// The program's layer bundles (at most 511), one of them current (the
// filter of the layer lists) or none.
class LayerBuendelTabelle {
 public:
  static constexpr int32_t kMaxBundles = 511;
  int32_t GetCount() const { return static_cast<int32_t>(m_bundles.size()); }
  LayerBuendel* GetBundle(int32_t i) const {
    return i >= 0 && i < GetCount() ? m_bundles[static_cast<std::size_t>(i)].get() : nullptr;
  }
  int32_t GetCurrent() const { return m_current; }
  int32_t SetCurrent(int32_t i) { return m_current = (i >= 0 && i < GetCount()) ? i : -1; }
  void Clear() {
    m_bundles.clear();
    m_current = -1;
  }
  void AddShownBundle();
  LayerBuendel* AddNew();
  // The bundle whose name equals the text without regard to case becomes current; none when none does.
  void SelectByName(const std::u16string& name);

 private:
  std::vector<std::unique_ptr<LayerBuendel>> m_bundles;
  int32_t m_current = -1;
};

extern LayerBuendelTabelle g_LayerBundles;
