#pragma once

#include <cstdint>
#include <memory>

#include <wx/frame.h>
#include <wx/panel.h>

#include "commands/formattedtext/FormTextEditing.h"
#include "params/gui/WxParamWindow.h"

class FormText3D;
class TirkEditFormBar;
class TirkEditRulerBar;
class TirkEditToolBar;
class TirkEditView;
class wxGUIEventLoop;

// The window inside the editor: from top to bottom the tool bar, the
// format bar, the ruler and the text view. Commands go to the view first,
// then to the frame.
class TirkEditFrame : public wxPanel {
 public:
  bool Create(wxWindow* parent);
  // The command of a menu, key or button: true when handled.
  bool OnCommand(int id);
  void OnUpdateCommand(int id, wxUpdateUIEvent& e);

  TirkEditView* View() const { return m_view; }
  TirkEditToolBar* ToolBar() const { return m_toolBar; }
  TirkEditFormBar* FormBar() const { return m_formBar; }
  TirkEditRulerBar* Ruler() const { return m_ruler; }

 private:
  void ShowBar(wxWindow* bar, bool on);
  TirkEditView* m_view = nullptr;
  TirkEditToolBar* m_toolBar = nullptr;
  TirkEditFormBar* m_formBar = nullptr;
  TirkEditRulerBar* m_ruler = nullptr;
};

// The "Tirk - Editor": a modal window with the menu of the editor whose
// client area is the editor's frame. It fills the editor's document from
// the text object (or clears it for a new text), loads it into the view,
// and at OK reads it back; Cancel on a changed text asks first. While it is
// open the parameter controls of its bars and dialogs report to its view.
class TirkEditDlg : public wxFrame {
 public:
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  TirkEditDlg(FormText3D* text, wxWindow* parent);
  ~TirkEditDlg() override;

  // Runs until the user stores (kOk) or discards (kCancel) the text.
  int DoModal();
  // Meaningful after kOk: the text holds only blanks, tabs and line ends.
  int32_t IsBlank() const { return m_blank; }

  // Store and close (Ctrl+S), and Cancel (with the question when changed).
  void OnOK();
  void OnCancel();

  TirkEditFrame* Frame() const { return m_frame; }
  // The editor window that is open now, or null.
  static TirkEditDlg* Current();

 private:
  void BuildMenu();
  void PrepareDialog();
  void EndDialog(int result);
  void OnMenu(wxCommandEvent& e);
  void OnUpdateUI(wxUpdateUIEvent& e);

  int32_t m_newText = 0;
  int32_t m_blank = 0;
  int32_t m_initialized = 0;
  int m_result = kCancel;
  TirkEditFrame* m_frame = nullptr;
  ParamWindow* m_prevNotifyFrame = nullptr;
  ParamWindow* m_prevNotifyView = nullptr;
  std::unique_ptr<WxParamWindow> m_notifyFrame;
  std::unique_ptr<WxParamWindow> m_notifyView;
  wxGUIEventLoop* m_loop = nullptr;
};

// The editor as the text commands open it, and the report of a missing
// font face; installed once at start-up.
void InstallTirkEditor();
