#include "DataStructures/HashTable.h"

namespace dadozur::hashtable_detail {

// The largest prime below 2^k for k = 3 to 31.
const uint32_t kPrimes[29] = {
    7,         13,        31,        61,        127,       251,        509,        1021,
    2039,      4093,      8191,      16381,     32749,     65521,      131071,     262139,
    524287,    1048573,   2097143,   4194301,   8388593,   16777213,   33554393,   67108859,
    134217689, 268435399, 536870909, 1073741789, 2147483647,
};

} // namespace dadozur::hashtable_detail
