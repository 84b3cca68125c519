#pragma once

#include <cstdint>

// The named sections of the drawing: the list of their section blocks
// (word-store blocks, ascending by name without regard to case) and the
// number of the current section. The blocks and their operations are the
// model's (model/SectionStore.h); the kernel keeps the two words and resets
// them with its view tables.

extern int32_t g_SectionList;   // head of the list of section blocks; 0 none
extern int32_t g_CurSectionNo;  // number (view slot) of the current section; 0 none

int32_t GetSectionList();
int32_t GetCurSectionNo();
void SETSCHNITTAKT(const int32_t& number);
// Drops the list without freeing anything (a new drawing).
void SCHNITTINIT();
