#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

// What a user does in a dialog, as the controls' events.

inline void Press(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent e(wxEVT_BUTTON, button->GetId());
  e.SetEventObject(button);
  button->ProcessWindowEvent(e);
}

// The Escape key pressed in the control: the dialog around it hears of it
// as of any key, before the control.
inline void PressEscape(wxWindow* control) {
  ASSERT_NE(control, nullptr);
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(control);
  key.SetId(control->GetId());
  control->ProcessWindowEvent(key);
}

// Chooses a radio button, or turns a check box over.
inline void Click(wxWindow* control) {
  ASSERT_NE(control, nullptr);
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    radio->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, radio->GetId());
    e.SetEventObject(radio);
    e.SetInt(1);
    radio->ProcessWindowEvent(e);
  } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    box->SetValue(!box->GetValue());
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(e);
  }
}

// Types into the edit and leaves it, as the user does.
inline void Type(wxWindow* edit, const wxString& text) {
  auto* t = dynamic_cast<wxTextCtrl*>(edit);
  ASSERT_NE(t, nullptr);
  t->SetValue(text);
  t->MarkDirty();
  wxFocusEvent lost(wxEVT_KILL_FOCUS, t->GetId());
  lost.SetEventObject(t);
  t->ProcessWindowEvent(lost);
}
