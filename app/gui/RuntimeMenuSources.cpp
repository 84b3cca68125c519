#include "app/gui/RuntimeMenuSources.h"

#include "app/gui/RuntimeMenus.h"
#include "commands/DrawingOptionCommands.h"
#include "kernel/section_list.h"
#include "model/AGeschossTabelle.h"
#include "model/SectionStore.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <vector>

namespace {

constexpr int kStoreySuffix = 12098;

std::vector<std::string> Sections() {
  std::vector<std::string> names;
  int32_t cursor = g_SectionList;
  std::u16string name;
  while (NextSectionName(cursor, name) != 0) names.push_back(tirk::platform::Utf16ToUtf8(name));
  return names;
}

std::string CurrentSection() {
  std::u16string name;
  GetCurrentSectionName(name);
  return tirk::platform::Utf16ToUtf8(name);
}

std::string PerspectiveName() {
  const Parameter* p = FindParameter(kParPerspectiveName);
  if (!p) return {};
  return p->GetText(0);
}

std::string StoreyName() {
  if (!g_CurStoreyTable) return std::string(tirk::res::Text(12099));
  const int32_t current = g_CurStoreyTable->GetCurrent();
  std::string name = tirk::platform::Utf16ToUtf8(g_CurStoreyTable->GetStoreyName(current));
  const Parameter* floor = FindParameter(kParFinishedFloor);
  if (current != 0 && floor && floor->GetInt() == 2) name += tirk::res::Text(kStoreySuffix);
  return name;
}

}  // namespace

void InstallRuntimeMenuSources() {
  MenuNameSources sources;
  sources.sections = &Sections;
  sources.currentSectionName = &CurrentSection;
  sources.perspectiveName = &PerspectiveName;
  sources.storeyName = &StoreyName;
  sources.updateOrigin = &SyncOriginToView;
  SetMenuNameSources(std::move(sources));
}
