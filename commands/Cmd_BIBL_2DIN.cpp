#include "commands/Cmd_BIBL_2DIN.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "app/SlotPaths.h"
#include "io/Zng2d.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "params/LayerParameter.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"

namespace {

constexpr int32_t kParamBar = 1286;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPrompt = 13373;
constexpr int32_t kParFile = 5190;
constexpr int32_t kParPlacement = 5191;
constexpr int32_t kSlot = 16;
constexpr int32_t kMsgBadName = 10002;
constexpr int32_t kMsgNoFile = 10095;
constexpr int32_t kMsgNotTopView = 10062;
constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kAskRead = 13083;
constexpr int32_t kAskLimits = 13082;
constexpr int32_t kTitle = 13040;
constexpr int32_t kFilter = 13012;
// The drawing limits: minimum x and y, maximum x and y; the zoom level.
constexpr int32_t kLimitXMin = 5040, kLimitYMin = 5652, kLimitXMax = 5041, kLimitYMax = 5653;
constexpr int32_t kParZoom = 5010;
constexpr int32_t kCurrentLayer = 5007, kMenuLayer = 5078;

// The drawing's path: the name with ".2D", or with ".2d" when only that
// file exists (names from drawings made elsewhere keep their capitals).
std::string DrawingPath() {
  std::string path = MakePfadNameFromParam(kSlot, kParFile, ".2D");
  if (path.empty()) return path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::string lower = path.substr(0, path.size() - 3) + ".2d";
    if (std::filesystem::exists(lower, ec)) path = lower;
  }
  return path;
}

}  // namespace

Cmd_BIBL_2DIN::Cmd_BIBL_2DIN() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  cursorFlag = 1;
  prompt = tirk::res::Text16(kPrompt);
}

int32_t Cmd_BIBL_2DIN::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == kParFile || id == kParPlacement) {
    ShowPrompt(view);
    return 1;
  }
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

void Cmd_BIBL_2DIN::AddPoint(double x, double y) {
  const Parameter* file = FindParameter(kParFile);
  if (!file || file->GetText(0).empty()) {
    ShowError(nullptr, kMsgBadName, 0);
    return;
  }
  const std::string path = DrawingPath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    ShowError(nullptr, kMsgNoFile, 0, path);
    return;
  }
  if (GETANSKD() != 0) {
    ShowError(nullptr, kMsgNotTopView, 0);
    return;
  }
  std::unique_ptr<CadFile> stream = CadFileOpen(path, 0);
  if (!stream) {
    ShowError(nullptr, kMsgOpen, 0, path);
    return;
  }
  Zng2d reader(stream.get());
  double extent[4] = {}, limits[4] = {};
  if (!reader.ReadHeader(extent, limits)) {
    ShowError(nullptr, -reader.errorCode, reader.errorValue, path);
    return;
  }
  // An import by layer names needs names the drawing's layers can serve by.
  if (reader.TestLTabZng() == 0) return;
  const Parameter* placement = FindParameter(kParPlacement);
  const int32_t option = placement ? placement->GetInt() : 2;
  double box[4] = {extent[0], extent[1], extent[2], extent[3]};
  double dx = 0, dy = 0;
  if (option == 3) {
    if (AskYesNoId(nullptr, true, kAskRead) != 1) return;
  } else {
    if (option == 1) {
      box[0] = limits[0];
      box[1] = limits[1];
      box[2] = std::max(limits[0], std::min(limits[2], extent[2]));
      box[3] = std::max(limits[1], std::min(limits[3], extent[3]));
    }
    dx = x - box[0];
    dy = y - box[1];
    box[0] += dx;
    box[2] += dx;
    box[1] += dy;
    box[3] += dy;
  }
  const double* w = CALLG.view.windows[0];
  if (w[0] > box[0] || w[1] > box[1] || box[2] > w[2] || box[3] > w[3]) {
    if (AskYesNoId(nullptr, true, kAskLimits) != 1) return;
    const double m = std::min({box[0], box[1], w[0]});
    const double M = std::max({box[2], box[3], w[2]});
    SetParDouble(kLimitXMin, m);
    SetParDouble(kLimitYMin, m);
    SetParDouble(kLimitXMax, M);
    SetParDouble(kLimitYMax, M);
    if (Parameter* zoom = FindParameter(kParZoom)) zoom->SetInt(1);
  }
  if (!reader.Read(dx, dy)) {
    if (reader.errorCode < 0) ShowError(nullptr, -reader.errorCode, reader.errorValue, path);
    return;
  }
  for (int32_t id : {kCurrentLayer, kMenuLayer})
    if (Parameter* p = FindParameter(id)) ApplyCurrentLayer(*p, 0);
}

Cmd_DLG_BIBL_2DIN::Cmd_DLG_BIBL_2DIN() { SetChoice(1, kParFile, kSlot, kTitle, "2D", kFilter); }
