#pragma once

#include <cstdint>
#include <string>

// Storage codes of the document's parameters (kernel numbers 0 to 1999,
// parameter ids 5000 to 6999): whether and how each one travels in the
// parameter section of a drawing file. 0 not stored; a positive code is the
// text number of a text parameter (1 to 200); a negative code one numeric
// value: -2 a font number (mapped between file and program fonts), -3 a
// colour, -4 a line type, -7 an angle, -1, -5 and -6 plain numbers.

inline constexpr int32_t kParamCount = 2000;
inline constexpr int32_t kTextNumberMax = 200;

// The code of kernel parameter n; 0 for n < 0 or n at or beyond the
// parameter count.
int PARCODE(const int32_t& n);
// How many kernel parameter slots the document holds (one more than the
// highest occupied slot); all 2000 until the registry says otherwise.
void SetParamCount(int32_t count);
int32_t GetParamCount();
// Rebuilds the map from text numbers to kernel parameter numbers (a later
// number of the same text number wins); done once the parameter table exists.
void BuildTextNumberMap();
// The kernel parameter number of text number k (1 to 200), 0 for none.
int ParamOfTextNumber(int k);

// The reference order of the room-label lines (parameter 5479).
inline constexpr char16_t kRoomLabelOrder[] = u"RBAFUV0123456789";
// The room-label line order of a drawing of the version brought into the
// current form; "reference" is the string table's text 12016, the order's
// letters as older drawings wrote them.
std::u16string UpgradeRoomLabelOrder(int32_t version, std::u16string text, const std::u16string& reference);
