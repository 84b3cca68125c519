#include "kernel/block_sources.h"

namespace {
BlockSourceServices g_default;
BlockSourceServices* g_sources = &g_default;
}  // namespace

BlockSourceServices& BlockSources() { return *g_sources; }

BlockSourceServices* SetBlockSources(BlockSourceServices* sources) {
  BlockSourceServices* previous = g_sources;
  g_sources = sources ? sources : &g_default;
  return previous;
}
