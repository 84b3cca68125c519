#pragma once

#include <array>
#include <cstdint>

// The macro statements on block variables and macro profiles. The
// interpreter passes variable numbers (kernel/macro_variables.h), an index
// of 1 or more and a value kind; a statement's positive error code is shown
// as message 10000 + code and ends the run.

// Value kinds of a block or profile statement.
inline constexpr int32_t kMakroKindInt = 1;
inline constexpr int32_t kMakroKindReal = 2;
inline constexpr int32_t kMakroKindParameter = 3;  // profile entries only
inline constexpr int32_t kMakroKindString = 4;
inline constexpr int32_t kMakroKindPoint = 5;

// Error codes of the block statements.
inline constexpr int32_t kMakroTooManyBlockVars = 206;
inline constexpr int32_t kMakroTooManyBlockStrings = 207;
inline constexpr int32_t kMakroTooManyBlockPoints = 208;

inline constexpr int32_t kMakroBlockReals = 256;
inline constexpr int32_t kMakroBlockPoints = 128;
// Parameter 639 chooses the second reals and strings under block state 3.
inline constexpr int32_t kParSecondBlockSet = 639;
inline constexpr int32_t kMakroBlockStateSecondSet = 3;

// The block arrays (index 1 .. size; entry 0 unused). Stores go to the
// reals and points A, loads come from the reals (or the second reals) and
// points B; the run-time's block routines fill the second reals and points
// B and save points A. A point in A or B holds one reference.
struct MakroBlockArrays {
  std::array<double, kMakroBlockReals + 1> reals{};
  std::array<double, kMakroBlockReals + 1> reals2{};
  std::array<int32_t, kMakroBlockPoints + 1> pointsA{};
  std::array<int32_t, kMakroBlockPoints + 1> pointsB{};
  int32_t realCount = 0;
  int32_t pointCountA = 0;
  int32_t pointCountB = 0;
};
MakroBlockArrays& MakroBlocks();

// [746] var := the result of loading the profile named by the string variable.
void MAKLOADINIT(const int32_t& nameVar, const int32_t& var);
// [853] the entry named by the string variable into the variable.
void MAKGETINIT(const int32_t& nameVar, const int32_t& var, const int32_t& kind);
// [854] the variable into the entry.
void MAKPUTINIT(const int32_t& nameVar, const int32_t& var, const int32_t& kind);
// [857] the variable into the block array of its kind.
void MAKPUTBLOC(const int32_t& kind, const int32_t& index, const int32_t& var, int32_t& error);
// [856] the variable from the block array of its kind.
void MAKGETBLOC(const int32_t& kind, const int32_t& index, const int32_t& var, int32_t& error);
// Empties every block array, dropping the references the points held; the
// run-time calls it when a run ends.
void MAKBLOCLEER();
