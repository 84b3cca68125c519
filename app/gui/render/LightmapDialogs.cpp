#include "app/gui/render/LightmapDialogs.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/doc/OrvFile.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/WaitDialog.h"
#include "app/gui/WxIds.h"
#include "app/shell/OrvEingabe.h"
#include "commands/render/LightmapCommands.h"
#include "graphics/realtime/LightmapBridge.h"
#include "graphics/realtime/VlmInfo.h"
#include "params/gui/ParamDialog.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t kFirstIntensity = 5243;
constexpr int32_t kFirstSlider = 4470;
constexpr int32_t kFirstLabel = 4596;
constexpr int32_t kNoGroupsText = 4616;
constexpr int32_t kRows = VexaDll::VlmInfo::kMaxGroups;
constexpr int kPositionAtBar = 11;
// The rows kept however few groups there are.
constexpr int32_t kMinRows = 4;

// The computation's strip over the main window.
class WaitStrip : public LightmapBridge::WaitHost {
 public:
  void Open(int* keepGoing, const std::string& message) override {
    m_dialog = std::make_unique<WaitDialog>(keepGoing, std::nullopt, wxString::FromUTF8(message));
  }
  void SetProgress(int percent) override {
    if (m_dialog) m_dialog->SetProgress(percent);
  }
  void SetMessage(const std::string& message) override {
    if (m_dialog) m_dialog->SetMessage(wxString::FromUTF8(message));
  }
  void Pump() override { WaitDialog::PumpMessages(); }
  void Close() override { m_dialog.reset(); }

 private:
  std::unique_ptr<WaitDialog> m_dialog;
};

// The groups' intensities: a slider and a field per group, moving a slider
// dims its group's light maps at once.
class Dlg_VLM_INFO : public ParamDialogScroll {
 public:
  explicit Dlg_VLM_INFO(wxWindow* parent) : ParamDialogScroll(parent, 1728, "Intensitäten Beleuchtungsdaten", true) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(new wxStaticText(this, ToWxId(kNoGroupsText), "Keine Beleuchtungdaten geladen!"), 0, wxALL, 4);
    auto* grid = new wxFlexGridSizer(3, 2, 6);
    grid->AddGrowableCol(1);
    for (int32_t i = 0; i < kRows; ++i) {
      m_label[i] = new wxStaticText(this, ToWxId(kFirstLabel + i), wxString::Format("Intensität_%02d", i),
                                    wxDefaultPosition, wxSize(150, -1));
      m_slider[i] = new wxSlider(this, ToWxId(kFirstSlider + i), 100, 0, 200, wxDefaultPosition, wxSize(200, -1),
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS);
      m_field[i] = new wxTextCtrl(this, ToWxId(kFirstIntensity + i), wxString(), wxDefaultPosition, wxSize(50, -1));
      const int keep = i < kMinRows ? wxRESERVE_SPACE_EVEN_IF_HIDDEN : 0;
      grid->Add(m_label[i], 0, wxALIGN_CENTER_VERTICAL | keep);
      grid->Add(m_slider[i], 1, wxEXPAND | keep);
      grid->Add(m_field[i], 0, wxALIGN_CENTER_VERTICAL | keep);
    }
    rows->Add(grid, 0, wxEXPAND | wxALL, 4);
    rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
    SetSizer(rows);
    ShowGroups();
    Bind(wxEVT_INIT_DIALOG, &Dlg_VLM_INFO::OnInitDialog, this);
  }

  void OnParamChanged(int32_t id) override {
    ParamDialogScroll::OnParamChanged(id);
    const int32_t i = id - kFirstIntensity;
    if (i < 0 || i >= VexaDll::vlmInfo.count) return;
    VexaDll::vlmInfo.SendIntensity(i, GetParInt(id, 100) * 0.01);
    if (OrvEingabe* view = OrvEingabe::Active()) view->Redraw();
  }

 private:
  static int32_t GroupRows() { return std::min(VexaDll::vlmInfo.count, kRows); }

  // The rows of the groups, named, and the dialog fitted to them before it
  // first shows: laid out with all its rows at its first size, the toolkit
  // got the last sliders in less height than they need.
  void ShowGroups() {
    const VexaDll::VlmInfo& info = VexaDll::vlmInfo;
    const int32_t count = GroupRows();
    if (count > 0) FindWindow(ToWxId(kNoGroupsText))->Hide();
    // Rows beyond the groups are hidden; the first four keep their place.
    for (int32_t i = count; i < kRows; ++i) {
      m_label[i]->Hide();
      m_slider[i]->Hide();
      m_field[i]->Hide();
    }
    for (int32_t i = 0; i < count; ++i) m_label[i]->SetLabel(FromU16(info.names[i]));
    Fit();
  }

  void OnInitDialog(wxInitDialogEvent&) {
    if (InputCount() == 0) BindParameters();
    const int32_t count = GroupRows();
    for (int32_t i = 0; i < count; ++i) {
      AddScroller(kFirstSlider + i, kFirstIntensity + i, 5.0, 1.0);
      for (int tick : {5, 10, 20, 30, 40, 50, 100}) m_slider[i]->SetTick(tick);
    }
    // Without groups the keys go to OK, not to a hidden field, so that
    // Escape and Enter still end the dialog.
    if (count == 0) FindWindow(wxID_OK)->SetFocus();
    Fit();
    PositionOnMainFrame(kPositionAtBar, this, 1728);
  }

  static wxString FromU16(const std::u16string& text) {
    wxString out;
    for (char16_t c : text) out += wxUniChar(static_cast<unsigned>(c));
    return out;
  }

  wxStaticText* m_label[kRows] = {};
  wxSlider* m_slider[kRows] = {};
  wxTextCtrl* m_field[kRows] = {};
};

// The light-map commands' way to the bridge and the settings block.
class WxLightmapHost : public LightmapHost {
 public:
  void InfoClear() override { VexaDll::vlmInfo.Clear(); }
  int32_t InfoSave(const std::string& path) override { return VexaDll::vlmInfo.Save(path); }
  int32_t InfoLoad(const std::string& path) override { return VexaDll::vlmInfo.Load(path); }
  void ApplyIntensities() override { VexaDll::vlmInfo.ApplyIntensities(); }
  void SetParameters() override { LightmapBridge::VlmSetParameters(); }
  int32_t SetParameterMini() override { return LightmapBridge::VlmSetParameterMini(); }
  int32_t CreateLights() override { return LightmapBridge::VlmCreateLights(); }
  int32_t CreatePhotonMapDlg(int32_t mode) override { return LightmapBridge::VlmCreatePhotonMapDlg(mode); }
  int32_t CreateLightmapsDlg() override { return LightmapBridge::VlmCreateLightmapsDlg(); }
  int32_t SaveFile(const std::string& path) override { return LightmapBridge::VlmSaveFile(path); }
  int32_t LoadFile(const std::string& path) override { return LightmapBridge::VlmLoadFile(path); }
  std::string DrawingPath() override { return g_curDoc ? g_curDoc->PathName() : std::string(); }
  int32_t GroupCount() override { return VexaDll::vlmInfo.count; }
  int32_t GroupIntensity(int32_t i) override { return VexaDll::vlmInfo.intensities[i]; }
  void SetGroupIntensity(int32_t i, int32_t percent) override { VexaDll::vlmInfo.intensities[i] = percent; }
  void InfoSaveAgain() override { VexaDll::vlmInfo.SaveAgain(); }
  int32_t RunIntensityDialog() override { return RunLightmapIntensityDialog(); }
};

}  // namespace

int32_t RunLightmapIntensityDialog() {
  Dlg_VLM_INFO dialog(nullptr);
  return dialog.ShowModal() == wxID_OK ? 1 : 2;
}

void InstallLightmapHost() {
  static WaitStrip strip;
  static WxLightmapHost host;
  LightmapBridge::SetWaitHost(&strip);
  SetLightmapHost(&host);
}
