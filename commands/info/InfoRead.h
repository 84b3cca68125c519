#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ObjRef.h"

// Careful reads for the object information: a damaged drawing may hold
// handles that point outside the stores or lists that never end. Each read
// first tests that what it touches lies in the store, so a damaged element
// is described as far as it can be read, never followed out of the store.
namespace info_read {

// Whether the object number names an entry of the object table.
bool InObjectTable(int32_t obj);
// The reference of an object read from a record: empty (no record) for a
// number the object table does not hold.
ObjRef Object(int32_t obj);
// Attribute code of an object, 0 for a number the table does not hold.
int32_t Attribute(int32_t obj, int32_t code);

// The bytes a byte block (a record) holds; -1 when the handle does not name
// a block that lies in the word store.
int32_t RecordBytes(int32_t handle);
// Whether an int array (count word and values) lies in the store.
bool IntArrayReadable(int32_t handle);
// The values of a kernel list, at most max; false when a cell lies outside
// the store or the list is longer than max.
bool ListValues(int32_t list, std::vector<int32_t>& values, std::size_t max = 100000);
// A face list whose faces, their outlines, figures and points all lie in
// their stores (a list of 0 or below counts as readable: it is empty).
bool FaceListReadable(int32_t list);
// A kernel text; empty for a handle below 1 or one that is not readable.
std::u16string Text(int32_t handle);
// The first max values of an int array (0-filled); its count, 0 when unreadable.
int32_t IntArray(int32_t handle, int32_t* values, int32_t max);

}  // namespace info_read

std::u16string InfoWide(const std::string& text);
// printf of one double with a precision ("%.*lf").
std::u16string InfoFormat(const char* format, double value, int32_t decimals);
std::u16string InfoInt(int32_t value);
