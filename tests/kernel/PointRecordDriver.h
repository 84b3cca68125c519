#pragma once

// Drives the kernel's point-record readers with a file whose own bytes pick
// the reader to call, as a damaged drawing would. Shared by the fuzzer and by
// the unit test that replays what it found: every path must end in a -1 or
// at the end of its steps, never in a fatal store error or a crash.

#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "tests/store/StreamDriver.h"

namespace pointdriver {

inline constexpr int kSteps = 2048;

inline void Drive(const std::filesystem::path& path) {
  streamdriver::Prepare();
  PktMemInit();
  MemMemInit();
  IdxMemInit();
  auto file = CadFileOpen(path, 0);
  if (!file) return;
  CDATEI = KernelDrawingFile{};
  CDATEI.file = CadFileAttach(file.get());
  PKTSETCHECK(0);  // as the drawing readers do
  PKTSETTAG(0, 0);
  for (int step = 0; step < kSteps; ++step) {
    int32_t which = 0, err = 0, n = 0;
    CADREADI(CDATEI.file, which, err);
    if (err != 0) break;
    switch ((which & 0x7FFFFFFF) % 4) {
      case 0:
        PKTLESEN(n);
        break;
      case 1:
        PKTLESEN0(n);
        break;
      case 2:
        PKTSKIP(err);
        break;
      default:
        CADREADI(CDATEI.file, n, err);
        if (err == 0) PKTLESENN(n);
        break;
    }
  }
  PKTSETCHECK(1);
  CadFileDetach(CDATEI.file);
  CDATEI.file = 0;
}

}  // namespace pointdriver
