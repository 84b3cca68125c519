#pragma once

// The current block-attribute type of the attribute input: its name, the
// text parameter 5600 "Attributtyp", and the list of the type's attribute
// definitions, which the attribute module keeps and empties through the
// hook it installs.

using AttributeListReset = void (*)();
// Installs the hook (null: none); returns the previous one.
AttributeListReset SetAttributeListReset(AttributeListReset reset);

// No current type: the name empty (without a change report) and the list
// of definitions emptied. The block definition calls it when its work ends.
void ATTRTYPRESET();
