#include "graphics/LineTypeServices.h"

#include "app/InstalledService.h"
#include "app/Settings.h"
#include "graphics/DcOutput.h"

namespace {

LineTypeScreenServices g_default;
LineTypeScreenServices* g_services = &g_default;

}  // namespace

LineTypeScreenServices& LineTypeScreen() { return *g_services; }

LineTypeScreenServices* SetLineTypeScreenServices(LineTypeScreenServices* services) {
  return InstallService(g_services, g_default, services);
}

int LineTypeScreenServices::GetScreenLineStyleMode() {
  static const int mode = [] {
    const int m = IniReadAllgemeinInt("Ltype", 3);
    return m < 0 || m > 3 ? 3 : m;
  }();
  return mode;
}

GraphikOutput::LinienMuster* LineTypeScreenServices::GetLinienMuster(int) { return nullptr; }

std::unique_ptr<RasterCanvas::Pen> LineTypeScreenServices::CreateLinePen(int number, int colour,
                                                                         int32_t& cachedNumber,
                                                                         int32_t& cachedColour) {
  if (number < 1 || number > 32) number = 1;
  if (number == cachedNumber && colour == cachedColour) return nullptr;
  auto pen = std::make_unique<RasterCanvas::Pen>();
  pen->style = DcOutput::PenStyleForLineType(number);
  pen->colour = DcOutput::ColourRefFromIndex(colour);
  cachedNumber = number;
  cachedColour = colour;
  return pen;
}

int GetScreenLineStyleMode() { return LineTypeScreen().GetScreenLineStyleMode(); }
GraphikOutput::LinienMuster* GetLinienMuster(int n) { return LineTypeScreen().GetLinienMuster(n); }
std::unique_ptr<RasterCanvas::Pen> CreateLinePen(int number, int colour, int32_t& cachedNumber,
                                                 int32_t& cachedColour) {
  return LineTypeScreen().CreateLinePen(number, colour, cachedNumber, cachedColour);
}
