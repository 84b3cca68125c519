#pragma once

#include <cstdint>

// Attribute access by attribute code: code 0 is the type code of the object
// table; every other code goes to the kind's getter or setter. A kind
// answers -1 for a code it does not have.

// The codes the kernel core relies on.
namespace att {
inline constexpr int32_t kLayer = 1;
inline constexpr int32_t kPen = 2;
inline constexpr int32_t kLineType = 3;
inline constexpr int32_t kDependents = 6;  // the dependent list
inline constexpr int32_t kOwner = 8;
inline constexpr int32_t kSymbol = 10;  // the library symbol of a cuboid
inline constexpr int32_t kMainList = 11;
inline constexpr int32_t kFaces = 12;  // the face list
inline constexpr int32_t kRefPoint = 13;
inline constexpr int32_t kMembers = 17;         // the member list
inline constexpr int32_t kRepresentative = 18;  // the object to use in place of this one (a block's first member)
inline constexpr int32_t kWallList = 23;        // the wall list of the corner trimming
}  // namespace att

int32_t GETATT(const int32_t& obj, const int32_t& code);
void PUTATT(const int32_t& obj, const int32_t& code, const int32_t& value);
int32_t GETATT11(const int32_t& obj);
int32_t GETATT12(const int32_t& obj);
int32_t GETATT23(const int32_t& obj);
void PUTATT11(const int32_t& obj, const int32_t& value);
void PUTATT12(const int32_t& obj, const int32_t& value);
void PUTATT23(const int32_t& obj, const int32_t& value);
