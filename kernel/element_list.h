#pragma once

#include <cstdint>
#include <vector>

// The element list (the objects that make up the drawing, in drawing order)
// and, while a block is being recorded, the block list. Both keep their last
// cell, so appending never walks the list. Every argument by reference.

int32_t GETOBJLIS();
// The element list becomes the given list; returns the previous head.
int32_t SETOBJLIS(const int32_t& list);
// Recomputes both tails.
void OBJLISENDE();
void ADDOBJ(const int32_t& obj);
// ADDOBJ of each object in turn.
void AddObjects(const std::vector<int32_t>& objs);
void ADDOBJLIS(const int32_t& list);
void OBJLISLOES(const int32_t& obj);
// Inserts a copy of the list directly behind the object in the element list.
void OBJLISEINF(const int32_t& obj, const int32_t& list);
// Takes every object of the list out of the element and block lists at once.
void OBJLISLOESLIS(const int32_t& list);
// Takes every marked object out of the element and block lists.
void OBJLISBEREIN();
void OBJLISRESET();
void BLOCKANF();
// Ends recording; the caller owns the returned block list.
int32_t BLOCKENDE();
int32_t GETBLOCKLIS();

// Each object's place in the element list (0: not in it), larger behind,
// kept beside the list while it only grows at its end or loses objects, and
// worked out anew after any other change; null while the list holds an
// object twice.
const std::vector<int64_t>* ElementListRanks();
