#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The named sections ("Schnitt"): stored section views of the model, each a
// block of 154 words of the word store in the kernel's section list
// (kernel/section_list.h), ascending by name without regard to case:
//   0 handle of the name text, 1 slot, 2 projection, 3 current window,
//   4-83 the ten windows, 84-115 world-to-view, 116-147 view-to-world,
//   148-151 lower and upper depth limit, 152 number, 153 view-parameter block.
// A section's number (6..100) is also its 2D view's slot; elements drawn in
// its 2D view carry it in attribute 5. A deleted section is hidden: out of
// the list, its slot byte lowered by 3, its block kept for the undo journal.

inline constexpr int32_t kSectionWords = 154;
inline constexpr int kSectionNameChars = 12;

struct ASchnitt {
  int32_t slot = 0;
  int32_t projection = 0;  // 0 parallel, 2 oblique
  int32_t window = 0;      // 1-based current window
  double windows[10][4] = {};
  double worldToView[16] = {};
  double viewToWorld[16] = {};
  double depthMin = 0;  // TIEFMIN
  double depthMax = 0;  // TIEFMAX
  int32_t number = 0;
  int32_t viewParams = 0;  // handle of the view-parameter block, 0 none
  std::u16string name;     // at most 12 characters, no trailing blanks
  int32_t handle = 0;      // the block it was loaded from; 0 for a new record

  ASchnitt() = default;
  // Loads the block and remembers its handle.
  void Load(int32_t block);
  // A new block of the record (handle set).
  int32_t StoreNew();
  // Writes the record back into its block; the name text is stored again.
  void Rewrite();
};

// The index-th section (0-based): 1 and its handle, or 0 and handle 0.
int32_t GetSectionHandle(int32_t index, int32_t& handle);
// The first section of that name (case ignored, the name taken as a section
// keeps it: 12 characters, no trailing blanks); handle 0 when none.
void FindSection(const std::u16string& name, int32_t& handle);
// A new section of the current view (not yet in the list); it takes a new
// number, which becomes the current section.
int32_t CreateSectionFromView(const char16_t* name);
// Inserts the block at its sorted place, after any equal names.
void InsertSection(int32_t handle);
// Renames the first section of the old name (found as FindSection finds it)
// and moves it to its sorted place; it does not test whether the new name is
// used (the sections dialog does, SectionNameTaken).
void RenameSection(const std::u16string& oldName, const std::u16string& newName);
// Deletes the section with the polylines of its 2D view, as one undo step.
void DeleteSection(const std::u16string& name);

// Undo hooks: hide, show, free a section block.
void SCHNITTAUS(const int32_t& handle);
void SCHNITTEIN(const int32_t& handle);
void SCHNITTLOES(int32_t& handle);

// Called after a section was hidden or shown again, so that the view menus
// that list the sections are rebuilt; none by default.
void SetSectionListChanged(std::function<void()> callback);
// Runs that callback (the commands call it after they changed the list).
void SectionListChanged();

// Name lists of the dialogs and menus.
// Advances the cursor (starting as the list head) and gives that name.
int32_t NextSectionName(int32_t& cursor, std::u16string& name);
// Whether a section other than the except-th (0-based; -1 for none) would be
// found by the name (as FindSection finds it).
bool SectionNameTaken(const std::u16string& name, int32_t except);
// 0-based position of the current section, -1 when none.
int32_t CurrentSectionIndex();
void GetCurrentSectionName(std::u16string& name);
