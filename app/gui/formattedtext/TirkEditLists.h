#pragma once

#include <cstdint>
#include <functional>

#include <wx/choice.h>
#include <wx/combobox.h>

struct TirkEditFormatNotify;

// Where a list of the editor reports a choice (the frame's view); an empty
// one reports nothing (the lists of the dialogs).
using TirkEditOwner = std::function<int(TirkEditFormatNotify&)>;

// Zoom limits of the zoom list and the view's wheel zoom, percent.
inline constexpr int kMinZoom = 10;
inline constexpr int kMaxZoom = 500;

// The names of the program's TrueType fonts (font numbers 10 and up) added
// to the list in their order.
void AppendTrueTypeFontNames(wxItemContainer& list);

// The program's TrueType fonts (font numbers 10 and up; the index is the
// number less 10). Choosing one reports it (code 1) and gives the focus
// back to the text.
class TirkEditFontList : public wxChoice {
 public:
  bool Create(wxWindow* parent, TirkEditOwner owner, const wxRect& rect, int id);
  // Shows the selection's font (-1 none); not while the user is in the list.
  void SetFontIndex(int index);

 private:
  void OnSelEndOk();
  void OnKey(wxKeyEvent& e);
  TirkEditOwner m_owner;
};

// A value of the format bar that is chosen from the list or typed (the
// character height, the zoom). Choosing an item or Enter takes the value
// and reports it to the owner, which gets the focus back; leaving the list
// takes what was typed; Escape gives the focus back to the text.
class TirkEditValueList : public wxComboBox {
 public:
  bool Create(wxWindow* parent, TirkEditOwner owner, const wxRect& rect, int id);

 protected:
  // The list's items and its length of text.
  virtual void FillItems() = 0;
  // Takes the chosen item or the typed text.
  virtual void TakeValue() = 0;
  // The taken value and its code in the report.
  virtual void PutValue(TirkEditFormatNotify& r) const = 0;
  void OnSelEndOk();
  TirkEditOwner m_owner;

 private:
  void OnKey(wxKeyEvent& e);
};

// Character heights in the current measuring unit, from one shared sorted
// table (200, 300, 400, 500 at start, at most 20), which typed heights join.
class TirkEditSizeList : public TirkEditValueList {
 public:
  static constexpr int kTableSize = 20;
  static constexpr int32_t kLargest = 32767;

  void FillSizes();
  // When a dialog opens: selected when it is in the table, else written.
  void ShowSizeQuiet(int32_t height);
  // The format bar's update: not while the user types here.
  void SetSize(int32_t height);
  // Takes the chosen item or the typed text.
  void AcceptSize();
  int32_t Size() const { return m_size; }

  // The shared table (tests reset it).
  static int32_t* Table();
  static int32_t& TableCount();
  static void ResetTable();

 private:
  void FillItems() override { FillSizes(); }
  void TakeValue() override { AcceptSize(); }
  void PutValue(TirkEditFormatNotify& r) const override;
  void ShowWithInsertion(int32_t height);
  int32_t m_size = -1;
};

// The zoom in percent: 10%, 25%, 50%, 75%, 100%, 150%, 200%, 500% and what
// the user types (10 to 500).
class TirkEditZoomList : public TirkEditValueList {
 public:
  void FillZoomItems();
  void SetZoom(int percent);
  void Accept();
  int Zoom() const { return m_zoom; }

 private:
  void FillItems() override { FillZoomItems(); }
  void TakeValue() override { Accept(); }
  void PutValue(TirkEditFormatNotify& r) const override;
  int m_zoom = -1;
};

// The text of a height (empty for 0 or less) in the measuring unit.
wxString HeightText(int32_t height);
// Whether the keyboard focus is in the window or one of its children.
bool HasFocusWithin(const wxWindow* window);
