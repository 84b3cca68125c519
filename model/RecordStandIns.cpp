#include "model/RecordStandIns.h"

namespace Ao::standin {

void ApplyCurrentMaterial(int32_t) {}

}  // namespace Ao::standin
