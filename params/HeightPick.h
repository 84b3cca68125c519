#pragma once

#include <cstdint>

// The height parameters of the current input command that the graphic height
// pick fills from a picked point: the second id takes every other pick when
// it is 1 or more, else the first id takes every pick. 0, 0: none.
void SetHeightPickParams(int32_t first, int32_t second);
// The id the next pick fills (0 for none); advances the alternation.
int32_t NextHeightPickParam();
// The same without advancing.
int32_t PeekHeightPickParam();
void GetHeightPickParams(int32_t& first, int32_t& second);
