#pragma once

#include <cstdint>

// Where a new block's attribute list and macro record come from: the
// attribute elements of the current attribute type (parameter 5600) and the
// record of the macro run that made the block. The subsystems that own them
// install their sources; until then a block is made with neither.
class BlockSourceServices {
 public:
  virtual ~BlockSourceServices() = default;
  // The attribute list of a new block; 0 for none.
  virtual void ATTRLISTE(int32_t& list) { list = 0; }
  // The macro record of a block made of the members while a macro runs; 0
  // when no macro runs.
  virtual void MAKROATM(const int32_t& members, int32_t& handle) {
    (void)members;
    handle = 0;
  }
};

// The installed sources; never null.
BlockSourceServices& BlockSources();
// Installs sources (null: the default). Returns the previous ones.
BlockSourceServices* SetBlockSources(BlockSourceServices* sources);
