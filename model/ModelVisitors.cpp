#include "model/ModelVisitors.h"

#include "model/KernelCallWrappers.h"

namespace Ao {

ModelVisitorOps g_modelVisitorOps;

void SetModelVisitorOps(const ModelVisitorOps& ops) { g_modelVisitorOps = ops; }

void SkipPoints3D(CadFile& file, int count) {
  const auto skipPoint = g_modelVisitorOps.skipPoint3D;
  for (int i = 0; i < count; ++i) {
    if (skipPoint)
      skipPoint(file);
    else
      CadSkipPunkt3D(file);
  }
}

}  // namespace Ao
