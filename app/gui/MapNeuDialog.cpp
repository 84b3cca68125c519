#include "app/gui/MapNeuDialog.h"

#include "app/ErrorReport.h"
#include "app/gui/PictureFileDialogs.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "graphics/realtime/MapNeu.h"
#include "params/gui/ParamDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1677;
constexpr int kPictureButton = 4432;
constexpr int kMapButton = 4509;
constexpr int kCreateButton = 4032;

class Dlg_MapNeu : public ParamDialog, public MapNeuHost {
 public:
  explicit Dlg_MapNeu(wxWindow* parent) : ParamDialog(parent, kTemplate, "Textur erstellen", false) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* files = new wxFlexGridSizer(2, 4, 4);
    files->AddGrowableCol(1);
    files->Add(new wxButton(this, ToWxId(kPictureButton), "Bitmap:"));
    files->Add(new wxStaticText(this, ToWxId(5224), "Bmp-Name"), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    files->Add(new wxButton(this, ToWxId(kMapButton), "Textur:"));
    files->Add(new wxStaticText(this, ToWxId(5225), "Textur-Name"), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    rows->Add(files, 0, wxEXPAND | wxALL, 4);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    auto* arrangement = new wxStaticBoxSizer(wxVERTICAL, this, "Anordnung");
    arrangement->Add(new wxChoice(arrangement->GetStaticBox(), ToWxId(5237)), 0, wxEXPAND | wxALL, 4);
    groups->Add(arrangement, 1, wxEXPAND | wxALL, 4);
    auto* sizes = new wxStaticBoxSizer(wxVERTICAL, this, "Parameter");
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    for (const auto& [id, label] : {std::pair{5227, "Breite (m):"}, {5228, "Höhe (m):"}}) {
      grid->Add(new wxStaticText(sizes->GetStaticBox(), wxID_ANY, FromUtf8(label)), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxTextCtrl(sizes->GetStaticBox(), ToWxId(id), wxEmptyString));
    }
    sizes->Add(grid, 0, wxALL, 4);
    groups->Add(sizes, 1, wxEXPAND | wxALL, 4);
    rows->Add(groups, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* create = new wxButton(this, ToWxId(kCreateButton), "Textur Erstellen");
    create->SetDefault();
    buttons->Add(create, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, FromUtf8("Schließen")), 0, wxALL, 4);
    rows->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizerAndFit(rows);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MapNeuChoosePicture(*this); }, ToWxId(kPictureButton));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MapNeuChooseTextureMap(*this); }, ToWxId(kMapButton));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MapNeuCreate(*this); }, ToWxId(kCreateButton));
  }

  std::string Text(int32_t id) override {
    std::string text;
    GetParString(id, text);
    return text;
  }
  void SetText(int32_t id, const std::string& text) override { SetParText(id, text); }
  double Number(int32_t id, double fallback) override { return GetParDouble(id, fallback); }
  int32_t Choice(int32_t id, int32_t fallback) override { return GetParInt(id, fallback); }
  std::string ChoosePicture(const std::string& folder, const std::string& file, const std::string& filter) override {
    return RunPictureFileDialog(this, PreviewKind::Picture, {}, folder, filter, file);
  }
  std::string ChooseTextureMap(const std::string& folder, const std::string& file,
                               const std::string& filter) override {
    return RunTextureMapSaveDialog(this, folder, file, filter);
  }
  bool AskOverwrite(const std::string& path) override { return AskYesNoId(this, true, 13489, path.c_str()) != 0; }
  void ShowCreated(const std::string& text) override {
    wxMessageBox(FromUtf8(text), FromUtf8(MessageCaption()), wxOK | wxICON_INFORMATION, this);
  }
  void ShowPending() override { ShowPendingError(this); }
};

}  // namespace

void RunMapNeuDialog(wxWindow* parent) {
  Dlg_MapNeu dialog(parent);
  dialog.ShowModal();
}
