#include "params/ParamRegistry.h"

#include "ParamFakes.h"
#include "params/LayerParameter.h"
#include "params/RegisterParameters.h"
#include "params/SwitchParameters.h"
#include "params/WinkelParameter.h"
#include "params/ZParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using Registered = RegisteredDocument;

// Kind codes by row kind.
int32_t KindCode(ParamKind k) {
  static const std::map<ParamKind, int32_t> codes = {
      {ParamKind::Int, 1},       {ParamKind::MenuLayer, 22},   {ParamKind::Double, 2},       {ParamKind::Winkel, 5},
      {ParamKind::Z, 15},        {ParamKind::Checkbox, 9},     {ParamKind::CheckboxEx, 21},  {ParamKind::Toggle, 8},
      {ParamKind::VarToggle, 3}, {ParamKind::RadioButton, 10}, {ParamKind::Farb, 6},         {ParamKind::LType, 7},
      {ParamKind::Layer, 14},    {ParamKind::Font, 17},        {ParamKind::Ans2D, 16},       {ParamKind::String, 4},
      {ParamKind::Mat, 13},      {ParamKind::Text, 19},        {ParamKind::FlaechenText, 20}};
  return codes.at(k);
}

TEST_F(Registered, EveryRowHasItsDescriptorAndNoOtherSlotIsFilled) {
  std::map<int32_t, ParamKind> rows;
  for (const auto list : AllParamRows()) {
    for (const ParamRow& r : list) EXPECT_TRUE(rows.emplace(r.id, r.kind).second) << "twice: " << r.id;
  }
  for (int32_t id = kFirstParamId; id <= kLastParamId; ++id) {
    Parameter* p = FindParameter(id);
    auto it = rows.find(id);
    ASSERT_EQ(p != nullptr, it != rows.end()) << id;
    if (p) {
      EXPECT_EQ(p->GetKind(), KindCode(it->second)) << id;
    }
  }
}

// Ids of every list of registrations, first and last ones among them, have
// descriptors of their kinds; ids between and beyond the lists have none.
TEST_F(Registered, RegisteredIdsHaveTheirKindsAndOthersNone) {
  const std::pair<int32_t, ParamKind> registered[] = {
      {5004, ParamKind::Double},      {5021, ParamKind::String},      {5101, ParamKind::Int},
      {5129, ParamKind::Winkel},      {5133, ParamKind::RadioButton}, {5285, ParamKind::Double},
      {5299, ParamKind::Int},         {5503, ParamKind::Toggle},      {5519, ParamKind::Toggle},
      {5606, ParamKind::Checkbox},    {5670, ParamKind::Checkbox},    {5704, ParamKind::Double},
      {5749, ParamKind::Checkbox},    {5751, ParamKind::RadioButton}, {5780, ParamKind::Farb},
      {5825, ParamKind::Double},      {5828, ParamKind::Toggle},      {5913, ParamKind::MenuLayer},
      {5978, ParamKind::Farb},        {5999, ParamKind::Checkbox},    {6020, ParamKind::Checkbox},
      {6023, ParamKind::RadioButton}, {6063, ParamKind::Checkbox},    {6067, ParamKind::Double}};
  for (const auto& [id, kind] : registered) {
    const Parameter* p = FindParameter(id);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_EQ(p->GetKind(), KindCode(kind)) << id;
  }
  for (int32_t id : {5000, 5003, 5750, 5859, 6068, 6999}) EXPECT_EQ(FindParameter(id), nullptr) << id;
}

// Each change callback is attached to the parameters it serves, and no
// other parameter has one.
TEST_F(Registered, EachChangeCallbackServesItsParameters) {
  const std::map<int32_t, ParamCallback> bound = {
      {5010, OnZoomLevelChanged},     {5005, OnCoordinateAngleChanged}, {5030, OnOrthoModeChanged},
      {5640, OnLineTypeScaleChanged}, {5007, OnCurrentLayerChanged},    {5042, OnObliqueViewChanged},
      {5032, OnObliqueViewChanged},   {5157, OnRenderModeChanged},      {5025, OnScaleXChanged},
      {5037, OnEyeHeightChanged},     {5704, OnScaleXChanged},          {5717, OnEyeHeightChanged},
      {5307, OnZModeChanged},         {5309, OnAxoViewChanged},         {6020, OnRenderSwitchChanged},
      {5825, OnEbenenFaktorChanged}};
  for (int32_t id = kFirstParamId; id <= kLastParamId; ++id) {
    const ParamDesc* d = GetParamDesc(id);
    const auto it = bound.find(id);
    if (it == bound.end()) {
      EXPECT_TRUE(d == nullptr || d->callback == nullptr) << id;
      continue;
    }
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->callback, it->second) << id;
  }
}

TEST_F(Registered, LookupByIdAndOptionId) {
  for (int32_t id : {4999, 7000, 7999, 9001}) EXPECT_EQ(FindParameter(id), nullptr) << id;
  EXPECT_EQ(FindParameter(8129), FindParameter(5006));
  EXPECT_EQ(GetParOwnerId(8125), 5157);
  EXPECT_EQ(GetParOwnerId(5157), 0);
  // Options 8000 and 8001 belong to 5017 only.
  FakeControl button(8001, ParamControl::kButton);
  auto input = CreateParInput(&button, 8001, ParamInput::kLive);
  ASSERT_NE(input, nullptr);
  UpdateParControl(8001, &button);
  EXPECT_FALSE(button.checked);
  FindParameter(5017)->SetInt(2);
  EXPECT_TRUE(button.checked);
  DetachParInput(8001, input.get());
  EXPECT_TRUE(FindParameter(5017)->Inputs().empty());
}

TEST_F(Registered, DisablingIsIgnoredWhileAMacroRuns) {
  FakeShell shell;
  shell.macro = true;
  DisableParameter(5062, 1);
  EXPECT_EQ(FindParameter(5062)->IsDisabled(), 0);
  shell.macro = false;
  DisableParameter(8013, 1);
  EXPECT_EQ(FindParameter(5166)->IsDisabled(), 1);
}

TEST_F(Registered, ResetLeavesTheLayerFactorDisabledWithoutItsSetting) {
  ResetAllParameters(table);
  EXPECT_EQ(FindParameter(5825)->IsDisabled(), 1);
  EXPECT_EQ(FindParameter(5680)->GetInt(), 7);
  EXPECT_EQ(FindParameter(5999)->GetInt(), 1);
  EXPECT_EQ(FindParameter(6063)->GetInt(), 2);
}

TEST_F(Registered, CoordinateAngleIsFoldedIntoAHalfTurn) {
  FakeShell shell;
  Parameter* p = FindParameter(5005);
  const double deg = 3.141592653589793 / 180;
  for (auto [in, out] : {std::pair{100.0, -80.0}, std::pair{-95.0, 85.0}}) {
    p->SetDouble(in * deg);
    p->NotifyChanged(nullptr);
    EXPECT_NEAR(p->GetDouble(), out * deg, 1e-12);
  }
}

TEST_F(Registered, RenderSwitchAndDisplayModeFollowEachOther) {
  FakeShell shell;
  Parameter* view = FindParameter(6020);
  Parameter* mode = FindParameter(5157);
  view->SetInt(2);
  view->NotifyChanged(nullptr);
  EXPECT_EQ(mode->GetInt(), 4);
  EXPECT_EQ(view->GetInt(), 2);
  // The change reaches the view: 6020 and 5157 are posted, then the redraw.
  ASSERT_GE(shell.view.posts.size(), 3u);
  EXPECT_EQ(shell.view.posts[0].w, 6020);
  EXPECT_EQ(shell.view.posts[1].w, 5157);
  EXPECT_EQ(shell.view.posts[2].message, kMsgCommand);
  EXPECT_EQ(shell.view.posts[2].w, 1017);
}

TEST_F(Registered, ChangedOptionReachesTheCommandThroughItsOwner) {
  FakeShell shell;
  OnParamChanged(8010);
  OnParamChanged(5062);
  EXPECT_EQ(shell.commandCalls, (std::vector<int32_t>{5157, 5062}));
}

}  // namespace
