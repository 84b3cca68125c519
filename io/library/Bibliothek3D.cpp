#include "io/library/Bibliothek3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "geom/Trafo3D.h"
#include "io/Zng3d.h"
#include "kernel/line_types.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/KernelAccess.h"
#include "platform/codepage.h"
#include "store/FontNumbers.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMsgHeader = 10081;
constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgWrite = 10090;
constexpr int32_t kMsgWrongVersion = 10229;
constexpr int32_t kMsgTooOld = 10330;

constexpr int32_t kWordEmbeddedBlock = 6;
constexpr int32_t kWordEmbeddedIndex = 7;
constexpr int32_t kWordEmbeddedCount = 8;
constexpr int32_t kWordMinimum = 9;
constexpr int32_t kWordMaximum = 15;
constexpr int32_t kWordReference = 21;
constexpr int32_t kWordVersion = 42;
constexpr int32_t kWordProgram = 43;
constexpr int32_t kTableEntries = 14;
constexpr int32_t kTableEntryBytes = 14;
constexpr int32_t kTableFirstByte = 56;
constexpr int32_t kRelocatedWords[] = {6, 27, 30, 33, 36, 39};

// The point of three doubles at a word of the block.
Punkt3D PointAt(const int32_t* block, int32_t word) {
  double v[3];
  std::memcpy(v, block + word, sizeof v);
  return Punkt3D(v[0], v[1], v[2]);
}

// The interactive font mapping is off for its lifetime: a preview or a
// picture does not ask for missing fonts.
class FontPromptOff {
 public:
  FontPromptOff() : m_asker(GetFontMappingAsker()) { SetFontMappingAsker(nullptr); }
  ~FontPromptOff() { SetFontMappingAsker(m_asker); }
  FontPromptOff(const FontPromptOff&) = delete;
  FontPromptOff& operator=(const FontPromptOff&) = delete;

 private:
  FontMappingAsker m_asker;
};

// What a preview or a picture loads lives from the checkpoint of the stores
// to its end: the loaded definition, its elements, points and texts go
// again, and so do the line types the symbol brought and the definitions
// registered meanwhile.
class ScratchBracket {
 public:
  ScratchBracket() : m_lineTypes(LineTypes().TableCheckpoint()) {
    MemCheckpoint(1);
    PktMemCheckpoint(1);
    IdxMemCheckpoint(1);
  }
  ~ScratchBracket() {
    MemCheckpoint(0);
    PktMemCheckpoint(0);
    IdxMemCheckpoint(0);
    LineTypes().TableRestore(m_lineTypes);
  }
  ScratchBracket(const ScratchBracket&) = delete;
  ScratchBracket& operator=(const ScratchBracket&) = delete;

 private:
  int32_t m_lineTypes;
  BiblistSavedScope m_definitions;
  FontPromptOff m_fonts;
};


int32_t g_pictureBusy = 0;

}  // namespace

void Bibliothek3D::GetFramePoints(Punkt3D& reference, Punkt3D& minimum, Punkt3D& maximum) {
  reference = PointAt(Block(), kWordReference);
  minimum = PointAt(Block(), kWordMinimum);
  maximum = PointAt(Block(), kWordMaximum);
  // A frame that is no box of numbers is a damaged header: the definition
  // made of it could not be written again, nor a drawing that holds it.
  for (const Punkt3D* p : {&reference, &minimum, &maximum})
    if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z))
      BinFile::ThrowError(*File(), BinFile::kDamaged, kWordMinimum);
}

void Bibliothek3D::RelocateBlocks(int32_t delta) {
  for (const int32_t w : kRelocatedWords)
    if (Block()[w] > 0) Block()[w] -= delta;
}

int32_t Bibliothek3D::GetVersion() { return Block()[kWordVersion]; }

int32_t Bibliothek3D::GetEmbeddedSymbols(int32_t header) {
  int32_t list = 0;
  ReadBlock(header);
  int32_t b = Block()[kWordEmbeddedBlock];
  int32_t i = Block()[kWordEmbeddedIndex];
  int32_t n = Block()[kWordEmbeddedCount];
  if (n <= 0 || i < 0) return 0;
  // A table block beyond what a block number can say is beyond the file.
  const int64_t start = static_cast<int64_t>(b) + i / kTableEntries;
  if (start > INT32_MAX) BinFile::ThrowError(*File(), BinFile::kDamaged, b);
  b = static_cast<int32_t>(start);
  i %= kTableEntries;
  // One walk of the chain for all the names: a walk a name would make the
  // work grow as the names times the symbols.
  std::optional<SymbolBlocks> blocks;
  while (n > 0) {
    // The names first: the lookups reuse the block buffer.
    ReadBlock(b);
    std::u16string names[kTableEntries];
    for (int32_t k = 0; k < kTableEntries; ++k) {
      const char* bytes = reinterpret_cast<const char*>(Block()) + kTableFirstByte + kTableEntryBytes * k;
      std::size_t len = 0;
      while (len < static_cast<std::size_t>(kTableEntryBytes) && bytes[len] != 0) ++len;
      std::u16string name = tirk::platform::BytesToUtf16(std::string_view(bytes, len), tirk::platform::kOemCodePage);
      while (!name.empty() && (name.back() == u' ' || name.back() == u'\t')) name.pop_back();
      names[k] = std::move(name);
    }
    if (!blocks) blocks = IndexSymbolBlocks();
    for (; n > 0 && i < kTableEntries; ++i, --n) list = LISPUSH(list, blocks->Find(names[i]));
    ++b;
    i = 0;
  }
  return list;
}

int32_t Bibliothek3D::ReadFileHeader(int32_t& format, int32_t& first, int32_t& nextFree, int32_t& last) {
  FileBib* file = File();
  if (!file) return kMsgOpen;
  file->Seek(0);
  const int32_t word = file->ReadInt();
  if (word != kFormat) return kMsgWrongVersion;
  format = word;
  first = file->ReadInt();
  nextFree = file->ReadInt();
  last = file->ReadInt();
  return 0;
}

int32_t Bibliothek3D::WriteFileHeader(int32_t format, int32_t first, int32_t nextFree, int32_t last) {
  FileBib* file = File();
  if (!file) return kMsgOpen;
  try {
    file->Seek(0);
    int32_t words[kBlockWords] = {format, first, nextFree, last};
    file->WriteInts(words, kBlockWords);
  } catch (const BinFile::Error&) {
    return kMsgWrite;
  }
  return 0;
}

void Bibliothek3D::WriteSymbolHeader(int32_t header, std::u16string_view symbol, int32_t minimum, int32_t maximum,
                                     int32_t reference) {
  int32_t words[kBlockWords] = {};
  std::memset(words, ' ', 12);
  int32_t w = kWordMinimum;
  for (const int32_t p : {minimum, maximum, reference}) {
    double xyz[3] = {};
    PktMemGet(p, xyz[0], xyz[1], xyz[2]);
    std::memcpy(words + w, xyz, sizeof xyz);
    w += 6;
  }
  words[kWordVersion] = Zng3d::kVersion;
  words[kWordProgram] = Zng3d::kProgramNumber;
  SeekBlock(header);
  File()->WriteInts(words, kBlockWords);
  int32_t name[kBlockWords] = {};
  std::memcpy(name, symbol.data(), std::min<std::size_t>(symbol.size(), kNameUnits) * sizeof(char16_t));
  File()->WriteInts(name, kBlockWords);
  SeekBlock(header + 2);
}

void Bibliothek3D::WriteSymbolData(int32_t elements, int32_t attributes) {
  Zng3d z(File());
  z.WriteLibrary(elements, attributes);
}

int32_t Bibliothek3D::ReadSymbol(std::u16string_view library, std::u16string_view symbol, int32_t header,
                                 int32_t& obj) {
  obj = 0;
  ReadBlock(header);
  const int32_t v = GetVersion();
  if (v <= 0) return kMsgTooOld;
  if (v > Zng3d::kVersion) return kMsgHeader;
  {
    // The frame is checked before anything of the symbol is read.
    Punkt3D reference, minimum, maximum;
    GetFramePoints(reference, minimum, maximum);
  }
  File()->SetFormat(1, v);
  SeekBlock(v >= 2000 ? header + 2 : header + 1);
  const int32_t definitionsBefore = GetBiblistHead();
  int32_t elements = 0, attributes = 0, r = 0;
  {
    Zng3d z(File());
    if (previewFlag != 0 || z.CheckLibraryLayerNames() != 0) r = z.ReadLibrary(elements, attributes);
  }
  if (r != 0) {
    // A damaged symbol leaves nothing behind.
    DELOBJLIS(elements);
    DELOBJLIS(attributes);
    DropBibSymsSince(definitionsBefore);
    return r;
  }
  if (elements > 0 || attributes > 0) {
    ReadBlock(header);
    Punkt3D reference, minimum, maximum;
    GetFramePoints(reference, minimum, maximum);
    Ao::BibSym s;
    s.lower = PktMemNew(minimum.x, minimum.y, minimum.z);
    s.upper = PktMemNew(maximum.x, maximum.y, maximum.z);
    s.base = PktMemNew(reference.x, reference.y, reference.z);
    MemPutWString(s.name, library);
    MemPutWString(s.description, symbol);
    s.members = elements;
    s.second = attributes;
    obj = s.Insert();
  }
  return 0;
}

int32_t Bibliothek3D::DrawPreview(std::u16string_view library, std::u16string_view symbol, int32_t viewKind,
                                  const Box& box) {
  previewFlag = 1;
  {
    ScratchBracket scratch;
    int32_t n = 0;
    const int32_t r = LoadSymbol(library, symbol, n);
    Punkt3D reference, minimum, maximum;
    if (r == 0 && n > 0 && GetSymbolFrame(library, symbol, reference, minimum, maximum, 1) == 0 &&
        GetLibraryServices().drawPreview)
      GetLibraryServices().drawPreview(n, viewKind, box, reference, minimum, maximum);
  }
  previewFlag = 0;
  return 0;
}

int32_t Bibliothek3D::MakePicture(std::u16string_view library, std::u16string_view symbol, WaitDialog* progress) {
  if (g_pictureBusy != 0) return 0;
  g_pictureBusy = 1;
  const std::u16string lib(library), sym(symbol);
  const std::string path = GetPicturePath(&lib, &sym);
  int32_t result = 0;
  {
    ScratchBracket scratch;
    int32_t n = 0;
    const int32_t r = LoadSymbol(library, symbol, n);
    if (r == 0 && n > 0 && !path.empty() && GetLibraryServices().makePicture)
      result = GetLibraryServices().makePicture(n, path, progress);
  }
  g_pictureBusy = 0;
  return result;
}

std::string Bibliothek3D::GetPicturePath(const std::u16string* library, const std::u16string* symbol) {
  const std::string base = MakePfadFileName(GetPathSlot(), "_tempPreview");
  if (!library) return symbol ? std::string() : base;
  if (!symbol || library->empty() || symbol->empty()) return {};
  std::string name = ChangeExt(tirk::platform::Utf16ToUtf8(*library), GetExtension()) + "$" +
                     tirk::platform::Utf16ToUtf8(*symbol);
  // Every folder part is flattened into the name: the picture stays in the
  // picture folder.
  for (char& c : name)
    if (std::strchr("\\/:*?\"<>|", c) != nullptr && c != 0) c = '_';
  return JoinPath(base, name, "BMP");
}

Bibliothek3D& ProgramLibrary() {
  static Bibliothek3D library;
  return library;
}

Bibliothek* g_Bibliothek = &ProgramLibrary();

PreviewCamera ComputePreviewCamera(const Punkt3D& minimum, const Punkt3D& maximum) {
  return ComputePreviewCamera(minimum, maximum, IniReadEinstellungenDouble("PreviewBibl_OWinkel", 60.0),
                              IniReadEinstellungenDouble("PreviewBibl_DrehWinkel", 40.0));
}

PreviewCamera ComputePreviewCamera(const Punkt3D& lo, const Punkt3D& hi, double openingDegrees, double turnDegrees) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  const double o = std::clamp(openingDegrees, 5.0, 175.0) * kDegree;
  const double r = std::clamp(turnDegrees, 0.0, 89.0) * kDegree;
  PreviewCamera c;
  c.openingAngle = o;
  c.up = Punkt3D(0, 0, 1);
  const double zMiddle = (lo.z + hi.z) / 2;
  c.target = Punkt3D((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, zMiddle > 1.5 ? zMiddle : 0.75 * (lo.z + hi.z));
  // V: a turn about the vertical by -r, the target then at the origin.
  const double cr = std::cos(r), sr = std::sin(r);
  Trafo3D v(cr, sr, 0, 0, -sr, cr, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  Punkt3D t;
  v.TransformPunkt(c.target, t);
  v.m[3] = -t.x;
  v.m[7] = -t.y;
  v.m[11] = -t.z;
  Punkt3D p0, p1, p2, p3;
  v.TransformPunkt(Punkt3D(lo.x, lo.y, lo.z), p0);
  v.TransformPunkt(Punkt3D(hi.x, lo.y, lo.z), p1);
  v.TransformPunkt(Punkt3D(hi.x, hi.y, lo.z), p2);
  v.TransformPunkt(Punkt3D(lo.x, hi.y, hi.z), p3);
  const double h = std::max(std::fabs(p3.z), std::fabs(p0.z));
  const double tn = std::tan(o / 2);
  const double d = std::max(h, p2.x) / tn;
  const double e = p1.y - d;
  const double g = std::tan(r) * std::min({p2.x, -p0.x, p2.x - p1.x, p1.x - p0.x});
  const double s = p2.x > h ? (p2.x - h) / tn : 0.0;
  const double k = std::min(g, s);
  Trafo3D inverse;
  v.GetInverse(inverse);
  inverse.TransformPunkt(Punkt3D(0, e + k, 0), c.eye);
  c.nearDistance = d - k;
  return c;
}
