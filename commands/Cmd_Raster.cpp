#include "commands/Cmd_Raster.h"

#include <utility>

#include "commands/GraphikInput.h"
#include "graphics/DrawingGrid.h"
#include "kernel/KernelServices.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPromptOrigin = 13508;  // "Anfangspunkt Raster = <ESC>"

GridDialogHost* g_host = nullptr;

}  // namespace

GridDialogHost* SetGridDialogHost(GridDialogHost* host) { return std::exchange(g_host, host); }

bool Cmd_Raster::Available() const { return g_host != nullptr; }

int32_t Cmd_Raster::Start(GraphikInput& view, int32_t, int32_t) {
  m_dialog.reset();
  if (g_host) m_dialog = g_host->Open(view, *this);
  view.SetPrompt(tirk::res::Text16(kPromptOrigin));
  view.SetCursorMode(0, 1);
  return 1;
}

void Cmd_Raster::End(GraphikInput&, int32_t) { m_dialog.reset(); }

void Cmd_Raster::Define(GraphikInput& view, double x, double y) {
  if (m_dialog) m_dialog->ApplyCopies();
  // Parallel axes or no spacing leave the grid as it was, and the user is
  // told so (message 14 for the axes, 281 for a spacing).
  int32_t error = 0;
  RASTERDEF(x, y, error);
  if (error != 0) Services().MELDUNG(error);
  if (m_dialog) m_dialog->ShowSwitch(true);
  view.Redraw();
}

int32_t Cmd_Raster::Point(GraphikInput& view, double x, double y) {
  Define(view, x, y);
  return 1;
}

void Cmd_Raster::Change(GraphikInput& view) {
  double x = 0, y = 0;
  RASTERURSPRUNG(x, y);
  Define(view, x, y);
}

void Cmd_Raster::Switch(GraphikInput& view, bool on) {
  int32_t unchanged = 0;
  RASTERZEIG(on ? 1 : 0, unchanged);
  view.Redraw();
}
