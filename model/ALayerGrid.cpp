#include "model/ALayerGrid.h"

#include <cwctype>

#include "app/ErrorReport.h"
#include "kernel/line_types.h"
#include "model/ALayerTabelle.h"
#include "model/LayerHost.h"
#include "model/LayerText.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

using tirk::model::EqualNoCase;
using tirk::model::LeadingNumber;
using tirk::model::NumberText;
using tirk::platform::Utf8ToUtf16;

namespace {

constexpr int32_t kCurrentLayerParameter = 5007;
constexpr int kMsgInvalidName = 10441;
constexpr int kMsgExists = 10434;
constexpr int kMsgUsedByParameter = 10429;
constexpr int kMsgNotFrozen = 10437;
constexpr int kMsgNotLocked = 10438;
constexpr int kMsgUsedLayer = 10435;
constexpr int kMaxNumber = 99999;
constexpr std::size_t kDescriptionBase = 200;

std::string Utf8(const std::u16string& s) { return tirk::platform::Utf16ToUtf8(s); }

// "Auswahl der aktuellen Ebene": the current layer parameter's label.
std::string CurrentLayerLabel() {
  const std::string text(tirk::res::Text(kCurrentLayerParameter));
  return text.substr(0, text.find('\n'));
}

bool IsCurrentLayer(int32_t layer) {
  const int32_t v = GetLayerHost().GetLayerParameter(kCurrentLayerParameter);
  return (v < 0 ? ~v : v) == layer;
}

// " %d": leading white space, a sign, digits; false when no digit comes first.
bool ReadInt(const std::u16string& text, int32_t& value) { return LeadingNumber(text, value); }

std::u16string IntText(int32_t v) { return NumberText(v); }

}  // namespace

std::u16string TrimWhite(const std::u16string& text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (e > b && std::iswspace(static_cast<wint_t>(text[e - 1]))) --e;
  while (b < e && std::iswspace(static_cast<wint_t>(text[b]))) ++b;
  return text.substr(b, e - b);
}

int32_t ALayerGrid::RowCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < m_table.GetLayerCount(); ++i)
    if (!m_table.IsDeleted(i) && m_table.IsListed(i)) ++n;
  return n;
}

int32_t ALayerGrid::LayerOfRow(int32_t row) const {
  const int32_t n = m_table.GetSortedIndex(row - 1, 1);
  return n < 0 ? 0 : n;
}

int32_t ALayerGrid::RowOfLayer(int32_t layer) const {
  for (int32_t r = 1;; ++r) {
    const int32_t n = m_table.GetSortedIndex(r - 1, 1);
    if (n < 0) return 0;
    if (n == layer) return r;
  }
}

std::u16string ALayerGrid::ColumnHeader(int column) {
  static const char16_t* const kHeaders[] = {u"", u"B", u"F", u"S", u"E", u"Nr.", u"Name", u"F", u"L", u"WF", u"WL"};
  return column >= 0 && column <= kColumns ? kHeaders[column] : u"";
}

std::u16string ALayerGrid::CellText(int32_t row, int column) const {
  const ALayer* l = m_table.GetLayer(LayerOfRow(row));
  if (!l) return {};
  switch (column) {
    case kUsed:
      if (l->flags & ALayer::kUsed) return Utf8ToUtf16(tirk::res::Text(13831));
      if (l->flags & ALayer::kUsedIndirectly) return Utf8ToUtf16(tirk::res::Text(13832));
      return {};
    case kFrozen: return l->flags & ALayer::kFrozen ? Utf8ToUtf16(tirk::res::Text(13822)) : u"";
    case kLocked: return l->flags & ALayer::kLocked ? Utf8ToUtf16(tirk::res::Text(13823)) : u"";
    case kOnOff:
      if (!(l->flags & ALayer::kOff)) return u"1";
      return l->flags & ALayer::kVisibleMark ? u" " : u"0";
    case kNumber: return l->name;
    case kName: return l->description;
    case kColour: return IntText(l->colour);
    case kLineType: return IntText(l->lineType);
    case kColour2: return l->defaultColour == -1 ? u"E" : IntText(l->defaultColour);
    case kLineType2: return l->defaultLineType == -1 ? u"E" : IntText(l->defaultLineType);
    default: return {};
  }
}

bool ALayerGrid::SetCellText(int32_t row, int column, const std::u16string& typed) {
  const int32_t n = LayerOfRow(row);
  const ALayer* current = m_table.GetLayer(n);
  if (!current) return false;
  ALayer copy = *current;
  const std::u16string text = TrimWhite(typed);
  int32_t v = 0;
  const int32_t patterns = GetLinienMusterCount();
  // "E" means none (-1) in the second colour and line type.
  auto second = [&](int32_t high, int32_t& field) {
    if (!text.empty() && (text[0] == u'E' || text[0] == u'e'))
      v = -1;
    else if (!ReadInt(text, v) || v < 0 || v > high)
      return false;
    if (v == field) return false;
    field = v;
    return true;
  };
  switch (column) {
    case kNumber: {
      if (text == copy.name) return false;
      if (!ReadInt(text, v) || ClassifyLayerNumber(v) != 0) v = 0;
      const std::u16string name = IntText(v);
      if (m_table.FindName(name) >= 0) return false;
      copy.name = name;
      break;
    }
    case kName:
      if (EqualNoCase(text, copy.description)) return false;
      if (CheckLayerName(text, 0) != 0 || m_table.FindDescription(text) >= 0) return false;
      copy.description = text;
      break;
    case kColour:
      if (!ReadInt(text, v) || v == copy.colour || v < 1 || v > 255) return false;
      copy.colour = v;
      break;
    case kLineType:
      if (!ReadInt(text, v) || v == copy.lineType || v < 1 || v > patterns) return false;
      copy.lineType = v;
      break;
    case kColour2:
      if (!second(255, copy.defaultColour)) return false;
      break;
    case kLineType2:
      if (!second(patterns, copy.defaultLineType)) return false;
      break;
    default: return false;
  }
  m_table.SetLayer(n, copy);
  return true;
}

bool ALayerGrid::ValidateName(int32_t row, const std::u16string& typed, std::string& message) const {
  const ALayer* l = m_table.GetLayer(LayerOfRow(row));
  const std::u16string text = TrimWhite(typed);
  if (l && EqualNoCase(text, l->description)) return true;
  if (CheckLayerName(text, 0) == 0 && m_table.FindDescription(text) < 0) return true;
  const std::string shown = Utf8(typed);
  FormatErrorMessage(message, kMsgInvalidName, 0, shown);
  if (const int id = CheckLayerName(typed, 0); id != 0)
    FormatErrorMessage(message, id, 0, shown);
  else if (m_table.FindDescription(typed) >= 0)
    FormatErrorMessage(message, kMsgExists, 0, shown);
  return false;
}

bool ALayerGrid::IsRowSelected(int32_t row) const { return m_table.IsMarked(LayerOfRow(row)) != 0; }

void ALayerGrid::SelectRow(int32_t row, bool select) { m_table.SetMarked(LayerOfRow(row), select ? 1 : 0); }

void ALayerGrid::DeselectAllRows() { m_table.ClearMarks(); }

int32_t ALayerGrid::SelectedCount() const {
  int32_t k = 0;
  for (int32_t i = 0; i < m_table.GetLayerCount(); ++i)
    if (!m_table.IsDeleted(i) && m_table.IsMarked(i)) ++k;
  return k;
}

bool ALayerGrid::ToggleLock(int32_t row, int32_t mask, int refusal) {
  const bool frozen = mask == ALayer::kFrozen;
  const int32_t clicked = LayerOfRow(row);
  const bool has = (m_table.GetLayer(clicked)->flags & mask) != 0;
  bool changed = false;
  std::string report;
  for (int32_t i = 0; i < m_table.GetLayerCount(); ++i) {
    if (m_table.IsDeleted(i) || !m_table.IsMarked(i)) continue;
    const bool flag = (m_table.GetLayer(i)->flags & mask) != 0;
    if (has) {
      if (flag) changed |= (frozen ? m_table.SetFrozen(i, 0) : m_table.SetLocked(i, 0)) != 0;
    } else if (!flag) {
      if (IsCurrentLayer(i)) {
        report += "\n";
        FormatErrorMessage(report, refusal, 0, Utf8(m_table.GetLayer(i)->name));
        FormatErrorMessage(report, kMsgUsedByParameter, 0, CurrentLayerLabel());
        continue;
      }
      changed |= (frozen ? m_table.SetFrozen(i, 1) : m_table.SetLocked(i, 1)) != 0;
    }
  }
  if (!report.empty()) ShowWarning(nullptr, report);
  return changed;
}

bool ALayerGrid::ToggleFrozen(int32_t row) { return ToggleLock(row, ALayer::kFrozen, kMsgNotFrozen); }

bool ALayerGrid::ToggleLocked(int32_t row) { return ToggleLock(row, ALayer::kLocked, kMsgNotLocked); }

bool ALayerGrid::ToggleOnOff(int32_t row) {
  const bool on = m_table.IsOff(LayerOfRow(row)) != 0;
  bool changed = false;
  int counter = 0;
  std::string report;
  for (int32_t i = 0; i < m_table.GetLayerCount(); ++i) {
    if (m_table.IsDeleted(i) || !m_table.IsMarked(i)) continue;
    const bool off = m_table.IsOff(i) != 0;
    if (on && off) changed |= m_table.SwitchOn(i, counter, report, 0) != 0;
    if (!on && !off) changed |= m_table.SwitchOff(i, counter, report, 0) != 0;
  }
  if (!report.empty()) ShowWarning(nullptr, report);
  return changed;
}

int32_t ALayerGrid::NewLayer(int32_t modelRow) {
  const ALayer model = *m_table.GetLayer(LayerOfRow(modelRow));
  ALayer layer = model;
  layer.flags &= ~(ALayer::kUsed | ALayer::kUsedIndirectly | ALayer::kOff | ALayer::kHidden | ALayer::kMark);
  int32_t n = 0;
  LeadingNumber(model.name, n);
  do {
    n = n + 1 > kMaxNumber ? 0 : n + 1;
  } while (m_table.FindName(IntText(n)) >= 0);
  layer.name = IntText(n);
  std::u16string base = model.description.substr(0, kDescriptionBase);
  while (!base.empty() && base.back() >= u'0' && base.back() <= u'9') base.pop_back();
  if (base.empty()) base = u"Layer";
  int32_t counter = EqualNoCase(base, u"Layer") ? n : 1;
  while (m_table.FindDescription(base + IntText(counter)) >= 0) ++counter;
  layer.description = base + IntText(counter);
  const int32_t added = m_table.Add(layer);
  if (added < 1) return 0;
  m_table.SortIndex();
  DeselectAllRows();
  const int32_t row = RowOfLayer(added);
  SelectRow(row, true);
  return row;
}

int32_t ALayerGrid::DeleteSelectedLayers() {
  for (int32_t e = 0; e < m_table.GetIndexCount(); ++e) {
    const int32_t i = m_table.GetSortedIndex(e, 0);
    if (i <= 0 || !m_table.IsMarked(i)) continue;
    if (m_table.IsUsed(i) || m_table.IsUsedIndirectly(i)) {
      ShowError(nullptr, kMsgUsedLayer, 0, Utf8(m_table.GetLayer(i)->name));
      return 0;
    }
    if (IsCurrentLayer(i)) {
      ShowError(nullptr, kMsgUsedByParameter, 0, CurrentLayerLabel());
      return 0;
    }
  }
  int32_t k = 0;
  for (int32_t i = 1; i < m_table.GetLayerCount(); ++i) {
    if (m_table.IsDeleted(i) || !m_table.IsMarked(i)) continue;
    m_table.DeleteLayer(i);
    ++k;
  }
  if (k > 0) {
    m_table.SortIndex();
    DeselectAllRows();
  }
  return k;
}
