#pragma once

#include <cstdint>

// Attribute access by attribute code: code 0 is the type code of the object
// table; every other code goes to the kind's getter or setter. Codes the
// kernel core relies on: 1 layer, 2 pen, 3 line type, 6 dependent list,
// 8 owner, 10 library symbol of a cuboid, 11 main list, 12 face list,
// 13 reference point, 17 member list, 18 the object to use in place of this
// one, 23 the wall list of the corner trimming. A kind answers -1 for a code
// it does not have.

int32_t GETATT(const int32_t& obj, const int32_t& code);
void PUTATT(const int32_t& obj, const int32_t& code, const int32_t& value);
int32_t GETATT11(const int32_t& obj);
int32_t GETATT12(const int32_t& obj);
int32_t GETATT23(const int32_t& obj);
void PUTATT11(const int32_t& obj, const int32_t& value);
void PUTATT12(const int32_t& obj, const int32_t& value);
void PUTATT23(const int32_t& obj, const int32_t& value);
