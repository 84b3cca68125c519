#pragma once

#include <cstdint>
#include <string>

struct BlockAttrDef;

// The bridge between a block's attribute list and the block attribute
// table. The list holds one attribute element (Ao::Bat) of kind 0 with the
// type's name, one of kind 1 per plain definition, and one 3D text
// (Ao::ETxt) per attribute whose value the drawing shows.

// Empties the table and the type name (parameter 5600) and fills them from
// the list's elements, the list untouched; with upper set a text's name is
// made of its value when it has none ("_") and is put in capitals.
// At most 100 records; other kinds are passed over.
void BATFROMLIST(const int32_t& list, const int32_t& upper);
// A new list of new elements from the type name and the table: the type's
// element first, then one per record with a name. A record with a text
// object gets a new 3D text like it whose only line shows its value; the
// old text stays as it is.
void BATTOLIST(int32_t& list);

// The record of the attribute element obj (Ao::Bat): its name, prompt,
// value and flags into def, whose other fields stay.
void TakeBatElement(int32_t obj, BlockAttrDef& def);

// A new attribute element; its object number, 0 when none was made.
int32_t CreateBatElement(int32_t kind, std::u16string_view name, std::u16string_view prompt,
                         std::u16string_view value, int32_t flags);

// Makes the table the source of every new block's attribute list
// (BATTOLIST), so that a block defined after a type was chosen carries it,
// and the table the list that the kernel's ATTRTYPRESET empties.
void InstallBlockAttributeSource();
