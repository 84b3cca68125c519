#include "app/gui/WaitDialog.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/FixedBars.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {
constexpr int kTemplate = 1657;
constexpr int kMessage = 4405;
constexpr int kProgress = 4404;
}  // namespace

WaitDialog::WaitDialog(int* keepGoing, const std::optional<wxString>& caption, const std::optional<wxString>& message,
                       wxWindow* owner)
    : m_keepGoing(keepGoing), m_owner(owner) {
  wxWindow* frame = MainWindow();
  wxRect reference;
  if (!m_owner) {
    m_owner = frame;
    if (auto* main = dynamic_cast<CMainFrame*>(frame); main && main->GetFeedbackBar())
      reference = main->GetFeedbackBar()->GetScreenRect();
  }
  if (m_owner) m_owner->Disable();
  m_window = new wxDialog(frame, ToWxId(kTemplate), caption.value_or(wxString("Working")), wxDefaultPosition,
                          wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_message = new wxStaticText(m_window, ToWxId(kMessage),
                               message.value_or(wxString("Click Cancel to cancel the operation")));
  row->Add(m_message, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
  m_gauge = new wxGauge(m_window, ToWxId(kProgress), 100, wxDefaultPosition, wxSize(180, -1));
  row->Add(m_gauge, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  auto* cancel = new wxButton(m_window, wxID_CANCEL, "&Abbrechen");
  row->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  m_window->SetSizerAndFit(row);
  const wxSize own = m_window->GetSize();
  if (reference.IsEmpty() && m_owner) {
    const wxRect o = m_owner->GetScreenRect();
    reference = wxRect(o.GetLeft(), o.GetBottom() + 1, o.GetWidth(), own.y);
  }
  if (!reference.IsEmpty())
    m_window->SetSize(reference.GetLeft() + 1, reference.GetTop(), reference.GetWidth() - 2,
                      std::max(reference.GetHeight(), own.y));
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); });
  m_window->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE || e.GetKeyCode() == WXK_CANCEL) {
      Cancel();
      return;
    }
    e.Skip();
  });
  m_window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
  m_window->Show();
}

WaitDialog::~WaitDialog() { Close(); }

int WaitDialog::SetProgress(int percent) {
  if (!m_window) return 0;
  const int previous = m_gauge->GetValue();
  m_gauge->SetValue(std::clamp(percent, 0, 100));
  return previous;
}

bool WaitDialog::SetMessage(const wxString& text) {
  if (!m_window) return false;
  m_message->SetLabel(text);
  return true;
}

bool WaitDialog::Close() {
  if (!m_window) return false;
  if (m_owner) m_owner->Enable();
  m_window->Destroy();
  m_window = nullptr;
  return true;
}

void WaitDialog::Cancel() {
  if (m_keepGoing) *m_keepGoing = 0;
  Close();
}

bool WaitDialog::PumpMessages() {
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    while (loop->Pending()) loop->Dispatch();
  }
  while (wxTheApp && wxTheApp->ProcessIdle()) {
  }
  // The program is ending once its main window is going.
  wxWindow* top = MainWindow();
  return !top || !top->IsBeingDeleted();
}
