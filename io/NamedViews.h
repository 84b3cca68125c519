#pragma once

#include <cstdint>
#include <string>

class CadFile;

// Named views ("Benannte Ansichten"): any current view kept under a name of
// at most 12 characters, recalled on demand and stored with the drawing
// (block tag 9). The list holds the handles of word-store blocks, in
// ascending order of the names compared without regard to case; saving
// under a name already present (ignoring case) replaces that entry.

// One named view as its block holds it.
struct AEmName {
  int32_t slot = 0;
  int32_t kind = 0;
  int32_t projection = 0;
  int32_t window = 1;
  double windows[10][4] = {};
  double worldToView[16] = {};
  double viewToWorld[16] = {};
  double eye[3] = {};
  double depthMin = 0;
  double depthMax = 0;
  double refHeight = 0;
  int32_t depthMode = 0;
  int32_t libraries = 0;
  int32_t params = 0;  // the view's background block (byte blob), 0 none
  std::u16string name;
  int32_t handle = 0;

  // Loads the block (the name cut to 12 characters, trailing blanks removed).
  void Load(int32_t block);
  // Stores a new name text and a new block; returns the block's handle.
  int32_t Store();
  // Writes the record back into its block (the name text stored again).
  void Rewrite();
  // One record of the drawing file after its name length n, converted by the
  // file's version; false when it is not kept here (a section of an older
  // file). Background blocks read are stored.
  bool ReadFrom(CadFile& file, int32_t n);
  void WriteTo(CadFile& file) const;
};

inline constexpr int kNamedViewNameLength = 12;

// A section that an older file kept among its named views, as a new section
// (number 0 until the drawing's section block numbers it) inserted into the
// section list by its name; its handle (0 when it could not be stored).
int32_t AddSectionFromNamedView(const AEmName& record);

// The list is forgotten (its blocks die with the word store).
void EMNAMENINIT();
int32_t GetNamedViewList();
int32_t NamedViewCount();
// The name of the index-th view (0-based); past the end the name of the
// previous successful call.
const std::u16string& GetNamedViewName(int32_t index);
void SaveNamedView(const std::u16string& name);
// Stores the current view into its slot, then makes the n-th (1-based)
// named view current; n outside the list switches nothing.
void ActivateNamedView(int32_t n);
void RenameNamedView(const std::u16string& oldName, const std::u16string& newName);
void DeleteNamedView(int32_t index);
// The name list of the dialog and the view menu: a cursor starting at the
// list head, advanced by each call, which gives the view's display text, the
// name padded to 13 characters followed by its kind in parentheses
// ("Drauf", "Links", ..., one blank for a section); 0 at the end.
int32_t FirstNamedView();
int32_t NextNamedViewText(int32_t& cursor, std::u16string& text);
// Whether a view of that name exists (case ignored).
bool NamedViewExists(const std::u16string& name);
// Whether a view other than the except-th (0-based; -1 for none) has the
// name as a view would keep it (cut to 12 characters, trailing blanks
// dropped), case ignored as everywhere in the list.
bool NamedViewNameTaken(const std::u16string& name, int32_t except);
// The current view stored under the name (SaveNamedView).
void StoreNamedView(const std::u16string& name);

// For every named view with a view-parameter block: VGRDMARK with the
// block's third integer (its foreground group).
void EMNAMENVGRD(int32_t& count);

// Fits every named view's zoom windows into the active view's window 0.
void EMNAMENFIT();

// The named-view block of the drawing file: nothing without named views,
// else tag 9, the records and int32 0. Errors 10092 while running, 0 done;
// write and read errors leave as BinFile::Error from the first two.
void WriteNamedViews(CadFile& file, int32_t& error);
void ReadNamedViews(CadFile& file, int32_t& error);
void SkipNamedViews(CadFile& file, int32_t& error);
