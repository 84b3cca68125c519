#include "params/ParamRows.h"

// The lists of param_rows.txt, written out at configure time.
#include "param_rows.inc"
