#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The part of the macro run-time's state that the kernel's macro statements
// reach: the numbered macro variables, the block state word, the two sets of
// block strings, the loaded macro profile and the parameter and snap access
// a macro uses. Variable numbers start at 1; a number outside the store
// reads as 0 (or an empty text) and is not written, so a damaged compiled
// macro can never reach outside it.

// Integer and point variables are 32-bit slots, real variables doubles, and
// the two arrays lie over the same memory: real variable k shares its bytes
// with integer variables 2k-1 and 2k.
inline constexpr int32_t kMakroRealSlots = 1000;
inline constexpr int32_t kMakroIntSlots = 2 * kMakroRealSlots;
// String variables, and the block strings of each set.
inline constexpr int32_t kMakroStrings = 40;
inline constexpr int32_t kMakroBlockStrings = 40;

namespace MakroVariables {
int32_t GetInt(int32_t n);
void SetInt(int32_t n, int32_t value);
double GetReal(int32_t n);
void SetReal(int32_t n, double value);
std::u16string GetString(int32_t n);
void SetString(int32_t n, std::u16string_view text);
// Every variable 0, every text empty.
void Clear();
}  // namespace MakroVariables

// The block state word and the current block element (both 0 outside block
// processing); word 3 marks the processing of a block that carries a second
// set of reals and strings.
struct MakroBlockState {
  int32_t state = 0;
  int32_t element = 0;
};
MakroBlockState& MakroBlock();

// Block strings. The run-time's block routines fill the second set
// (MakroSetBlockString2); the statements store into the first.
void MAKBLOCSTRGET(const int32_t& var, const int32_t& index);
void MAKBLOCSTRGET2(const int32_t& var, const int32_t& index);
void MAKBLOCSTRLEER();
void MAKBLOCSTRPUT(const int32_t& var, const int32_t& index);
void MakroSetBlockString2(int32_t index, std::u16string_view text);
int32_t MakroBlockStringCount();

// Registry parameters by kernel number n (parameter id 5000 + n), in the
// units the kernel keeps them in, so that a value read and set again is
// unchanged.
double MAKPARWERT(const int32_t& n);
void SM2PAR(const int32_t& n, const double& value);

// The run-time's point snap. Nothing switches it on yet, so the point stays
// where it is.
void MAKPKTFANG(const int32_t& point);

// Macro profiles: files "<name>.m3i" in the folder of path slot 28, of one
// section of "name=value" entries. MAKPROFLADEN makes the file named by the
// string variable the loaded profile; -1 (with the message pending) when the
// name is not a plain file name, the file is missing, cannot be read, is too
// large to read whole, is UTF-16 of an odd length (cut short), or holds a line
// that is no entry, section or comment.
// The reads and writes below go to the loaded profile; without one a read
// keeps the variable and a write does nothing. A read of a missing entry
// keeps the variable and writes the entry with its value. Numbers are read
// as the settings files read them: an integer entry that does not begin with
// one reads 0, a real one keeps the variable.
inline constexpr int32_t kPfadMakroProfile = 28;
inline constexpr const char* kMakroProfileSection = "Voreinstellungen";
int32_t MAKPROFLADEN(const int32_t& nameVar);
void MAKPROFGETI(const int32_t& nameVar, const int32_t& var);
void MAKPROFGETD(const int32_t& nameVar, const int32_t& var);
void MAKPROFGETS(const int32_t& nameVar, const int32_t& var);
void MAKPROFPUTI(const int32_t& nameVar, const int32_t& value);
void MAKPROFPUTD(const int32_t& nameVar, const double& value);
void MAKPROFPUTS(const int32_t& nameVar, const int32_t& var);
// The entry as a real, or def as MAKPROFGETD keeps it.
double MakroProfileReal(int32_t nameVar, double def);
// The loaded profile's path ("" for none), and forgetting it.
const std::string& MakroProfilePath();
void MakroProfileClose();
