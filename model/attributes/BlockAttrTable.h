#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The block attribute table: the one working table of up to 100 attribute
// definitions through which an attribute type and the attributes of a
// block or library symbol are edited. The definition files read a type
// into it and write it out, the dialogs page through it, the kernel's block
// and library back-ends load a block's attribute elements into it and build
// new ones from it. The current type's name is not kept here: it is the
// text of parameter 5600 "Attributtyp". Three backup slots let each user
// put the table back as it found it: slot 0 the kernel back-ends and the
// macro run-time, slot 1 the attribute-type dialog and the library
// symbol's attribute dialogs, slot 2 the dialog for a new type.

// One attribute definition, a plain record copied whole.
struct BlockAttrDef {
  static constexpr int kTextUnits = 256;  // 255 characters and the zero

  char16_t name[kTextUnits];    // empty: a record every consumer skips
  char16_t prompt[kTextUnits];  // the question asked for the value
  char16_t value[kTextUnits];   // the default or the current value
  int32_t flags;                // kBlockAttrConstant, kBlockAttrHidden
  int32_t textObject;           // the 3D text that shows the value, 0 none

  // The text (at most its first 255 characters) into its field; the
  // field's address.
  char16_t* SetName(std::u16string_view text);
  char16_t* SetPrompt(std::u16string_view text);
  char16_t* SetValue(std::u16string_view text);
  // The three texts empty and both integers 0.
  void Clear();
};

inline constexpr int32_t kBlockAttrMax = 100;
inline constexpr int32_t kBlockAttrConstant = 1;
inline constexpr int32_t kBlockAttrHidden = 2;
inline constexpr int32_t kBlockAttrTypeParam = 5600;

// The number of records in use, 0 to 100; -1 after a failed read of a
// definition file, which every operation takes for an empty table.
int32_t BlockAttrCount();
void BlockAttrSetCount(int32_t count);
// The record in place (index 0 to 99), for the definition files.
BlockAttrDef& BlockAttrRecord(int32_t index);

// The output cleared, then record index copied when 0 <= index < count:
// 1 found, 0 not.
int32_t BlockAttrGet(int32_t index, BlockAttrDef& def);
// For index 0 to 99: the records from the count up to index - 1 cleared,
// record index a copy of def, the count at least index + 1; index + 1.
// Any other index changes nothing.
int32_t BlockAttrSet(int32_t index, const BlockAttrDef& def);
// The value of record index (0 <= index < count) becomes the text.
void BlockAttrSetValue(int32_t index, std::u16string_view text);
// 1 when no two non-empty names are equal without regard to case; else 0
// with the pending message 10060 naming the first of the pair.
int32_t BlockAttrCheckNames();
// The records in use into slot 0, 1 or 2 with the count, and back.
int32_t BlockAttrSaveSlot(int32_t slot);
void BlockAttrRestoreSlot(int32_t slot);

// The type name, parameter 5600.
std::u16string BlockAttrTypeName();
void BlockAttrSetTypeName(std::u16string_view name);

// Kernel routines: slot 0 with the type name saved and put back; the type
// name emptied and the count 0 (the records stay).
void BATSAVE();
void BATRESTORE();
void BATCLEAR();

// The attribute-type dialog ("Blockattribute") as the program installs it:
// 1 when it ended with OK (the table holds the values entered, parameter
// 5600 the chosen type), 0 when cancelled (the table as it was) or when no
// dialog is installed.
using BlockAttrDialog = int32_t (*)();
BlockAttrDialog SetBlockAttrDialog(BlockAttrDialog dialog);
bool BlockAttrDialogInstalled();
int32_t BATDIALOG();
