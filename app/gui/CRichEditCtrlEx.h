#pragma once

#include <wx/richtext/richtextctrl.h>

// The rich-text edit control of the text editor, from which the program's
// own rich-text control and the editor's view derive.
class CRichEditCtrlEx : public wxRichTextCtrl {
 public:
  CRichEditCtrlEx() = default;
  // Automatic link detection: typed addresses (http://, https://, www.,
  // mailto:) are marked as links while it is on. The previous state.
  virtual int SetAutoUrlDetect(bool on);
  // The control as a child window of the parent with the id (multi-line,
  // rich). False when the window cannot be made.
  virtual bool Create(long style, const wxRect& rect, wxWindow* parent, int id);

  bool AutoUrlDetect() const { return m_autoUrl; }

 private:
  void OnText(wxCommandEvent& e);
  bool m_autoUrl = false;
};

// Hands the child windows of a window to OnChildWindow, only the direct
// children or all descendants; null as the parent stands for the desktop,
// whose children are the top-level windows.
class CChildWindowEnumerator {
 public:
  virtual ~CChildWindowEnumerator() = default;
  // The result of the last OnChildWindow (true when every window was handed out).
  bool Enumerate(wxWindow* parent, bool allDescendants);
  // false stops the walk.
  virtual bool OnChildWindow(wxWindow* window) = 0;

 protected:
  bool m_allDescendants = false;
  wxWindow* m_parent = nullptr;

 private:
  bool Walk(wxWindow* window);
};
