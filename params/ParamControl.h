#pragma once

#include "params/ParamCanvas.h"

#include <cstdint>
#include <string>

// One dialog control as the parameter kinds and inputs see it: an edit
// field, a combo box or a button of a bar, dialog or page. The GUI adapts its
// widgets to it; tests use plain recorders. Texts are UTF-8.
class ParamControl {
 public:
  // Control kinds (GetControlKind).
  static constexpr int32_t kStatic = -1;
  static constexpr int32_t kOther = 0;
  static constexpr int32_t kEdit = 1;
  static constexpr int32_t kListBox = 2;
  static constexpr int32_t kButton = 3;
  static constexpr int32_t kComboBox = 4;

  virtual ~ParamControl() = default;
  // The dialog control id (a parameter or option id for bound controls).
  virtual int32_t ControlId() const = 0;
  virtual int32_t ControlKind() const = 0;
  virtual void Enable(bool on) = 0;

  // Edit fields. SetText also clears the modification flag.
  virtual std::string GetText() const { return {}; }
  virtual void SetText(const std::string& /*text*/) {}
  // The most characters the user may type into an edit control (0: no
  // limit); other controls take no text and ignore it.
  virtual void SetTextLimit(int32_t /*characters*/) {}
  virtual bool IsModified() const { return false; }
  // Whether the selection is not empty; selecting the whole text and
  // scrolling the caret into view.
  virtual bool HasSelection() const { return false; }
  virtual void SelectAll() {}

  // Check boxes and radio buttons.
  virtual bool GetCheck() const { return false; }
  virtual void SetCheck(bool /*on*/) {}

  // Combo boxes (item indices from 0; -1 no selection).
  virtual int32_t ItemCount() const { return 0; }
  virtual void ClearItems() {}
  virtual void AddItem(const std::string& /*text*/) {}
  virtual int32_t GetSelection() const { return -1; }
  virtual void SetSelection(int32_t /*index*/) {}
  // Entries that carry a number (item data); -1 for an index outside.
  virtual void AddItemData(const std::string& text, int32_t /*data*/) { AddItem(text); }
  virtual int32_t GetItemData(int32_t /*index*/) const { return -1; }

  // Buttons: takes the keyboard focus; redraws the face.
  virtual void TakeFocus() {}
  virtual void Redraw() {}
  // The control's window rectangle in screen coordinates.
  virtual ParamRect ScreenRect() const { return {}; }

  // Posts a message to the control's parent window; false without a parent.
  virtual bool PostToParent(uint32_t /*message*/, intptr_t /*wParam*/, intptr_t /*lParam*/) { return false; }
};
