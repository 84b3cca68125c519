#include "app/gui/formattedtext/TirkEditDlg.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/formattedtext/TirkEditBars.h"
#include "app/gui/formattedtext/TirkEditRuler.h"
#include "app/gui/formattedtext/TirkEditView.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "platform/codepage.h"

namespace {

constexpr int kSave = 24069, kDiscard = 24070, kNothing = 24068;
constexpr int kToolBar = 59392, kFormBar = 59367, kRuler = 59369, kStatusBar = 59393;
constexpr int kDiscardQuestion = 24072;
constexpr int kMissingFont = 10691;

TirkEditDlg* g_current = nullptr;
// The editor's placement from one opening to the next (none at start).
wxRect g_placement;

int Id(int id) { return EditorWxId(id); }

// Routing: the view first, then the frame's own commands.
bool IsEditorCommand(int id) {
  return (id >= 24024 && id <= 24080) || (id >= 57600 && id <= 57700) || id == kToolBar || id == kFormBar ||
         id == kRuler || id == kStatusBar || id == 59140;
}

class WxTirkEditorHost : public TirkEditorHost {
 public:
  int Run(FormText3D* text, void* parent, int32_t& blank) override {
    wxWindow* owner = static_cast<wxWindow*>(parent);
    if (!owner) owner = MainWindow();
    TirkEditDlg dialog(text, owner);
    const int result = dialog.DoModal();
    blank = dialog.IsBlank();
    return result == TirkEditDlg::kOk ? kOk : kCancel;
  }
};

// A face the system lacks is said once, when the program is idle again
// (the layout that finds it may run inside a paint).
void ReportMissingFont(const std::u16string& wanted, const std::u16string&) {
  const std::string name = tirk::platform::Utf16ToUtf8(wanted);
  if (!wxTheApp) return;
  wxTheApp->CallAfter([name] { ShowError(nullptr, kMissingFont, 0, name); });
}

}  // namespace

void InstallTirkEditor() {
  static WxTirkEditorHost host;
  SetTirkEditorHost(&host);
  SetFontSubstituteReporter(ReportMissingFont);
}

// ----------------------------------------------------------------- frame

bool TirkEditFrame::Create(wxWindow* parent) {
  if (!wxPanel::Create(parent, wxID_ANY)) return false;
  m_view = new TirkEditView();
  const TirkEditOwner owner = [this](TirkEditFormatNotify& r) { return m_view ? m_view->OnNotify(r) : 0; };
  m_toolBar = new TirkEditToolBar();
  if (m_toolBar->CreateControls(this, kToolBar, owner) != 0) return false;
  m_formBar = new TirkEditFormBar();
  if (m_formBar->CreateControls(this, kFormBar, owner) != 0) return false;
  m_ruler = new TirkEditRulerBar();
  m_ruler->Create(this, 0, ToWxId(kRuler));
  if (!m_view->CreateView(this)) return false;
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_toolBar, 0, wxEXPAND | wxALL, 1);
  column->Add(m_formBar, 0, wxEXPAND | wxALL, 1);
  column->Add(m_ruler, 0, wxEXPAND);
  column->Add(m_view, 1, wxEXPAND);
  SetSizer(column);
  m_ruler->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    m_ruler->Refresh(m_view);
    e.Skip();
  });
  return true;
}

void TirkEditFrame::ShowBar(wxWindow* bar, bool on) {
  if (!bar) return;
  bar->Show(on);
  Layout();
}

bool TirkEditFrame::OnCommand(int id) {
  if (m_view && m_view->HandleCommand(id)) return true;
  switch (id) {
    case kToolBar:
      ShowBar(m_toolBar, !m_toolBar->IsShown());
      return true;
    case kFormBar:
      ShowBar(m_formBar, !m_formBar->IsShown());
      return true;
    case kRuler:
      ShowBar(m_ruler, !m_ruler->IsShown());
      return true;
    case kStatusBar:
      if (auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this)); top && top->GetStatusBar()) {
        top->GetStatusBar()->Show(!top->GetStatusBar()->IsShown());
        top->Layout();
      }
      return true;
    default:
      return false;
  }
}

void TirkEditFrame::OnUpdateCommand(int id, wxUpdateUIEvent& e) {
  if (m_view && m_view->UpdateCommand(id, e)) return;
  switch (id) {
    case kToolBar:
      e.Check(m_toolBar && m_toolBar->IsShown());
      break;
    case kFormBar:
      e.Check(m_formBar && m_formBar->IsShown());
      break;
    case kRuler:
      e.Check(m_ruler && m_ruler->IsShown());
      break;
    case kStatusBar:
      if (auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this)); top && top->GetStatusBar())
        e.Check(top->GetStatusBar()->IsShown());
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- dialog

TirkEditDlg* TirkEditDlg::Current() { return g_current; }

TirkEditDlg::TirkEditDlg(FormText3D* text, wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Tirk - Editor", wxDefaultPosition, wxSize(804, 636),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
  if (text) {
    text->LoadText(EditorDocument());
    m_newText = 0;
  } else {
    EditorDocument().Clear();
    m_newText = 1;
  }
  BuildMenu();
  m_frame = new TirkEditFrame();
  m_frame->Create(this);
  CreateStatusBar(4);
  const int widths[4] = {-1, 30, 30, 40};
  SetStatusWidths(4, widths);
  SetStatusText("UF", 2);
  SetStatusText("NUM", 3);
  // Wide enough for each bar in one row.
  const int bars = std::max(m_frame->ToolBar()->OneRowWidth(), m_frame->FormBar()->OneRowWidth()) + 2;
  const wxSize best = m_frame->GetBestSize();
  SetClientSize(std::max({800, bars, best.x}), std::max(560, best.y + 300));
  Bind(wxEVT_MENU, &TirkEditDlg::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &TirkEditDlg::OnUpdateUI, this);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (e.CanVeto()) e.Veto();
    OnCancel();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    if (m_initialized && m_frame && m_frame->View())
      SetStatusText(m_frame->View()->InsertMode() ? "" : FromUtf8("ÜB"), 1);
    e.Skip();
  });
}

TirkEditDlg::~TirkEditDlg() {
  if (g_current == this) g_current = nullptr;
}

void TirkEditDlg::BuildMenu() {
  auto* file = new wxMenu();
  file->Append(Id(kSave), "&Speichern\tCtrl+S", "Text speichern");
  file->Append(Id(kDiscard), "&Abbrechen\tAlt+F4", "Text verwerfen");
  auto* edit = new wxMenu();
  edit->Append(Id(57643), FromUtf8("&Rückgängig\tCtrl+Z"), FromUtf8("Macht die letzte Aktion rückgängig."));
  edit->AppendSeparator();
  edit->Append(Id(57635), "&Ausschneiden\tCtrl+X", FromUtf8("Entfernt die Markierung und überträgt sie in die Zwischenablage."));
  edit->Append(Id(57634), "&Kopieren\tCtrl+C", FromUtf8("Kopiert die Markierung und überträgt sie in die Zwischenablage."));
  edit->Append(Id(57637), FromUtf8("E&infügen\tCtrl+V"), FromUtf8("Fügt den Inhalt der Zwischenablage ein."));
  edit->AppendSeparator();
  edit->Append(Id(57642), "Alles &markieren\tCtrl+A", "Markiert das gesamte Dokument.");
  edit->Append(Id(57632), FromUtf8("&Löschen\tDel"), FromUtf8("Löscht die Markierung."));
  edit->AppendSeparator();
  edit->Append(Id(57636), "&Suchen...\tCtrl+F", "Sucht den angegebenen Text.");
  edit->Append(Id(57640), "Weitersuchen\tF3", "Wiederholt die letzte Aktion.");
  edit->Append(Id(57641), "Erset&zen\tCtrl+H", "Ersetzt einen bestimmten Text durch einen anderen.");
  auto* view = new wxMenu();
  view->AppendCheckItem(Id(kToolBar), "&Symbolleiste", "Blendet die Symbolleiste ein oder aus.");
  view->AppendCheckItem(Id(kFormBar), "Bearbeitungsleiste", "Blendet die Bearbeitungsleiste ein oder aus.");
  view->AppendCheckItem(Id(kRuler), "&Lineal", "Blendet das Lineal ein oder aus");
  view->AppendCheckItem(Id(kStatusBar), "S&tatusleiste", "Blendet die Statusleiste ein oder aus");
  view->AppendSeparator();
  view->Append(Id(24038), "Zoom...", "Zoom");
  auto* format = new wxMenu();
  format->Append(Id(24039), "&Zeichen...", "Formattiert markierte Zeichen");
  format->Append(Id(24040), "&Absatz...", FromUtf8("Formattiert markierte Abstätze"));
  format->AppendCheckItem(Id(24035), FromUtf8("Au&fzählungszeichen"), FromUtf8("Fügt in der Zeile ein Aufzählungszeichen ein"));
  format->AppendCheckItem(Id(24034), "&Numerierung", FromUtf8("Fügt in der Zeile eine Numerierung ein"));
  format->Append(Id(24042), "&Seite", "Seite einrichten");
  format->Append(Id(24043), "&Tabstops...", "Setzt Tabstops");
  auto* bar = new wxMenuBar();
  bar->Append(file, "&Datei");
  bar->Append(edit, "&Bearbeiten");
  bar->Append(view, "&Ansicht");
  bar->Append(format, "&Format");
  SetMenuBar(bar);
  // The further keys; Ctrl+Shift+A and Ctrl+Shift+L are taken and do nothing.
  wxAcceleratorEntry keys[] = {
      {wxACCEL_CTRL, WXK_INSERT, Id(57634)},      {wxACCEL_SHIFT, WXK_DELETE, Id(57635)},
      {wxACCEL_SHIFT, WXK_INSERT, Id(57637)},     {wxACCEL_ALT, WXK_BACK, Id(57643)},
      {wxACCEL_CTRL | wxACCEL_SHIFT, 'A', kNothing}, {wxACCEL_CTRL | wxACCEL_SHIFT, 'L', kNothing},
  };
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void TirkEditDlg::OnMenu(wxCommandEvent& e) {
  const int id = EditorIdOf(e.GetId());
  if (id == kNothing) return;
  if (id == kSave) {
    OnOK();
    return;
  }
  if (id == kDiscard) {
    OnCancel();
    return;
  }
  if (IsEditorCommand(id) && m_frame && m_frame->OnCommand(id)) return;
  e.Skip();
}

void TirkEditDlg::OnUpdateUI(wxUpdateUIEvent& e) {
  const int id = EditorIdOf(e.GetId());
  if (id == kSave || id == kDiscard) {
    e.Enable(true);
    return;
  }
  if (!IsEditorCommand(id)) {
    e.Skip();
    return;
  }
  // The editor's own commands are answered here alone: passed on, they would
  // reach the main program's handlers, which know none of them and disable
  // the buttons for good. Those without a rule of their own stay enabled.
  e.Enable(true);
  if (!m_initialized || !m_frame) return;
  if (m_frame->View() && m_frame->View()->InInternalChange()) return;
  m_frame->OnUpdateCommand(id, e);
}

void TirkEditDlg::PrepareDialog() {
  TirkEditView* view = m_frame->View();
  m_notifyView = std::make_unique<WxParamWindow>(view);
  m_notifyFrame = std::make_unique<WxParamWindow>(this, true);
  m_prevNotifyView = SetParamView(m_notifyView.get());
  m_prevNotifyFrame = SetParamFrame(m_notifyFrame.get());
  if (!g_placement.IsEmpty()) SetSize(g_placement);
  view->LoadFromDocument(m_newText != 0);
  view->SetFocus();
  m_initialized = 1;
}

void TirkEditDlg::EndDialog(int result) {
  SetParamView(m_prevNotifyView);
  SetParamFrame(m_prevNotifyFrame);
  g_placement = GetRect();
  m_result = result;
  m_initialized = 0;
  Hide();
  if (m_loop) m_loop->Exit(0);
}

void TirkEditDlg::OnOK() {
  if (!m_initialized) return;
  m_blank = m_frame->View()->SaveToDocument(m_newText != 0) ? 0 : 1;
  EndDialog(kOk);
}

void TirkEditDlg::OnCancel() {
  if (!m_initialized) return;
  if (m_frame->View()->IsModified() && AskYesNoCancelId(kBoxNo, kDiscardQuestion) != kBoxYes) return;
  EndDialog(kCancel);
}

int TirkEditDlg::DoModal() {
  g_current = this;
  // The view is the window's focus before it shows: else the toolkit gives
  // the focus to the first field of the format bar ("Ms 1:"), which selects
  // its text and keeps it selected after the view takes the focus.
  if (m_frame && m_frame->View()) m_frame->View()->SetFocus();
  Show();
  PrepareDialog();
  {
    wxWindowDisabler others(this);
    wxGUIEventLoop loop;
    m_loop = &loop;
    loop.Run();
    m_loop = nullptr;
  }
  g_current = nullptr;
  return m_result;
}
