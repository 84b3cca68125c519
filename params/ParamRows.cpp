#include "params/ParamRows.h"

namespace {

// A row's option ids, an array of their own.
template <int32_t... Ids>
struct OptionIds {
  static constexpr int32_t value[] = {Ids...};
};

}  // namespace

// The lists of param_rows.txt, written out at configure time.
#include "param_rows.inc"
