#include "app/gui/MessDialogs.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/HeldParamDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "params/gui/ParamDialog.h"
#include "params/gui/WxPicker.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kDistanceTemplate = 1031;
constexpr int kDivide = 504;  // the "Teilen" button; reaches the command as F1
constexpr int kColourLabel = 4043;
constexpr int kCommandKind = 3;
constexpr int kPositionTopCentre = 6;

class Dlg_Messen : public ParamDialog {
 public:
  Dlg_Messen(wxWindow* parent, GraphikInput& view, int templateId)
      : ParamDialog(parent, templateId, templateId == kDistanceTemplate ? "Distanz messen" : "Winkel messen", false),
        m_view(view),
        m_template(templateId) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    if (templateId == kDistanceTemplate) {
      BuildDistance(rows);
    } else {
      BuildAngle(rows);
    }
    auto* divide = new wxStaticBoxSizer(wxVERTICAL, this, "Teilen");
    auto* count = new wxBoxSizer(wxHORIZONTAL);
    count->Add(new wxStaticText(this, wxID_ANY, "Anzahl Teile:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_countId = templateId == kDistanceTemplate ? 5649 : 5651;
    count->Add(new wxTextCtrl(this, ToWxId(m_countId), wxEmptyString), 0, wxALL, 2);
    count->Add(new wxButton(this, ToWxId(kDivide), "Teilen"), 0, wxALL, 2);
    divide->Add(count);
    rows->Add(divide, 0, wxEXPAND | wxALL, 4);
    auto* figures = new wxStaticBoxSizer(wxVERTICAL, this, "Teilungsfiguren");
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->Add(new wxStaticText(this, ToWxId(kColourLabel), "Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new WxPickerButton(this, ToWxId(6006)));
    grid->Add(new wxCheckBox(this, ToWxId(6008), "Fixe Größe:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, ToWxId(6007), wxEmptyString));
    figures->Add(grid);
    rows->Add(figures, 0, wxEXPAND | wxALL, 4);
    rows->Add(new wxButton(this, wxID_CANCEL, "Schließen"), 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(rows);

    Bind(wxEVT_INIT_DIALOG, &Dlg_Messen::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Divide(); }, ToWxId(kDivide));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndCommand(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndCommand(); });
  }

  void SetControlText(int32_t control, const std::u16string& text) {
    if (wxWindow* w = FindWindow(ToWxId(control))) {
      w->SetLabel(WxFromU16(text));
      Layout();
    }
  }
  void ShowControlOf(int32_t control, bool shown) {
    if (wxWindow* w = FindWindow(ToWxId(control))) {
      w->Show(shown);
      w->Enable(shown);
    }
  }
  void FocusCount() {
    Raise();
    if (wxWindow* w = FindWindow(ToWxId(m_countId))) w->SetFocus();
  }

 private:
  void Row(wxFlexGridSizer* grid, int labelId, const char* label, int valueId) {
    grid->Add(new wxStaticText(this, labelId < 0 ? wxID_ANY : ToWxId(labelId), label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, ToWxId(valueId), "-", wxDefaultPosition, wxSize(120, -1)), 0,
              wxALIGN_CENTER_VERTICAL);
  }
  void BuildDistance(wxBoxSizer* rows) {
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    radios->Add(new wxRadioButton(this, ToWxId(8119), "2 Punkte", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
                wxALL, 4);
    radios->Add(new wxRadioButton(this, ToWxId(8120), "Figur"), 0, wxALL, 4);
    rows->Add(radios);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    Row(grid, -1, "Länge:", 4416);
    Row(grid, 4436, "dX:", 4417);
    Row(grid, 4437, "dY:", 4418);
    Row(grid, 4438, "dZ:", 4419);
    rows->Add(grid, 0, wxALL, 4);
  }
  void BuildAngle(wxBoxSizer* rows) {
    auto* radios = new wxFlexGridSizer(2, 4, 4);
    radios->Add(new wxRadioButton(this, ToWxId(8121), "Eine Figur", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
    radios->Add(new wxRadioButton(this, ToWxId(8122), "2 Figuren"));
    radios->Add(new wxRadioButton(this, ToWxId(8123), "2 Punkte"));
    radios->Add(new wxRadioButton(this, ToWxId(8124), "3 Punkte"));
    rows->Add(radios, 0, wxALL, 4);
    rows->Add(new wxStaticText(this, ToWxId(4421), "", wxDefaultPosition, wxSize(200, -1)), 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    Row(grid, 4422, "Winkel:", 4420);
    rows->Add(grid, 0, wxALL, 4);
  }
  void OnInitDialog(wxInitDialogEvent& e) {
    e.Skip();  // the base binds the parameters
    for (int id : {4416, 4417, 4418, 4419, 4420}) SetControlText(id, u"");
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionTopCentre, this, m_template);
  }
  void Divide() {
    CallAfter([&view = m_view] {
      view.Manager().InputKey(view, kDivide);
      view.Manager().ProcessQueue(view);
    });
  }
  // Closing ends the measuring command, whose end takes the dialog down.
  void EndCommand() { CallAfter([&view = m_view] { view.Manager().EndBelowKind(view, kCommandKind, 1); }); }

  GraphikInput& m_view;
  int m_template;
  int m_countId = 0;
};

class WxMeasureDialog : public MeasureDialog, private HeldParamDialog<Dlg_Messen> {
 public:
  using HeldParamDialog::HeldParamDialog;
  void SetText(int32_t control, const std::u16string& text) override {
    if (m_dialog) m_dialog->SetControlText(control, text);
  }
  void ShowControl(int32_t control, bool shown) override {
    if (m_dialog) m_dialog->ShowControlOf(control, shown);
  }
  void FocusCount() override {
    if (m_dialog) m_dialog->FocusCount();
  }
};

}  // namespace

std::unique_ptr<MeasureDialog> WxMeasureDialogHost::Open(GraphikInput& view, int32_t templateId) {
  wxWindow* frame = MainWindow();
  auto* dialog = new Dlg_Messen(frame, view, templateId);
  dialog->Show();  // shows and initialises the dialog: its controls are bound
  return std::make_unique<WxMeasureDialog>(dialog);
}
