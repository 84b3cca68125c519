// The layer section of 2D drawings and the free layer numbers.
#include <cmath>
#include <string>
#include <unordered_set>

#include "model/ALayerTabelle.h"
#include "model/LayerNameIndex.h"
#include "model/LayerText.h"
#include "store/CadFile.h"

using tirk::model::LeadingNumber;
using tirk::model::NumberText;

namespace {

// Versions of 2D drawings: the description from 2 on (counted above 19),
// the four attributes from 9 on.
constexpr int32_t kDescriptionVersion = 2;
constexpr int32_t kCountedDescriptionVersion = 20;
constexpr int32_t kAttributeVersion = 9;
constexpr int32_t kOldDescriptionChars = 30;
constexpr int32_t kHighestNumber = 99999;
constexpr int32_t kNumbers = kHighestNumber + 1;

// The numbers 0 to 99999 that the table's layers (not deleted) spell.
std::unordered_set<int32_t> UsedNumbers(const ALayerTabelle& table) {
  std::unordered_set<int32_t> used;
  for (int32_t n = 0; n < table.GetLayerCount(); ++n) {
    const ALayer* l = table.GetLayer(n);
    if (!l || (l->flags & ALayer::kDeleted)) continue;
    int32_t v = 0;
    if (LeadingNumber(l->name, v) && v >= 0 && v <= kHighestNumber && NumberText(v) == l->name) used.insert(v);
  }
  return used;
}

// One record after its file number, by the version gates.
ALayer ReadRecord2D(CadFile& file, int32_t n) {
  ALayer l;
  l.mapping = -1;
  const int32_t version = file.Version();
  const bool newLayout = version > file.ThirdThreshold();
  if (newLayout) {
    const int32_t raw = file.ReadInt();
    if (raw & ALayer::kFrozen) l.flags |= ALayer::kFrozen | ALayer::kOff;
    l.flags |= raw & (ALayer::kLocked | ALayer::kOff | ALayer::kUsed);
    file.ReadFixString(l.name, file.ReadShort());
  } else {
    if (file.ReadInt() < 0) l.flags |= ALayer::kOff;
    l.name = NumberText(n);
  }
  // The factor is read past: a 2D drawing's layers keep 1.0.
  file.ReadDouble();
  l.zMin = file.ReadDouble();
  l.zMax = file.ReadDouble();
  // The heights are the heights of the layer's points: a height that is no
  // number or lies beyond every coordinate is damage, as such a point is.
  if (!(std::fabs(l.zMin) <= CadFile::kLargestCoordinate) || !(std::fabs(l.zMax) <= CadFile::kLargestCoordinate))
    BinFile::ThrowError(file, BinFile::kDamaged, 0);
  if (newLayout || version >= kDescriptionVersion) {
    const bool counted = newLayout || version >= kCountedDescriptionVersion;
    file.ReadFixString(l.description, counted ? file.ReadShort() : kOldDescriptionChars);
    tirk::model::TrimTrailingWhite(l.description);
  }
  if (newLayout || version >= kAttributeVersion) {
    l.colour = file.ReadShort();
    l.defaultColour = file.ReadShort();
    l.lineType = file.ReadShort();
    l.defaultLineType = file.ReadShort();
  }
  return l;
}

}  // namespace

void ALayerTabelle::Write2D(BinFile& file, int32_t mode, int32_t hatchLayer) {
  SetMappingMode(0);
  for (int32_t i = 0; i < m_layerCount; ++i) Record(i).mapping = 0;
  file.WriteInt(4);
  Record(0).Write(file, 0);
  int32_t k = 0;
  for (int32_t i = 1; i < m_layerCount; ++i) {
    ALayer& l = Record(i);
    if (l.flags & ALayer::kDeleted) continue;
    const bool used = (l.flags & ALayer::kUsed) != 0;
    if (mode == 2 || mode == 3) {
      if (!used && !(mode == 3 && i == hatchLayer)) continue;
    }
    ALayer copy = l;
    if (mode == 2) copy.factor = 1.0;
    copy.Write(file, ++k);
    l.mapping = k;
  }
  file.WriteInt(-1);
}

void ALayerTabelle::Read2D(CadFile* file, int overwrite, int matchMode) {
  SetMappingMode(0);
  if (file->Version() <= file->ThirdThreshold()) {
    if (matchMode <= 0) matchMode = 1;
    SetMappingMode(1);
  }
  LayerNameIndex index(*this, matchMode == 1 || matchMode == 2);
  if (matchMode == 2) index.TrackNumbers();
  for (int32_t n = file->ReadInt(); n >= 0; n = file->ReadInt()) {
    ALayer l = ReadRecord2D(*file, n);
    int32_t r = 0;
    if (n == 0) {
      l.name = u"0";
      l.description = u"0";
      if (m_layerCount > 0) {
        const ALayer before = Record(0);
        Record(0) = l;
        index.Update(0, &before, l);
      }
    } else {
      if (matchMode == 1) {
        r = index.FindName(l.name);
      } else if (matchMode == 2) {
        r = index.FindDescription(l.description);
        if (r < 0) {
          // A free number from the record's own on, as MakeUniqueNumber gives it.
          int32_t v = 1;
          LeadingNumber(l.name, v);
          l.name = NumberText(index.NextFreeNumber(v > kHighestNumber ? 0 : v));
        }
      } else {
        r = -1;
      }
      if (r <= 0) {
        r = Add(l);
        if (r > 0) index.Update(r, nullptr, l);
      } else if (overwrite == 1 && InRange(r)) {
        const ALayer before = Record(r);
        Record(r) = l;
        index.Update(r, &before, l);
      }
    }
    if (m_mappingMode != 0) {
      if (n < kLayerMapSize) g_LayerMap[n] = r;
    } else if (n < m_layerCount) {
      Record(n).mapping = r;
    }
  }
}

ALayer& ALayerTabelle::MakeUniqueNumber(ALayer& layer, const ALayerTabelle& table, const ALayerTabelle* other) {
  int32_t i0 = 1;
  LeadingNumber(layer.name, i0);
  const std::unordered_set<int32_t> inTable = UsedNumbers(table);
  std::unordered_set<int32_t> inOther;
  if (other) inOther = UsedNumbers(*other);
  int32_t i = i0;
  // Every number taken: the search ends after one round with the last tried.
  for (int32_t tries = 0; tries <= kNumbers + 1; ++tries) {
    if (i > kHighestNumber) i = 0;
    if (inTable.count(i)) {
      ++i;
      continue;
    }
    if (other && i != i0 && inOther.count(i)) {
      ++i;
      continue;
    }
    break;
  }
  layer.name = NumberText(i);
  return layer;
}
