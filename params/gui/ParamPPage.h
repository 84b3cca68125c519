#pragma once

#include "params/ParamBinding.h"
#include "params/gui/WxParamControl.h"

#include <wx/panel.h>

#include <memory>
#include <vector>

class ParamMessageEvent;
class wxKeyEvent;

// A page of a property sheet whose controls with parameter or option ids
// edit the current document's parameters, live or on working copies. The
// derived page makes its controls, then binds them when the sheet first
// shows it (BindParameters); OK and Apply of the sheet apply the copies and
// keep the binding; the window's end drops what was not applied. Enter in an
// edit moves to the next control, in a list box it stays there: it never
// closes the sheet.
class ParamPPage : public wxPanel {
 public:
  ParamPPage(wxWindow* book, int templateId, bool onCopies);
  ~ParamPPage() override;

  // Binds the page's direct children (once) and shows the values.
  void BindParameters();
  bool IsBound() const { return m_bound; }
  // OK or Apply of the sheet reached the page.
  virtual void OnOK();
  // A bound control reported a change (an option id comes as its parameter's id).
  virtual void OnParamChanged(int32_t /*id*/) {}

  int32_t GetParInt(int32_t id, int32_t def) const { return m_binding.GetParInt(id, def); }
  // 1 when the page holds the id and took the value, else 0.
  int32_t SetParInt(int32_t id, int32_t value);
  double GetParDouble(int32_t id, double def) const { return m_binding.GetParDouble(id, def); }
  void SetParDouble(int32_t id, double value) { m_binding.SetParDouble(id, value); }
  void GetParString(int32_t id, std::string& out) const { m_binding.GetParString(id, out); }
  void SetParText(int32_t id, const std::string& text) { m_binding.SetParText(id, text); }
  // Whether the page's value of a held id differs from the document's
  // (a double that is not a number always does); 0 for ids not held.
  int32_t IsIntChanged(int32_t id) const;
  int32_t IsDoubleChanged(int32_t id) const;
  int InputCount() const { return m_binding.InputCount(); }

 protected:
  void ReleaseParameters(bool apply);
  virtual void OnKey(wxKeyEvent& e);

  ParamBinding m_binding;

 private:
  void OnParamMessage(ParamMessageEvent& e);

  std::vector<std::unique_ptr<WxParamControl>> m_controls;
  bool m_bound = false;
};

// A parameter page on which F7 sends the take-over command to the page.
class ParamPPageF7 : public ParamPPage {
 public:
  using ParamPPage::ParamPPage;

 protected:
  void OnKey(wxKeyEvent& e) override;
};
