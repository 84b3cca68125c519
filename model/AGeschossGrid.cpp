#include "model/AGeschossGrid.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/AGeschossTabelle.h"
#include "model/AGeschossVerwaltung.h"
#include "model/ALayerGrid.h"
#include "model/LayerText.h"
#include "platform/codepage.h"

namespace {

// The first storey of an empty table has no neighbour to take its heights
// from. All heights 0 would give an empty 2D and 3D band, and the storey's
// floor plan would show nothing: it starts as a ground floor at level 0 with
// the wall input's standard height (Z oben 2.60), a 0.20 slab, the plan cut
// at 1.00 and both bands from the floor to the top of the slab.
AGeschoss FirstStorey() {
  AGeschoss s;
  s.wallHeight = 2.6;
  s.slabThickness = 0.2;
  s.sectionHeight = 1.0;
  s.to3D = s.to2D = s.wallHeight + s.slabThickness;
  return s;
}

double* Height(AGeschoss& s, int column) {
  switch (column) {
    case 3: return &s.floorLevel;
    case 4: return &s.floorBuildUp;
    case 5: return &s.wallHeight;
    case 6: return &s.slabThickness;
    case 7: return &s.sectionHeight;
    case 8: return &s.from3D;
    case 9: return &s.to3D;
    case 10: return &s.from2D;
    case 11: return &s.to2D;
    default: return nullptr;
  }
}

// " %lf": a real number after optional white space; false when none, and
// for "nan", "inf" or a number beyond the doubles (no height is one).
bool ReadReal(const std::u16string& text, double& value) {
  const std::string narrow = tirk::platform::Utf16ToUtf8(text);
  const char* p = narrow.c_str();
  char* end = nullptr;
  const double v = std::strtod(p, &end);
  if (end == p || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

std::u16string StepStoreyName(const std::u16string& name, int step) {
  std::size_t e = name.size();
  while (e > 0 && !(name[e - 1] >= u'0' && name[e - 1] <= u'9')) --e;
  if (e == 0) return name;
  std::size_t b = e;
  while (b > 0 && name[b - 1] >= u'0' && name[b - 1] <= u'9') --b;
  if (b > 0 && name[b - 1] == u'-') --b;
  const std::u16string run = name.substr(b, e - b);
  int32_t v = 0;
  tirk::model::LeadingNumber(run, v);
  const std::u16string next = tirk::model::NumberText(v + step);
  std::u16string out;
  for (std::size_t i = 0; i < name.size();) {
    if (name.compare(i, run.size(), run) == 0) {
      out += next;
      i += run.size();
    } else {
      out += name[i++];
    }
  }
  return out;
}

void AGeschossGrid::SetTable(AGeschossTabelle* table) {
  m_table = table;
  m_descending = IsFloorSortingReversed();
}

int32_t AGeschossGrid::RowCount() const { return m_table ? m_table->GetCount() - 1 : 0; }

int32_t AGeschossGrid::StoreyOfRow(int32_t row) const { return m_descending ? m_table->GetCount() - row : row; }

int32_t AGeschossGrid::RowOfStorey(int32_t index) const { return m_descending ? m_table->GetCount() - index : index; }

std::u16string AGeschossGrid::ColumnHeader(int column) {
  static const char16_t* const kHeaders[] = {u"",           u"Nr.",         u"Name",        u"Höhe RFB",
                                             u"Bodenaufbau", u"Wandhöhe",    u"Deckenstärke", u"Schnitthöhe",
                                             u"3D von Höhe", u"3D bis Höhe", u"2D von Höhe", u"2D bis Höhe"};
  return column >= 0 && column <= kColumns ? kHeaders[column] : u"";
}

std::u16string AGeschossGrid::CellText(int32_t row, int column) const {
  if (!m_table) return {};
  AGeschoss& s = *m_table->GetGeschoss(StoreyOfRow(row));
  if (column == 1) return tirk::model::NumberText(s.number);
  if (column == 2) return s.name;
  const double* h = Height(s, column);
  if (!h) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", *h);
  return tirk::platform::Utf8ToUtf16(buf);
}

bool AGeschossGrid::SetCellText(int32_t row, int column, const std::u16string& typed) {
  if (!m_table) return false;
  std::u16string text = TrimWhite(typed);
  if (column > 2)
    for (char16_t& c : text)
      if (c == u',') c = u'.';
  const int32_t index = StoreyOfRow(row);
  if (index < 1 || index >= m_table->GetCount()) return false;
  AGeschoss s = *m_table->GetGeschoss(index);
  bool restack = false;
  if (column == 1) {
    int32_t v = 0;
    if (!tirk::model::LeadingNumber(text, v) || v == s.number) return false;
    s.number = v;
    restack = true;
  } else if (column == 2) {
    if (tirk::model::EqualNoCase(text, s.name)) return false;
    s.name = text;
  } else {
    double* field = Height(s, column);
    double v = 0.0;
    if (!field || !ReadReal(text, v)) return false;
    if (column >= 4 && column <= 6) v = std::fabs(v);
    if (v == *field) return false;
    const double d = v - *field;
    *field = v;
    if (column == 3) {
      for (int c = 7; c <= 11; ++c) *Height(s, c) += d;
      restack = true;
    }
    restack |= column == 5 || column == 6;
  }
  m_table->SetGeschoss(index, s);
  if (restack) {
    const bool fromAbove = (column == 5 || column == 6) && s.number < 0 && index < m_table->GetCount() - 1;
    m_table->Restack(fromAbove ? index + 1 : index, 1);
  }
  return true;
}

int32_t AGeschossGrid::InsertStorey(bool atTop) {
  if (!m_table) return 0;
  const bool hadStoreys = m_table->GetCount() > 1;
  AGeschoss s = hadStoreys ? AGeschoss() : FirstStorey();
  if (hadStoreys) {
    const AGeschoss& n = *m_table->GetGeschoss(atTop ? m_table->GetCount() - 1 : 1);
    s = n;
    s.flags = 0;
    s.number = n.number + (atTop ? 1 : -1);
    s.name = StepStoreyName(n.name, atTop ? 1 : -1);
  }
  m_table->Add(&s, atTop);
  if (hadStoreys) m_table->Restack(atTop ? 1 : 2, 1);
  return RowOfStorey(atTop ? m_table->GetCount() - 1 : 1);
}

int32_t AGeschossGrid::DeleteStorey(int32_t row) {
  if (!m_table || row < 1 || row > RowCount()) return 0;
  m_table->DeleteStorey(StoreyOfRow(row));
  const int32_t rows = RowCount();
  return row < rows ? row : rows;
}

int32_t AGeschossGrid::ToggleOrder(int32_t row) {
  const int32_t index = m_table && row >= 1 ? StoreyOfRow(row) : 0;
  ToggleFloorSorting();
  m_descending = IsFloorSortingReversed();
  return index > 0 ? RowOfStorey(index) : 0;
}
