#pragma once

#include "app/gui/EnterDialog.h"
#include "commands/TextCommands.h"

#include <string>

#include <wx/textctrl.h>

class wxWindow;

// An edit field that can force capitals while the user types (pasted text
// keeps its case).
class TextEdit : public wxTextCtrl {
 public:
  TextEdit() = default;
  // Attaches the handler to an edit of a dialog.
  void Attach(wxTextCtrl* edit);
  void SetCapitals(bool on) { m_capitals = on ? 1 : 0; }
  int32_t Capitals() const { return m_capitals; }

 private:
  int32_t m_capitals = 0;
  wxTextCtrl* m_edit = nullptr;
};

// The dialogs in which the user types or edits a plain text (edit 4423);
// each template remembers its own place and size for the program run.
class DlgTextEdit : public EnterDialog {
 public:
  static constexpr int kEditId = 4423;
  DlgTextEdit(int templateId, wxWindow* parent, const char* caption, bool multiLine, bool enterIsOk);

  int ShowModal() override;
  std::u16string text;
  wxTextCtrl* Edit() const { return m_editCtrl; }
  TextEdit& CapitalsFilter() { return m_edit; }

 protected:
  // The dialog's start: placement, the capitals switch from parameter 5183.
  virtual void PrepareDialog();
  bool m_atDrawingArea = true;
  bool m_capitalsFromParameters = true;

 private:
  wxTextCtrl* m_editCtrl = nullptr;
  TextEdit m_edit;
};

// "Texteingabe": several lines, Enter makes a new one; higher and wider.
class DlgTextEdit1 : public DlgTextEdit {
 public:
  DlgTextEdit1(int templateId, wxWindow* parent);
};

// "Text editieren": one line; only wider.
class DlgTextEdit2 : public DlgTextEdit {
 public:
  DlgTextEdit2(int templateId, wxWindow* parent);
};

// The text input of a running macro: one line, Enter confirms at once; the
// macro gives the caption.
class DlgTextEditMakro : public DlgTextEdit {
 public:
  DlgTextEditMakro(int templateId, wxWindow* parent);
  std::u16string caption;

 protected:
  void PrepareDialog() override;
};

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
