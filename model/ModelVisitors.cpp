#include "model/ModelVisitors.h"

namespace Ao {

ModelVisitorOps g_modelVisitorOps;

void SetModelVisitorOps(const ModelVisitorOps& ops) { g_modelVisitorOps = ops; }

}  // namespace Ao
