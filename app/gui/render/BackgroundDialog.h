#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "params/gui/RgbDialogs.h"

class PreviewDib;
class RgbButton;
class wxStaticText;

// The dialog "Hintergrund" (template 1688): the background kind and, for
// each kind, its values: the colour (2), the picture file (3), the sky
// dome's turbidity (4), the panorama picture with its zenith, horizon,
// start angle and height scale (5), and the floor colour and transition of
// both skies. Only the controls of the current kind are shown.
class Dlg_BG : public Dlg_RGBWahl {
 public:
  Dlg_BG(wxWindow* parent, int32_t placement);
  void OnParamChanged(int32_t id) override;

  // The controls of a kind (2 the colour, 3 the picture, 4 the sky dome,
  // 5 the panorama; the floor group belongs to 4 and 5).
  std::vector<wxWindow*> GroupOf(int32_t kind) const;
  const std::string& PicturePath() const { return m_picture; }
  const std::string& PanoramaPath() const { return m_panorama; }
  void ChoosePicture(bool panorama);

 protected:
  // The opening and the OK of the ordinary background, which the film
  // background's dialog wraps.
  void OnInitDialog(wxInitDialogEvent& e);
  void OnOk(wxCommandEvent& e);

 private:
  void ShowKind(int32_t kind, bool show);
  void FitToShownKind();
  void ChooseColour(RgbButton* button);
  void Remember(int id, std::vector<wxWindow*>& group, wxWindow* w);

  int32_t m_placement;
  int32_t m_previousKind = 1;
  std::string m_picture, m_panorama;
  PreviewDib* m_picturePreview = nullptr;
  PreviewDib* m_panoramaPreview = nullptr;
  wxStaticText* m_pictureLabel = nullptr;
  wxStaticText* m_panoramaLabel = nullptr;
  RgbButton* m_floor = nullptr;
  RgbButton* m_zenith = nullptr;
  wxWindow* m_turbidity = nullptr;
  std::vector<wxWindow*> m_groups[6];
};

int32_t RunBackgroundDialog(int32_t placement);
// The sky sample of a turbidity from 2 (clear) to 16 (hazy), 256 x 64 pixels
// of RGB, the horizon at the bottom.
std::vector<unsigned char> TurbiditySample(int32_t turbidity);
