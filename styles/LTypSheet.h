#pragma once

#include "styles/LTypTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The line-type management: four pages over a working copy of the
// line-type table. "Initialisieren" resets the fixed slots, "Laden" takes
// patterns of the line-type file into the copy, "Speichern" writes patterns
// of the copy into the file, "Löschen" removes patterns the drawing does not
// use. Applying turns the difference into one undoable change of the table.
// This is the sheet's content; the GUI shows it (LTypSheetHost).

// Flags of the working copies' entries.
inline constexpr int16_t kLTypUsed = 1;
inline constexpr int16_t kLTypDeleteMark = 2;
inline constexpr int16_t kLTypSaveMark = 4;
inline constexpr int16_t kLTypLoadMark = 8;

// The pages in their order.
enum class LTypPage { Init = 0, Load = 1, Save = 2, Delete = 3 };

class LTypSheet {
 public:
  // The sheet opens: the drawing's line types marked, the working copy and
  // the list of deletable entries built, the line-type file read into the
  // load list, the preview length taken.
  void Open();
  // The sheet ends (any way): both copies emptied.
  void Close();

  // The buttons. Each answers the number of entries it changed (reset,
  // loaded, saved, removed); a change of the working copy is remembered.
  int32_t Initialise();
  int32_t Load();
  int32_t Save();
  int32_t Delete();
  // OK or Apply: the remembered change goes to the table (one undo step);
  // the working copy is built again from the table.
  void Apply();

  // Saving is offered unless the settings are locked (LockIniFiles).
  bool SaveAllowed() const;

  // The rows of a page's grid and the entry each shows (the load page over
  // the load list, the others over the working copy).
  int32_t RowCount(LTypPage page) const;
  const LTypTableEntry* Row(LTypPage page, int32_t row) const;
  std::u16string RowName(LTypPage page, int32_t row) const;
  // The selection of a row is its entry's flag of the page.
  bool IsSelected(LTypPage page, int32_t row) const;
  void Select(LTypPage page, int32_t row, bool on);

  bool changed = false;
  double previewLength = 1.0;
  LTypTable work;
  LTypTable load;
  // Indexes into the working copy of the entries without the used flag.
  std::vector<int16_t> deletable;

 private:
  void BuildWork();
  void BuildDeletable();
  LTypTableEntry* MutableRow(LTypPage page, int32_t row);
};

// The page shown when the sheet opens: the one active when it was last
// closed with OK or Cancel.
int32_t& LTypRememberedPage();

// The GUI's side: shows the sheet modally.
class LTypSheetHost {
 public:
  virtual ~LTypSheetHost() = default;
  virtual void RunSheet(LTypSheet& sheet) = 0;
};
LTypSheetHost* SetLTypSheetHost(LTypSheetHost* host);
// Whether a sheet can be shown (the GUI installed its host).
bool LTypSheetAvailable();
// Opens, shows and closes the sheet (nothing without a host).
void RunLTypSheet();
