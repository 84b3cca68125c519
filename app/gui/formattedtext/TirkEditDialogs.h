#pragma once

#include <cstdint>

#include "app/gui/EnterDialog.h"
#include "app/gui/formattedtext/TirkEditLists.h"
#include "graphics/formattedtext/RichFormats.h"
#include "params/gui/ParamDialog.h"

class TirkEditView;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

// "Zeichen": the selection's character format; the colour field is the
// input of a working copy of the editor's colour parameter, which keeps its
// value (the choice travels only in the returned format).
class TirkEditZeichenDlg : public ParamDialog {
 public:
  TirkEditZeichenDlg(const RichCharFormat& format, wxWindow* parent);
  const RichCharFormat& Format() const { return m_cf; }

  wxChoice* FontList() const { return m_font; }
  wxChoice* StyleList() const { return m_style; }
  TirkEditSizeList* SizeList() const { return m_sizeList; }
  wxCheckBox* Check(int id) const;

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void OnOk(wxCommandEvent& e);
  void OnRaised(int clicked);
  RichCharFormat m_cf;
  wxChoice* m_font = nullptr;
  wxChoice* m_style = nullptr;
  TirkEditSizeList* m_sizeList = nullptr;
};

// "Absatzformat": alignment, indents, spacing and line spacing in the
// measuring unit.
class TirkEditAbsatzDlg : public EnterDialog {
 public:
  TirkEditAbsatzDlg(const RichParaFormat& format, wxWindow* parent);
  const RichParaFormat& Format() const { return m_pf; }
  // The shared values of the line-spacing rules (program run).
  static double& LineSpacingMeasure();
  static double& LineSpacingLines();

  wxTextCtrl* Field(int id) const;
  wxChoice* Alignment() const { return m_alignmentList; }
  wxChoice* Rule() const { return m_ruleList; }

 private:
  // Controls from the members (load) or back (read; false on a field that
  // is not a number). lineSpacingOnly: only the rule and its field.
  bool Exchange(bool read, bool lineSpacingOnly);
  void OnRuleChanged();
  void OnOk(wxCommandEvent& e);
  RichParaFormat m_pf;
  int m_alignment = 0;
  double m_firstLine = 0, m_left = 0, m_after = 0, m_right = 0, m_before = 0;
  int m_lineSpacingRule = 0;
  wxChoice* m_alignmentList = nullptr;
  wxChoice* m_ruleList = nullptr;
};

// "Seite einrichten": the line width in the measuring unit.
class TirkEditSeiteDlg : public EnterDialog {
 public:
  TirkEditSeiteDlg(int32_t width, wxWindow* parent);
  double Width() const { return m_width; }
  wxTextCtrl* Field() const { return m_field; }

 private:
  void OnOk(wxCommandEvent& e);
  double m_width = 0;
  wxTextCtrl* m_field = nullptr;
};

// "Tabstops": the tab stops of the selected paragraphs as positions in the
// measuring unit, each left, centred or right.
class TirkEditTabDlg : public EnterDialog {
 public:
  TirkEditTabDlg(const RichParaFormat& format, wxWindow* parent);
  const RichParaFormat& Format() const { return m_pf; }

  wxComboBox* TabList() const { return m_tabList; }
  wxRadioButton* Kind(int kind) const { return m_kinds[kind]; }
  void OnSetTab();
  void OnRemoveTab();
  void OnRemoveAllTabs();

 private:
  void OnTabSelChange();
  void OnOk(wxCommandEvent& e);
  void CheckKind(int kind);
  RichParaFormat m_pf;
  wxComboBox* m_tabList = nullptr;
  wxRadioButton* m_kinds[3] = {};
  // The kind of each item, as its item data.
  std::vector<int> m_itemKinds;
};

// "Zoom": the view's zoom through one zoom list.
class TirkEditZoomDlg : public EnterDialog {
 public:
  explicit TirkEditZoomDlg(TirkEditView* view);
  TirkEditZoomList* ZoomList() const { return m_zoomList; }

 private:
  void OnOk(wxCommandEvent& e);
  TirkEditZoomList* m_zoomList = nullptr;
  TirkEditView* m_view;
};
