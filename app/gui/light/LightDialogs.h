#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "io/light/LocationFile.h"
#include "params/gui/ParamDialog.h"

#include <wx/calctrl.h>

class wxChoice;
class wxPanel;

// The light-parameter dialogs (1622 "Parameter Spot-Licht", 1694 "Parameter
// Punkt-Licht", 1693 "Parameter Flächenlicht"): the colour and intensity,
// and the kind's shape, on working copies. Opened from the changing bars
// (mode 1) they show the two "Ändern" boxes that tell the change which
// values to take over; from the input bars (mode 0) they hide them.
class Dlg_LQU : public ParamDialog {
 public:
  Dlg_LQU(wxWindow* parent, int32_t kind, int32_t mode);
  int32_t Mode() const { return m_mode; }

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  int32_t m_kind, m_mode;
};

// Dialog 1679 "Sonnenstand": the sun by a geographic azimuth and height, by
// longitude, latitude and time zone, or by a place of the location file,
// with a date and a local time; a preview shows north and the sun. OK
// stores the result and makes the sun (in film mode only the film's values).
class Dlg_LQU_SONN : public ParamDialog {
 public:
  explicit Dlg_LQU_SONN(wxWindow* parent);
  ~Dlg_LQU_SONN() override;

  void SetPlacement(int32_t on) { m_placement = on; }
  void SetFilmMode(int32_t on) { m_filmMode = on; }
  // Runs the dialog and, on OK, takes its result over.
  int RunModal();

  void OnParamChanged(int32_t id) override;
  // The reading of the location file.
  void OpenLocations();
  void FillStates();
  void FillPlaces();
  void TakePlace();
  void LocationError(int32_t code);
  void UpdateSun();
  void DrawPreview(wxDC& dc, const wxRect& rect);

  wxChoice* StateList() const { return m_states; }
  wxChoice* PlaceList() const { return m_places; }
  wxCalendarCtrl* Calendar() const { return m_calendar; }

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void ApplyMode();
  void FromGeographic();
  void FinishOk();

  int32_t m_placement = 1;
  int32_t m_filmMode = 0;
  std::u16string m_state, m_place;
  std::unique_ptr<LocationFile> m_file;
  wxChoice* m_states = nullptr;
  wxChoice* m_places = nullptr;
  wxCalendarCtrl* m_calendar = nullptr;
  wxPanel* m_preview = nullptr;
  bool m_restoreSun = false;
};

int32_t RunLightParameterDialog(int32_t kind, int32_t mode);
int32_t RunSunDialog();
