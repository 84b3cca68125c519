#include "graphics/DrawServices.h"

#include "app/ErrorReport.h"
#include "app/InstalledService.h"
#include "geom/Box.h"
#include "graphics/CadFont.h"
#include "graphics/DrawingGrid.h"
#include "graphics/ElementLabels.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/VisitorDraw.h"
#include "graphics/TextStyle.h"
#include "io/Zng3d.h"
#include "kernel/marker_lists.h"
#include "kernel/undo_journal.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibSym.h"
#include "model/LayerServices.h"
#include "model/StoreyTables.h"
#include "params/AttributeParameters.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/SwitchParameters.h"

namespace {

DrawServices g_baseServices;
DrawServices* g_services = &g_baseServices;

}  // namespace

DrawServices& GetDrawServices() { return *g_services; }

DrawServices* SetDrawServices(DrawServices* services) {
  return InstallService(g_services, g_baseServices, services);
}

bool DrawServices::HasActiveView() { return false; }
GraphikOutput* DrawServices::ActiveViewOutput() { return nullptr; }
void DrawServices::SetSavedWindow(int32_t, const Box&) {}
int32_t DrawServices::GetSavedWindow(int32_t, Box&) { return 0; }
int32_t DrawServices::SelectSavedWindow(int32_t, int32_t) { return 0; }
int32_t DrawServices::GetSavedWindowNumber() { return -1; }
void DrawServices::SetSavedWindowNumber(int32_t) {}
std::u16string DrawServices::GetPromptText() { return {}; }
void DrawServices::SetPromptText(std::u16string_view) {}
void DrawServices::PostViewCommand(int32_t id) { PostToActiveView(kMsgCommand, id, 0); }
void DrawServices::RedrawActiveView() {}
void DrawServices::SetDocumentModified() {}
void DrawServices::ShowMessageBox(const std::string& text, const std::string& caption) {
  ShowQuietWarning(text, caption);
}
void DrawServices::UpdateMenuStates() {}
int32_t DrawServices::MainFrameLeftToolbarSet() { return 0; }

int32_t DrawServices::GetParInt(int32_t id) { return ParInt(id); }
void DrawServices::SetParInt(int32_t id, int32_t value) { ::SetParInt(id, value); }
void DrawServices::SetChoiceCount(int32_t id, int32_t count) {
  Parameter* p = FindParameter(id);
  if (p && p->GetKind() == 3) static_cast<VarToggleParameter*>(p)->SetChoiceCount(count);
}
// Through SetParInt, which a test's services may record.
void DrawServices::SetRenderModeParams(int32_t value) {
  SetParInt(kParRenderMode, value);
  SetParInt(kParRenderSwitch, value == 4 ? 2 : 1);
}

void DrawServices::Zng3dRead(CadFile& file) { LoadDrawing3d(&file, 0); }
int32_t DrawServices::Zng3dInsert(CadFile& file) {
  LoadDrawing3d(&file, 1);
  return 0;
}
void DrawServices::Zng3dWrite(CadFile& file) { SaveDrawing3d(&file); }

bool DrawServices::Ogl3DReady() { return false; }
int32_t DrawServices::Ogl3DPictureFlag() { return 0; }
void DrawServices::Ogl3DDrawIntoWindow(GraphikOutput&, const Box&) {}
void DrawServices::Ogl3DSetViewArea(const Box&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void DrawServices::Ogl3DRenderAndShow() {}

// The take-over is the commands' (above this library): the program's view
// services forget it; without them no command can have picked anything.
void DrawServices::ClearAttributeSource() {}
// The table is as the program starts with it: only the bundle of the layers
// switched on, none current.
void DrawServices::ClearLayerBundles() {
  g_LayerBundles.Clear();
  g_LayerBundles.AddShownBundle();
}
void DrawServices::ResetCadFontTable(int32_t how) { CadFontReleaseAdded(how); }
void DrawServices::ResetGroupNumbering() { ResetSymbolNumbers(); }
void DrawServices::ResetLayerTable() { g_LayerTable.Reset(); }
void DrawServices::ResetStoreyTables() {
  ::ResetStoreyTables();
}

int32_t DrawServices::LayerColour(int32_t layer) { return EBENFARBE(layer); }
int32_t DrawServices::LayerLineType(int32_t layer) { return EBENLTYP(layer); }

void DrawServices::MeasureTextLine(const Vektor2& position, int32_t, std::u16string_view text, const TextStyle& style,
                                   Vektor2 caps[4], Vektor2 extended[4]) {
  const double n = static_cast<double>(text.size());
  const Vektor2 along = Vektor2Scaled(style.xAxis, n);
  caps[0] = position;
  caps[1] = Vektor2Add(position, along);
  caps[2] = Vektor2Add(caps[1], style.yAxis);
  caps[3] = Vektor2Add(position, style.yAxis);
  for (int i = 0; i < 4; ++i) extended[i] = caps[i];
}


void DrawServices::UNDOLEER() { UNDOLEEREN(); }
void DrawServices::REDOLEER() { REDOLEEREN(); }
void DrawServices::PUTMARKLIS(int32_t list, int32_t slot) { ::PUTMARKLIS(list, slot); }
int32_t DrawServices::NIMMMARKLIS(int32_t slot) {
  int32_t list = 0;
  ::NIMMMARKLIS(list, slot);
  return list;
}
void DrawServices::ZEIGMARKLIS(int32_t slot, int32_t flag) { ::ZEIGMARKLIS(slot, flag); }
void DrawServices::ZEIGRASTER() {
  // The window was cleared: the grid is drawn again when it is switched on.
  int32_t unchanged = 0;
  RASTERZEIG(-1, unchanged);
}
void DrawServices::ZEIGVGRD() { VGRDALLEZEIG(); }
void DrawServices::DrawControlPlanPointMark(VisitorDraw& visitor, int32_t point, int32_t label) {
  DrawPointNumberLabel(visitor, point, label);
}
