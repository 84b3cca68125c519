#include "io/FileLayers.h"

#include <string>

#include "model/ALayerTabelle.h"
#include "model/LayerNameIndex.h"
#include "model/LayerText.h"

FileLayers::FileLayers() = default;
FileLayers::~FileLayers() = default;

void FileLayers::Reset() {
  m_known.clear();
  m_names.reset();
  m_namesOf = nullptr;
}

int32_t FileLayers::Resolve(ALayerTabelle& table, int32_t n) {
  const int32_t mapped = table.GetMapping(n);
  if (mapped >= 0) return mapped;
  if (m_namesOf != &table) {
    Reset();
    m_namesOf = &table;
  }
  const auto known = m_known.find(n);
  if (known != m_known.end()) return known->second;
  if (!m_names) m_names = std::make_unique<LayerNameIndex>(table);
  const std::u16string name = tirk::model::NumberText(n);
  int32_t layer = m_names->FindName(name);
  if (layer < 0) {
    ALayer l;
    l.name = name;
    layer = table.Add(l);
    if (layer > 0) m_names->Update(layer, nullptr, l);
  }
  table.SetMapping(n, layer);
  m_known[n] = layer;
  return layer;
}
