#include <climits>
#include <cmath>
#include <string>

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerSavedState.h"
#include "model/LayerText.h"
#include "platform/codepage.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

using tirk::model::CompareNoCase;
using tirk::model::LeadingNumber;

namespace {

constexpr int kMsgFrozen = 10431;
constexpr int kMsgNameEmpty = 10442;
constexpr int kMsgNameTooLong = 10443;
constexpr int kMsgNameStrict = 10444;
constexpr int kMsgNameLoose = 10445;
constexpr int32_t kNameRuleParameter = 5988;
constexpr int kFrozenReportLines = 5;

std::u16string& SharedDescription() {
  static std::u16string text;
  return text;
}

std::u16string& SharedDisplay() {
  static std::u16string text;
  return text;
}

bool Differs(double a, double b) { return !(a == b); }

// The fields a take-over records; flags only as frozen and locked.
bool RecordedFieldsDiffer(const ALayer& a, const ALayer& b) {
  constexpr int32_t kKept = ALayer::kFrozen | ALayer::kLocked;
  return a.name != b.name || a.description != b.description || (a.flags & kKept) != (b.flags & kKept) ||
         a.colour != b.colour || a.lineType != b.lineType || a.defaultColour != b.defaultColour ||
         a.defaultLineType != b.defaultLineType || Differs(a.factor, b.factor) || Differs(a.zMin, b.zMin) ||
         Differs(a.zMax, b.zMax);
}

// The number a layer's name begins with; names without one sort after all numbers.
int64_t NameKey(const ALayerTabelle& table, int32_t n) {
  const ALayer* l = table.GetLayer(n);
  int32_t v = 0;
  return l && LeadingNumber(l->name, v) ? v : static_cast<int64_t>(INT32_MAX) + 1;
}

int ByNumber(int32_t a, int32_t b) {
  const int64_t x = NameKey(*g_SortLayerTable, a);
  const int64_t y = NameKey(*g_SortLayerTable, b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int ByDescription(int32_t a, int32_t b) {
  if (a == 0) return -1;
  if (b == 0) return 1;
  const ALayer* la = g_SortLayerTable->GetLayer(a);
  const ALayer* lb = g_SortLayerTable->GetLayer(b);
  const int c = CompareNoCase(la ? la->description : std::u16string(), lb ? lb->description : std::u16string());
  if (c != 0) return c < 0 ? -1 : 1;
  return ByNumber(a, b);
}

}  // namespace

const ALayerTabelle* g_SortLayerTable = nullptr;

int CompareLayersByNumber(const void* a, const void* b) {
  return ByNumber(*static_cast<const int32_t*>(a), *static_cast<const int32_t*>(b));
}

int CompareLayersByDescription(const void* a, const void* b) {
  return ByDescription(*static_cast<const int32_t*>(a), *static_cast<const int32_t*>(b));
}

int CompareTreeLayers(int32_t a, int32_t b) {
  return g_SortLayerTable->GetSortMode() == 1 ? ByNumber(a, b) : ByDescription(a, b);
}

const std::u16string& ALayerTabelle::GetDescription(int32_t n) const {
  if (InRange(n)) SharedDescription() = Record(n).description;
  return SharedDescription();
}

const std::u16string& ALayerTabelle::GetDisplayName(int32_t n) const {
  std::u16string& out = SharedDisplay();
  out = GetName(n);
  if (out.size() < 4) out.insert(0, 4 - out.size(), u' ');
  const std::u16string& d = GetDescription(n);
  if (!d.empty()) out += u" [" + d + u"]";
  return out;
}

int ALayerTabelle::SwitchOff(int32_t n, int& /*counter*/, std::string& /*messages*/, int alternative) {
  if (!InRange(n)) return 0;
  int32_t& f = Record(n).flags;
  if (alternative) {
    if (f & ALayer::kTreeOff) return 0;
    f |= ALayer::kTreeOff;
    return 1;
  }
  if (f & ALayer::kOff) return 0;
  f = (f | ALayer::kOff) & ~ALayer::kVisibleMark;
  return 1;
}

int ALayerTabelle::SwitchOn(int32_t n, int& counter, std::string& messages, int alternative) {
  if (!InRange(n)) return 0;
  int32_t& f = Record(n).flags;
  if (f & ALayer::kFrozen) {
    if (IniReadAllgemeinInt("LayerErrorFrozenOn", 2) == 2) {
      if (counter < kFrozenReportLines)
        FormatErrorMessage(messages, kMsgFrozen, n, tirk::platform::Utf16ToUtf8(GetDisplayName(n)));
      else if (counter == kFrozenReportLines)
        messages += "...\n";
      ++counter;
    }
    return 0;
  }
  const int32_t mask = alternative ? ALayer::kTreeOff : ALayer::kOff;
  if (!(f & mask)) return 0;
  f &= ~mask;
  return 1;
}

int ALayerTabelle::AssignWithUndo(const ALayerTabelle& source, int32_t& list) {
  list = 0;
  int result = 0;
  for (int32_t i = 0; i < source.m_layerCount; ++i) {
    ALayer t = source.Record(i);
    if (i >= m_layerCount) {
      Add(t);
      list = LISPUSH(LISPUSH(list, 0), i);
      continue;
    }
    ALayer& d = Record(i);
    t.flags = (t.flags & ~ALayer::kOff) | (d.flags & ALayer::kOff);
    if ((t.flags & ALayer::kDeleted) && !(d.flags & ALayer::kDeleted)) {
      DeleteLayer(i);
      list = LISPUSH(LISPUSH(list, 0), -i);
      continue;
    }
    if (RecordedFieldsDiffer(t, d)) {
      list = LISPUSH(LISPUSH(list, tirk::model::SaveLayerState(d)), i);
      if ((t.flags & ALayer::kLocked) && !(d.flags & ALayer::kLocked)) result = 2;
    }
    d = t;
  }
  return result;
}

int32_t ALayerTabelle::RemoveDeleted(int32_t from) {
  if (from < 0) from = 0;
  int32_t k = 0;
  for (int32_t p = from; p < m_layerCount; ++p) {
    if (Record(p).flags & ALayer::kDeleted) {
      ++k;
      if (m_index)
        for (int32_t e = 0; e < m_indexCount; ++e)
          if (m_index[e] >= p) --m_index[e];
    } else if (k > 0) {
      Record(p - k) = Record(p);
    }
  }
  m_layerCount -= k;
  return m_layerCount;
}

void FreeSavedTriple(int32_t handle) {
  if (handle < 1) return;
  int32_t words[3] = {};
  MemGetBytes(handle, words, sizeof words);
  if (words[2] > 0) MemFreeBytes(words[2]);
  MemFreeBytes(handle);
}

int CheckLayerName(std::u16string_view name, int mode) {
  if (mode == 0) mode = GetLayerHost().GetParameterInt(kNameRuleParameter);
  if (mode == 1) {
    if (name.empty()) return kMsgNameEmpty;
    if (name.size() > 31) return kMsgNameTooLong;
    for (char16_t c : name) {
      const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                      c == u'$' || c == u'-' || c == u'_';
      if (!ok) return kMsgNameStrict;
    }
    return 0;
  }
  if (mode == 2) {
    if (name.empty()) return kMsgNameEmpty;
    static constexpr std::u16string_view kForbidden = u"\"*,/:;<=>?\\`|";
    for (char16_t c : name)
      if (c < 32 || kForbidden.find(c) != std::u16string_view::npos) return kMsgNameLoose;
    return 0;
  }
  return 0;
}

int ClassifyLayerNumber(int32_t value) {
  if (value < -99999) return -1;
  return value > 99999 ? 1 : 0;
}
