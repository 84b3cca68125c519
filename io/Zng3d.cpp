#include "io/Zng3d.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "io/DrawingParameters.h"
#include "io/DrawingTables.h"
#include "io/ForegroundBlock.h"
#include "io/LayerNameCheck.h"
#include "io/NamedViews.h"
#include "kernel/KernelServices.h"
#include "kernel/element_file.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/kernel_state.h"
#include "kernel/light/sun.h"
#include "kernel/line_types.h"
#include "kernel/list_walkers.h"
#include "kernel/material_search.h"
#include "kernel/style_tables.h"
#include "kernel/startup.h"
#include "kernel/view_block.h"
#include "kernel/view_store.h"
#include "model/ALayerTabelle.h"
#include "model/LayerBundleFile.h"
#include "io/DrawingFileIO.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/KernelAccess.h"
#include "model/ElementSkip.h"
#include "model/KernelCallWrappers.h"
#include "model/LayerText.h"
#include "model/SectionFile.h"
#include "model/StoreyFile.h"
#include "params/ParamIds.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/FontNumbers.h"
#include "store/PktMem.h"
#include "store/ZusatzTextNames.h"
#include "store/ZngDescriptor.h"
#include "store/kernel_lists.h"

Zng3d* Zng3d::current = nullptr;

namespace {

constexpr char kMagic[4] = {'3', 'D', ' ', ' '};
constexpr int32_t kMsgHeader = -10081;
constexpr int32_t kMsgTooOld = -10049;
constexpr int32_t kMsgTooNew = -10229;
constexpr int32_t kMsgRead = -10092;
constexpr int32_t kMsgWrite = -10090;
constexpr int32_t kMsgUnwritablePoint = -10296;

constexpr int32_t kValueHeader = 11000;
constexpr int32_t kValueSection = 13000;
constexpr int32_t kValueTag = 14000;
constexpr int32_t kValueSubTag = 16000;
constexpr int32_t kValueSubRecord = 17000;

constexpr int32_t kEndOfFile = -1;
constexpr int32_t kCodePageVersion = 1700;
// Files up to this version have no light records in section 3.
constexpr int32_t kNoLightsVersion = 1002;
constexpr int32_t kLegacyMaterialBytes = 14;
// Layer bundles are kept in drawing files from this version on.
constexpr int32_t kFirstBundleVersion = 2160;
constexpr int32_t kMsgNoBundles = 10448;
// "Symbol %s existiert nicht !": placements read without their definition.
constexpr int32_t kMsgNoSymbol = 10033;
constexpr int32_t kMsgNamesNeedVersion = 10446;
// Library symbol definitions: the int32 after the names from this version
// on, the second element list from 1320, reversed points in 1000.
constexpr int32_t kSymbolExtraVersion = 2201;
constexpr int32_t kSymbolSecondListVersion = 1320;
constexpr int32_t kSymbolReversedVersion = 1000;
constexpr int32_t kValueSymbolFirstList = 20003;
constexpr int32_t kValueSymbolSecondList = 20004;

int32_t Band(int32_t base, int32_t n) { return BinFile::Band(base, n); }

// The element records' layer fields go through the current reader's layer
// mapping: written as the file number the layer section gave the layer,
// read back through Zng3d::ReadLayer.
int32_t WriteMappedLayer(int32_t layer) {
  const int32_t n = layer < 0 ? ~layer : layer;
  int32_t fileNumber = n;
  if (Zng3d::current && Zng3d::current->layerTable) {
    const int32_t m = Zng3d::current->layerTable->GetMapping(n);
    fileNumber = m >= 0 ? m : 0;
  }
  int32_t err = 0;
  CADWRITEI(CDATEI.file, fileNumber, err);
  return err != 0 ? 1 : 0;
}

int32_t ReadMappedLayer(int32_t& layer) {
  if (!Zng3d::current) return 1;
  try {
    layer = Zng3d::current->ReadLayer();
    return 0;
  } catch (const BinFile::Error&) {
    return 1;
  }
}

// Record and point stores unchecked while a section of objects is read,
// until the outermost of nested ones goes (a library's symbol definitions
// are read inside the read of the library: checked again after the first
// one, a new point or record in a freed slot cleared the slot's tag, which
// maps the file number of that slot's number, and the elements after it
// lost the points and records they named).
class UncheckedStores {
 public:
  UncheckedStores() {
    if (s_depth++ > 0) return;
    IDXSETCHECK(0);
    PKTSETCHECK(0);
  }
  ~UncheckedStores() {
    if (--s_depth > 0) return;
    IDXSETCHECK(1);
    PKTSETCHECK(1);
  }
  UncheckedStores(const UncheckedStores&) = delete;
  UncheckedStores& operator=(const UncheckedStores&) = delete;

 private:
  static inline int s_depth = 0;
};

}  // namespace

// ---------------------------------------------------------------- palette

void Zng::WritePalette() {
  const DrawingTables& t = GetDrawingTables();
  if (!t.paletteSelected) return;
  m_file->WriteInt(24);
  for (int i = 0; i < 256; ++i) {
    m_file->WriteShort(i);
    for (uint8_t c : t.palette[static_cast<std::size_t>(i)]) m_file->WriteByte(c);
  }
  m_file->WriteShort(-1);
}

void Zng::ReadPalette() {
  DrawingTables& t = GetDrawingTables();
  for (int index = m_file->ReadShort(); index >= 0; index = m_file->ReadShort()) {
    uint8_t rgb[3];
    m_file->ReadBytes(rgb, 3);
    if (index > 255) continue;
    t.palette[static_cast<std::size_t>(index)] = {rgb[0], rgb[1], rgb[2]};
    t.paletteSelected = true;
  }
}

void Zng::SkipPalette() {
  for (int index = m_file->ReadShort(); index >= 0; index = m_file->ReadShort()) {
    uint8_t rgb[3];
    m_file->ReadBytes(rgb, 3);
  }
}

// ------------------------------------------------------------ life cycle

Zng3d::Zng3d(CadFile* file) : Zng(file), layerTable(g_CurLayerTable ? g_CurLayerTable : &g_LayerTable) {
  m_previous = current;
  current = this;
  m_handle = CadFileAttach(file);
  m_previousHandle = CDATEI.file;
  CDATEI.file = m_handle;
  m_previousRecords = &Records();
  m_records = Records();
  m_records.writeLayer = WriteMappedLayer;
  m_records.readLayer = ReadMappedLayer;
  SetElementRecords(&m_records);
}

Zng3d::~Zng3d() {
  SetElementRecords(m_previousRecords);
  CDATEI.file = m_previousHandle;
  CadFileDetach(m_handle);
  current = m_previous;
}

void Zng3d::Fail(int32_t code, int32_t value) {
  // A write that stopped at a point the reader would refuse says so; the
  // file is not finished, so a save keeps the previous one.
  if (code == kMsgWrite && UnwritablePoint() > 0) {
    code = kMsgUnwritablePoint;
    value = UnwritablePoint();
  }
  BinFile::ThrowError(*m_file, code, value);
}

// ----------------------------------------------------------------- header

void Zng3d::ReadMagic() {
  char magic[4] = {};
  m_file->ReadBytes(magic, 4);
  if (std::memcmp(magic, kMagic, 4) != 0) Fail(kMsgHeader, kValueHeader);
}

void Zng3d::ReadVersion() {
  const int32_t version = m_file->ReadInt();
  DebugLog("Versionsnummer: %ld\n", static_cast<long>(version));
  if (version > kVersion) Fail(kMsgTooNew, version);
  if (version < kOldestVersion) Fail(kMsgTooOld, version);
  const int32_t program = m_file->ReadInt();
  DebugLog("Programmnummer: %ld\n", static_cast<long>(program));
  if (version > kCodePageVersion) {
    const int32_t codePage = m_file->ReadInt();
    DebugLog("CodePage: %ld\n", static_cast<long>(codePage));
  }
  m_file->SetFormat(1, version);
  SETZNGVERS(version);
}

void Zng3d::Prepare() {
  // One numbering of records and points for every object section of the file.
  BeginKernelDataRead(m_file->Version());
  layerTable->PrepareOldFile(*m_file);
  ResetFontNrTable();
}

// ------------------------------------------------------------------ reads

bool Zng3d::ReadSection(int32_t tag, bool prototype) {
  switch (tag) {
    case 1:
      if (prototype) return false;
      ReadElements();
      return true;
    case 2:
      ReadViews(prototype ? 1 : 0);
      return true;
    case 3:
      if (prototype) return false;
      ReadLights(true);
      return true;
    case 4:
      ReadParameters();
      return true;
    case 5:
      SkipMaterialNames();
      return true;
    case 7:
      layerTable->Read(*m_file, 1, 0);
      m_layers.Reset();
      return true;
    case 8:
      ReadDescriptors(!prototype);
      return true;
    case 9: {
      // The named views of an inserted drawing are not taken over.
      int32_t error = 0;
      if (prototype)
        SkipNamedViews(*m_file, error);
      else
        ReadNamedViews(*m_file, error);
      if (error != 0) Fail(kMsgRead, Band(kValueSection, tag));
      return true;
    }
    case 10:
      ReadStoreys(prototype);
      return true;
    case 14:
      if (prototype) return false;
      ReadLibrarySymbol();
      return true;
    case 58:
      if (prototype) return false;
      ReadForeground();
      return true;
    case 37:
      if (prototype) {
        SkipExtents();
      } else {
        ReadExtents();
      }
      return true;
    case 38:
    case 39:
      ReadSubRecords(tag, false);
      return true;
    case 65:
      ReadLayerBundles();
      return true;
    case kEndOfFile:
      return false;
    default:
      // A prototype's read ends at the first section it does not take.
      if (prototype) return false;
      Fail(kMsgRead, Band(kValueTag, tag));
  }
}

void Zng3d::WalkSections(const std::function<bool(int32_t tag)>& section) {
  ReadMagic();
  ReadVersion();
  Prepare();
  for (;;) {
    const int32_t tag = m_file->ReadInt();
    DebugLog("isect: %d\n", tag);
    if (!section(tag)) break;
  }
}

void Zng3d::ReadSections(bool prototype) {
  WalkSections([&](int32_t tag) { return ReadSection(tag, prototype); });
}

namespace {

// What the extents section of the drawing being read gave: the window
// box, then the elements' extent.
struct ReadExtent {
  bool reading = false;  // a whole drawing is being read
  bool found = false;    // its extents section was read
  bool held = false;     // and the read ended well
  double box[6] = {};
} g_readExtent;

// The symbols the last whole drawing read placed without definition.
std::u16string g_missingOfRead;

void TellMissingSymbols(const std::u16string& names) {
  if (!names.empty()) ShowError(nullptr, kMsgNoSymbol, 0, tirk::platform::Utf16ToUtf8(names));
}

}  // namespace

std::u16string TakeMissingSymbolsOfRead() { return std::exchange(g_missingOfRead, {}); }

void TellMissingSymbolsOfRead() { TellMissingSymbols(TakeMissingSymbolsOfRead()); }

bool TakeReadDrawingExtent(double box[6]) {
  if (!g_readExtent.held) return false;
  std::copy(g_readExtent.box, g_readExtent.box + 6, box);
  g_readExtent.held = false;
  return true;
}

void Zng3d::ReadExtents() {
  double boxes[12];
  m_file->ReadDoubles(boxes, 12);
  if (m_file->ReadInt() != 0) Fail(kMsgRead, kValueSection + 37);
  if (!g_readExtent.reading) return;
  std::copy(boxes + 6, boxes + 12, g_readExtent.box);
  g_readExtent.found = true;
}

void Zng3d::Read() {
  g_readExtent.held = g_readExtent.found = false;
  g_readExtent.reading = true;
  struct Done {
    ~Done() { g_readExtent.reading = false; }
  } done;
  TakingDefinitions taking(*this);
  ReadSections(false);
  SettleTakenDefinitions();
  layerTable->FinishRead(*m_file);
  g_readExtent.held = g_readExtent.found;
  g_missingOfRead = Biblist::MissingOfRead();
}

void Zng3d::ReadPrototype() {
  ReadSections(true);
  // The drawing limits' maximum is also the library imports' maximum, and
  // the zoom level toggle starts again with one choice.
  DrawingParameters& p = GetDrawingParameters();
  p.SetDouble(kParLimitYMax, p.GetDouble(kParLimitMax));
  p.SetInt(kParZoomLevel, 1);
  layerTable->FinishRead(*m_file);
}

void Zng3d::ReadElements() {
  int32_t list = 0;
  int32_t result = 0;
  {
    UncheckedStores unchecked;
    BeginElementListRead();
    result = ReadKernelDataSection(list);
  }
  // What was read joins the drawing even when the section failed: the caller
  // discards the document then.
  ADDOBJLIS(list);
  DELLIS(list);
  if (result != 0) Fail(kMsgRead, kValueSection + 1);
}

namespace {

// A name of a library symbol definition: int32 n and n characters, trailing
// white space cut.
std::u16string ReadSymbolName(CadFile& file) {
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 1);
  std::u16string text;
  file.ReadFixString(text, n);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r' || text.back() == u'\n'))
    text.pop_back();
  return text;
}

void WriteSymbolName(CadFile& file, const std::u16string& text) {
  file.WriteInt(static_cast<int32_t>(text.size()));
  file.WriteWChars(text.data(), static_cast<int>(text.size()));
}

// The name and "_" and the number, cut to 127 characters; the first of
// these names that no loaded definition of the library has.
std::u16string NumberedSymbolName(const std::u16string& name, int64_t n) {
  const std::string suffix = "_" + std::to_string(n);
  std::u16string numbered = name.substr(0, std::min<std::size_t>(name.size(), 127 - suffix.size()));
  numbered.append(suffix.begin(), suffix.end());
  return numbered;
}

std::u16string FreeSymbolName(const std::u16string& library, const std::u16string& name) {
  for (int64_t n = 1;; ++n) {
    std::u16string candidate = NumberedSymbolName(name, n);
    if (Biblist::Find(library, candidate) <= 0) return candidate;
  }
}

int32_t (*g_usedDefinitions)(int32_t list) = nullptr;

class SymbolDepth {
 public:
  explicit SymbolDepth(int32_t& depth) : m_depth(depth) { ++m_depth; }
  ~SymbolDepth() { --m_depth; }
  SymbolDepth(const SymbolDepth&) = delete;
  SymbolDepth& operator=(const SymbolDepth&) = delete;

 private:
  int32_t& m_depth;
};

}  // namespace

void Zng3d::ReadLibrarySymbol() {
  SymbolDepth depth(symbolDepth);
  UncheckedStores unchecked;
  const int32_t version = m_file->Version();
  const std::u16string library = ReadSymbolName(*m_file);
  std::u16string name = ReadSymbolName(*m_file);
  RenumberSymbolName(library, name);
  const int32_t extra = version >= kSymbolExtraVersion ? m_file->ReadInt() : 0;
  const int32_t known = Biblist::Find(library, name);
  if (known > 0 && !m_takeDefinitions) {
    // A definition already loaded is read past.
    for (int i = 0; i < 3; ++i) CadSkipPunkt3D(*m_file);
    SkipObjects();
    if (version >= kSymbolSecondListVersion) SkipObjects();
    return;
  }
  int32_t points[3] = {};
  for (int32_t& p : points)
    if (PKTLESEN(p) < 0 || p <= 0) Fail(kMsgRead, kValueSymbolFirstList);
  if (version == kSymbolReversedVersion) std::swap(points[0], points[2]);
  // What the lists read before a failure stays in the stores until the
  // caller discards the drawing.
  int32_t members = 0, second = 0;
  if (ReadKernelDataSection(members) != 0) Fail(kMsgRead, kValueSymbolFirstList);
  if (version >= kSymbolSecondListVersion && ReadKernelDataSection(second) != 0) {
    DELOBJLIS(members);
    Fail(kMsgRead, kValueSymbolSecondList);
  }
  const std::u16string key = Biblist::Key(library, name);
  const auto own = m_fileDefinitions.find(key);
  std::u16string taken = name;
  if (known > 0) {
    taken = FreeSymbolName(library, name);
    // The file's placements of the name mean its own definition: the first
    // one of the name when the file has two.
    if (own == m_fileDefinitions.end()) Biblist::RenameForRead(library, name, taken);
  }
  Ao::BibSym symbol;
  MemPutWString(symbol.name, library);
  MemPutWString(symbol.description, taken);
  symbol.lower = points[0];
  symbol.upper = points[1];
  symbol.base = points[2];
  symbol.members = members;
  symbol.second = second;
  symbol.reserved = extra;
  const int32_t made = symbol.Insert();
  if (own == m_fileDefinitions.end()) m_fileDefinitions.emplace(key, made);
  if (known > 0) m_taken.push_back({made, own == m_fileDefinitions.end() ? known : own->second, library, name});
}

namespace {

bool SamePoint(int32_t a, int32_t b) {
  double p[3], q[3];
  return a > 0 && b > 0 && PktMemGetIfPoint(a, p) && PktMemGetIfPoint(b, q) && p[0] == q[0] && p[1] == q[1] &&
         p[2] == q[2];
}

bool SameDefinition(int32_t a, int32_t b) {
  Ao::ByObject<Ao::BibSym> x(a), y(b);
  const Ao::BibSym &s = x.object, &t = y.object;
  if (s.reserved != t.reserved || !SamePoint(s.lower, t.lower) || !SamePoint(s.upper, t.upper) ||
      !SamePoint(s.base, t.base))
    return false;
  for (const auto& [first, other] : {std::pair{s.members, t.members}, std::pair{s.second, t.second}}) {
    const std::string form = ElementListFileForm(first);
    if (form.empty() || form != ElementListFileForm(other)) return false;
  }
  return true;
}

}  // namespace

void Zng3d::SettleTakenDefinitions() {
  // In the order they were read: a nested definition is settled before
  // the ones that place it, whose lists then name the one it became.
  std::unordered_map<int32_t, int32_t> became;
  for (const TakenDefinition& t : m_taken) {
    if (!IsBibSym(t.taken)) continue;
    int32_t met = t.met;
    for (auto it = became.find(met); it != became.end(); it = became.find(met)) met = it->second;
    if (!IsBibSym(met) || !SameDefinition(t.taken, met)) {
      // Another drawing's symbol of the name taken before (one file
      // inserted twice).
      met = 0;
      for (int64_t n = 1; met == 0; ++n) {
        const int32_t candidate = Biblist::Find(t.library, NumberedSymbolName(t.name, n));
        if (candidate <= 0) break;
        if (candidate != t.taken && SameDefinition(t.taken, candidate)) met = candidate;
      }
      if (met == 0) continue;
    }
    for (const int32_t placement : Biblist::NotedPlacements()) {
      const ObjEntry e = ReadObj(placement);
      if (e.cls != 2 || e.type != 6 || e.rec <= 0) continue;
      int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0, number = 0, refPoint = 0;
      GETBIBQUAD(e.rec, layer, symbol, corners, attached, number, refPoint);
      if (symbol != t.taken) continue;
      UPDBIBQUAD(e.rec, layer, met, corners, attached, number, refPoint);
      BibSymAddRef(met);
    }
    Biblist::Remove(t.taken);
    {
      Ao::ByObject<Ao::BibSym> s(t.taken);
      s.object.Delete();
    }
    DELOBJ(t.taken);
    became.emplace(t.taken, met);
  }
  m_taken.clear();
}

void Zng3d::WriteLibrarySymbol(int32_t definition) {
  Ao::ByObject<Ao::BibSym> s(definition);
  const Ao::BibSym& symbol = s.object;
  // A definition shares no point with what comes before or after it: a
  // reader that has it loaded already reads it past.
  PKTSETTAG(0, 0);
  m_file->WriteInt(14);
  WriteSymbolName(*m_file, MemGetString(symbol.name));
  WriteSymbolName(*m_file, MemGetString(symbol.description));
  m_file->WriteInt(symbol.reserved);
  for (const int32_t p : {symbol.lower, symbol.upper, symbol.base})
    if (SICHPKT(p) != 0) Fail(kMsgWrite, 0);
  if (SICHKERNDATEN(symbol.members) != 0 || SICHKERNDATEN(symbol.second) != 0) Fail(kMsgWrite, 0);
}

void Zng3d::WriteLibrarySymbols() {
  // The definitions the drawing's elements use and those never placed (a
  // drawing file brought them), nested ones included: one whose placements
  // are all gone (deleted, or their insertion undone) is not saved with the
  // drawing.
  std::unordered_set<int32_t> used;
  const bool chosen = g_usedDefinitions != nullptr;
  if (chosen) {
    int32_t walk = KOPLIS(GETOBJLIS());
    for (int32_t cursor = GetBiblistHead(), obj = 0; LISNEXT(cursor, obj) != 0;)
      if (IsBibSym(obj) && BibSymUseCount(obj) == 0) walk = LISPUSH(walk, obj);
    int32_t reached = g_usedDefinitions(walk);
    DELLIS(walk);
    for (int32_t cursor = reached, obj = 0; LISNEXT(cursor, obj) != 0;) used.insert(obj);
    DELLIS(reached);
  }
  // In the order they were loaded: a definition placed inside another one
  // is read before it.
  std::vector<int32_t> definitions;
  for (int32_t cursor = GetBiblistHead(), obj = 0; LISNEXT(cursor, obj) != 0;)
    if (IsBibSym(obj) && (!chosen || used.count(obj) != 0)) definitions.push_back(obj);
  for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) WriteLibrarySymbol(*it);
}

void Zng3d::WriteLibrarySymbolsOf(int32_t list) {
  if (!g_usedDefinitions) {
    WriteLibrarySymbols();
    return;
  }
  // The walk gives the definitions reached last first: a nested one comes
  // after the one that places it; the file needs it before.
  int32_t used = g_usedDefinitions(list);
  std::vector<int32_t> definitions;
  for (int32_t cursor = used, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (IsBibSym(obj)) definitions.push_back(obj);
  DELLIS(used);
  for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) WriteLibrarySymbol(*it);
}

void Zng3d::ReadForeground() {
  int32_t error = 0;
  LESVGRDBL(m_handle, error);
  if (error != 0) Fail(kMsgRead, kValueSection + 58);
}

void Zng3d::WriteForeground() {
  int32_t error = 0;
  SICHVGRDBL(m_handle, error);
  if (error != 0) Fail(kMsgWrite, 0);
}

void Zng3d::ReadDescriptors(bool keep) {
  int32_t list = keep ? GETZNGLIS() : 0;
  int32_t result = 0;
  for (;;) {
    int32_t handle = 0;
    if (keep)
      CADREADZNG(m_handle, handle);
    else
      CADSKIPZNG(m_handle, handle);
    if (handle < 0) {
      result = 92;
      break;
    }
    if (handle == 0) break;
    if (keep) list = LISPUSH(list, handle);
  }
  if (keep) {
    REVLIS(list);
    PUTZNGLIS(list);
  }
  if (result != 0) Fail(kMsgRead, kValueSection + 8);
}

void Zng3d::WriteDescriptors() {
  const int32_t list = GETZNGLIS();
  if (list <= 0) return;
  m_file->WriteInt(8);
  for (int32_t cursor = list, handle = 0; LISNEXT(cursor, handle) != 0;)
    if (CADWRITEZNG(m_handle, handle) != 0) Fail(kMsgWrite, 0);
  m_file->WriteInt(0);
}

void Zng3d::ReadViews(int mode) {
  int32_t error = 0;
  LESANSBL(m_handle, mode, error);
  if (error != 0) Fail(kMsgRead, kValueSection + 2);
}

void Zng3d::ReadLights(bool keep) {
  if (m_file->Version() <= kNoLightsVersion) return;
  std::vector<std::vector<int32_t>> lights;
  // A count below 1 ends the list.
  for (int32_t n = m_file->ReadInt(); n >= 1; n = m_file->ReadInt()) {
    m_file->CheckCount(n, 4);
    std::vector<int32_t> values(static_cast<std::size_t>(n));
    m_file->ReadInts(values.data(), n);
    lights.push_back(std::move(values));
  }
  if (keep) SetSunSectionEntries(lights);
}

void Zng3d::ReadStoreys(bool prototype) {
  int32_t error = 0;
  GESCHLESEN(m_handle, error);
  if (error != 0) Fail(kMsgRead, kValueSection + 10);
  // The named sections: a prototype's are not taken.
  if (prototype)
    SCHNITTUEBERG(m_handle, error);
  else
    SCHNITTLESE(m_handle, error);
  if (error != 0) Fail(kMsgRead, kValueSection + 10);
  // The 2D-display switches of the kernel's views: those of the five
  // standard views are unset first; only switches that are on are taken.
  if (!prototype)
    for (int v = 1; v <= 5; ++v) CBEFEHL.viewFlags[v] = -1;
  for (int32_t view = m_file->ReadInt(); view != 0; view = m_file->ReadInt()) {
    const int32_t value = m_file->ReadInt();
    // Pairs of views outside the table are read past.
    if (!prototype && value == 1 && view >= 1 && view <= kViewCodes) CBEFEHL.viewFlags[view] = 1;
  }
}

void Zng3d::SkipMaterialNames() {
  const int32_t n = m_file->ReadInt();
  m_file->CheckCount(n, 4 + kLegacyMaterialBytes);
  for (int32_t i = 0; i < n; ++i) {
    m_file->ReadInt();
    uint8_t name[kLegacyMaterialBytes];
    m_file->ReadBytes(name, kLegacyMaterialBytes);
  }
  if (m_file->ReadInt() != 0) Fail(kMsgRead, kValueSection + 5);
}

void Zng3d::ReadLayerBundles() {
  if (!ReadLayerBundleSection(*m_file, g_LayerBundles, layerTable)) Fail(kMsgRead, kValueSection + 65);
}

void Zng3d::ReadSubRecords(int32_t, bool merge) {
  for (int32_t sub = m_file->ReadInt(); sub > 0; sub = m_file->ReadInt()) {
    DebugLog("isub: %d\n", sub);
    switch (sub) {
      case 1:
        // The file's font numbers map to the program's for every text read
        // after this table, also those of an inserted drawing.
        ReadFontTable(*m_file);
        break;
      case 22:
        // An inserted drawing's names fill only the rows the drawing left empty.
        if (merge) BackupZusatzTextNames();
        ReadZusatzTextNames(*m_file);
        if (merge) RestoreZusatzTextNames();
        break;
      case 24:
        if (merge)
          SkipPalette();
        else
          ReadPalette();
        break;
      case 23: {
        // The drawing's line types join the program's table: a document
        // read replaces patterns of the same name, a merge keeps them.
        int32_t error = 0;
        if (merge)
          LTypTableMerge(m_file, sub, error);
        else
          LTypTableRead(m_file, sub, error);
        if (error != 0) Fail(kMsgRead, Band(kValueSubRecord, sub));
        break;
      }
      case 2:
      case 3:
      case 4:
      case 5: {
        // A document read keeps the file's styles; a merge reads past them.
        int32_t error = 0;
        StyleTables().ReadStyleTable(*m_file, sub, merge ? 0 : 1, error);
        if (error != 0) Fail(kMsgRead, Band(kValueSubRecord, sub));
        break;
      }
      default:
        Fail(kMsgRead, Band(kValueSubTag, sub));
    }
  }
}

// --------------------------------------------------- services of readers

int16_t Zng3d::ReadLayer() {
  return static_cast<int16_t>(m_layers.Resolve(*layerTable, m_file->ReadInt()));
}

void Zng3d::SkipObject(int32_t code) { Ao::SkipElement(*m_file, code); }

void Zng3d::SkipObjects() { Ao::SkipObjectList(*m_file); }

void Zng3d::SkipObjectSection() {
  IdxMemNewStamp(0);
  PktMemNewStamp(0);
  UncheckedStores unchecked;
  SkipObjects();
}

void Zng3d::SkipInts() {
  while (m_file->ReadInt() > 0) {
  }
}

void Zng3d::SkipExtents() {
  double box[12];
  m_file->ReadDoubles(box, 12);
  if (m_file->ReadInt() != 0) Fail(kMsgRead, kValueSection + 37);
}

void Zng3d::ReadTablesMerge() { ReadSubRecords(38, true); }

// ---------------------------------------------- imports of single tables

void Zng3d::BeginImport(ALayerTabelle& scratch) {
  errorCode = 0;
  errorValue = 0;
  layerTable = &scratch;
  ReadMagic();
  ReadVersion();
  Prepare();
}

int32_t Zng3d::EndImport() {
  layerTable = g_CurLayerTable ? g_CurLayerTable : &g_LayerTable;
  if (errorCode == 0) return 1;
  // A system error of the stream is reported as a read failure.
  const int32_t id = errorCode < 0 ? -errorCode : -kMsgRead;
  SetPendingError(id, -errorValue, m_file->Path().string());
  return 0;
}

int32_t Zng3d::ReadLayerBundles(ALayerTabelle& layers, LayerBuendelTabelle& bundles) {
  try {
    BeginImport(layers);
    if (m_file->Version() < kFirstBundleVersion) {
      errorCode = -kMsgNoBundles;
    } else {
      bool layersRead = false;
      for (bool more = true; more;) {
        const int32_t tag = m_file->ReadInt();
        DebugLog("isect: %d\n", tag);
        switch (tag) {
          case 7:
            layers.Read(*m_file, 1, 0);
            layersRead = true;
            break;
          case 37:
            SkipExtents();
            break;
          case 38:
          case 39:
            ReadTablesMerge();
            break;
          case 65:
            if (!ReadLayerBundleSection(*m_file, bundles, &layers)) Fail(kMsgRead, kValueSection + 65);
            more = false;
            break;
          default:
            // The writer puts the bundles right after the layers: any other
            // section there means the drawing has none.
            if (!layersRead) Fail(kMsgRead, Band(kValueTag, tag));
            errorCode = -kMsgNoBundles;
            more = false;
        }
      }
    }
  } catch (const BinFile::Error& e) {
    errorCode = e.code;
    errorValue = e.value;
  }
  return EndImport();
}

int32_t Zng3d::ReadStoreys(AGeschossTabelle* tables, int32_t maximum, int32_t& result) {
  result = 0;
  ALayerTabelle scratch;
  try {
    BeginImport(scratch);
    for (bool more = true; more;) {
      const int32_t tag = m_file->ReadInt();
      DebugLog("isect: %d\n", tag);
      int32_t error = 0;
      switch (tag) {
        case 65:
          if (!SkipLayerBundleSection(*m_file)) Fail(kMsgRead, kValueSection + 65);
          break;
        case 38:
        case 39:
          ReadTablesMerge();
          break;
        case 37:
          SkipExtents();
          break;
        case 9:
          SkipNamedViews(*m_file, error);
          break;
        case 8:
          ReadDescriptors(false);
          break;
        case 7:
          scratch.Read(*m_file, 1, 0);
          break;
        case 5:
          SkipMaterialNames();
          break;
        case 4:
          SkipParameters();
          break;
        case 2:
          UEBANSBL(m_handle, error);
          break;
        case 10:
          result = ImportStoreyTables(*m_file, tables, maximum);
          more = false;
          break;
        case kEndOfFile:
          // A drawing without storey tables has none to give.
          more = false;
          break;
        default:
          Fail(kMsgRead, Band(kValueTag, tag));
      }
      if (error != 0) Fail(kMsgRead, Band(kValueSection, tag));
    }
  } catch (const BinFile::Error& e) {
    errorCode = e.code;
    errorValue = e.value;
    result = 0;
  }
  return EndImport();
}

// ------------------------------------------------- inserting a drawing

namespace {

InsertLayerWalks g_insertWalks;

constexpr int32_t kParLayerImport = 5986;
constexpr int32_t kInsertRefused = 1;

// The placement offset of the points read, taken back however the read ends.
class PlacedPoints {
 public:
  PlacedPoints(double x, double y, double z) {
    CDATEI.offset[0] = x;
    CDATEI.offset[1] = y;
    CDATEI.offset[2] = z;
  }
  ~PlacedPoints() { CDATEI.offset[0] = CDATEI.offset[1] = CDATEI.offset[2] = 0.0; }
  PlacedPoints(const PlacedPoints&) = delete;
  PlacedPoints& operator=(const PlacedPoints&) = delete;
};

std::vector<int32_t> LockedLayers(const ALayerTabelle& table) {
  std::vector<int32_t> locked;
  for (int32_t i = 0; i < table.GetLayerCount(); ++i)
    if (table.IsLocked(i)) locked.push_back(i);
  return locked;
}

// Deletes the definitions loaded since the list had the head, with their
// elements.
}  // namespace

void SetInsertLayerWalks(const InsertLayerWalks& walks) { g_insertWalks = walks; }
void SetUsedDefinitionsWalk(int32_t (*walk)(int32_t list)) { g_usedDefinitions = walk; }

int32_t Zng3d::ReadHeader(double box1[6], double box2[6]) {
  try {
    ReadMagic();
    ReadVersion();
    if (m_file->ReadInt() != 37) return 0;
    m_file->ReadDoubles(box1, 6);
    m_file->ReadDoubles(box2, 6);
    return 1;
  } catch (const BinFile::Error&) {
    return 0;
  }
}

void Zng3d::ReadInsertSection(int32_t tag, double x, double y, double z, int32_t& list) {
  int32_t error = 0;
  switch (tag) {
    case 1: {
      PlacedPoints placed(x, y, z);
      UncheckedStores unchecked;
      BeginPartialElementListRead();
      if (ReadKernelDataSection(list) != 0) Fail(kMsgRead, kValueSection + 1);
      break;
    }
    case 2:
      UEBANSBL(m_handle, error);
      break;
    case 3:
      ReadLights(false);
      break;
    case 4:
      SkipParameters();
      break;
    case 5:
      SkipMaterialNames();
      break;
    case 7:
      layerTable->Read(*m_file, 1, 0);
      m_layers.Reset();
      break;
    case 8:
      ReadDescriptors(false);
      break;
    case 9:
      SkipNamedViews(*m_file, error);
      break;
    case 10:
      // The document keeps its storeys and sections.
      GESCHUEBERLESEN(m_handle, error);
      if (error == 0) SCHNITTUEBERG(m_handle, error);
      if (error == 0)
        for (int32_t view = m_file->ReadInt(); view != 0; view = m_file->ReadInt()) m_file->ReadInt();
      break;
    case 14:
      ReadLibrarySymbol();
      break;
    case 37:
      SkipExtents();
      break;
    case 38:
    case 39:
      ReadSubRecords(tag, true);
      break;
    case 58:
      SkipObjectSection();
      break;
    case 65:
      if (!SkipLayerBundleSection(*m_file)) error = 1;
      break;
    default:
      Fail(kMsgRead, Band(kValueTag, tag));
  }
  if (error != 0) Fail(kMsgRead, Band(kValueSection, tag));
}

int32_t Zng3d::InsertDrawing(double x, double y, double z) {
  DebugLog("InsertZng3d\n");
  ALayerTabelle* const document = layerTable;
  ALayerTabelle fileLayers;
  layerTable = &fileLayers;
  m_layers.Reset();
  errorCode = 0;
  errorValue = 0;
  const int32_t symbolsBefore = GetBiblistHead();
  ResetFontNrTable();
  TakingDefinitions taking(*this);
  // What the readers append goes to a list of its own.
  const int32_t drawing = SETOBJLIS(0);
  int32_t read = 0;
  try {
    WalkSections([&](int32_t tag) {
      if (tag == kEndOfFile) return false;
      ReadInsertSection(tag, x, y, z, read);
      return true;
    });
  } catch (const BinFile::Error& e) {
    errorCode = e.code != 0 ? e.code : kMsgRead;
    errorValue = e.value;
  }
  AppendList(read, SETOBJLIS(drawing));
  layerTable = document;
  m_layers.Reset();
  if (errorCode != 0) {
    // Nothing of a drawing that could not be read stays behind.
    DELOBJLIS(read);
    DropBibSymsSince(symbolsBefore);
    return errorCode;
  }
  MergeInserted(fileLayers, read, symbolsBefore);
  if (errorCode == 0) TellMissingSymbols(Biblist::MissingOfRead());
  return errorCode;
}

int32_t Zng3d::TestLTabZng() {
  DebugLog("TestLTabZng\n");
  if (GetDrawingParameters().GetInt(kParLayerImport) == 1) return 1;
  return CheckLayerNames([this](ALayerTabelle& scratch, const std::string& path) {
    ReadMagic();
    ReadVersion();
    if (m_file->Version() < kFirstBundleVersion) {
      errorCode = kMsgNamesNeedVersion;
      SetPendingError(kMsgNamesNeedVersion, 0, path);
      return;
    }
    for (bool more = true; more;) {
      const int32_t tag = m_file->ReadInt();
      switch (tag) {
        case 38:
        case 39:
          ReadSubRecords(tag, true);
          break;
        case 37:
          SkipExtents();
          break;
        case 4:
          SkipParameters();
          break;
        case 7:
          scratch.Read(*m_file, 1, 0);
          more = false;
          break;
        default:
          Fail(kMsgRead, Band(kValueTag, tag));
      }
    }
  });
}

int32_t Zng3d::CheckLayerNames(const std::function<void(ALayerTabelle&, const std::string&)>& readLayers) {
  m_layers.Reset();
  errorCode = 0;
  errorValue = 0;
  const int32_t result = CheckFileLayerNames(*this, *m_file, readLayers);
  m_layers.Reset();
  return result;
}

int32_t Zng3d::CheckLibraryLayerNames() {
  if (GetDrawingParameters().GetInt(kParLayerImport) == 1 || m_file->Version() < kFirstBundleVersion) return 1;
  return CheckLayerNames([this](ALayerTabelle& scratch, const std::string&) {
    for (bool more = true; more;) {
      const int32_t tag = m_file->ReadInt();
      if (tag == 38) {
        ReadSubRecords(tag, true);
      } else if (tag == 7) {
        scratch.Read(*m_file, 1, 0);
        more = false;
      } else {
        Fail(kMsgRead, Band(kValueTag, tag));
      }
    }
  });
}

int32_t Zng3d::ReadLibrary(int32_t& elements, int32_t& attributes) {
  elements = attributes = 0;
  errorCode = 0;
  errorValue = 0;
  const int32_t version = m_file->Version();
  // Old libraries number their layers without names: their numbers map
  // through the table's own map (it is not switched back here).
  if (version < kFirstBundleVersion) layerTable->SetMappingMode(1);
  SymbolDepth depth(symbolDepth);
  m_layers.Reset();
  try {
    SETZNGVERS(version);
    BeginKernelDataRead(version);
    layerTable->PrepareOldFile(*m_file);
    ResetFontNrTable();
    UncheckedStores unchecked;
    for (;;) {
      const int32_t tag = m_file->ReadInt();
      DebugLog("isect: %d\n", tag);
      if (tag == kEndOfFile) break;
      switch (tag) {
        case 57:
          if (ReadKernelDataSection(attributes) != 0) Fail(kMsgRead, kValueSection + tag);
          break;
        case 38:
          ReadSubRecords(tag, true);
          break;
        case 14:
          ReadLibrarySymbol();
          break;
        case 7:
          layerTable->Read(*m_file, 0, GetDrawingParameters().GetInt(kParLayerImport));
          m_layers.Reset();
          break;
        case 1:
          BeginPartialElementListRead();
          if (ReadKernelDataSection(elements) != 0) Fail(kMsgRead, kValueSection + tag);
          break;
        default:
          Fail(kMsgRead, Band(kValueTag, tag));
      }
    }
  } catch (const BinFile::Error& e) {
    errorCode = e.code != 0 ? e.code : kMsgRead;
    errorValue = e.value;
  }
  PktMemNewStamp(0);
  return errorCode < 0 ? -errorCode : errorCode;
}

void Zng3d::WriteLibrary(int32_t elements, int32_t attributes) {
  int32_t both = KOPLIS(elements);
  AppendList(both, KOPLIS(attributes));
  m_file->SetFormat(1, kVersion);
  try {
    MarkObjectTables(both);
    WriteKernelData(2);
  } catch (...) {
    DELLIS(both);
    throw;
  }
  DELLIS(both);
  layerTable->Write(*m_file, 1);
  BeginKernelDataWrite();
  WriteLibrarySymbolsOf(elements);
  int32_t error = 0;
  SICHELEMLIS(m_handle, elements, error);
  if (error != 0) Fail(kMsgWrite, 20000);
  SICHLIS57(m_handle, attributes, error);
  if (error != 0) Fail(kMsgWrite, 21000);
  m_file->WriteInt(kEndOfFile);
}

void Zng3d::MergeInserted(ALayerTabelle& fileLayers, int32_t list, int32_t symbolsBefore) {
  ALayerTabelle& table = *layerTable;
  const std::vector<int32_t> lockedBefore = LockedLayers(table);
  int32_t undo = 0;
  table.UpdateUsedFlags();
  table.Merge(fileLayers, GetDrawingParameters().GetInt(kParLayerImport), &undo);
  if (g_insertWalks.mapLayers) {
    g_insertWalks.mapLayers(fileLayers, list);
    for (const int32_t held : BibSymListsSince(symbolsBefore)) g_insertWalks.mapLayers(fileLayers, held);
  }
  // Only the layers locked before the insertion refuse it, not those the
  // file brought locked.
  const std::vector<int32_t> lockedNow = LockedLayers(table);
  for (const int32_t n : lockedNow) table.SetLocked(n, 0);
  for (const int32_t n : lockedBefore) table.SetLocked(n, 1);
  const bool refused = g_insertWalks.onLockedLayer && g_insertWalks.onLockedLayer(list);
  for (const int32_t n : lockedNow) table.SetLocked(n, 1);
  if (refused) {
    DELOBJLIS(list);
    DropBibSymsSince(symbolsBefore);
    table.SwapUndoList(&undo);
    table.FreeUndoList(&undo);
    table.SortIndex();
    errorCode = kInsertRefused;
    return;
  }
  // With the file's layers the document's, a definition is compared.
  SettleTakenDefinitions();
  if (g_insertWalks.switchOnOff) g_insertWalks.switchOnOff(table, list);
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    Services().ZEIGELEM(obj, 1);
    ADDOBJ(obj);
  }
  UNDOANF();
  if (undo > 0) UNDOPUSH(kUndoLayerTable, undo, 0);
  if (list > 0) UNDOPUSH(kUndoCreated, list, 0);
  UNDOENDE();
  CheckReadTextures(list, symbolsBefore);
}

int32_t CheckReadTextures(int32_t list, int32_t symbolsFrom) {
  return TexturCheck(list, BibSymListsSince(symbolsFrom));
}

// ----------------------------------------------------------------- writes

void Zng3d::WriteHeader() {
  m_file->SetFormat(1, kVersion);
  m_file->WriteBytes(kMagic, 4);
  m_file->WriteInt(kVersion);
  m_file->WriteInt(kProgramNumber);
  m_file->WriteInt(0);
}

void Zng3d::WriteExtents(const double box1[6], const double box2[6]) {
  m_file->WriteInt(37);
  m_file->WriteDoubles(box1, 6);
  m_file->WriteDoubles(box2, 6);
  m_file->WriteInt(0);
}

void Zng3d::WriteWholeExtents() {
  const double* w = CKONST.window;
  const double window[6] = {w[0], w[1], w[0], w[2], w[3], w[2]};
  double extent[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
  Services().ObjListExtentInView(0, GETOBJLIS(), extent);
  if (extent[0] >= 1e20) {
    const double empty[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
    std::memcpy(extent, empty, sizeof extent);
  }
  WriteExtents(window, extent);
}

void Zng3d::WriteKernelData(int mode) {
  m_file->WriteInt(38);
  // The fonts in use from 10 on get the file's numbers; the texts, styles
  // and parameters written afterwards are mapped through them.
  WriteFontTable(*m_file);
  // The line types: every pattern of the table for the document, the used
  // ones beyond the fixed slots for a block.
  int32_t error = 0;
  int32_t lineTypeMode = mode == 1 ? 1 : 2;
  CadFile* file = m_file;
  LTYPWRITE(file, error, lineTypeMode);
  if (error != 0) Fail(kMsgWrite, kValueSubRecord);
  if (mode == 1) WritePalette();
  m_file->WriteInt(0);
  if (mode != 1) return;
  m_file->WriteInt(39);
  for (const int32_t tag : kStyleTableTags) StyleTables().WriteStyleTable(*m_file, tag);
  WriteZusatzTextNames(*m_file);
  m_file->WriteInt(0);
}

void Zng3d::WriteViews() {
  int32_t error = 0;
  SICHANSBL(m_handle, error);
  if (error != 0) Fail(kMsgWrite, 0);
}

void Zng3d::WriteStoreys() {
  m_file->WriteInt(10);
  int32_t error = 0;
  GESCHSICH(m_handle, error);
  if (error != 0) Fail(kMsgWrite, 0);
  SCHNITTSICH(m_handle, error);
  if (error != 0) Fail(kMsgWrite, 0);
  for (int32_t v = 1; v <= kViewCodes; ++v) {
    const int8_t s = CBEFEHL.viewFlags[v];
    if (s < 0) continue;
    m_file->WriteInt(v);
    m_file->WriteInt(s);
  }
  m_file->WriteInt(0);
}

void Zng3d::WriteElements(int32_t list) {
  // The elements' points are numbered apart from the symbol definitions'
  // before them: a definition already loaded is read past.
  PKTSETTAG(0, 0);
  m_file->WriteInt(1);
  if (SICHKERNDATEN(list) != 0) Fail(kMsgWrite, 0);
}

void Zng3d::WriteLights() {
  m_file->WriteInt(3);
  for (const auto& record : SunSectionEntries()) {
    m_file->WriteInt(static_cast<int32_t>(record.size()));
    m_file->WriteInts(record.data(), static_cast<int>(record.size()));
  }
  m_file->WriteInt(0);
}

void ZNG3DTABMARK(int32_t list, int32_t mode) {
  // The line types are numbered for the file (the element writers map their
  // line types through the numbering). The numbering takes in every entry
  // of the table, so the marks of the walk below count as well: they say
  // which line types the file flags as used (a block writes only those).
  ClearFontMarks();
  LineTypes().MarkForWrite(list, mode == 0 ? 1 : 0);
  // The line types and fonts of the objects, the definitions of their
  // placed symbols taken in once.
  MarkObjectTables(list);
  if (mode != 0) return;
  MARKFONTPAR();
  MARKSTILFONTS();
  // The definitions the drawing keeps outside its list: the file takes
  // every one that is loaded. Their elements in one walk, which takes in a
  // definition placed in others once, not once for each one above it.
  std::vector<int32_t> elements;
  for (const int32_t held : BibSymListsSince(0))
    for (int32_t cursor = held, obj = 0; LISNEXT(cursor, obj) != 0;) elements.push_back(obj);
  int32_t all = 0;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) all = LISPUSH(all, *it);
  MarkObjectTables(all);
  DELLIS(all);
}

void Zng3d::Write() {
  ZNG3DTABMARK(GETOBJLIS(), 0);
  WriteHeader();
  WriteWholeExtents();
  WriteKernelData(1);
  layerTable->UpdateUsedFlags();
  layerTable->Write(*m_file, 0);
  WriteLayerBundleSection(*m_file, g_LayerBundles, layerTable);
  WriteParameters();
  WriteViews();
  int32_t namedViewError = 0;
  WriteNamedViews(*m_file, namedViewError);
  if (namedViewError != 0) Fail(kMsgWrite, 0);
  WriteDescriptors();
  WriteStoreys();
  // One numbering of records and points for the sections of objects.
  BeginKernelDataWrite();
  WriteLibrarySymbols();
  WriteElements(GETOBJLIS());
  WriteLights();
  WriteForeground();
  m_file->WriteInt(kEndOfFile);
}

int32_t Zng3d::WriteBlock(int32_t list, const double box1[6], const double box2[6]) {
  try {
    WriteHeader();
    WriteExtents(box1, box2);
    ZNG3DTABMARK(list, 2);
    WriteKernelData(2);
    layerTable->UpdateUsedFlags();
    layerTable->Write(*m_file, 1);
    BeginKernelDataWrite();
    // Placed library symbols take their definitions along.
    WriteLibrarySymbolsOf(list);
    int32_t error = 0;
    SICHELEMLIS(m_handle, list, error);
    if (error != 0) return error;
    m_file->WriteInt(kEndOfFile);
    return 0;
  } catch (const BinFile::Error&) {
    return 10090;
  }
}

// ---------------------------------------------------------------- entries

void LoadDrawing3d(CadFile* file, int prototype) {
  Zng3d z(file);
  if (prototype) {
    z.ReadPrototype();
    return;
  }
  file->AdviseWholeRead();
  // A large drawing's fresh store memory is brought in on another thread
  // while the read runs. What a drawing takes in the stores goes with its
  // file's size: a drawing of walls takes about 0.4 times its bytes in the
  // object table, 1.3 times in the word store and 0.35 times in points.
  constexpr int64_t kAheadFrom = int64_t{8} << 20;
  const int64_t size = file->BytesLeft();
  std::optional<tirk::store::StoreCommitAhead> ahead;
  if (size >= kAheadFrom) {
    const auto bytes = static_cast<uint64_t>(size);
    ahead.emplace(std::vector<tirk::store::UncommittedRange>{
        IdxMemRangeAhead(bytes * 2 / 5), MemMemRangeAhead(bytes * 13 / 10), PktMemRangeAhead(bytes * 7 / 20)});
  }
  z.Read();
}

void SaveDrawing3d(CadFile* file) {
  Zng3d z(file);
  z.Write();
}

Zng3d::TakingDefinitions::TakingDefinitions(Zng3d& reader) : m_reader(reader) {
  m_reader.m_takeDefinitions = true;
  m_reader.m_fileDefinitions.clear();
  m_reader.m_taken.clear();
  Biblist::EndReadNames();
}

Zng3d::TakingDefinitions::~TakingDefinitions() {
  m_reader.m_takeDefinitions = false;
  m_reader.m_fileDefinitions.clear();
  m_reader.m_taken.clear();
  Biblist::EndReadNames();
}
