// libFuzzer entry: a macro profile of any content. Loading either refuses it
// or loads it, and every statement on a loaded profile then reads and writes
// its entries without fault; a refused one is never written.
#include "app/PathTable.h"
#include "kernel/macro_block.h"
#include "kernel/macro_variables.h"
#include "platform/profile.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = FuzzFolder("tirk-fuzz-macro-profile");
  static const std::string path = folder + "/fuzz.m3i";
  SetPfad(kPfadMakroProfile, folder);
  tirk::platform::ProfileDropCache();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  MakroVariables::SetString(1, u"fuzz");
  MAKLOADINIT(1, 1);
  const bool loaded = MakroVariables::GetInt(1) >= 0;
  for (const char16_t* name : {u"A", u"Breite", u"Name"}) {
    MakroVariables::SetString(2, name);
    for (int32_t kind = 1; kind <= 4; ++kind) {
      MAKGETINIT(2, 3, kind);
      MAKPUTINIT(2, 3, kind);
    }
  }
  if (!loaded) {
    std::ifstream in(path, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), {}) != bytes) std::abort();
  }
  MakroProfileClose();
  std::remove(path.c_str());
  return 0;
}
