#include "params/gui/WxPicker.h"

#include "app/gui/WxText.h"
#include "app/gui/WxIds.h"
#include "graphics/DcOutput.h"
#include "graphics/LayerKernelServices.h"
#include "graphics/RasterCanvas.h"
#include "styles/LTypTable.h"
#include "params/LayerInputs.h"
#include "params/ParamRegistry.h"
#include "params/gui/WxParamControl.h"
#include "platform/codepage.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>

namespace {

constexpr int kBundleFilterId = 4589;

wxColour ToWx(const ParamColour& c) {
  if (!c.isSystem) return wxColour(c.r, c.g, c.b);
  switch (c.system) {
    case SysColour::BtnText: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    case SysColour::BtnFace: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    case SysColour::BtnShadow: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    case SysColour::BtnHighlight: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    case SysColour::DarkShadow3D: return wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    case SysColour::Window: return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    case SysColour::WindowText: return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    case SysColour::Highlight: return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    case SysColour::HighlightText: return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  }
  return *wxBLACK;
}

wxRect ToWx(const ParamRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }
ParamRect FromWx(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// The last size of each resizable picker in this run, by placement key.
std::map<int32_t, wxSize>& RememberedSizes() {
  static std::map<int32_t, wxSize> sizes;
  return sizes;
}

const char* PickerLabel(int32_t templateId) {
  switch (templateId) {
    case 1067: return "Ebene:";
    case 1068: return "Farbe:";
    default: return "LType:";
  }
}

class WxPickerHost : public PickerHost {
 public:
  bool CreatePickerWindow(DlgBtnParam& picker, int32_t templateId, ParamControl* button) override {
    auto* wxButton = dynamic_cast<WxParamControl*>(button);
    new WxPickerDialog(picker, templateId, wxButton ? wxButton->Window() : nullptr);
    return true;
  }
};

}  // namespace

// The canvas.

int32_t WxParamCanvas::TextHeight() { return m_dc.GetCharHeight(); }

int32_t WxParamCanvas::TextDescent() {
  wxCoord w = 0, h = 0, descent = 0;
  m_dc.GetTextExtent("Ag", &w, &h, &descent);
  return descent;
}

int32_t WxParamCanvas::TextWidth(const std::string& text) { return m_dc.GetTextExtent(FromUtf8(text)).x; }

int32_t WxParamCanvas::AverageCharWidth() { return m_dc.GetCharWidth(); }

void WxParamCanvas::FillRect(const ParamRect& r, const ParamColour& colour) {
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(wxBrush(ToWx(colour)));
  m_dc.DrawRectangle(ToWx(r));
}

void WxParamCanvas::DrawText(const std::string& text, const ParamRect& r, uint32_t flags, const ParamColour& fg,
                             const ParamColour& bg) {
  wxString shown = FromUtf8(text);
  if (flags & kTextEllipsis) shown = wxControl::Ellipsize(shown, m_dc, wxELLIPSIZE_END, r.Width());
  const wxSize extent = m_dc.GetTextExtent(shown);
  int32_t x = r.left;
  if (flags & kTextRight) x = r.right - extent.x;
  else if (flags & kTextCentre) x = (r.left + r.right - extent.x) / 2;
  const int32_t y = (flags & kTextVCentre) ? (r.top + r.bottom - extent.y) / 2 : r.top;
  if (flags & kTextOpaque) FillRect(r, bg);
  wxDCClipper clip(m_dc, ToWx(r));
  m_dc.SetTextForeground(ToWx(fg));
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  m_dc.DrawText(shown, x, y);
}

void WxParamCanvas::DrawTextAt(const std::string& text, int32_t x, int32_t y, const ParamRect& clip, uint32_t flags,
                               const ParamColour& fg, const ParamColour& bg) {
  const wxString shown = FromUtf8(text);
  if (flags & kTextCentre) x -= m_dc.GetTextExtent(shown).x / 2;
  if (flags & kTextOpaque) FillRect(clip, bg);
  wxDCClipper clipper(m_dc, ToWx(clip));
  m_dc.SetTextForeground(ToWx(fg));
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  m_dc.DrawText(shown, x, y);
}

void WxParamCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ParamColour& colour) {
  m_dc.SetPen(wxPen(ToWx(colour), 1));
  m_dc.DrawLine(x0, y0, x1, y1);
}

void WxParamCanvas::FocusRect(const ParamRect& r) {
  m_dc.SetPen(wxPen(ToWx(ParamColour::Sys(SysColour::WindowText)), 1, wxPENSTYLE_DOT));
  m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  m_dc.DrawRectangle(ToWx(r));
}

void WxParamCanvas::DrawLineTypeSample(int32_t value, const ParamRect& r, double scale) {
  const int32_t number = value == -3 ? 1 : value < 0 ? ResolveParamLineType(value) : value;
  if (number <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
  // The pattern is drawn by the program's own output on a canvas of the
  // rectangle's size; what it drew goes onto the control.
  RasterCanvas canvas(r.Width(), r.Height());
  canvas.Clear(0xFFFFFF);
  DrawLTypPreview(number, canvas, {0, 0, r.Width(), r.Height()}, scale);
  wxImage image(r.Width(), r.Height());
  image.InitAlpha();
  const wxColour ink = ToWx(ParamColour::Sys(SysColour::WindowText));
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      const bool drawn = canvas.Pixel(x, y) != 0xFFFFFF;
      image.SetRGB(x, y, ink.Red(), ink.Green(), ink.Blue());
      image.SetAlpha(x, y, drawn ? 255 : 0);
    }
  m_dc.DrawBitmap(wxBitmap(image), r.left, r.top, true);
}

void WxParamCanvas::DrawColourSwatch(int32_t value, int32_t controlId, const ParamRect& r) {
  const int32_t index = value == -3 ? 1 : value < 0 ? ResolveParamColour(value, controlId) : value;
  if (index <= 0 || index > 255 || r.Width() < 3) return;
  // The entry of the program's palette, realised for this one swatch.
  const RasterCanvas::Palette* palette = DcOutput::AcquireOutputPalette();
  const RGBQUAD e = palette->entries[index];
  DcOutput::ReleaseOutputPalette();
  m_dc.SetBrush(wxBrush(wxColour(e.rgbRed, e.rgbGreen, e.rgbBlue)));
  m_dc.DrawRectangle(ToWx(r));
  m_dc.SetBrush(wxNullBrush);
}

// The button.

WxPickerButton::WxPickerButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
  SetLabel(label);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxBEGIN_EVENT_TABLE(WxPickerButton, wxControl)
  EVT_PAINT(WxPickerButton::OnPaint)
wxEND_EVENT_TABLE()

void WxPickerButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetFont(GetFont());
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  dc.DrawText(FaceText(), 4, 2);
}

wxString WxPickerButton::FaceText() const {
  // No picker draws it (there is none for its kind yet): the parameter's
  // value as text, never the place-holder text of the template.
  const Parameter* p = FindParameter(FromWxId(GetId()));
  return p ? FromUtf8(p->GetText(p->GetInt())) : GetLabel();
}

wxSize WxPickerButton::DoGetBestSize() const { return wxSize(GetCharWidth() * 14, GetCharHeight() + 8); }

// The owner-drawn combo box.

WxOwnerDrawnCombo::WxOwnerDrawnCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_READONLY) {}

void WxOwnerDrawnCombo::SetDrawer(ParInputCbOwnerDraw* input) {
  m_drawer = input;
  const int rows = input ? input->maxVisibleItems : 0;
  // 0 leaves the list height to the system.
  SetPopupMaxHeight(rows > 0 ? static_cast<int>(OnMeasureItem(0)) * rows + 2 : -1);
  Refresh();
}

void WxOwnerDrawnCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (item == wxNOT_FOUND) return;
  if (!m_drawer) {
    wxOwnerDrawnComboBox::OnDrawItem(dc, rect, item, flags);
    return;
  }
  WxParamCanvas canvas(dc);
  DrawItemRecord r;
  r.canvas = &canvas;
  r.rect = FromWx(rect);
  r.itemId = item;
  r.itemData = HasClientUntypedData()
                   ? static_cast<int32_t>(reinterpret_cast<intptr_t>(GetClientData(static_cast<unsigned>(item))))
                   : -1;
  r.action = DrawItemRecord::kDrawEntire;
  if (flags & wxODCB_PAINTING_SELECTED) r.state |= DrawItemRecord::kSelected;
  m_drawer->DrawItem(r);
}

// Measured once, as the list's rows are (see WxPickerList::OnMeasureItem).
wxCoord WxOwnerDrawnCombo::OnMeasureItem(size_t) const {
  if (m_rowHeight == 0) m_rowHeight = GetCharHeight() + 4;
  return m_rowHeight;
}

// The list.

WxPickerList::WxPickerList(wxWindow* parent, DlgBtnParam& picker)
    : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS),
      m_picker(&picker) {
  Bind(wxEVT_CHAR, &WxPickerList::OnChar, this);
  Bind(wxEVT_LEFT_UP, &WxPickerList::OnLeftUp, this);
  Bind(wxEVT_MOTION, &WxPickerList::OnMotion, this);
  Bind(wxEVT_LISTBOX, &WxPickerList::OnSelect, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &WxPickerList::OnCaptureLost, this);
}

void WxPickerList::Clear() {
  m_data.clear();
  SetItemCount(0);
}

void WxPickerList::AddItem(int32_t data) { m_data.push_back(data); }

void WxPickerList::SyncRowCount() {
  if (GetItemCount() != m_data.size()) SetItemCount(m_data.size());
}

int32_t WxPickerList::ItemData(int32_t index) const {
  return index >= 0 && index < Count() ? m_data[static_cast<size_t>(index)] : -1;
}

void WxPickerList::SetSelection(int32_t index) {
  SyncRowCount();
  wxVListBox::SetSelection(index);
  if (index >= 0) ScrollToRow(static_cast<size_t>(index));
}

void WxPickerList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (!m_picker) return;
  WxParamCanvas canvas(dc);
  DrawItemRecord r;
  r.canvas = &canvas;
  r.rect = FromWx(rect);
  r.itemId = static_cast<int32_t>(n);
  r.itemData = ItemData(r.itemId);
  r.action = DrawItemRecord::kDrawEntire;
  if (IsSelected(n)) r.state |= DrawItemRecord::kSelected;
  if (IsCurrent(n) && HasFocus()) r.state |= DrawItemRecord::kFocus;
  m_picker->button.DrawListItem(r);
}

// Every row is as high as the font's line and 4 pixels: measured once, as
// the list box asks for every row's height on each layout.
wxCoord WxPickerList::OnMeasureItem(size_t) const {
  if (m_rowHeight == 0) m_rowHeight = GetCharHeight() + 4;
  return m_rowHeight;
}

void WxPickerList::OnChar(wxKeyEvent& e) {
  const wxChar ch = e.GetUnicodeKey();
  if (!m_picker || ch == WXK_NONE || (ch < 0x20 && ch != WXK_BACK)) {
    e.Skip();
    return;
  }
  m_picker->OnListChar(static_cast<char16_t>(ch));
}

void WxPickerList::TrackOpeningPress() {
  m_tracking = false;
  if (!HasCapture()) CaptureMouse();
}

void WxPickerList::OnMotion(wxMouseEvent& e) {
  if (!m_picker) return;
  const bool inside = GetClientRect().Contains(e.GetPosition());
  if (!inside && HasCapture()) return;
  if (m_picker->OnListMouseMove(e.LeftIsDown()) && HasCapture()) m_tracking = true;
  if (m_tracking) {
    const int row = VirtualHitTest(e.GetPosition().y);
    if (row != wxNOT_FOUND && row != wxVListBox::GetSelection()) {
      wxVListBox::SetSelection(row);
      m_picker->OnListSelectionChange();
    }
  }
  e.Skip();
}

void WxPickerList::OnLeftUp(wxMouseEvent& e) {
  if (!m_picker) return;
  const bool inside = GetClientRect().Contains(e.GetPosition());
  if (HasCapture()) {
    ReleaseMouse();
    const bool tracked = m_tracking;
    m_tracking = false;
    if (!tracked) {
      // The press that opened the picker ended on the button.
      m_picker->ClearPressed();
      return;
    }
  }
  m_picker->OnListButtonUp(inside);
}

void WxPickerList::OnSelect(wxCommandEvent&) {
  if (m_picker) m_picker->OnListSelectionChange();
}

void WxPickerList::OnCaptureLost(wxMouseCaptureLostEvent&) { m_tracking = false; }

// The dialog.

WxPickerDialog::WxPickerDialog(DlgBtnParam& picker, int32_t templateId, wxWindow* button)
    : wxDialog(button ? wxGetTopLevelParent(button) : nullptr, wxID_ANY, wxString(), wxDefaultPosition,
               wxDefaultSize, wxBORDER_SIMPLE | wxSTAY_ON_TOP | (picker.resizable ? wxRESIZE_BORDER : 0)),
      m_picker(&picker) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, PickerLabel(templateId)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  top->AddStretchSpacer();
  m_takeOver = new wxButton(this, wxID_ANY, FromUtf8("Übernehmen (F7)"));
  top->Add(m_takeOver);
  sizer->Add(top, 0, wxEXPAND);
  m_typed = new wxStaticText(this, wxID_ANY, "1234");
  sizer->Add(m_typed, 0, wxEXPAND | wxLEFT, 2);
  if (templateId == 1067) {
    // The header: a click on a column orders the list by it.
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    for (int order : {1, 2}) {
      auto* column = new wxButton(this, wxID_ANY, order == 1 ? "Nr." : "Name", wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT);
      column->Bind(wxEVT_BUTTON, [this, order](wxCommandEvent&) {
        if (auto* layer = dynamic_cast<DlgBtnLayer*>(m_picker)) layer->SetListOrder(order);
      });
      header->Add(column, order == 1 ? 0 : 1);
    }
    sizer->Add(header, 0, wxEXPAND);
  }
  m_list = new WxPickerList(this, picker);
  sizer->Add(m_list, 1, wxEXPAND);
  wxComboBox* filter = nullptr;
  if (templateId == 1067) {
    // The bundle filter, as wide as the list.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Filter(Bündel):")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    filter = new wxComboBox(this, ToWxId(kBundleFilterId), wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            nullptr, wxCB_READONLY);
    row->Add(filter, 1, wxLEFT, 2);
    sizer->Add(row, 0, wxEXPAND);
  }
  SetSizer(sizer);

  m_takeOver->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_picker) m_picker->OnTakeOver();
  });
  Bind(wxEVT_ACTIVATE, &WxPickerDialog::OnActivate, this);
  Bind(wxEVT_CHAR_HOOK, &WxPickerDialog::OnCharHook, this);
  Bind(wxEVT_SIZE, &WxPickerDialog::OnSize, this);
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    if (m_picker) m_picker->ClearPressed();
    e.Skip();
  });

  const int32_t rows = picker.OnInitDialog(*this);
  m_list->SyncRowCount();
  if (auto* layer = dynamic_cast<DlgBtnLayer*>(&picker); layer && filter) {
    for (const std::u16string& entry : layer->BundleEntries())
      filter->Append(FromUtf8(tirk::platform::Utf16ToUtf8(entry)));
    filter->SetSelection(layer->BundleChoice());
    filter->Bind(wxEVT_COMBOBOX, [this, filter](wxCommandEvent&) {
      if (auto* l = dynamic_cast<DlgBtnLayer*>(m_picker)) l->ChooseBundle(filter->GetSelection());
      m_list->SyncRowCount();
      m_list->Refresh();
      m_list->SetFocus();
    });
    // While its list is open the picker stays, though it is not active.
    filter->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { m_popupOpen = true; });
    filter->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent&) {
      m_popupOpen = false;
      m_list->SetFocus();
    });
  }
  const wxWindow* owner = button ? wxGetTopLevelParent(button) : nullptr;
  const bool inDialog = dynamic_cast<const wxDialog*>(owner) != nullptr;
  if (!picker.ShowsTakeOver(inDialog ? 2 : 1)) {
    m_takeOver->Hide();
    m_takeOver->Disable();
  } else if (!picker.TakeOverAvailable()) {
    m_takeOver->Disable();
  }
  Place(rows);
  Show();
  if (wxGetMouseState().LeftIsDown()) m_list->TrackOpeningPress();
  m_list->SetFocus();
}

WxPickerDialog::~WxPickerDialog() {
  if (DlgBtnParam* p = m_picker) {
    m_picker = nullptr;
    p->WindowGone();
  }
}

void WxPickerDialog::Place(int32_t rows) {
  const int rowHeight = m_list->GetCharHeight() + 4;
  const wxSize templateSize = ConvertDialogToPixels(wxSize(120, 0));
  const ParamRect button = m_picker->buttonRect;
  Layout();
  wxSize size = GetBestSize();
  const int listBorder = m_list->GetSize().y - m_list->GetClientSize().y;
  const int aboveList = size.y - m_list->GetBestSize().y;
  SetMinSize(wxSize(templateSize.x, aboveList + listBorder + 2 * rowHeight));
  m_picker->minWidth = templateSize.x;
  m_picker->minHeight = aboveList + listBorder + 2 * rowHeight;
  if (m_picker->resizable) {
    auto it = RememberedSizes().find(m_picker->placementKey);
    size = it != RememberedSizes().end() ? it->second : ConvertDialogToPixels(wxSize(120, 184));
  } else {
    const int shown = rows < m_picker->maxRows ? rows : m_picker->maxRows;
    size.y = aboveList + listBorder + shown * rowHeight;
  }
  size.x = std::max({size.x, templateSize.x, button.Width()});
  int display = wxDisplay::GetFromPoint(wxPoint(button.left, button.bottom));
  if (display == wxNOT_FOUND) display = 0;
  const ParamRect work = FromWx(wxDisplay(static_cast<unsigned>(display)).GetClientArea());
  const ParamRect at = PlacePicker(button, size.x, size.y, work);
  SetSize(ToWx(at));
  m_picker->layoutState = 2;
}

void WxPickerDialog::ShowTypedText(const std::u16string& text) {
  if (m_typed) m_typed->SetLabel(FromUtf8(tirk::platform::Utf16ToUtf8(text)));
}

void WxPickerDialog::PostCommand(int32_t id) {
  CallAfter([this, id] {
    if (!m_picker) return;
    if (id == kPickerOk) m_picker->OnOK();
    else if (id == kPickerCancel) m_picker->OnCancel();
    else if (id == kPickerTakeOver) m_picker->OnTakeOver();
  });
}

void WxPickerDialog::DestroyPicker() {
  DlgBtnParam* p = m_picker;
  if (!p) return;
  m_picker = nullptr;
  m_list->Forget();
  if (m_list->HasCapture()) m_list->ReleaseMouse();
  Hide();
  wxDialog::Destroy();
  p->WindowGone();
}

void WxPickerDialog::OnActivate(wxActivateEvent& e) {
  e.Skip();
  if (e.GetActive() || !m_picker) return;
  // The filter's list takes the activation when it opens; its open event
  // may come just after.
  CallAfter([this] {
    if (m_picker && !m_popupOpen && !IsActive()) m_picker->OnDeactivate();
  });
}

void WxPickerDialog::OnCharHook(wxKeyEvent& e) {
  if (!m_picker) return;
  int32_t key = 0;
  switch (e.GetKeyCode()) {
    case WXK_F7: key = vk::F(7); break;
    case WXK_F4: key = vk::F(4); break;
    case WXK_ESCAPE: key = vk::kEscape; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: PostCommand(kPickerOk); return;
    default: e.Skip(); return;
  }
  if (!m_picker->PreTranslateKey(key) && key == vk::kEscape) PostCommand(kPickerCancel);
}

void WxPickerDialog::OnSize(wxSizeEvent& e) {
  e.Skip();
  if (m_picker && m_picker->layoutState == 2 && m_picker->resizable && m_picker->placementKey != 0) {
    RememberedSizes()[m_picker->placementKey] = e.GetSize();
  }
}

void EnsureWxPickerHost() {
  static WxPickerHost host;
  PickerHost* previous = SetPickerHost(&host);
  if (previous && previous != &host) SetPickerHost(previous);
}
