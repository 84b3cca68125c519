#include "commands/library/Cmd_BIBL_3DIN.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "commands/GraphikInput.h"
#include "commands/PlacementRubberBand.h"
#include "commands/library/LibrarySymbols.h"
#include "io/DrawingFileIO.h"
#include "io/Zng3d.h"
#include "kernel/views.h"
#include "params/LayerParameter.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"
#include "styles/LTypChange.h"

namespace {

constexpr int32_t kParamBar = 1287;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPrompt = 13374;
constexpr int32_t kParFile = 5194, kParPlacement = 5196, kParElevation = 5193;
constexpr int32_t kSlot = 17;
constexpr int32_t kMsgBadName = 10002, kMsgNoFile = 10095, kMsgOpen = 10091;
constexpr int32_t kTitle = 13041, kFilter = 13013;
constexpr int32_t kCurrentLayer = 5007, kMenuLayer = 5078;

// The drawing's path: the name with ".3D", or ".3d" when only that exists.
std::string DrawingPath() {
  std::string path = MakePfadNameFromParam(kSlot, kParFile, ".3D");
  if (path.empty()) return path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    const std::string lower = path.substr(0, path.size() - 3) + ".3d";
    if (std::filesystem::exists(lower, ec)) path = lower;
  }
  return path;
}

// The limits (first box) and the extent (second box) of the file's header.
bool ReadBoxes(const std::string& path, double limits[6], double extent[6]) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return false;
  std::unique_ptr<CadFile> stream = CadFileOpen(path, 0);
  if (!stream) return false;
  Zng3d reader(stream.get());
  return reader.ReadHeader(limits, extent) != 0;
}

}  // namespace

Cmd_BIBL_3DIN::Cmd_BIBL_3DIN() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  cursorFlag = 1;
  heightParam1 = kParElevation;
  prompt = tirk::res::Text16(kPrompt);
}

int32_t Cmd_BIBL_3DIN::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  m_view = &view;
  return Cmd_EinPunkt::Start(view, previous, restart);
}

int32_t Cmd_BIBL_3DIN::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  m_view = &view;
  if (id == kParFile || id == kParPlacement || id == kParElevation) {
    ShowPrompt(view);
    return 1;
  }
  return Cmd_EinPunkt::ParameterChanged(view, id, current);
}

void Cmd_BIBL_3DIN::ShowPrompt(GraphikInput& view) {
  m_view = &view;
  view.SetPrompt(prompt);
  const int32_t option = ParInt(kParPlacement, 1);
  double limits[6] = {}, extent[6] = {};
  if (option == 3 || !ReadBoxes(DrawingPath(), limits, extent)) {
    view.SetCursorMode(1, 1);
    return;
  }
  const double* box = option == 1 ? limits : extent;
  SetPlacementRubberBand(view, Punkt3D(0, 0, 0), Punkt3D(0, 0, 0),
                         Punkt3D(box[3] - box[0], box[4] - box[1], box[5] - box[2]), 1, 1, 0);
}

void Cmd_BIBL_3DIN::AddPoint(double x, double y) {
  const Parameter* file = FindParameter(kParFile);
  const std::string path = DrawingPath();
  std::error_code ec;
  if (!file || file->GetText(0).empty()) {
    ShowError(m_view ? m_view->BoxOwner() : nullptr, kMsgBadName, 0);
  } else if (path.empty() || !std::filesystem::exists(path, ec)) {
    ShowError(m_view ? m_view->BoxOwner() : nullptr, kMsgNoFile, 0, path);
  } else {
    double offset[3] = {0, 0, 0};
    const int32_t option = ParInt(kParPlacement, 1);
    double limits[6] = {}, extent[6] = {};
    if (option != 3 && ReadBoxes(path, limits, extent)) {
      const double* corner = option == 1 ? limits : extent;
      double px = x, py = y, pz = ParDouble(kParElevation, 0.0);
      RPROJSCHR(px, py, pz);
      double wx = 0, wy = 0, wz = 0;
      ANSWELT(px, py, pz, wx, wy, wz);
      offset[0] = wx - corner[0];
      offset[1] = wy - corner[1];
      offset[2] = wz - corner[2];
    }
    std::unique_ptr<CadFile> probe = CadFileOpen(path, 0);
    if (!probe) {
      ShowError(m_view ? m_view->BoxOwner() : nullptr, kMsgOpen, 0, path);
    } else {
      bool go = true;
      {
        Zng3d check(probe.get());
        go = check.TestLTabZng() != 0;
      }
      probe.reset();
      if (go) {
        DrawingFileResult failure;
        const int32_t result = InsertDrawingFile(path, offset[0], offset[1], offset[2], failure);
        if (result < 0 && failure.code < 0) ShowError(m_view ? m_view->BoxOwner() : nullptr, -failure.code, failure.value, path);
        if (result == 0) {
          RefreshLineTypeParams(0, 0);
          for (const int32_t id : {kCurrentLayer, kMenuLayer})
            if (Parameter* p = FindParameter(id)) ApplyCurrentLayer(*p, 0);
        }
      }
    }
  }
  if (m_view) m_view->SetCursorMode(1, 1);
  inputActive = 0;
}

Cmd_DLG_BIBL_3DIN::Cmd_DLG_BIBL_3DIN() { SetChoice(1, kParFile, kSlot, kTitle, ".3D", kFilter); }

void Cmd_DLG_BIBL_BIB::Run(GraphikInput&, LibraryDialogHost& host) { host.RunBrowser(m_openMode); }
