#include "graphics/ZngModell.h"

#include "app/DebugLog.h"
#include "graphics/ForegroundObjects.h"
#include "geom/Box.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/ScreenDraw.h"
#include "graphics/VisitorDraw.h"
#include "kernel/element_list.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "io/DrawingTables.h"
#include "io/NamedViews.h"
#include "params/ParamIds.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <charconv>
#include <chrono>

namespace {

constexpr int32_t kRedrawPrompt = 13771;
constexpr int32_t kBuildRealTimePicture = 1073;
constexpr int32_t kRenderToolbarSet = 4;

// Chooses and prepares the screen visitor for a redraw on the output.
VisitorDraw& PrepareVisitor(GraphikOutput* output) {
  DrawServices& d = GetDrawServices();
  int32_t kind = 0, mode = 0;
  GETANSMOD(kind, mode);
  if (kind == 8)
    CurrentDrawVisitor = &g_visitorDrawGD;
  else if (d.MainFrameLeftToolbarSet() == kRenderToolbarSet)
    CurrentDrawVisitor = &g_visitorDrawRT;
  else
    CurrentDrawVisitor = &g_visitorDraw;
  VisitorDraw& v = *CurrentDrawVisitor;
  g_textBlockDrawer.SetView(&v);
  v.SetOutput(output);
  v.SetDrawMode(1);
  v.LoadViewMatrices();
  v.ReadDisplayOptions();
  return v;
}

void DrawVector(GraphikOutput* output) {
  DrawServices& d = GetDrawServices();
  d.ZEIGRASTER();
  const int32_t list = GETOBJLIS();
  VisitorDraw& v = PrepareVisitor(output);
  // All fills first, then every line and text on top of them.
  v.drawPass = 1;
  v.VisitList(list, 0);
  v.drawPass = 2;
  v.VisitList(list, 0);
  v.drawPass = 3;
  SetDrawLayer(d.GetParInt(kParCurrentLayer));
  NEUZEIGHILFS();
}

void DrawRendered(GraphikOutput* output, const Box& box) {
  DrawServices& d = GetDrawServices();
  PrepareVisitor(output);
  if (!d.Ogl3DReady()) {
    d.SetRenderModeParams(1);
    DrawVector(output);
    return;
  }
  if (d.GetParInt(kParRealTimeTakesWindow) == 2) {
    d.Ogl3DDrawIntoWindow(*output, box);
  } else if (d.Ogl3DPictureFlag() == 0) {
    // No picture yet: build it later through the message loop, draw nothing now.
    d.SetRenderModeParams(1);
    d.PostViewCommand(kBuildRealTimePicture);
    return;
  } else {
    const Box& w = output->Window();
    const double lo[2] = {w.xmin, w.ymin};
    const double hi[2] = {w.xmax, w.ymax};
    int p1[2], p2[2];
    output->DeviceFromWorld(p1, lo);
    output->DeviceFromWorld(p2, hi);
    d.Ogl3DSetViewArea(w, p1[0], p1[1], p2[0], p2[1], 0);
    d.Ogl3DRenderAndShow();
  }
  d.ZEIGVGRD();
  NEUZEIGHILFS();
}

}  // namespace

ZngModell::ZngModell() { Reset(0); }

void ZngModell::Reset(int32_t keep) {
  DrawServices& d = GetDrawServices();
  d.UNDOLEER();
  d.REDOLEER();
  INITZNGDATEN(keep);
  // A new drawing starts without the old one's palette and light
  // settings, as an opened one does.
  if (keep == 0) GetDrawingTables().Reset();
  CurrentForegroundSets() = ForegroundSets{};
  EMNAMENINIT();
  d.ResetStoreyTables();
  d.ClearAttributeSource();
  if (keep == 0) {
    d.ResetLayerTable();
    d.ClearLayerBundles();
    d.ResetCadFontTable(0);
  }
  d.ResetGroupNumbering();
}

int32_t ZngModell::LoadDrawing3d(CadFile& file, int32_t insert) {
  DrawServices& d = GetDrawServices();
  d.ResetGroupNumbering();
  if (insert) return d.Zng3dInsert(file);
  d.Zng3dRead(file);
  return 0;
}

void ZngModell::SaveDrawing3d(CadFile& file) { GetDrawServices().Zng3dWrite(file); }

void ZngModell::Draw(GraphikOutput* output, const Box& box, int32_t) {
  if (!output) return;
  DrawServices& d = GetDrawServices();
  const auto start = std::chrono::steady_clock::now();
  const Box& w = output->Window();
  SETFENSTER(w.xmin, w.ymin, w.xmax, w.ymax);
  const std::u16string prompt = d.GetPromptText();
  d.SetPromptText(tirk::platform::Utf8ToUtf16(tirk::res::Text(kRedrawPrompt)));
  switch (d.GetParInt(kParRenderMode)) {
    case 1:
      DrawVector(output);
      break;
    case 4:
      DrawRendered(output, box);
      break;
    default:
      break;
  }
  VGRDBILDNEU(*output);
  d.SetPromptText(prompt);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // "%lf" of the C locale, whatever the user's locale says.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text - 1, seconds, std::chars_format::fixed, 6).ptr;
  *end = '\0';
  DebugLog("Dauer Bildneu: %s (%d)\n", text, d.GetParInt(kParCurrentLayer));
  d.UpdateMenuStates();
}
