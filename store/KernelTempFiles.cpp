#include "store/KernelTempFiles.h"

#include <cstdio>
#include <string>

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "platform/codepage.h"
#include "store/CadFile.h"

namespace {

constexpr int32_t kMsgInit = 10226;
constexpr std::size_t kNameCapacity = 260;

const char* PrefixOf(int32_t kind) {
  switch (kind) {
    case 1:
      return "ATR";
    case 2:
      return "W2D";
    case 3:
      return "L02";
    default:
      return "";
  }
}

}  // namespace

void TMPCADOPEN(const int32_t& kind, int32_t& file) {
  file = 0;
  std::string name;
  int fd = -1;
  // The stream is the file made, open through its descriptor for reading
  // and writing, as CADOPEN's read-write mode opens a file.
  if (MakeTempFile(PrefixOf(kind), name, fd)) file = CadFileAdopt(std::make_unique<CadFile>(fd, name, "rb+", 1));
  if (file == 0) SetPendingError(kMsgInit, 0, name);
}

void TMPFILENAME(char16_t* name) {
  name[0] = u'\0';
  std::string path;
  if (!MakeTempFileName("L20", path)) return;
  const std::u16string wide = tirk::platform::Utf8ToUtf16(path);
  // A path the buffer cannot hold is no name at all.
  if (wide.size() >= kNameCapacity) {
    std::remove(path.c_str());
    return;
  }
  wide.copy(name, wide.size());
  name[wide.size()] = u'\0';
}
