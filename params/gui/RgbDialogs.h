#pragma once

#include "params/gui/ParamDialog.h"

#include <cstdint>
#include <vector>

class wxPanel;
class wxSizer;
class wxSpinEvent;
class wxMouseEvent;

// A dialog that lets the user choose a colour as red, green and blue
// integer parameters shown in edits: an up-down control beside each edit,
// a sample of the colour (4365), an 11 x 11 grid of fixed colours to pick
// with the mouse (4427) and a button for the system's colour dialog
// (4369). A derived dialog makes its controls and names the component ids.
class Dlg_RGBWahl : public ParamDialog {
 public:
  Dlg_RGBWahl(wxWindow* parent, int dialogId, const wxString& title);
  void OnParamChanged(int32_t id) override;
  // Enables or disables the colour's controls and shows or hides the grid.
  void EnableColourControls(int enable);
  // A click on the grid at a point of the grid's window, press and release.
  void GridButtonDown(int32_t x, int32_t y);
  void GridButtonUp(int32_t x, int32_t y);

  struct Spin {
    int32_t spinId, paramId, minimum, maximum;
  };
  const std::vector<Spin>& Spins() const { return m_spins; }

 protected:
  // The sample, the grid, the up-down controls and the colour button, in
  // the parent's sizer; the edits are the derived dialog's.
  wxPanel* MakeSample(wxWindow* parent);
  wxPanel* MakeGrid(wxWindow* parent);
  // The edits of redId, greenId and blueId with their labels and up-down
  // controls, the sample under them and the colour button, in a column.
  wxSizer* MakeComponentColumn();
  void SetupSpins();

  // After OK each target takes the value of its component (the document's
  // parameters, which OK has set).
  void OnOkApplied() override;

  int32_t redId = 0, greenId = 0, blueId = 0;
  int32_t redTargetId = 0, greenTargetId = 0, blueTargetId = 0;

 private:
  void UpdateSpins();
  void OnSpin(wxSpinEvent& e);
  void OnColours();
  void RedrawSample();
  std::vector<Spin> m_spins;
  bool m_gridPressed = false;
  wxPanel* m_sample = nullptr;
  wxPanel* m_grid = nullptr;
};

// The stand-alone colour choice "Farbwahl" on the parameters 5812 (red),
// 5813 (green) and 5814 (blue): the caller sets them, runs the dialog and
// reads them back after OK.
class Dlg_RgbPar : public Dlg_RGBWahl {
 public:
  explicit Dlg_RgbPar(wxWindow* parent);
};

// The storey display "Geschossdarstellung" (1097): colour (5302) and line
// type (5303) of the cut lines, and the colour of the cut faces in the
// rendered views (5304 to 5306), chosen on the components 5812 to 5814,
// which the dialog takes from the cut-face colour when it is made.
class Dlg_GeschossDarstellung : public Dlg_RGBWahl {
 public:
  explicit Dlg_GeschossDarstellung(wxWindow* parent);
};
