#include "kernel/block_sources.h"

#include "app/InstalledService.h"

namespace {
BlockSourceServices g_default;
BlockSourceServices* g_sources = &g_default;
}  // namespace

BlockSourceServices& BlockSources() { return *g_sources; }

BlockSourceServices* SetBlockSources(BlockSourceServices* sources) {
  return InstallService(g_sources, g_default, sources);
}
