#pragma once

#include <cstdint>

// Forming and dissolving blocks (class 6, type codes 22 and 23) in the
// drawing: what dissolving, its undo and the undo and redo of a block's
// definition share. A dissolved block keeps its record and members with
// activity -1, so that undo forms it again under the same object number.
// Every argument by reference.

// Dissolves one block: erased, activity -1; an owned block leaves its
// owner's dependent list and gives its opening (the first member) back to
// the owner. The member list is returned; the members are not yet drawn or
// in the drawing's element list.
void VERBAUFL(const int32_t& block, int32_t& members);
// The uses of the points of a block's macro record change by the step (the
// model's block module installs it): a dissolved block's points lose one
// use, a block formed again by the journal gives it back.
using BlockMacroUse = void (*)(int32_t blockRecord, int32_t step);
void SetBlockMacroUse(BlockMacroUse use);
// Forms a dissolved block again: its members erased and out of the element
// list, activity 1, an owned block back in its owner's dependent list in
// place of its opening, the block drawn.
void VERBBILD(const int32_t& block);
// Where the members stand in the element list, as a list of (member,
// place) pairs: the place counts from 1, 0 for a member outside the list
// (one that belongs to another member, such as the walls of a wall run).
// Taken before the members leave the list, it lets the definition's undo
// put them back where they were (UndoServices::BlocksDissolve).
int32_t ElementListPlaces(int32_t members);
// The list a block command works on, taken from the selection: the
// selection's marks taken back; false, after message 6, when it is empty.
bool TakeBlockSelection(int32_t& list);
// Dissolves the blocks of the list into their members, drawn and appended
// to the element list, one undo step; the list is freed. The selection's
// marks are taken back first; an empty list is message 6.
void VERBLOES(int32_t& list);
// The kernel's block nesting depth: how many blocks with a macro record a
// visitor is inside while their points are tagged.
void SETVBLKTIEFE(const int32_t& depth);
int32_t GETVBLKTIEFE();
// Whether the object is a block.
bool IsBlockObject(int32_t obj);
// Whether the object holds members of its own (attribute 17): a wall run,
// a block or a class 2 type 24 element.
bool HoldsMembers(int32_t obj);
// The objects of the list that no other object of it holds as a member, in
// list order, as a new list: what of a block's members belongs in the
// element list (a block made by an earlier version may hold a wall run
// together with the run's walls).
int32_t UnheldMembers(int32_t list);
