#pragma once

#include "params/ParamControl.h"

#include <memory>

class ParamInput;
class wxCommandEvent;
class wxContextMenuEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxFocusEvent;
class wxWindow;

// A wx widget as a parameter control: edit fields (wxTextCtrl), combo
// boxes (wxComboBox, wxChoice) and buttons (check boxes, radio buttons,
// push buttons). Its control id is the program's id of the widget's wx id.
// Once an input is attached, the widget's events go to it: focus lost,
// clicks, selections, closing the drop-down list.
class WxParamControl : public ParamControl {
 public:
  explicit WxParamControl(wxWindow* window);
  ~WxParamControl() override;
  WxParamControl(const WxParamControl&) = delete;
  WxParamControl& operator=(const WxParamControl&) = delete;

  int32_t ControlId() const override;
  int32_t ControlKind() const override;
  void Enable(bool on) override;
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void SetTextLimit(int32_t characters) override;
  bool IsModified() const override;
  bool HasSelection() const override;
  void SelectAll() override;
  bool GetCheck() const override;
  void SetCheck(bool on) override;
  int32_t ItemCount() const override;
  void ClearItems() override;
  void AddItem(const std::string& text) override;
  int32_t GetSelection() const override;
  void SetSelection(int32_t index) override;
  bool PostToParent(uint32_t message, intptr_t wParam, intptr_t lParam) override;
  void AddItemData(const std::string& text, int32_t data) override;
  int32_t GetItemData(int32_t index) const override;
  void TakeFocus() override;
  void Redraw() override;
  ParamRect ScreenRect() const override;

  // Routes the widget's events to the input; null detaches it.
  void Attach(ParamInput* input);
  wxWindow* Window() const { return m_window; }

 private:
  void Detach();
  void OnKillFocus(wxFocusEvent& e);
  void OnCommand(wxCommandEvent& e);
  void OnSelect(wxCommandEvent& e);
  void OnDropDown(wxCommandEvent& e);
  void OnCloseUp(wxCommandEvent& e);
  void OnContextMenu(wxContextMenuEvent& e);
  void OnKeyDown(wxKeyEvent& e);
  // Picker buttons: the input paints the face and takes the presses.
  void OnPaint(wxPaintEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnFocusChange(wxFocusEvent& e);
  // Radio buttons: whether the focus came with the keyboard, whose arrow
  // keys check the button they move to.
  void OnRadioFocus(wxFocusEvent& e);
  void OnRadioPress(wxMouseEvent& e);
  // Shows the input's value menu and carries out the choice; false when
  // the input has none.
  bool ShowValueMenu(bool fromMouse);
  wxWindow* m_window;
  ParamInput* m_input = nullptr;
  bool m_focusByKey = false;
  bool m_pressed = false;
};

// The kind of a wx widget as GetControlKind answers it for the window class.
int32_t WxControlKind(const wxWindow* window);
