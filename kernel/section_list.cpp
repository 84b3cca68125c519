#include "kernel/section_list.h"

int32_t g_SectionList = 0;
int32_t g_CurSectionNo = 0;

int32_t GetSectionList() { return g_SectionList; }
int32_t GetCurSectionNo() { return g_CurSectionNo; }
void SETSCHNITTAKT(const int32_t& number) { g_CurSectionNo = number; }

void SCHNITTINIT() {
  g_SectionList = 0;
  g_CurSectionNo = 0;
}
