// The layer-table section of drawing files: writing, reading with the
// mapping of file layer numbers, skipping, the old numbered layers, merging.
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerNameIndex.h"
#include "model/LayerSavedState.h"
#include "model/LayerText.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

using tirk::model::LeadingNumber;
using tirk::model::NumberText;

namespace {

constexpr int32_t kSectionTag = 7;
// First version with colours, then with counted UTF-16 descriptions.
constexpr int32_t kColourVersion = 1006;
constexpr int32_t kCountedTextVersion = 2000;
constexpr int32_t kStateVersion = 1000;
constexpr int32_t kOldDescriptionChars = 30;
// Layers "1" to this number stand for an old file's numbered layers.
constexpr int32_t kOldLayerCount = 999;
constexpr int32_t kHighestNumber = 99999;
// "Die Ebenentabelle ist voll ..." with the number of layers sent to layer 0.
constexpr int kMsgLayerTableFull = 10460;

bool OldFormat(const CadFile& file) { return file.Version() <= file.ThirdThreshold(); }

// The flags a section record carries: frozen (which switches off), locked,
// off and used; the other bits are not taken.
int32_t FlagsFromFile(int32_t raw) {
  int32_t flags = 0;
  if (raw & ALayer::kFrozen) flags |= ALayer::kFrozen | ALayer::kOff;
  flags |= raw & (ALayer::kLocked | ALayer::kOff | ALayer::kUsed);
  return flags;
}

// One record after its file layer number, by the version gates.
ALayer ReadRecord(CadFile& file, int32_t fileNumber) {
  ALayer r;
  const int32_t version = file.Version();
  if (!OldFormat(file)) {
    r.flags = FlagsFromFile(file.ReadInt());
    file.ReadFixString(r.name, file.ReadShort());
    r.factor = file.ReadDouble();
    r.zMin = file.ReadDouble();
    r.zMax = file.ReadDouble();
  } else {
    if (version >= kStateVersion && file.ReadInt() < 0) r.flags |= ALayer::kOff;
    r.name = NumberText(fileNumber);
  }
  const int m = version >= kCountedTextVersion ? file.ReadShort() : kOldDescriptionChars;
  file.ReadFixString(r.description, m);
  tirk::model::TrimTrailingWhite(r.description);
  if (version >= kColourVersion) {
    r.colour = file.ReadShort();
    r.defaultColour = file.ReadShort();
    r.lineType = file.ReadShort();
    r.defaultLineType = file.ReadShort();
  }
  return r;
}

void ReportFullTable(int32_t lost) {
  if (lost <= 0) return;
  const std::string format(tirk::res::Text(kMsgLayerTableFull));
  ShowWarningF(format.c_str(), lost);
}

}  // namespace

void ALayerTabelle::Write(BinFile& file, int usedOnly) {
  SetMappingMode(0);
  file.WriteInt(kSectionTag);
  Record(0).WriteRecord(file, 0, Record(0).StreamFlags(true));
  int32_t next = 1;
  for (int32_t i = 1; i < m_layerCount; ++i) {
    ALayer& l = Record(i);
    if (l.flags & ALayer::kDeleted) continue;
    if (usedOnly && !(l.flags & (ALayer::kUsed | ALayer::kUsedIndirectly))) continue;
    l.WriteRecord(file, next, l.StreamFlags(true));
    l.mapping = next++;
  }
  file.WriteInt(-1);
}

void ALayerTabelle::Read(CadFile& file, int overwrite, int importMode) {
  SetMappingMode(0);
  if (OldFormat(file)) {
    // Old files number their layers without names: match them by number.
    if (importMode < 1) importMode = 1;
    SetMappingMode(1);
  }
  LayerNameIndex index(*this, importMode == 1 || importMode == 2);
  if (importMode == 2) index.TrackNumbers();
  int32_t lost = 0;
  for (int32_t n = file.ReadInt(); n >= 0; n = file.ReadInt()) {
    ALayer r = ReadRecord(file, n);
    int32_t t = 0;
    if (n == 0) {
      // Layer 0 keeps its name; everything else comes from the file.
      r.name = u"0";
      r.description = u"0";
      const ALayer before = Record(0);
      Record(0) = r;
      index.Update(0, &before, r);
      SetMapping(0, 0);
      continue;
    }
    if (importMode == 1)
      t = index.FindName(r.name);
    else if (importMode == 2)
      t = index.FindDescription(r.description);
    else
      t = -1;
    if (t > 0) {
      if (overwrite && InRange(t)) {
        const ALayer before = Record(t);
        Record(t) = r;
        index.Update(t, &before, r);
      }
    } else {
      const bool full = m_layerCount >= kMaxLayers;
      if (importMode == 2 && t < 0 && !full) {
        // A new layer whose number is taken gets the next free one. Numbers
        // come free again when overwritten layers take the file's names, so
        // the index keeps which are taken rather than a walk remembering.
        int32_t v = 1;
        LeadingNumber(r.name, v);
        v = index.NextFreeNumber(v);
        r.name = NumberText(v);
      }
      t = Add(r);
      if (full)
        ++lost;
      else
        index.Update(t, nullptr, r);
    }
    if (m_mappingMode != 0) {
      if (n < kLayerMapSize) g_LayerMap[n] = t;
    } else if (n < m_layerCount) {
      Record(n).mapping = t;
    }
  }
  ReportFullTable(lost);
}

void ALayerTabelle::Skip(CadFile& file) {
  for (int32_t n = file.ReadInt(); n >= 0; n = file.ReadInt()) {
    const int32_t version = file.Version();
    if (!OldFormat(file)) {
      file.ReadInt();
      file.SkipFixString(file.ReadShort());
      for (int k = 0; k < 3; ++k) file.ReadDouble();
    } else if (version >= kStateVersion) {
      file.ReadInt();
    }
    file.SkipFixString(version >= kCountedTextVersion ? file.ReadShort() : kOldDescriptionChars);
    if (version >= kColourVersion)
      for (int k = 0; k < 4; ++k) file.ReadShort();
  }
}

void ALayerTabelle::PrepareOldFile(const CadFile& file) {
  if (!OldFormat(file)) return;
  // The numbered layers are made once; every old file copies them.
  static const std::vector<ALayer> numbered = [] {
    std::vector<ALayer> made(kOldLayerCount);
    for (int32_t i = 1; i <= kOldLayerCount; ++i) made[static_cast<std::size_t>(i - 1)].name = NumberText(i);
    return made;
  }();
  for (const ALayer& l : numbered) Add(l);
}

void ALayerTabelle::FinishRead(const CadFile& file) {
  if (OldFormat(file)) {
    // Layers that a layer parameter names stay.
    LayerHost& host = GetLayerHost();
    for (int32_t id : host.LayerParameterIds()) {
      const int32_t v = host.GetLayerParameter(id);
      if (m_mappingMode != 0) {
        if (v >= 0 && v < kLayerMapSize) g_LayerMap[v] = v;
      } else if (InRange(v)) {
        Record(v).mapping = v;
      }
    }
    for (int32_t i = 1; i < m_layerCount; ++i) {
      const int32_t map = m_mappingMode != 0 ? (i < kLayerMapSize ? g_LayerMap[i] : -1) : Record(i).mapping;
      // A layer deleted before keeps its place in the index count.
      if (map < 0 && !(Record(i).flags & ALayer::kDeleted)) DeleteLayer(i);
    }
  }
  SortIndex();
}

void ALayerTabelle::Merge(ALayerTabelle& source, int importMode, int32_t* undoList) {
  LayerNameIndex index(*this);
  const LayerNameIndex sourceIndex(source);
  FreeNumberWalk walk;
  int32_t lost = 0;
  for (int32_t i = 0; i < source.m_layerCount; ++i) {
    ALayer r = source.Record(i);
    int32_t t = importMode == 1 ? index.FindName(r.name) : index.FindDescription(r.description);
    if (t < 0) {
      const bool full = m_layerCount >= kMaxLayers;
      if (importMode == 2 && !full) {
        int32_t v = 1;
        const bool numbered = LeadingNumber(r.name, v);
        // The layer keeps its own number when this table does not hold it;
        // otherwise the numbers of both tables count as taken. (The walk
        // cannot come round to the own number again: far fewer numbers than
        // the range holds can be taken.)
        const bool own = numbered && v <= kHighestNumber;
        if (!own || index.FindNumber(v) >= 0) {
          if (own) ++v;
          v = walk.Next(v, [&](int32_t u) { return index.FindNumber(u) >= 0 || sourceIndex.FindNumber(u) >= 0; });
        }
        r.name = NumberText(v);
      }
      t = Add(r);
      if (full) {
        ++lost;
      } else {
        index.Update(t, nullptr, r);
        if (undoList && t > 0) {
          *undoList = LISPUSH(*undoList, 0);
          *undoList = LISPUSH(*undoList, t);
        }
      }
    } else {
      const ALayer e = Record(t);
      if (importMode == 2) r.name = e.name;
      // Layer 0 keeps its name "0" whatever layer it is matched with.
      if (t == 0) r.name = e.name;
      if (!(e.flags & ALayer::kUsed)) {
        // The existing layer's own settings win over the inserted ones.
        if (!e.description.empty()) r.description = e.description;
        if (e.colour != 1) r.colour = e.colour;
        if (e.lineType != 1) r.lineType = e.lineType;
        if (e.defaultColour != 0) r.defaultColour = e.defaultColour;
        if (e.defaultLineType != 0) r.defaultLineType = e.defaultLineType;
        Record(t) = r;
        index.Update(t, &e, r);
        constexpr int32_t kLocks = ALayer::kFrozen | ALayer::kLocked;
        const bool changed = e.description != r.description || e.colour != r.colour || e.lineType != r.lineType ||
                             e.defaultColour != r.defaultColour || e.defaultLineType != r.defaultLineType ||
                             (e.flags & kLocks) != (r.flags & kLocks);
        // The saved state is made only for a list that will own it.
        if (changed && undoList) {
          *undoList = LISPUSH(*undoList, tirk::model::SaveLayerState(e));
          *undoList = LISPUSH(*undoList, t);
        }
      }
    }
    source.SetMapping(i, t);
  }
  SortIndex();
  ReportFullTable(lost);
}
