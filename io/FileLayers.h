#pragma once

// The layers a drawing file's records name by number. Numbers the table has
// no mapping slot for are remembered here, and names are looked up through a
// hashed index: every record of a file may name a number of its own.

#include <cstdint>
#include <memory>
#include <unordered_map>

class ALayerTabelle;
class LayerNameIndex;

class FileLayers {
 public:
  FileLayers();
  ~FileLayers();
  FileLayers(const FileLayers&) = delete;
  FileLayers& operator=(const FileLayers&) = delete;

  // The table's layer for file number n: its mapping, else the layer named
  // by the number, made (and mapped) when the table has none.
  int32_t Resolve(ALayerTabelle& table, int32_t n);
  // Forgets the numbers and the index (the table's layers have changed).
  void Reset();

 private:
  std::unordered_map<int32_t, int32_t> m_known;
  std::unique_ptr<LayerNameIndex> m_names;
  const ALayerTabelle* m_namesOf = nullptr;
};
