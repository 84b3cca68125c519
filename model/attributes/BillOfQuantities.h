#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bill of quantities: the placed library symbols and blocks of a
// selection split into groups (the blocks by their attribute type, those
// without attributes and the library symbols by themselves), a choice of
// attribute columns per group, and the list file: per group a header line
// (group name and columns) and one row ("#1" and the cells) per symbol or
// block that has a value in a chosen column; ANSI text, "; " between the
// items, CR LF after each line. The written list is handed to the maker's
// report generator "vovu2d03.dll" in the program's folder (path slot 1):
// a component of major version 1 that exports StkReportW is called with the
// main window and the list's path; a missing one is reported (10096), and
// the list file is what the user gets.

// A kernel list of kernel lists of object numbers, one per group: the named
// groups in ascending order of their type names, then the blocks without
// attributes, then the placed library symbols. 0 when nothing was grouped.
void StkBuildGroups(int32_t selection, int32_t& groups);
// Frees the group lists and the outer list.
void StkFreeGroups(int32_t& groups);

// The column choice: per group, in group order, its name and then its
// columns; the chooser answers with the chosen columns in the chosen order
// (empty: the group is not listed). False when the user cancelled.
struct StkGroupColumns {
  std::u16string group;
  std::vector<std::u16string> columns;
};
using StkColumnChooser = bool (*)(std::vector<StkGroupColumns>& groups);
StkColumnChooser SetStkColumnChooser(StkColumnChooser chooser);
StkColumnChooser GetStkColumnChooser();

// Collects the columns, lets the chooser choose and writes the list file
// (beside its place and renamed over it, so that a failed write leaves the
// previous file). result 0 when written; 1 when the choice was cancelled or
// the file could not be written (message 10091 shown).
void StkWriteList(const std::u16string& path, int32_t groups, int32_t& result);

// The report generator's part: loads the component, tests its version (the
// four words of its exported "FileVersion", which stands for the version
// resource a program file carries elsewhere; major 1 is wanted), calls
// StkReportW (main window, list path as UTF-16) and unloads it. True when it
// was called; a component that cannot be loaded, another version or a
// missing entry point are passed over without a message.
inline constexpr const char* kStkReportLibrary = "vovu2d03.dll";
bool StkCallReportGenerator(const std::u16string& listPath);
// The window the report generator is handed (the program's main window;
// none until the program sets it).
void SetStkReportWindow(void* window);

// text + " " + second, every blank of the result an underscore.
void StkJoinTypeName(std::u16string& text, const char16_t* second);
