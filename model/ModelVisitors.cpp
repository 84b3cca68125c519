#include "model/ModelVisitors.h"

namespace Ao {

namespace {
ModelVisitorOps g_ops;
}  // namespace

void SetModelVisitorOps(const ModelVisitorOps& ops) { g_ops = ops; }
const ModelVisitorOps& GetModelVisitorOps() { return g_ops; }

}  // namespace Ao
