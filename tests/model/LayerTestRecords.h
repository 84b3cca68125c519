#pragma once

// Layers and the layer undo lists as the layer tests make and read them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ALayer.h"
#include "store/MemMem.h"

// A layer of the name and description in the colour, with the flags.
inline ALayer Layer(const std::u16string& name, const std::u16string& description = {}, int colour = 1,
                    int32_t flags = 0) {
  ALayer l;
  l.name = name;
  l.description = description;
  l.colour = colour;
  l.flags = flags;
  return l;
}

// The pairs (layer, entry) of an undo list from its head.
inline std::vector<std::pair<int32_t, int32_t>> Pairs(int32_t list) {
  std::vector<std::pair<int32_t, int32_t>> out;
  int32_t cursor = list;
  int32_t layer = 0;
  int32_t entry = 0;
  while (LISNEXT(cursor, layer) && LISNEXT(cursor, entry)) out.emplace_back(layer, entry);
  return out;
}
