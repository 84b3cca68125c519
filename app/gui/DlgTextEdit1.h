#pragma once

#include "commands/TextCommands.h"

#include <string>

class wxWindow;

// The dialogs "Texteingabe" (one multi-line edit; Enter starts a new line)
// and "Text editieren" (one line); OK takes the text.
class WxTextEditHost : public TextEditHost {
 public:
  explicit WxTextEditHost(wxWindow* parent = nullptr) : m_parent(parent) {}
  bool EditText(std::u16string& text) override;
  bool EditLine(std::u16string& text) override;
  void SetParent(wxWindow* parent) { m_parent = parent; }

 private:
  wxWindow* m_parent = nullptr;
};
