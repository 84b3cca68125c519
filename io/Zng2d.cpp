// The frame, the sections and the tables of 2D drawings, the whole read and
// the insertion of what it read into the document.
#include "io/Zng2d.h"

#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "io/Zng2dCodes.h"

#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "io/DrawingParameters.h"
#include "io/LayerNameCheck.h"
#include "kernel/KernelServices.h"
#include "kernel/drawing2d_read.h"
#include "kernel/element_list.h"
#include "kernel/line_types.h"
#include "kernel/material_search.h"
#include "kernel/object_table.h"
#include "kernel/style_tables.h"
#include "kernel/undo_journal.h"
#include "model/ALayerTabelle.h"
#include "model/AoVBlock.h"
#include "kernel/attributes.h"
#include "platform/codepage.h"
#include "model/LayerBundleFile.h"
#include "model/LayerText.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ZusatzTextNames.h"
#include "store/kernel_lists.h"

Zng2d* Zng2d::current = nullptr;

namespace {

using namespace zng2d;

constexpr int32_t kMsgRead = BinFile::kDamaged;
constexpr int32_t kMsgTooNew = -10229;
constexpr int32_t kMsgLockedLayers = 10427;
constexpr int32_t kMsgNamesNeedVersion = 10446;
constexpr int32_t kMsgNoBundles = 10448;

constexpr int32_t kValueHeader = 11000;
constexpr int32_t kValueReserved = 12000;
constexpr int32_t kValueExtents = 13000;
constexpr int32_t kValueTag = 14000;
constexpr int32_t kValueWindow = 15000;
constexpr int32_t kValueSubTag = 16000;
constexpr int32_t kValueSubTable = 17000;
constexpr int32_t kValueNamedRecord = 19000;

// From this version a reserved word 0 follows the version.
constexpr int32_t kReservedWordVersion = 17;
// From this version named records carry two more doubles.
constexpr int32_t kNamedRecordDoubles = 10;
constexpr int32_t kMaxWindow = 10;
constexpr int32_t kMaxNamedRecordName = 260;
// Parameter "Art des Ebenenimports": 1 by number, 2 by name.
constexpr int32_t kParLayerImport = 5986;

// Pushes the object and then its active dependents in reverse, so that a
// list turned round at its end holds the object followed by them as the
// object section appends them.
void PushWithDependents(int32_t& list, int32_t obj) {
  list = LISPUSH(list, obj);
  int32_t subs = 0;
  SUBOBJ(obj, subs);
  REVLIS(subs);
  for (int32_t c = subs, s = 0; LISNEXT(c, s) != 0;) list = LISPUSH(list, s);
  DELLIS(subs);
}

}  // namespace

Zng2d::Zng2d(CadFile* file) : Zng(file), layerTable(g_CurLayerTable ? g_CurLayerTable : &g_LayerTable) {
  fileHandle = CadFileAttach(file);
  m_previous = current;
  current = this;
}

Zng2d::~Zng2d() {
  current = m_previous;
  CadFileDetach(fileHandle);
  if (pendingObjects > 0) DELLIS(pendingObjects);
}

void Zng2d::Fail(int32_t value) const { BinFile::ThrowError(*m_file, kMsgRead, value); }

// ------------------------------------------------------------------ frame

void Zng2d::CheckMagic() {
  int32_t result = 0;
  ZNG2DKOPF(fileHandle, result);
  if (result != 0) BinFile::ThrowError(*m_file, -result, kValueHeader);
}

void Zng2d::CheckVersion() {
  const int32_t version = m_file->ReadInt();
  if (version < 1 || version > kNewestVersion) BinFile::ThrowError(*m_file, kMsgTooNew, version);
  if (version >= kReservedWordVersion && m_file->ReadInt() != 0) Fail(kValueReserved);
  m_file->SetFormat(0, version);
  ZNG2DVERSSET(version);
  DebugLog("Versionsnummer: %ld\n", static_cast<long>(version));
}

void Zng2d::ReadTables(bool header) {
  for (int32_t sub = m_file->ReadInt(); sub > 0; sub = m_file->ReadInt()) {
    int32_t error = 0;
    switch (sub) {
      case 1:
        ReadFontTable(*m_file);
        break;
      case 2:
      case 3:
      case 4:
      case 5:
        StyleTables().ReadStyleTable(*m_file, sub, header ? 0 : 1, error);
        break;
      case 20:
      case 24:
        // The drawing's colours are not taken over: pens stay the numbers
        // written in the records.
        SkipPalette();
        break;
      case 21:
      case 23:
        LTypTableMerge(m_file, sub, error);
        break;
      case 22:
        if (header)
          SkipZusatzTextNames(*m_file);
        else
          ReadZusatzTextNames(*m_file);
        break;
      default:
        Fail(Band(kValueSubTag, sub));
    }
    if (error != 0) Fail(Band(kValueSubTable, sub));
  }
}

int32_t Zng2d::ReadNumberedValues() {
  int32_t key = m_file->ReadInt();
  while (key > 0) {
    m_file->ReadDouble();
    key = m_file->ReadInt();
  }
  if (key < 0) {
    for (key = m_file->ReadInt(); key > 0; key = m_file->ReadInt()) {
      // Texts are read past whole, whatever their length: the stream stays
      // in step and nothing is kept.
      const int32_t n = m_file->Version() >= 7 ? m_file->ReadInt() : 16;
      m_file->SkipFixString(n);
    }
  }
  return key;
}

void Zng2d::SkipWindows(double* firstWindow, bool header) {
  for (int32_t n = m_file->ReadInt(); n > 0; n = m_file->ReadInt()) {
    if (n > kMaxWindow || (header && n != 1)) Fail(kValueWindow);
    double box[4];
    m_file->ReadDoubles(box, 4);
    if (header && firstWindow) {
      for (int i = 0; i < 4; ++i) firstWindow[i] = box[i];
      return;
    }
  }
  m_file->ReadInt();
}

void Zng2d::SkipNamedRecords() {
  for (int32_t k = m_file->ReadInt(); k >= 0; k = m_file->ReadInt()) {
    const int32_t n = m_file->ReadInt();
    if (n < 1 || n > kMaxNamedRecordName) Fail(kValueNamedRecord);
    m_file->CheckCount(n, 1);
    std::vector<uint8_t> name(static_cast<std::size_t>(n));
    m_file->ReadBytes(name.data(), n);
    double d[6];
    if (m_file->Version() >= kNamedRecordDoubles) m_file->ReadDoubles(d, 2);
    m_file->ReadDoubles(d, 4);
    int32_t ints[6];
    m_file->ReadInts(ints, 6);
    while (m_file->ReadInt() >= 0) {
    }
  }
}

// ------------------------------------------------------------ header read

bool Zng2d::ReadHeader(double extents[4], double* firstWindow) {
  // A drawing font the program lacks becomes font 1 without a question while
  // only the header is read.
  struct NoFontQuestions {
    FontMappingAsker asker = GetFontMappingAsker();
    NoFontQuestions() { SetFontMappingAsker(nullptr); }
    ~NoFontQuestions() { SetFontMappingAsker(asker); }
  } quiet;
  try {
    CheckMagic();
    CheckVersion();
    const int32_t tag = m_file->ReadInt();
    if (tag != 1) Fail(Band(kValueExtents, tag));
    m_file->ReadDoubles(extents, 4);
    if (!firstWindow) return true;
    for (;;) {
      const int32_t t = m_file->ReadInt();
      if (t == 8) {
        ReadTables(true);
      } else if (t == 2) {
        ReadNumberedValues();
      } else if (t == 3) {
        SkipWindows(firstWindow, true);
        return true;
      } else {
        Fail(Band(kValueTag, t));
      }
    }
  } catch (const BinFile::Error& e) {
    errorCode = e.code;
    errorValue = e.value;
  }
  return errorCode == 0;
}

// -------------------------------------------------------------- full read

void Zng2d::TakePending(int32_t& list) {
  // pendingObjects holds its entries last-in-first-out: turned round, they
  // come in the order they were added.
  REVLIS(pendingObjects);
  for (int32_t v = 0; pendingObjects > 0;) {
    pendingObjects = LISPOP(pendingObjects, v);
    if (v > 0) PushWithDependents(list, v);
  }
}

int32_t Zng2d::ReadObjectList() {
  if (++m_depth > kMaxNesting) Fail(kValueObject);
  int32_t list = 0;
  for (int32_t c = m_file->ReadInt(); c != 0; c = m_file->ReadInt()) {
    const int32_t t = m_file->ReadInt();
    const int32_t r = ReadR2dObjekt(c, t);
    if (r > 0) PushWithDependents(list, r);
    TakePending(list);
  }
  REVLIS(list);
  --m_depth;
  return list;
}

void Zng2d::ReadObjectSection() {
  const int32_t previous = SETOBJLIS(0);
  PktMemNewStamp(1);
  PktMemSetCheck(0);
  m_file->ResetPunktNr();
  try {
    for (int32_t c = m_file->ReadInt(); c != 0; c = m_file->ReadInt()) {
      const int32_t t = m_file->ReadInt();
      const int32_t r = ReadR2dObjekt(c, t);
      if (r > 0) {
        ADDOBJ(r);
        int32_t subs = 0;
        SUBOBJ(r, subs);
        REVLIS(subs);
        ADDOBJLIS(subs);
        DELLIS(subs);
      }
      int32_t taken = 0;
      TakePending(taken);
      REVLIS(taken);
      ADDOBJLIS(taken);
      DELLIS(taken);
    }
  } catch (...) {
    insertedObjects = SETOBJLIS(previous);
    throw;
  }
  m_file->SetPlacementOn(0);
  m_file->SetOffset(0, 0, 0);
  PktMemSetCheck(1);
  PktMemNewStamp(0);
  const int32_t made = SETOBJLIS(previous);
  // Several object sections are one drawing.
  if (insertedObjects > 0) {
    int32_t joined = insertedObjects;
    for (int32_t cur = made, v = 0; LISNEXT(cur, v) != 0;) joined = LISPUSH(joined, v);
    insertedObjects = joined;
    int32_t m = made;
    DELLIS(m);
  } else {
    insertedObjects = made;
  }
}

// The drawing's extents (section 1): four doubles the reader does not need.
void Zng2d::SkipExtents() {
  double d[4];
  m_file->ReadDoubles(d, 4);
}

void Zng2d::SectionWalk(bool bundles, LayerBuendelTabelle* bundleTable) {
  for (;;) {
    const int32_t tag = m_file->ReadInt();
    switch (tag) {
      case 1:
        SkipExtents();
        break;
      case 3:
        SkipWindows(nullptr, false);
        break;
      case 8:
        ReadTables(true);
        break;
      case 4:
        layerTable->Read2D(m_file, 1, 0);
        if (!bundles) return;
        break;
      case 65:
        if (bundles) {
          if (!ReadLayerBundleSection(*m_file, *bundleTable, layerTable)) Fail(Band(kValueSubTable, 65));
          return;
        }
        [[fallthrough]];
      default:
        Fail(Band(kValueTag, tag));
    }
  }
}

bool Zng2d::Read(int mergeOption, double dx, double dy) {
  ALayerTabelle* documentTable = layerTable;
  auto drawingTable = std::make_unique<ALayerTabelle>();
  layerTable = drawingTable.get();
  m_layers.Reset();
  insertedObjects = 0;
  // The definitions this drawing brings come in front of this head, its
  // group numbers after those of the drawing.
  m_symbolsBefore = GetBiblistHead();
  BeginSymbolMerge();
  ResetFontNrTable();
  BackupZusatzTextNames();
  try {
    m_file->Rewind();
    CheckMagic();
    CheckVersion();
    bool more = true;
    while (more) {
      const int32_t tag = m_file->ReadInt();
      switch (tag) {
        case 1:
          SkipExtents();
          break;
        case 2:
          ReadNumberedValues();
          break;
        case 3:
          SkipWindows(nullptr, false);
          break;
        case 4:
          m_layers.Reset();
          layerTable->Read2D(m_file, 0, 0);
          break;
        case 5:
          ReadSymbolDefinitions();
          break;
        case 6:
          m_file->SetOffset(dx, dy, 0);
          m_file->SetPlacementOn(1);
          ReadObjectSection();
          break;
        case 7:
          SkipNamedRecords();
          break;
        case 8:
          ReadTables(false);
          break;
        case 65:
          if (!SkipLayerBundleSection(*m_file)) Fail(Band(kValueSubTable, 65));
          break;
        case -1:
        case 9:
        case 66:
          more = false;
          break;
        default:
          Fail(Band(kValueTag, tag));
      }
    }
  } catch (const BinFile::Error& e) {
    errorCode = e.code;
    errorValue = e.value;
  }
  RestoreZusatzTextNames();
  m_file->SetPlacementOn(0);
  m_file->SetOffset(0, 0, 0);
  PktMemSetCheck(1);
  PktMemNewStamp(0);
  layerTable = documentTable;
  m_layers.Reset();
  if (pendingObjects > 0) DELLIS(pendingObjects);
  EndSymbolMerge();
  if (errorCode != 0) {
    // Nothing read joins the drawing, neither the placements nor the
    // definitions they came with.
    DELOBJLIS(insertedObjects);
    DropBibSymsSince(m_symbolsBefore);
    return false;
  }
  return Insert(*documentTable, *drawingTable, mergeOption);
}

// Every layer field of the new objects, also those of the members of blocks.
template <class Visit>
void ForEachLayerField(int32_t list, const Visit& visit, int depth = 0) {
  for (int32_t c = list, obj = 0; LISNEXT(c, obj) != 0;) {
    if (obj <= 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::VBlock::kObjClass && (e.type == Ao::VBlock::kTypeCode || e.type == Ao::VBlock::kTypeOwned)) {
      if (depth < kMaxNesting) {
        ForEachLayerField(GETATT(obj, 17), visit, depth + 1);
        ForEachLayerField(GETATT(obj, 19), visit, depth + 1);
      }
      continue;
    }
    // A placed symbol has a layer and the objects attached to it.
    if (e.cls == Ao::BibQuad::kObjClass && e.type == Ao::BibQuad::kTypeCode && depth < kMaxNesting)
      ForEachLayerField(GETATT(obj, 19), visit, depth + 1);
    const int32_t layer = GETATT(obj, 1);
    if (layer >= 0) visit(obj, layer);
  }
}

bool Zng2d::Insert(ALayerTabelle& document, ALayerTabelle& drawing, int mergeOption) {
  int32_t objects = insertedObjects;
  insertedObjects = 0;
  std::vector<char> lockedBefore(static_cast<std::size_t>(document.GetLayerCount()));
  for (int32_t i = 0; i < document.GetLayerCount(); ++i)
    lockedBefore[static_cast<std::size_t>(i)] = document.IsLocked(i) != 0;
  // The used flags of the drawing as it was decide what the merge keeps.
  document.UpdateUsedFlags();
  int32_t layerUndo = 0;
  document.ImportLayers(drawing, GetDrawingParameters().GetInt(kParLayerImport), mergeOption, &layerUndo);
  // The objects' layers move from the drawing's table to the document's,
  // also those of the symbol definitions the drawing brought.
  const auto mapLayer = [&](int32_t obj, int32_t layer) {
    const int32_t target = drawing.GetMapping(layer);
    PUTATT(obj, 1, target >= 0 ? target : 0);
  };
  ForEachLayerField(objects, mapLayer);
  const std::vector<int32_t> symbolLists = BibSymListsSince(m_symbolsBefore);
  for (const int32_t list : symbolLists) ForEachLayerField(list, mapLayer);
  // Only layers that were locked before the merge refuse the insertion: a
  // layer that the merge itself locks does not.
  bool locked = false;
  ForEachLayerField(objects, [&](int32_t, int32_t layer) {
    if (layer < static_cast<int32_t>(lockedBefore.size()) && lockedBefore[static_cast<std::size_t>(layer)])
      locked = true;
  });
  if (locked) {
    ShowError(nullptr, kMsgLockedLayers, 0);
    DELOBJLIS(objects);
    DropBibSymsSince(m_symbolsBefore);
    document.SwapUndoList(&layerUndo);
    document.FreeUndoList(&layerUndo);
    document.SortIndex();
    errorCode = 1;
    return false;
  }
  // An object on a layer that is switched off is kept in its hidden form.
  ForEachLayerField(objects, [&](int32_t obj, int32_t layer) {
    if (document.IsOff(layer)) PUTATT(obj, 1, ~layer);
  });
  for (int32_t c = objects, obj = 0; LISNEXT(c, obj) != 0;) {
    ADDOBJ(obj);
    Services().ZEIGELEM(obj, 1);
  }
  if (objects > 0 || layerUndo > 0) {
    UNDOANF();
    if (layerUndo > 0) UNDOPUSH(kUndoLayerTable, layerUndo, 0);
    if (objects > 0) UNDOPUSH(kUndoCreated, objects, 0);
    UNDOENDE();
  }
  insertedObjects = objects;
  TexturCheck(objects, symbolLists);
  return true;
}

// ------------------------------------------------------ front-part reads

int Zng2d::TestLTabZng() {
  DebugLog("TestLTabZng\n");
  if (GetDrawingParameters().GetInt(kParLayerImport) == 1) return 1;
  return CheckFileLayerNames(*this, *m_file, [this](ALayerTabelle&, const std::string& path) {
    m_file->Rewind();
    CheckMagic();
    CheckVersion();
    if (m_file->Version() <= m_file->ThirdThreshold()) {
      errorCode = kMsgNamesNeedVersion;
      SetPendingError(kMsgNamesNeedVersion, 0, path);
    } else {
      SectionWalk(false, nullptr);
    }
  });
}

int Zng2d::ReadLayerBundles(ALayerTabelle& layers, LayerBuendelTabelle& bundles) {
  layerTable = &layers;
  try {
    ResetFontNrTable();
    m_file->Rewind();
    CheckMagic();
    CheckVersion();
    if (m_file->Version() <= m_file->ThirdThreshold())
      errorCode = -kMsgNoBundles;
    else
      SectionWalk(true, &bundles);
  } catch (const BinFile::Error& e) {
    errorCode = e.code;
    errorValue = e.value;
  }
  if (errorCode == 0) return 1;
  SetPendingError(-errorCode, -errorValue, m_file->Path().string());
  return 0;
}

// ----------------------------------------------------------------- layers

int32_t Zng2d::ReadLayer() {
  return m_layers.Resolve(*layerTable, m_file->ReadInt());
}

DrawingFileResult InsertDrawing2d(const std::filesystem::path& path, double dx, double dy) {
  DrawingFileResult result;
  std::unique_ptr<CadFile> file = CadFileOpen(path, 0);
  if (!file) {
    result.code = -kMsgFileOpen;
    return result;
  }
  Zng2d reader(file.get());
  if (!reader.Read(dx, dy)) {
    result.code = reader.errorCode;
    result.value = reader.errorValue;
  }
  return result;
}
