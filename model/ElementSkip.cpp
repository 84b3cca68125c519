#include "model/ElementSkip.h"

#include "app/DebugLog.h"
#include "model/ModelKinds.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"

namespace Ao {

namespace {
// Element records nest (a polygon holds figures, a wall areas ...); a
// damaged file must not recurse without end.
constexpr int kMaxDepth = 64;
int g_depth = 0;

struct DepthGuard {
  DepthGuard() { ++g_depth; }
  ~DepthGuard() { --g_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// The surface-material record inside an area record, as the installed
// writer puts it: a word count, then the words (0: no material).
constexpr int32_t kMaxSurfaceWords = 64;
// Area records of files up to this version hold no area number.
constexpr int32_t kNoAreaNumberVersion = 1001;

[[noreturn]] void Damaged(CadFile& file, int32_t value) {
  throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), value};
}

void SkipIntList(CadFile& file) {
  while (file.ReadInt() > 0) {
  }
}

[[noreturn]] void Unknown(CadFile& file, int32_t code) {
  DebugLog("Fehler bei SkipObjekt: %d, %d\n", code, 0);
  // The value wraps as the 32-bit sum does; a damaged code may be any number.
  const auto value = static_cast<int32_t>(static_cast<uint32_t>(code) + 22000u);
  throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), value};
}
}  // namespace

void SkipArea(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // type and normal
  if (file.Version() > kNoAreaNumberVersion) file.ReadInt();
  const int32_t words = file.ReadInt();
  if (words < 0 || words > kMaxSurfaceWords) Damaged(file, words);
  for (int32_t i = 0; i < words; ++i) file.ReadInt();
  SkipObjectList(file);
  SkipIntList(file);  // the outline's point numbers
}

void SkipElement(CadFile& file, int32_t code) {
  DepthGuard guard;
  if (g_depth > kMaxDepth) Unknown(file, code);
  if (const ModelKind* kind = FindModelKind(KindOfFileCode(code)); kind && kind->skip) {
    const KindDescriptor& d = DescriptorOf(kind->kind);
    const bool last = code == d.fileCodeLast && code != d.fileCode && kind->skipLast;
    (last ? kind->skipLast : kind->skip)(file);
    return;
  }
  if (const auto skip = GetModelVisitorOps().skipObject) {
    skip(file, code);
    return;
  }
  Unknown(file, code);
}

void SkipObjectList(CadFile& file) {
  for (int32_t code = file.ReadInt(); code != 0; code = file.ReadInt()) SkipElement(file, code);
}

}  // namespace Ao
