// Merging the layers of a 2D drawing into the document's table, and the
// check of layer names before a drawing is read by names.
#include <cmath>
#include <string>
#include <unordered_map>

#include "app/ErrorReport.h"
#include "model/ALayerTabelle.h"
#include "model/LayerNameIndex.h"
#include "model/LayerSavedState.h"
#include "model/LayerText.h"
#include "platform/codepage.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kMsgNamesHeading = 10447;
constexpr int32_t kMsgEmptyName = 10442;
constexpr int32_t kMsgNameTwice = 10434;
constexpr int32_t kListedProblems = 10;
constexpr int32_t kHighestNumber = 99999;

bool SameDouble(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a == b; }

// Whether the merge changed what an undo must bring back.
bool Changed(const ALayer& before, const ALayer& after) {
  constexpr int32_t kLocks = ALayer::kFrozen | ALayer::kLocked;
  return before.description != after.description || before.colour != after.colour ||
         before.lineType != after.lineType || before.defaultColour != after.defaultColour ||
         before.defaultLineType != after.defaultLineType || !SameDouble(before.factor, after.factor) ||
         !SameDouble(before.zMin, after.zMin) || !SameDouble(before.zMax, after.zMax) ||
         (before.flags & kLocks) != (after.flags & kLocks);
}

}  // namespace

void ALayerTabelle::ImportLayers(const ALayerTabelle& source, int importKind, int mergeRule, int32_t* undoList) {
  LayerNameIndex index(*this);
  index.TrackNumbers();
  const LayerNameIndex sourceIndex(source);
  for (int32_t i = 0; i < source.m_layerCount; ++i) {
    ALayer a = source.Record(i);
    int32_t r = importKind == 1 ? index.FindName(a.name) : index.FindDescription(a.description);
    if (r >= 0) {
      const ALayer b = Record(r);
      if (importKind == 2) a.name = b.name;
      const bool bUsed = (b.flags & ALayer::kUsed) != 0, aUsed = (a.flags & ALayer::kUsed) != 0;
      switch (mergeRule) {
        case 0:
          if (bUsed) {
            a = b;
          } else {
            if (!b.description.empty()) a.description = b.description;
            if (b.colour != 1) a.colour = b.colour;
            if (b.lineType != 1) a.lineType = b.lineType;
            if (b.defaultColour != 0) a.defaultColour = b.defaultColour;
            if (b.defaultLineType != 0) a.defaultLineType = b.defaultLineType;
          }
          break;
        case 1:
          if (bUsed || !aUsed) a = b;
          break;
        case 2: {
          ALayer kept = b;
          if (!bUsed && aUsed && (a.flags & ALayer::kOff) != (b.flags & ALayer::kOff))
            kept.flags = (kept.flags & ~ALayer::kOff) | (a.flags & ALayer::kOff);
          a = kept;
          break;
        }
        default:
          if (bUsed && (a.flags & ALayer::kOff) != (b.flags & ALayer::kOff))
            a.flags = (a.flags & ~ALayer::kOff) | (b.flags & ALayer::kOff);
          break;
      }
      a.mapping = b.mapping;
      // Layer 0 keeps its name and description, as a drawing read gives it
      // them (an empty description taken from the file came back as "0").
      if (r == 0) {
        a.name = b.name;
        a.description = b.description;
      }
      Record(r) = a;
      index.Update(r, &b, a);
      if (undoList && Changed(b, a)) {
        *undoList = LISPUSH(*undoList, tirk::model::SaveLayerState(b));
        *undoList = LISPUSH(*undoList, r);
      }
    } else if ((a.flags & ALayer::kUsed) || mergeRule == 0 || mergeRule == 3) {
      if (importKind == 2 && m_layerCount < kMaxLayers) {
        // A free number from the layer's own on, free in the drawing too.
        int32_t v = 1;
        tirk::model::LeadingNumber(a.name, v);
        if (v > kHighestNumber || v < 0) v = 0;
        const int32_t own = v;
        v = index.NextFreeNumber(v);
        for (int32_t tries = 0; v != own && sourceIndex.FindNumber(v) >= 0 && tries <= kHighestNumber; ++tries)
          v = index.NextFreeNumber(v + 1);
        a.name = tirk::model::NumberText(v);
      }
      a.mapping = -1;
      r = Add(a);
      if (r > 0) {
        index.Update(r, nullptr, a);
        if (undoList) {
          *undoList = LISPUSH(*undoList, 0);
          *undoList = LISPUSH(*undoList, r);
        }
      }
    }
    if (source.m_mappingMode == 1) {
      if (i < kLayerMapSize) g_LayerMap[i] = r;
    } else {
      const_cast<ALayerTabelle&>(source).Record(i).mapping = r;
    }
  }
  SortIndex();
}

int ALayerTabelle::CheckNames(const std::u16string& fileName) const {
  std::string text;
  int32_t problems = 0;
  std::unordered_map<std::u16string, int32_t> descriptions;
  for (int32_t i = 0; i < m_layerCount; ++i) {
    const std::u16string& d = Record(i).description;
    int32_t id = 0;
    if (i > 0 && d.empty()) {
      id = kMsgEmptyName;
    } else if (!descriptions.emplace(tirk::model::FoldCase(d), i).second && i > 0) {
      id = kMsgNameTwice;
    }
    if (id == 0) continue;
    if (problems == 0) FormatErrorMessage(text, kMsgNamesHeading, 0, tirk::platform::Utf16ToUtf8(fileName));
    if (problems < kListedProblems) FormatErrorMessage(text, id, 0, tirk::platform::Utf16ToUtf8(GetDisplayName(i)));
    ++problems;
  }
  if (problems == 0) return 0;
  ShowWarning(nullptr, text);
  return 1;
}
