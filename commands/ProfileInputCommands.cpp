#include "commands/ProfileInputCommands.h"

#include <memory>

#include "model/ProfilEdit.h"
#include "model/ProfilInput.h"
#include "params/ParamIds.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kPathBar = 1405;
constexpr int32_t kTextPath = 13177;
constexpr int32_t kModes = 7;
constexpr int32_t kModePath = 2;
constexpr int32_t kModeRebuild = 6;
constexpr int32_t kModeDissolve = 7;
constexpr int32_t kRebuildBar = 1409;
constexpr int32_t kDissolveBar = 1410;
constexpr int32_t kSelectionMethod = 5573;
// The kernel's type filter of profile elements.
constexpr int32_t kProfilesOnly = 19;

}  // namespace

Cmd_EING_PROF_2::Cmd_EING_PROF_2() : Cmd_EinPoly(kPathBar) {
  promptPrefix = tirk::platform::Utf8ToUtf16(tirk::res::Text(kTextPath));
  menuLayerParam = kParProfileMenuLayer;
  heightParam = kParProfileZ;
  heightPickParam1 = kParProfileZ;
  rejectDuplicate = 1;
}

int32_t Cmd_EING_PROF_2::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  steps = 0;
  return Cmd_EinPoly::Start(view, previous, restart);
}

void Cmd_EING_PROF_2::ClearPolygon() {
  PROFEINGLOES(steps);
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_PROF_2::Finish() {
  int32_t error = 0;
  PROFENDE(segmentList, steps, error);
  // On an error the path stays for another try once the profile is chosen anew.
  if (error == 0) Cmd_EinPoly::Finish();
}

int32_t Cmd_EING_PROF_2::SegmentsAdded(int32_t count) {
  int32_t error = 0;
  PROFSEGNEU(segmentList, lastPoint, count, steps, error);
  return error == 0 ? 1 : 0;
}

void Cmd_EING_PROF_2::RemoveLastSegment(int32_t& last) { PROFSEGLOES(segmentList, last, steps); }

Cmd_EING_PROF_6::Cmd_EING_PROF_6() : Cmd_Select(kRebuildBar, kSelectionMethod, 1) {
  SetSelectionPrompts(13184, 13185, 13186);
  filterCode = kProfilesOnly;
}

// The back-ends consume the selection.
void Cmd_EING_PROF_6::Finish() {
  PROFNEUWAHL(selection);
  selection = 0;
}

Cmd_EING_PROF_7::Cmd_EING_PROF_7() : Cmd_Select(kDissolveBar, kSelectionMethod, 1) {
  SetSelectionPrompts(13187, 13188, 13189);
  filterCode = kProfilesOnly;
}

void Cmd_EING_PROF_7::Finish() {
  PROFLOESEN(selection);
  selection = 0;
}

Cmd_EING_PROF::Cmd_EING_PROF() {
  choiceParam = kParProfileMode;
  subCount = kModes;
  SetSub(kModePath, std::make_unique<Cmd_EING_PROF_2>());
  SetSub(kModeRebuild, std::make_unique<Cmd_EING_PROF_6>());
  SetSub(kModeDissolve, std::make_unique<Cmd_EING_PROF_7>());
}
