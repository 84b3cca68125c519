#include "commands/SnapCommands.h"

#include <memory>

#include "app/ErrorReport.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "graphics/GraphikOutput.h"

namespace {

constexpr int32_t kNothingToSnap = 10001;

using SnapService = int32_t (*)(const Punkt3D& point, double& x, double& y, int32_t flag);

// Runs the service at the raw point and moves the cross-hair to the result.
int32_t SnapWith(GraphikInput& view, SnapService service) {
  Punkt3D raw;
  view.GetRawPoint(raw.x, raw.y);
  double x = 0.0, y = 0.0;
  if (service(raw, x, y, 1))
    view.PostCursorMove(x, y, 1);
  else
    ShowError(nullptr, kNothingToSnap, 0);
  return 0;
}

}  // namespace

int32_t SnapPunktBefehl::Start(GraphikInput& view, int32_t, int32_t) { return SnapWith(view, SnapPointAtXY); }

int32_t SnapIntersectBefehl::Start(GraphikInput& view, int32_t, int32_t) {
  return SnapWith(view, SnapIntersectionAtXY);
}

int32_t SnapHalbierungBefehl::Start(GraphikInput& view, int32_t, int32_t) {
  return SnapWith(view, SnapBisectorAtXY);
}

int32_t SnapBefehl::Start(GraphikInput& view, int32_t, int32_t) {
  Punkt3D raw;
  view.GetRawPoint(raw.x, raw.y);
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  const Box window = view.Output() ? view.Output()->Window() : ActiveWindowBox();
  RunVisitorFiltered(visitor, &filter, raw, window);
  CmdTwoPointsFromKernel(visitor);
  if (visitor.foundFlag == 1) {
    double x = 0.0, y = 0.0;
    visitor.snapInfo.GetPoint(&x, &y, nullptr);
    view.PostCursorMove(x, y, 1);
  } else {
    ShowError(nullptr, kNothingToSnap, 0);
  }
  return 0;
}
