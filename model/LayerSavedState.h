#pragma once

#include <cstddef>
#include <cstdint>

#include "model/ALayer.h"

// A layer's saved state for the layer undo: a word-store blob of three
// handles (the image of the record's numeric fields, the name as a kernel
// text, the description as a kernel text). It belongs to the undo list that
// holds its handle and is freed exactly once, when the list applies it or
// discards it.
namespace tirk::model {

// Numeric fields of a layer record as the saved state keeps them, stored
// field by field in this order (little-endian, no padding).
struct LayerImage {
  int32_t flags;
  int32_t mapping;
  double factor;
  int32_t colour;
  int32_t lineType;
  int32_t defaultColour;
  int32_t defaultLineType;
  double zMin;
  double zMax;
};
static_assert(sizeof(LayerImage) == 48);
static_assert(offsetof(LayerImage, factor) == 8);
static_assert(offsetof(LayerImage, colour) == 16);
static_assert(offsetof(LayerImage, zMin) == 32);
static_assert(offsetof(LayerImage, zMax) == 40);
inline constexpr int32_t kLayerImageBytes = 48;

int32_t SaveLayerState(const ALayer& layer);
void FreeLayerState(int32_t handle);

}  // namespace tirk::model
