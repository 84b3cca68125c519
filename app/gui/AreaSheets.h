#pragma once

#include "app/gui/CPropertySheetPos.h"
#include "app/gui/EnterDialog.h"
#include "commands/AreaEditCommands.h"
#include "params/gui/ParamPPage.h"

#include <cstdint>
#include <vector>

class wxListBox;
class XGridSchraffur;

// The pages of the area sheets. Each edits copies of the current parameters
// from its first showing; OK of the sheet writes them. "Parameter
// übernehmen ..." (4033) ends the sheet with 4033 and writes nothing.
class FlachPage : public ParamPPage {
 public:
  FlachPage(wxWindow* book, int templateId) : ParamPPage(book, templateId, true) {}
  // The first showing: binds the controls, then the page's own setup.
  void EnsureInit();
  // OK of the sheet: only pages that were shown write.
  void Ok();

 protected:
  virtual void OnInit() {}
  wxWindow* Item(int id) const;
};

// "Parameter" (1640): the label text format; the font style and the
// proportional box stand for the style bits of 5481.
class FlachPpParam : public FlachPage {
 public:
  explicit FlachPpParam(wxWindow* book);
  void OnOK() override;

 private:
  void OnInit() override;
};

// "Text-Anordnung" (1641): the order of the label rows (parameter 5479).
class FlachPpAnord : public FlachPage {
 public:
  explicit FlachPpAnord(wxWindow* book);
  void OnOK() override;
  void MoveSelection(int by);
  wxListBox* List() const { return m_list; }
  // The order the list shows.
  std::string Order() const;

 private:
  void OnInit() override;
  wxListBox* m_list = nullptr;
  int32_t m_rowCount = 16;
};

// "Textfaktoren, -farben" (1642): size factors and colours of the label rows.
class FlachPpAttrib : public FlachPage {
 public:
  explicit FlachPpAttrib(wxWindow* book);

 private:
  void OnInit() override;
};

// "Daten" (1635): the room data; the names of the additional texts are
// edited in "Bezeichnungen Zusatztexte" (1636).
class FlachPpDaten : public FlachPage {
 public:
  FlachPpDaten(wxWindow* book, bool takeOverEnabled);
  // Every edit disabled; the buttons stay.
  void DisableEdits();

 private:
  void OnInit() override;
  void OnNames(wxCommandEvent& e);
  bool m_takeOver;
};

// "Schraffur" (1637): type, colour, angle, scale; the pattern grid sets the
// type.
class FlachPpSchraffur : public FlachPage {
 public:
  explicit FlachPpSchraffur(wxWindow* book);
  void OnParamChanged(int32_t id) override;
  XGridSchraffur* Grid() const { return m_grid; }

 private:
  void OnInit() override;
  XGridSchraffur* m_grid = nullptr;
  bool m_filling = false;
};

// The names of the ten additional texts (at most 12 characters each).
class FlachDlgZText : public EnterDialog {
 public:
  explicit FlachDlgZText(wxWindow* parent);
  void TakeNames();
};

// "Übernahme Flächenparameter" (1659): which groups a take-over takes.
class Dlg_FLACH_Uebernahme : public EnterDialog {
 public:
  Dlg_FLACH_Uebernahme(wxWindow* parent, int32_t flags);
  int32_t Flags() const;
};

// A sheet of area pages: 1638 "Flächenparameter" (five pages), 1639
// "Flächenparameter neu" (three), 1637 "Flächenschraffur editieren"
// (hatching), 1635 "Flächendaten editieren" (room data). Each sheet opens on
// the page that was active when it last closed.
class FlachSheet : public CPropertySheetPos {
 public:
  FlachSheet(wxWindow* parent, int32_t sheet, int32_t readOnly = 0);
  FlachPage* PageAt(int index) const { return m_pages[static_cast<size_t>(index)]; }
  int PageCount() const { return static_cast<int>(m_pages.size()); }
  // OK as the button does it.
  void PressOk();

 private:
  void AddPage(FlachPage* page, const wxString& caption);
  void OnOk(wxCommandEvent& e);

  int32_t m_sheet;
  std::vector<FlachPage*> m_pages;
  bool m_focused = false;
};

// The remembered page of a sheet (1638, 1639, 1637, 1635).
int& FlachRememberedPage(int32_t sheet);

// The sheets for the area commands; called once at start-up.
class WxAreaDialogHost : public AreaDialogHost {
 public:
  explicit WxAreaDialogHost(wxWindow* frame) : m_frame(frame) {}
  int32_t RunParameterSheet(int32_t sheet) override;
  int32_t RunRoomDataSheet(int32_t readOnly) override;
  int32_t RunTakeOverChoice(int32_t& flags) override;

 private:
  wxWindow* m_frame;
};
