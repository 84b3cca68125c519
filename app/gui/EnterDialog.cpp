#include "app/gui/EnterDialog.h"

#include "app/gui/WxIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <map>

namespace {

// A remembered placement: the rectangle, and whether the user left the
// dialog where it was shown.
struct Placement {
  bool unchanged = true;
  wxRect rect;
};

std::map<int, Placement>& Placements() {
  static std::map<int, Placement> map;
  return map;
}

// Where each open dialog with a key was put when it was shown.
std::map<int, wxPoint>& ShownAt() {
  static std::map<int, wxPoint> map;
  return map;
}

struct FontMeasure {
  bool measured = false;
  int width = 0;
  int height = 0;
};
FontMeasure g_measure;

struct UiFonts {
  bool made = false;
  wxFont fonts[3];
};
UiFonts g_uiFonts;

}  // namespace

EnterDialog::EnterDialog(wxWindow* parent, int templateId, const wxString& title, bool enterIsOk, long style)
    : wxDialog(parent, templateId > 0 ? ToWxId(templateId) : wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style),
      m_enterIsOk(enterIsOk) {
  Bind(wxEVT_CHAR_HOOK, &EnterDialog::OnCharHook, this);
  Bind(wxEVT_BUTTON, &EnterDialog::OnButton, this, wxID_OK);
  Bind(wxEVT_BUTTON, &EnterDialog::OnButton, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &EnterDialog::OnClose, this);
  Bind(wxEVT_MOVE, &EnterDialog::OnMoveSize, this);
  Bind(wxEVT_SIZE, &EnterDialog::OnMoveSize, this);
}

void EnterDialog::SetPlacementKey(int key, bool resizable) {
  m_key = key;
  m_resizable = resizable;
}

bool RestoreDialogPlacement(int key, bool resizable, wxWindow& window) {
  if (key == 0) return false;
  const auto found = Placements().find(key);
  const bool known = found != Placements().end();
  if (known) {
    const Placement& p = found->second;
    // Once moved, the dialog reopens where it was left; resizable ones also
    // take their last size.
    wxRect r(p.unchanged ? window.GetPosition() : p.rect.GetPosition(),
             resizable ? p.rect.GetSize() : window.GetSize());
    ClampRectToWorkArea(r);
    window.SetSize(r);
  }
  ShownAt()[key] = window.GetPosition();
  return known;
}

bool RestoreDialogSize(int key, wxWindow& window) {
  const auto found = key != 0 ? Placements().find(key) : Placements().end();
  if (found == Placements().end()) return false;
  wxRect r(window.GetPosition(), found->second.rect.GetSize());
  ClampRectToWorkArea(r);
  window.SetSize(r);
  return true;
}

void SaveDialogPlacement(int key, const wxWindow& window) {
  if (key == 0) return;
  const auto shown = ShownAt().find(key);
  Placement& p = Placements()[key];
  const bool moved = shown == ShownAt().end() || shown->second != window.GetPosition();
  p.unchanged = p.unchanged && !moved;
  p.rect = window.GetRect();
}

bool EnterDialog::RestorePlacement() { return RestoreDialogPlacement(m_key, m_resizable, *this); }

void EnterDialog::SavePlacement() { SaveDialogPlacement(m_key, *this); }

void EnterDialog::InitPlacement() {
  if (!m_resizable) return;
  m_last = GetRect();
  SetMinSize(m_last.GetSize());
  if (m_key != 0) {
    m_state = 1;
    RestorePlacement();
  }
  m_state = 2;
  UpdateLayout();
}

void EnterDialog::UpdateLayout() {
  const wxSize old = m_last.GetSize();
  m_last = GetRect();
  OnLayoutSizeChanged(m_last.width - old.x, m_last.height - old.y);
}

void EnterDialog::OnCharHook(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  if (!m_enterIsOk && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (edit && !edit->HasFlag(wxTE_PROCESS_ENTER)) {
      edit->Navigate(wxNavigationKeyEvent::IsForward);
      return;
    }
  }
  e.Skip();
}

void EnterDialog::OnButton(wxCommandEvent& e) {
  SavePlacement();
  e.Skip();
}

void EnterDialog::OnClose(wxCloseEvent& e) {
  SavePlacement();
  e.Skip();
}

void EnterDialog::OnMoveSize(wxEvent& e) {
  e.Skip();
  if (m_resizable && m_state == 2) UpdateLayout();
}

void ClearDialogPlacements() {
  Placements().clear();
  ShownAt().clear();
}

wxRect GetWorkAreaAt(const wxPoint& at) {
  int display = wxDisplay::GetFromPoint(at);
  if (display == wxNOT_FOUND) display = 0;
  return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}

int ClampRectToWorkArea(wxRect& rect) {
  int display = wxDisplay::GetFromPoint(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
  if (display == wxNOT_FOUND) display = 0;
  const wxRect w = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  ScreenRect r{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
  const int bottom = ClampRectToWorkArea(r, {w.x, w.y, w.x + w.width, w.y + w.height});
  rect.SetPosition({r.left, r.top});
  return bottom;
}

void MeasureWindowFont(const wxWindow* window) {
  if (!window) {
    g_measure.measured = false;
    return;
  }
  if (g_measure.measured) return;
  g_measure.width = window->GetCharWidth();
  g_measure.height = window->GetCharHeight();
  g_measure.measured = true;
}

wxSize DlgUnitsToPixels(const wxSize& in) {
  int width = g_measure.width, height = g_measure.height;
  if (!g_measure.measured) {
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxSize px = font.GetPixelSize();
    height = px.y > 0 ? px.y : font.GetPointSize() * 4 / 3;
    width = px.x > 0 ? px.x : height / 2;
  }
  const DlgSize s = DlgUnitsToPixels(DlgSize{in.x, in.y}, width, height);
  return {s.x, s.y};
}

wxRect MapDialogRectFor(const wxWindow* window, const wxFont* font, const wxRect& in) {
  if (!window) return in;
  if (dynamic_cast<const wxDialog*>(window)) {
    const wxPoint at = window->ConvertDialogToPixels(in.GetPosition());
    const wxPoint end = window->ConvertDialogToPixels(in.GetBottomRight() + wxPoint(1, 1));
    return {at, wxSize(end.x - at.x, end.y - at.y)};
  }
  wxClientDC dc(const_cast<wxWindow*>(window));
  dc.SetFont(font ? *font : window->GetFont());
  const wxSize alphabet = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int h = HorizontalBaseUnit(alphabet.x), v = dc.GetCharHeight();
  const int left = MulDivRound(in.x, h, 4), top = MulDivRound(in.y, v, 8);
  const int right = MulDivRound(in.x + in.width, h, 4), bottom = MulDivRound(in.y + in.height, v, 8);
  return {left, top, right - left, bottom - top};
}

bool CreateUiFonts() {
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (!gui.IsOk()) return false;
  // GTK has one user-interface font; the three kinds share it.
  for (wxFont& f : g_uiFonts.fonts) f = gui;
  g_uiFonts.made = true;
  return true;
}

wxFont GetUiFont(int kind) {
  if (g_uiFonts.made && kind >= 1 && kind <= 3) return g_uiFonts.fonts[kind - 1];
  return wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT);
}

bool IsEditControl(const wxWindow* window) { return dynamic_cast<const wxTextCtrl*>(window) != nullptr; }

int GetControlKind(const wxWindow* window) {
  if (!window) return 0;
  if (dynamic_cast<const wxStaticText*>(window)) return ControlKindOfClass("Static");
  if (dynamic_cast<const wxTextCtrl*>(window)) return ControlKindOfClass("Edit");
  if (dynamic_cast<const wxListBox*>(window)) return ControlKindOfClass("ListBox");
  if (dynamic_cast<const wxComboBox*>(window) || dynamic_cast<const wxChoice*>(window))
    return ControlKindOfClass("ComboBox");
  if (dynamic_cast<const wxButton*>(window) || dynamic_cast<const wxCheckBox*>(window) ||
      dynamic_cast<const wxRadioButton*>(window))
    return ControlKindOfClass("Button");
  if (dynamic_cast<const wxTreeCtrl*>(window)) return ControlKindOfClass("SysTreeView32");
  return 0;
}

bool ShowEnableWnd(wxWindow* window, bool on) {
  if (!window) return false;
  if (on) {
    window->Enable();
    window->Show();
  } else {
    window->Hide();
    window->Disable();
  }
  return true;
}

void ShowStyleNameEdit(wxWindow* list, wxTextCtrl* nameEdit, const std::vector<wxWindow*>& styleButtons,
                       const wxString& name) {
  ShowEnableWnd(list, false);
  ShowEnableWnd(nameEdit, true);
  for (wxWindow* b : styleButtons) ShowEnableWnd(b, false);
  if (!nameEdit) return;
  if (name.empty()) {
    nameEdit->Clear();
    nameEdit->SetFocus();
  } else {
    nameEdit->ChangeValue(name);
    nameEdit->Enable(false);
  }
}

void MoveDlgItemBy(wxWindow* dialog, int id, int dx, int dy) {
  wxWindow* item = dialog ? dialog->FindWindow(ToWxId(id)) : nullptr;
  if (item) item->Move(item->GetPosition() + wxPoint(dx, dy));
}

bool ResizeDlgItemBy(wxWindow* dialog, int id, int dw, int dh) {
  wxWindow* item = dialog ? dialog->FindWindow(ToWxId(id)) : nullptr;
  if (!item) return false;
  item->SetSize(item->GetSize() + wxSize(dw, dh));
  item->Refresh(true);
  return true;
}
