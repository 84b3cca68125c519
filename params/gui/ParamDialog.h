#pragma once

#include "params/ParamBinding.h"
#include "params/ScrollCtrls.h"
#include "params/gui/WxParamControl.h"

#include <wx/dialog.h>

#include <map>
#include <memory>
#include <vector>

class ParamMessageEvent;
class wxScrollEvent;

// Binds the window's direct children whose ids are parameter or option ids
// and shows their values; the controls stay with the caller.
void BindChildControls(wxWindow& owner, ParamBinding& binding, std::vector<std::unique_ptr<WxParamControl>>& controls);
// Detaches the controls, then applies the copies (apply) or drops them.
void ReleaseChildControls(ParamBinding& binding, std::vector<std::unique_ptr<WxParamControl>>& controls, bool apply);
// As a dialog opens: the field that has the focus, or else the first control
// the Tab key reaches, when it is an edit field, takes the focus with its
// whole text selected, so that a value typed at once replaces the shown one
// (a field reached by Tab selects its text itself).
void FocusFirstField(wxWindow& dialog);
// The parameter a change report of a bound control names (an option id as
// its parameter's id); 0 for any other report.
int32_t ChangedParamId(const ParamMessageEvent& e);

// A dialog whose controls with parameter or option ids edit the current
// document's parameters: live, or on working copies that OK applies and
// Cancel or closing drops. The derived dialog makes its controls (laid out
// with sizers) before it is shown; they are bound when the dialog
// initialises. With the F7 flag, F7 sends the take-over command to the
// dialog.
class ParamDialog : public wxDialog {
 public:
  // extraStyle joins the dialog's style (wxRESIZE_BORDER for a resizable one).
  ParamDialog(wxWindow* parent, int templateId, const wxString& title, bool onCopies, bool f7 = false,
              long extraStyle = 0);
  ~ParamDialog() override;

  // Ends the binding while the dialog is open: applied or dropped.
  void ReleaseParameters(bool apply);
  // The working copies go to the parameters; the dialog stays bound.
  void ApplyParameters() { m_binding.ApplyCopies(); }
  // The working copies take the parameters' values.
  void RefreshParameters() { m_binding.RefreshCopies(); }
  // A bound control reported a change (an option id comes as its parameter's id).
  virtual void OnParamChanged(int32_t /*id*/) {}
  // OK applied the working copies; the dialog ends after this.
  virtual void OnOkApplied() {}

  int32_t GetParInt(int32_t id, int32_t def) const { return m_binding.GetParInt(id, def); }
  void SetParInt(int32_t id, int32_t value) { m_binding.SetParInt(id, value); }
  double GetParDouble(int32_t id, double def) const { return m_binding.GetParDouble(id, def); }
  void SetParDouble(int32_t id, double value) { m_binding.SetParDouble(id, value); }
  void GetParString(int32_t id, std::string& out) const { m_binding.GetParString(id, out); }
  void SetParText(int32_t id, const std::string& text) { m_binding.SetParText(id, text); }
  void EnableDlgItem(int id, bool on);
  int InputCount() const { return m_binding.InputCount(); }
  // The bound controls' values (working copies or the parameters).
  ParamBinding& Binding() { return m_binding; }

 protected:
  // Binds the direct children and shows the values.
  void BindParameters();
  // While a field other than OK has the focus, OK takes it (the field takes
  // its pending text first), comes again afterwards and this answers true:
  // the handler returns and handles the second OK.
  bool OkAfterFocusLeaves();

 private:
  void OnInit(wxInitDialogEvent& e);
  void OnOk(wxCommandEvent& e);
  void OnParamMessage(ParamMessageEvent& e);
  void OnCharHook(wxKeyEvent& e);
  ParamBinding m_binding;
  std::vector<std::unique_ptr<WxParamControl>> m_controls;
  bool m_f7;
};

// A parameter dialog with sliders (wxScrollBar or wxSlider children) bound
// to floating-point parameters; derived dialogs add them after the binding
// with AddScroller. Every reported change moves the sliders to the values.
class ParamDialogScroll : public ParamDialog, public ScrollOwner {
 public:
  ParamDialogScroll(wxWindow* parent, int templateId, const wxString& title, bool onCopies, bool f7 = false);
  ~ParamDialogScroll() override;
  void OnParamChanged(int32_t id) override;
  void AddScroller(int32_t controlId, int32_t paramId, double pageSize, double factor) {
    m_scroll.AddScroller(controlId, paramId, pageSize, factor);
  }

  // ScrollOwner.
  double GetParDouble(int32_t id, double def) const override { return ParamDialog::GetParDouble(id, def); }
  void SetParDouble(int32_t id, double value) override { ParamDialog::SetParDouble(id, value); }
  ParamSlider* FindSlider(int32_t controlId) override;
  void PostParamChanged(int32_t id) override;

 private:
  void OnScrollEvent(wxScrollEvent& e);
  ScrollCtrls m_scroll;
  std::map<int32_t, std::unique_ptr<ParamSlider>> m_sliders;
};

// The sliders of a parameter dialog of another base (a colour dialog with
// sliders): bound as a ParamDialogScroll binds its own, moved to the values
// by Refresh after each reported change.
class ParamDialogSliders : public ScrollOwner {
 public:
  explicit ParamDialogSliders(ParamDialog& dialog);
  ~ParamDialogSliders() override;
  void AddScroller(int32_t controlId, int32_t paramId, double pageSize, double factor) {
    m_scroll.AddScroller(controlId, paramId, pageSize, factor);
  }
  void Refresh() { m_scroll.Refresh(); }

  // ScrollOwner.
  double GetParDouble(int32_t id, double def) const override { return m_dialog.GetParDouble(id, def); }
  void SetParDouble(int32_t id, double value) override { m_dialog.SetParDouble(id, value); }
  ParamSlider* FindSlider(int32_t controlId) override;
  void PostParamChanged(int32_t id) override;

 private:
  void OnScrollEvent(wxScrollEvent& e);
  ParamDialog& m_dialog;
  ScrollCtrls m_scroll;
  std::map<int32_t, std::unique_ptr<ParamSlider>> m_sliders;
};
