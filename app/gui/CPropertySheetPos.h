#pragma once

#include <wx/propdlg.h>

#include <functional>

// The base of the program's property sheets: with a placement key it
// reappears, for as long as the program runs, where the user left it (full
// restore) or at its own place with its last size; a resizable sheet
// cannot be made smaller than its first size. Its sizers move the buttons
// and grow the pages with the sheet.
class CPropertySheetPos : public wxPropertySheetDialog {
 public:
  CPropertySheetPos() = default;

  // Before the window shows; key 0 remembers nothing.
  void SetPlacementKey(int key, bool resizable, bool fullRestore);
  // At the end of the sheet's initialisation (after LayoutDialog): the
  // current size becomes the minimum and the remembered placement is
  // restored.
  void InitPlacement();
  // Remembers the placement under the key (OK, Cancel and closing do it).
  void SavePlacement();

  int PlacementKey() const { return m_key; }
  // 0 not initialised, 1 restoring the placement, 2 ready.
  int LayoutState() const { return m_state; }

 protected:
  // For a sheet whose pages are set up at their first showing (after
  // LayoutDialog): selects the remembered page, or the first when it is
  // none of the sheet's, and calls initPage with the index of it and of
  // every page the user turns to. Cancel remembers the page shown, and so
  // does RememberPage (for OK and the sheet's other ends).
  void ShowPagesOnDemand(int& remembered, std::function<void(int)> initPage);
  void RememberPage();
  // Binds the saving of the placement; the derived sheet calls it after Create.
  void BindPlacement();

 private:
  int m_key = 0;
  int* m_rememberedPage = nullptr;
  bool m_resizable = false;
  bool m_fullRestore = false;
  int m_state = 0;
};
