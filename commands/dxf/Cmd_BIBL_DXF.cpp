#include "commands/dxf/Cmd_BIBL_DXF.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "app/SlotPaths.h"
#include "commands/GraphikInput.h"
#include "commands/PlacementRubberBand.h"
#include "commands/dxf/DWG.h"
#include "commands/dxf/DxfInput.h"
#include "graphics/ScreenDraw.h"
#include "kernel/attributes.h"
#include "kernel/dxf_exchange.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/AoDach.h"
#include "model/AoVoll.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "params/LayerParameter.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"
#include "styles/LTypChange.h"
#include "kernel/copy_move.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

constexpr int32_t kParamBar = 1288;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPromptFile = 13375;
constexpr int32_t kPromptPlace = 13376;
constexpr int32_t kParFile = 5620, kParFactor = 5626, kParReference = 5627;
constexpr int32_t kSlot = 36;
constexpr int32_t kTitle = 13056, kFilter = 13030;
constexpr int32_t kCurrentLayer = 5007, kMenuLayer = 5078;
constexpr int32_t kParZoom = 5010, kParLimitLow = 5040, kParLimitHigh = 5041;

// Every point of the import's converted elements, once.
std::set<int32_t> ImportPoints(int32_t list) {
  std::set<int32_t> points;
  DxfInput::ForEachConvertedPoint(list, [&](int32_t point) { points.insert(point); });
  return points;
}

bool IsDwg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dwg";
}

}  // namespace

void MoveImportList(int32_t list, double dx, double dy) {
  for (int32_t p : ImportPoints(list)) {
    double x, y, z;
    PKTGET(p, x, y, z);
    PKTPUT(p, x + dx, y + dy, z);
  }
}

void ImportListExtents(int32_t list, double box[6]) {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (int32_t p : ImportPoints(list)) {
    double v[3];
    PKTGET(p, v[0], v[1], v[2]);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  }
  for (int k = 0; k < 3; ++k) {
    if (lo[k] > hi[k]) lo[k] = 0, hi[k] = 1;
    box[k] = lo[k];
    box[3 + k] = hi[k];
  }
}

// A placement beyond the zoom window enlarges it to take the import in:
// from (lo, lo) up to hi in the height, as wide as the visible window's
// height-to-width ratio makes it, never smaller than it was.
bool EnlargeWindowFor(double x1, double y1, double x2, double y2) {
  KernelServices& services = Services();
  int32_t number = 1;
  double windows[10][4];
  services.GETZOOMBOXES(number, windows);
  const double* w = windows[0];
  if (!(w[0] > x1 || x2 > w[2] || w[1] > y1 || y2 > w[3])) return false;
  const double r = CALLG.view.aspect > 0 ? CALLG.view.aspect : 1.0;
  const double lo = std::min(std::min(x1, y1) - 1, w[0]);
  const double hi = std::max({x2 * r + 1, y2 + 1, w[2]});
  const double box[4] = {lo, lo, lo + (hi - lo) / r, hi};
  services.PUTPAR(kParZoom - 5000, 0);
  services.PUTPAR(kParLimitLow - 5000, box[0]);
  services.PUTPAR(kParLimitHigh - 5000, box[2]);
  SETZNGFENSTER(box);
  return true;
}

Cmd_BIBL_DXF::Cmd_BIBL_DXF() : Cmd_EinPunkt(kParamBar, kUndoKind) {
  cursorFlag = 1;
  prompt = tirk::res::Text16(kPromptFile);
}

Cmd_BIBL_DXF::~Cmd_BIBL_DXF() { Cmd_BIBL_DXF::Reset(); }

int32_t Cmd_BIBL_DXF::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  m_view = &view;
  return Cmd_EinPunkt::Start(view, previous, restart);
}

int32_t Cmd_BIBL_DXF::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  m_view = &view;
  if (id == kParReference) ShowPrompt(view);
  Cmd_EinPunkt::ParameterChanged(view, id, current);
  return 1;
}

void Cmd_BIBL_DXF::ShowPrompt(GraphikInput& view) {
  m_view = &view;
  if (m_state == 0) {
    prompt = tirk::res::Text16(kPromptFile);
    view.SetPrompt(prompt);
    view.SetCursorMode(1, 1);
    return;
  }
  if (m_state == 1) m_state = 2;
  prompt = tirk::res::Text16(kPromptPlace);
  view.SetPrompt(prompt);
  const int32_t mode = ParInt(kParReference, 1);
  const double* e = m_extents;
  const Punkt3D reference = mode == 1 ? Punkt3D(e[0], e[1], e[2]) : Punkt3D(0, 0, 0);
  SetPlacementRubberBand(view, reference, Punkt3D(e[0], e[1], e[2]), Punkt3D(e[3], e[4], e[5]), 1.0, 1.0, 0.0);
  if (mode == 3) SetPlacementBoxMode(2);
}

bool Cmd_BIBL_DXF::GetFilePath(std::string& path) {
  path.clear();
  const Parameter* p = FindParameter(kParFile);
  if (!p || p->GetText(0).empty()) return false;
  path = MakePfadNameFromParam(kSlot, kParFile, "");
  return !path.empty();
}

int32_t Cmd_BIBL_DXF::ReadFile() {
  std::string path;
  if (!GetFilePath(path)) return 0;
  ClearPendingError();
  std::string temp;
  if (IsDwg(path) && MakeTempFileName("DXF", temp)) {
    DWG dwg;
    if (dwg.DwgToDxf(path, temp) != 0) {
      ::unlink(temp.c_str());
      ShowPendingError();
      return 0;
    }
    path = temp;
  }
  if (!m_layers) m_layers = std::make_unique<ALayerTabelle>();
  ALayerTabelle& document = LayerTableInUse();
  m_layers->CopyFrom(document);
  int32_t result = 1;
  m_symbolsBefore = GetBiblistHead();
  {
    CurrentLayerTableScope scope(m_layers.get());
    m_layers->UpdateUsedFlags();
    const double factor = ParDouble(kParFactor, 1.0);
    SetDxfParkedList(0);
    DXFINTAUSCH();
    result = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(path),
                               tirk::platform::Utf8ToUtf16(IniGetDxfImportSettingsFile()), factor > 0 ? factor : 1.0);
    DXFINTAUSCH();
  }
  int32_t read = 0;
  if (result == 0) {
    m_importList = DxfParkedList();
    SetDxfParkedList(0);
    ImportListExtents(m_importList, m_extents);
    read = m_importList > 0 ? 1 : 0;
  } else {
    // A refused file leaves nothing to place.
    int32_t list = DxfParkedList();
    SetDxfParkedList(0);
    if (list > 0) LOESOBJLIS(list);
  }
  // Nothing to place: the symbols the read made go too.
  if (read == 0) DropBibSymsSince(m_symbolsBefore);
  if (!temp.empty()) ::unlink(temp.c_str());
  ShowPendingError();
  return read;
}

void Cmd_BIBL_DXF::Place(double x, double y) {
  ALayerTabelle& document = LayerTableInUse();
  UNDOANF();
  // The layers the file brought: appended to the document's table, in order.
  int32_t layerUndo = 0;
  if (m_layers) {
    for (int32_t n = document.GetLayerCount(); n < m_layers->GetLayerCount(); ++n) {
      const ALayer* l = m_layers->GetLayer(n);
      if (!l) continue;
      const int32_t added = document.Add(*l);
      if (added <= 0) continue;
      layerUndo = LISPUSH(LISPUSH(layerUndo, 0), added);
      if (added != n) {
        // The document's table grew meanwhile: the elements follow the layer.
        for (int32_t cursor = m_importList, obj = 0; LISNEXT(cursor, obj) != 0;)
          if (GETATT(obj, 1) == n) PUTATT(obj, 1, added);
      }
    }
    document.SortIndex();
  }
  if (layerUndo > 0) UNDOPUSH(kUndoLayerTable, layerUndo, 0);
  const int32_t mode = ParInt(kParReference, 1);
  double dx = 0, dy = 0;
  if (mode == 1) dx = x - m_extents[0], dy = y - m_extents[1];
  if (mode == 2) dx = x, dy = y;
  if (dx != 0 || dy != 0) MoveImportList(m_importList, dx, dy);
  const bool enlarged =
      EnlargeWindowFor(m_extents[0] + dx, m_extents[1] + dy, m_extents[3] + dx, m_extents[4] + dy);
  ADDOBJLIS(m_importList);
  if (enlarged && m_view) m_view->Redraw();
  else ZEIGELEMLIS(m_importList, 1);
  UNDOPUSH(kUndoCreated, m_importList, 0);
  m_importList = 0;
  UNDOENDE();
  RefreshLineTypeParams(0, 0);
  for (const int32_t id : {kCurrentLayer, kMenuLayer})
    if (Parameter* p = FindParameter(id)) ApplyCurrentLayer(*p, 0);
  m_layers.reset();
  m_state = 0;
}

void Cmd_BIBL_DXF::AddPoint(double x, double y) {
  if (m_state == 0) {
    if (ReadFile() == 1) m_state = 1;
  } else {
    Place(x, y);
  }
  if (m_view) ShowPrompt(*m_view);
  inputActive = 0;
}

void Cmd_BIBL_DXF::Finish() {
  if (m_state == 0 && ReadFile() == 1) m_state = 1;
  if (m_view) ShowPrompt(*m_view);
  inputActive = 0;
}

void Cmd_BIBL_DXF::OnBackspace(GraphikInput& view) {
  m_view = &view;
  if (m_state == 2 && PlacementBoxMode() > 1) {
    m_state = 1;
  } else {
    Reset();
  }
  ShowPrompt(view);
}

void Cmd_BIBL_DXF::Reset() {
  if (m_importList > 0) {
    // The symbols the import made go with it: the drawing stays as it was.
    LOESOBJLIS(m_importList);
    DropBibSymsSince(m_symbolsBefore);
  }
  m_importList = 0;
  m_layers.reset();
  m_state = 0;
  Cmd_EinPunkt::Reset();
}

Cmd_DLG_BIBL_DXF::Cmd_DLG_BIBL_DXF() {
  SetChoice(1, kParFile, kSlot, kTitle, "dxf", kFilter);
  // The name keeps its extension: it tells a DWG file from a DXF file.
  keepExtension = 1;
}
