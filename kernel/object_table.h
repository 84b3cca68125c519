#pragma once

#include <cstdint>

#include "store/IdxMem.h"

// Object-table entries and the object-level operations on them. An entry
// holds the element's record handle and its packed type word: object class,
// type code, activity (above 0 present; -1, -2 ... hidden by undo, the depth
// of hiding; 0 neither) and a reserved byte, written as 0. Every argument by
// reference.

// Packing and unpacking of the type word (bytes sign-extended); inline, as
// every new object and every entry read takes one.
inline int32_t PackObjType(int32_t objClass, int32_t typeCode, int32_t activity) {
  return MakeIdxType(objClass, typeCode, activity);
}
inline void UnpackObjType(int32_t word, int32_t& objClass, int32_t& typeCode, int32_t& activity) {
  const auto w = static_cast<uint32_t>(word);
  objClass = static_cast<int8_t>(w & 0xFF);
  typeCode = static_cast<int8_t>((w >> 8) & 0xFF);
  activity = static_cast<int8_t>((w >> 16) & 0xFF);
}

void NEWOBJ(int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& activity,
            const int32_t& record);
void GETOBJ(const int32_t& obj, int32_t& objClass, int32_t& typeCode, int32_t& activity, int32_t& record);
void PUTOBJ(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& activity,
            const int32_t& record);
int32_t GETTYP(const int32_t& obj);
// The entry's fields in one read.
struct ObjEntry {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
};
ObjEntry ReadObj(int32_t obj);
// ReadObj with its common case (a resident entry read untraced) in line:
// the walks of the 2D export read an entry for every figure.
inline ObjEntry ReadObjInLine(int32_t obj) {
  int32_t record = 0, word = 0;
  if (!IdxMemEntryInPlace(obj, record, word)) [[unlikely]]
    return ReadObj(obj);
  int32_t cls = 0, type = 0, act = 0;
  UnpackObjType(word, cls, type, act);
  return ObjEntry{cls, type, act, record};
}
// 1 when the activity is above 0.
int32_t OBJAKTIV(const int32_t& obj);

// Deletes the element record and frees the entry; the lists stay as they are.
void DELOBJ(const int32_t& obj);
// As DELOBJ, and takes the object out of the element and block lists.
void LOESOBJ(const int32_t& obj);
// DELOBJ for every object of the list, freeing the cells; the list ends 0.
void DELOBJLIS(int32_t& list);
// A duplicate with its own record copy (kinds without one share the record).
void DUPOBJ(const int32_t& obj, int32_t& copy);
// The copy of an active object under the current manipulation, 0 for a hidden one.
int32_t KOPOBJ(const int32_t& obj);
// Hide one level deeper (undo) / show one level (redo).
void AUSOBJ(const int32_t& obj);
void EINOBJ(const int32_t& obj);
// Exchanges the records of two objects and re-points their dependents.
void TAUSCHOBJ(const int32_t& a, const int32_t& b);
// The list becomes the object's dependent list, each of them owned by it.
void SETSUBLIS(const int32_t& obj, const int32_t& list);
// Takes the dependent with this record handle out of the object's dependent list.
void REMSUBOBJ(const int32_t& obj, const int32_t& record);
// The active dependents of an active object (a new list); nothing for a hidden one.
void SUBOBJ(const int32_t& obj, int32_t& list);
// Reverses a 2D figure; arcs change between counter-clockwise and clockwise.
void REVFIG(const int32_t& obj);
// Writes one active object to the open drawing file: 0, or -1 on a write error.
int32_t SICHOBJ(const int32_t& obj);
// Writes the faces of an object into the face export file.
void SICHFLOBJ(const int32_t& obj, const int32_t& file, int32_t& error);
void FBOPOBJ(const int32_t& obj);
// Volume enclosed by the element's faces.
double VOLOBJ(const int32_t& obj);
// Face-list and figure-list heads of the element into lists[0..n-1].
void GETFLLIS(const int32_t& obj, int32_t* lists, const int32_t& n, int32_t& last);
void GETFGLISA(const int32_t& obj, int32_t* lists, const int32_t& n);
// Diagnostic lines on the debug file.
void DUMPOBJ(const int32_t& obj);
void W10DBLIS(const int32_t& obj);
// The figure list: an empty line, "W10FGLIS: " with the head, then every
// figure through the figure dump (DUMPFIG, which its owner installs with
// SetFigureDump; until then each figure's "OBJEKT: " line).
void W10FGLIS(const int32_t& list);
void SetFigureDump(void (*dump)(const int32_t& figure));
