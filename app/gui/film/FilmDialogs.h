#pragma once

#include <cstdint>
#include <string>

#include "app/gui/CPropertySheetPos.h"
#include "app/gui/render/BackgroundDialog.h"
#include "params/film/FilmBackground.h"
#include "params/gui/ParamDialog.h"
#include "params/gui/ParamPPage.h"

class wxChoice;

// "Pfadparameter" (1684, with the rounding length of the corners) and
// "Kameraparameter" (1685): the lens as focal length or opening angle, the
// eye-image distance and the tilt, on working copies. The lens edit that
// is not chosen is disabled; typing one value works out the other.
class Dlg_FILM_PFADPAR : public ParamDialog {
 public:
  Dlg_FILM_PFADPAR(wxWindow* parent, int32_t dialogId);
  void OnParamChanged(int32_t id) override;

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void EnableLens();
  int32_t m_dialogId;
};

class Dlg_FILM_KAMERAPAR : public Dlg_FILM_PFADPAR {
 public:
  explicit Dlg_FILM_KAMERAPAR(wxWindow* parent) : Dlg_FILM_PFADPAR(parent, 1685) {}
};

// "Hintergrund" (1688) for a film's own background: the ordinary dialog on
// the record `background`, which is in the background parameters only
// while the dialog opens and takes its OK; the ordinary background stays as
// it was. A film background is a colour, a sky dome or a panorama.
class Dlg_FILM_BG : public Dlg_BG {
 public:
  explicit Dlg_FILM_BG(wxWindow* parent);
  FilmBackground background;

 private:
  void OnFilmInit(wxInitDialogEvent& e);
  void OnFilmOk(wxCommandEvent& e);
};

// A page of the film settings sheet, bound when it is first shown.
class FilmSheetPage : public ParamPPage {
 public:
  using ParamPPage::ParamPPage;
  void EnsureInit();
  virtual void OnCancel() {}

 protected:
  virtual void OnInitPage() {}
  wxWindow* Item(int id) const;
};

// "Film / Bild" (1702): still pictures or film, the picture size (a
// standard size or a free one), the frame rate and the walking speed in
// m/s and km/h, the outputs, the film's background, and the frame count
// and length of the camera path the film command holds.
class Dlg_FILM_PpBild : public FilmSheetPage {
 public:
  Dlg_FILM_PpBild(wxWindow* book, bool pathCurrent);
  void OnOK() override;
  void OnParamChanged(int32_t id) override;
  bool StoreAtPath() const { return m_storeAtPath; }
  // The film information as shown: frame count and length.
  wxString FramesText() const;
  wxString LengthText() const;

 private:
  void OnInitPage() override;
  void FillSizeCombo();
  void UpdateFilmInfo();
  void UpdateStates();
  void OnBackground();
  void OnStoreAtPath();

  bool m_standard = false;
  int m_index = 0;
  FilmBackground m_background;
  bool m_pathCurrent;
  bool m_storeAtPath = false;
  bool m_converting = false;
  wxChoice* m_sizes = nullptr;
};

// "OpenGL" (1703): the ambient light and the reflections of OpenGL frames.
class Dlg_FILM_PpOpenGL : public FilmSheetPage {
 public:
  explicit Dlg_FILM_PpOpenGL(wxWindow* book);
};

// "PovRay" (1704): the film set of POV-Ray parameters with its lighting
// presets, radiosity qualities and presets files, the film's shadows and
// reflections, and the film's sun.
class Dlg_FILM_PpPov : public FilmSheetPage {
 public:
  explicit Dlg_FILM_PpPov(wxWindow* book);
  void OnParamChanged(int32_t id) override;
  void OnCancel() override;

 private:
  void OnInitPage() override;
  void OnLightingPreset();
  void OnSunPosition();
  int32_t m_lighting = 0;
  std::string m_presetsFile;
};

// "Bild-Parameter" (1683): the three pages; it opens on the page that was
// active when it last closed.
class Dlg_FILM_PS : public CPropertySheetPos {
 public:
  Dlg_FILM_PS(wxWindow* parent, bool pathCurrent);
  bool StoreAtPath() const { return m_picture->StoreAtPath(); }

 private:
  void OnOk(wxCommandEvent& e);
  std::vector<FilmSheetPage*> m_pages;
  Dlg_FILM_PpBild* m_picture = nullptr;
  bool m_focused = false;
};
