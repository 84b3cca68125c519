#pragma once

#include <cstdint>

// Where a new block's attribute list and macro record come from: the
// attribute elements of the current attribute type (parameter 5600) and the
// record of the macro run that made the block. The attribute module installs
// the attribute table as the first (InstallBlockAttributeSource); the macro
// record comes with the macro run-time, which installs nothing yet, so a
// block is made without one.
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
  // For a macro renewal: the macro data of a block's macro record for the
  // run that makes it again (MAKDATEN), and the macro record of the last
  // block made during the renewal handed to the run (MAKNEUREC). Only the
  // macro commands reach them, and they stay off until the macro run-time
  // installs its sources; without it there is no data and no record.
  virtual void MAKDATEN(const int32_t& record, int32_t& data) {
    (void)record;
    data = 0;
  }
  virtual void MAKNEUREC(const int32_t& record) { (void)record; }
};

// The installed sources; never null.
BlockSourceServices& BlockSources();
// Installs sources (null: the default). Returns the previous ones (null
// for the default).
BlockSourceServices* SetBlockSources(BlockSourceServices* sources);
