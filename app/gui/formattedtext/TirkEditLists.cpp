#include "app/gui/formattedtext/TirkEditLists.h"

#include <algorithm>
#include <cmath>

#include "app/NumberFormat.h"
#include "app/TextConv.h"
#include "app/gui/WxText.h"
#include "app/gui/formattedtext/TirkEditView.h"
#include "graphics/CadFont.h"
#include "graphics/formattedtext/TextEngine.h"
#include "params/ParamTarget.h"

namespace {

int32_t g_sizes[TirkEditSizeList::kTableSize] = {200, 300, 400, 500};
int32_t g_sizeCount = 4;

void Report(const TirkEditOwner& owner, TirkEditFormatNotify& r) {
  if (owner) owner(r);
}

// The leading decimal digits of a text ("75%" gives 75, no digits 0).
int LeadingNumber(const wxString& text) {
  long value = 0;
  for (wxUniChar c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 100000) break;
  }
  return static_cast<int>(value);
}

}  // namespace

bool HasFocusWithin(const wxWindow* window) {
  for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == window) return true;
  return false;
}

wxString HeightText(int32_t height) {
  if (height <= 0) return wxString();
  return FromUtf8(FormatNumber(UnitFromTwips(height), 3));
}

// ---------------------------------------------------------------- fonts

void AppendTrueTypeFontNames(wxItemContainer& list) {
  for (int32_t n = 10; n <= CadFont::GetCount(); ++n) {
    char16_t face[kCadFontNameUnits] = {};
    uint8_t charset = 0, pitch = 0;
    CadFontGetInfo(n, face, &charset, &pitch);
    wxString name;
    for (const char16_t* c = face; *c; ++c) name << wxUniChar(*c);
    list.Append(name);
  }
}

bool TirkEditFontList::Create(wxWindow* parent, TirkEditOwner owner, const wxRect& rect, int id) {
  m_owner = std::move(owner);
  if (!wxChoice::Create(parent, id, rect.GetPosition(), rect.GetSize())) return false;
  AppendTrueTypeFontNames(*this);
  if (GetCount() > 0) SetSelection(0);
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelEndOk(); });
  Bind(wxEVT_KEY_DOWN, &TirkEditFontList::OnKey, this);
  return true;
}

void TirkEditFontList::SetFontIndex(int index) {
  if (HasFocusWithin(this) || index == GetSelection()) return;
  SetSelection(index >= 0 && index < static_cast<int>(GetCount()) ? index : wxNOT_FOUND);
}

void TirkEditFontList::OnSelEndOk() {
  const int i = GetSelection();
  if (i == wxNOT_FOUND) return;
  TirkEditFormatNotify r;
  r.senderId = GetId();
  r.code = TirkEditFormatNotify::kFont;
  r.font = i;
  Report(m_owner, r);
  FocusActiveView();
}

void TirkEditFontList::OnKey(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) {
    OnSelEndOk();
    return;
  }
  if (e.GetKeyCode() == WXK_ESCAPE) {
    FocusActiveView();
    return;
  }
  e.Skip();
}

// ---------------------------------------------------------- value lists

bool TirkEditValueList::Create(wxWindow* parent, TirkEditOwner owner, const wxRect& rect, int id) {
  m_owner = std::move(owner);
  if (!wxComboBox::Create(parent, id, wxString(), rect.GetPosition(), rect.GetSize(), 0, nullptr,
                          wxCB_DROPDOWN | wxTE_PROCESS_ENTER))
    return false;
  FillItems();
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelEndOk(); });
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    if (m_owner) OnSelEndOk();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    TakeValue();
    e.Skip();
  });
  Bind(wxEVT_KEY_DOWN, &TirkEditValueList::OnKey, this);
  return true;
}

void TirkEditValueList::OnSelEndOk() {
  TakeValue();
  if (!m_owner) return;
  TirkEditFormatNotify r;
  r.senderId = GetId();
  PutValue(r);
  Report(m_owner, r);
  FocusActiveView();
}

void TirkEditValueList::OnKey(wxKeyEvent& e) {
  if (m_owner && e.GetKeyCode() == WXK_ESCAPE) {
    FocusActiveView();
    return;
  }
  e.Skip();
}

// ---------------------------------------------------------------- sizes

int32_t* TirkEditSizeList::Table() { return g_sizes; }
int32_t& TirkEditSizeList::TableCount() { return g_sizeCount; }

void TirkEditSizeList::ResetTable() {
  std::fill(g_sizes, g_sizes + kTableSize, 0);
  const int32_t start[] = {200, 300, 400, 500};
  std::copy(start, start + 4, g_sizes);
  g_sizeCount = 4;
}

void TirkEditSizeList::FillSizes() {
  SetMaxLength(20);
  Clear();
  for (int32_t i = 0; i < g_sizeCount; ++i) Append(HeightText(g_sizes[i]));
}

void TirkEditSizeList::ShowSizeQuiet(int32_t height) {
  int32_t* end = g_sizes + g_sizeCount;
  int32_t* at = std::find(g_sizes, end, height);
  if (height > 0 && at != end) {
    SetSelection(static_cast<int>(at - g_sizes));
  } else {
    SetSelection(wxNOT_FOUND);
    ChangeValue(HeightText(height));
  }
  m_size = height;
}

void TirkEditSizeList::ShowWithInsertion(int32_t h) {
  if (h <= 0) {
    SetSelection(wxNOT_FOUND);
    ChangeValue(wxString());
    return;
  }
  int32_t place = g_sizeCount;
  for (int32_t i = 0; i < g_sizeCount; ++i) {
    if (g_sizes[i] == h) {
      SetSelection(i);
      return;
    }
    if (g_sizes[i] > h) {
      place = i;
      break;
    }
  }
  if (g_sizeCount < kTableSize) {
    std::copy_backward(g_sizes + place, g_sizes + g_sizeCount, g_sizes + g_sizeCount + 1);
    g_sizes[place] = h;
    ++g_sizeCount;
    Insert(HeightText(h), static_cast<unsigned>(place));
    SetSelection(place);
  } else {
    SetSelection(wxNOT_FOUND);
    ChangeValue(HeightText(h));
  }
}

void TirkEditSizeList::SetSize(int32_t height) {
  if (HasFocusWithin(this) || height == m_size) return;
  if (height < 0) {
    SetSelection(wxNOT_FOUND);
    ChangeValue(wxString());
  } else if (height == 0) {
    ChangeValue(wxString());
  } else {
    ShowWithInsertion(height);
  }
  m_size = height;
}

void TirkEditSizeList::AcceptSize() {
  const int i = GetSelection();
  // The items may lag behind a table another size list has grown: the
  // text of the chosen item decides.
  if (i != wxNOT_FOUND && i < g_sizeCount && GetString(static_cast<unsigned>(i)) == GetValue()) {
    m_size = g_sizes[i];
    return;
  }
  std::u16string text;
  for (wxUniChar c : GetValue().Left(255)) text.push_back(static_cast<char16_t>(c.GetValue()));
  double value = 0;
  if (!ParseDoubleText(text, value)) value = 0;
  const double t = TwipsFromUnit(value);
  const double n = std::trunc(t);
  if (t > 0 && t <= kLargest && n >= 1) {
    ShowWithInsertion(static_cast<int32_t>(n));
    m_size = static_cast<int32_t>(n);
  } else {
    SetSelection(0);
    m_size = g_sizes[0];
  }
}

void TirkEditSizeList::PutValue(TirkEditFormatNotify& r) const {
  r.code = TirkEditFormatNotify::kHeight;
  r.height = m_size;
}

// ----------------------------------------------------------------- zoom

void TirkEditZoomList::FillZoomItems() {
  SetMaxLength(6);
  for (const char* item : {"10%", "25%", "50%", "75%", "100%", "150%", "200%", "500%"}) Append(item);
}

void TirkEditZoomList::Accept() {
  const int i = GetSelection();
  const wxString text = i != wxNOT_FOUND && GetString(static_cast<unsigned>(i)) == GetValue()
                            ? GetString(static_cast<unsigned>(i))
                            : GetValue();
  const int value = LeadingNumber(text);
  if (value >= kMinZoom && value <= kMaxZoom)
    m_zoom = value;
  else
    ChangeValue(wxString::Format("%d%%", m_zoom));
}

void TirkEditZoomList::SetZoom(int percent) {
  if ((m_owner && HasFocusWithin(this)) || percent == m_zoom) return;
  ChangeValue(wxString::Format("%d%%", percent));
  m_zoom = percent;
}

void TirkEditZoomList::PutValue(TirkEditFormatNotify& r) const {
  r.code = TirkEditFormatNotify::kZoom;
  r.zoom = m_zoom;
}
