#pragma once

// What the exported functions share inside the engine: the table of
// datasets, the triangle counters, texture handles and argument checks.

#include "DataStructures/HashTable.h"

#include <cstdint>

namespace dadozur {

class CoreTexture;
class World;

struct ApiState {
  int activeDatasetId = -1;
  World* activeWorld = nullptr;  // not reference-held here
  HashTable<int, World*> datasets;  // each World reference-held
  int nextDatasetId = 0;
  int triangleCountLimit = 100000;
  int triangleCount = 0;
  bool engineInitialised = false;
};

ApiState& apiState();

// Runtime and per-context record, made once (tirk_init, tirk_create_dataset).
void startEngineOnce();

// The texture of a handle the host passed; null and unknown handles give the
// runtime's default texture.
CoreTexture* resolveTextureHandle(CoreTexture* handle);

// Raises InvalidArgumentException naming the argument when pointer is null.
void requireArgument(const void* pointer, const char* name, int32_t line);

}  // namespace dadozur
