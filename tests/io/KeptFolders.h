#pragma once

// Included by path from the source root, like DrawingReadDriver.h.

#include <array>
#include <string>

#include "app/PathTable.h"

// The folders of the program's path table as they stand, put back when it
// goes. A drawing that carries folders leaves them in the table, as the
// program keeps them for the drawings opened after it; a test leaves the
// table to the next as it found it.
class KeptFolders {
 public:
  KeptFolders() {
    for (int slot = 0; slot < kPfadSlots; ++slot) folders_[static_cast<std::size_t>(slot)] = GetPfad(slot);
  }
  ~KeptFolders() { PutBack(); }
  KeptFolders(const KeptFolders&) = delete;
  KeptFolders& operator=(const KeptFolders&) = delete;

  void PutBack() const {
    for (int slot = 0; slot < kPfadSlots; ++slot)
      if (GetPfad(slot) != folders_[static_cast<std::size_t>(slot)])
        SetPfad(slot, folders_[static_cast<std::size_t>(slot)]);
  }

 private:
  std::array<std::string, kPfadSlots> folders_;
};
