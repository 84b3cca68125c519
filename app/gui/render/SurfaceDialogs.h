#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "params/gui/ParamDialog.h"
#include "params/gui/RgbDialogs.h"

class PreviewMipMap;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// The samples of the transparency (4481), the reflection (4366) and the
// structure (4537) that the colour and the texture dialog share, drawn from
// the dialog's working values.
struct SurfaceSamples {
  wxWindow* transparency = nullptr;
  wxWindow* reflection = nullptr;
  wxWindow* structure = nullptr;
  // The sample a changed parameter repaints.
  void Repaint(int32_t id) const;
};

// "Farbwahl" (1675): the colour with its grid, sample and system chooser,
// the edge smoothing, and the transparency, reflection and structure, each
// with its "Neu" switch and slider. "Übernahme" (4033) keeps the values and
// ends the dialog to take them from an area.
class Dlg_ATTR_FCOL : public Dlg_RGBWahl {
 public:
  explicit Dlg_ATTR_FCOL(wxWindow* parent);
  void OnParamChanged(int32_t id) override;
  const SurfaceSamples& Samples() const { return m_samples; }

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  ParamDialogSliders m_sliders;
  SurfaceSamples m_samples;
};

// "Auswahl Textur" (1676): the texture-map file with its preview, its
// arrangement and placement, the edge smoothing and the surface values.
class Dlg_ATTR_MAP : public ParamDialogScroll {
 public:
  explicit Dlg_ATTR_MAP(wxWindow* parent);
  ~Dlg_ATTR_MAP() override;
  void OnParamChanged(int32_t id) override;
  // The file of mapName in the texture folder (the folder for an empty name).
  std::string GetTexturePath() const;
  // Takes a chosen file: its name relative to the texture folder, upper
  // case, without ".MAP"; a file outside the folder is not taken. Then the
  // preview, the shown name and the header's arrangement and size.
  void TakeTextureFile(const std::string& path);
  const std::u16string& MapName() const { return mapName; }
  PreviewMipMap* Preview() const { return preview; }
  const SurfaceSamples& Samples() const { return m_samples; }

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void OnChooseTexture();
  void OnNewTexture();
  void OnOk(wxCommandEvent& e);
  void ShowTexture();

  std::string mapFolder;
  std::u16string mapName;
  PreviewMipMap* preview = nullptr;
  wxStaticText* m_name = nullptr;
  SurfaceSamples m_samples;
};

// "Materialauswahl" (1660): the material name of a material parameter typed
// or chosen from the drawing's materials (4411) or the element catalogue
// (4412).
class Dlg_Material : public ParamDialog {
 public:
  Dlg_Material(wxWindow* parent, int32_t target);
  // The name in upper case without outer blanks, into the edit field and
  // selected in the lists that have it.
  void Normalise(const wxString& name, bool inUsed, bool inCatalogue);
  wxTextCtrl* Edit() const { return m_edit; }
  wxListBox* Used() const { return m_used; }
  wxListBox* Catalogue() const { return m_catalogue; }
  // The edit's name into the target parameter, then the dialog's OK; the
  // dialog ends with the code.
  void Accept(int code);

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  int32_t m_target;
  wxTextCtrl* m_edit = nullptr;
  wxListBox* m_used = nullptr;
  wxListBox* m_catalogue = nullptr;
};

// Each shows its dialog modally: 1 OK, 2 cancel, 4033 "Übernahme".
int32_t RunSurfaceColourDialog();
int32_t RunTextureDialog();
int32_t RunMaterialDialog(int32_t target);
