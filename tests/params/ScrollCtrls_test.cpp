#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/ScrollCtrls.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class FakeSlider : public ParamSlider {
 public:
  FakeSlider(int32_t id, bool scrollBar) : id(id), scrollBar(scrollBar) {}
  int32_t ControlId() const override { return id; }
  bool IsScrollBar() const override { return scrollBar; }
  void SetRange(int32_t lo, int32_t hi) override {
    min = lo;
    max = hi;
  }
  void SetPageSize(int32_t p) override { page = p; }
  void SetPosition(int32_t p) override { position = p; }
  int32_t Position() const override { return position; }
  bool ScrollInfo(int32_t& lo, int32_t& limit, int32_t& p) const override {
    lo = min;
    limit = max - page + 1;
    p = page;
    return readable;
  }
  int32_t id;
  bool scrollBar;
  int32_t min = 0, max = 0, page = 0, position = 0;
  bool readable = true;
};

// A dialog holding the sliders, working on the document's parameters.
class FakeOwner : public ScrollOwner {
 public:
  double GetParDouble(int32_t id, double def) const override {
    Parameter* p = FindParameter(id);
    return p ? p->GetDouble() : def;
  }
  void SetParDouble(int32_t id, double value) override { FindParameter(id)->SetDouble(value); }
  ParamSlider* FindSlider(int32_t controlId) override {
    auto it = sliders.find(controlId);
    return it == sliders.end() ? nullptr : it->second;
  }
  void PostParamChanged(int32_t id) override { posted.push_back(id); }
  std::map<int32_t, ParamSlider*> sliders;
  std::vector<int32_t> posted;
};

class Sliders : public ::testing::Test {
 protected:
  void SetUp() override {
    SetParPtr(6990, std::make_unique<DoubleParamDesc>(1.0, 2, 0.0, 5.0, kBoundAtLeastMin | kBoundAtMostMax));
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    owner.sliders = {{100, &bar}, {101, &track}};
    scroll.SetOwner(&owner);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
  FakeSlider bar{100, true};
  FakeSlider track{101, false};
  FakeOwner owner;
  ScrollCtrls scroll;
};

TEST_F(Sliders, ScrollBarRangeIncludesThePageAndTheThumbSetsTheValue) {
  scroll.AddScroller(100, 6990, 1.0, 10.0);
  scroll.AddScroller(102, 6990, 1.0, 10.0);  // no such control
  EXPECT_EQ(scroll.Count(), 1);
  EXPECT_EQ(bar.min, 0);
  EXPECT_EQ(bar.max, 59);
  EXPECT_EQ(bar.page, 10);
  EXPECT_EQ(bar.position, 10);
  scroll.OnScroll(kScrollThumbTrack, 25, bar);
  EXPECT_DOUBLE_EQ(FindParameter(6990)->GetDouble(), 2.5);
  EXPECT_EQ(owner.posted, (std::vector<int32_t>{6990}));
  // A position that is the current value sets nothing.
  scroll.OnScroll(kScrollThumbPosition, 25, bar);
  EXPECT_EQ(owner.posted.size(), 1u);
  // Refresh follows a value set elsewhere.
  FindParameter(6990)->SetDouble(4.04);
  scroll.Refresh();
  EXPECT_EQ(bar.position, 40);
}

TEST_F(Sliders, PageStepsStayInsideTheRange) {
  scroll.AddScroller(100, 6990, 1.0, 10.0);
  bar.readable = false;
  bar.position = 15;
  scroll.OnScroll(kScrollPageLeft, 0, bar);
  EXPECT_EQ(bar.position, 0);  // 20 back, not below the minimum
  EXPECT_DOUBLE_EQ(FindParameter(6990)->GetDouble(), 0.0);
  bar.readable = true;
  scroll.OnScroll(kScrollRight, 0, bar);
  EXPECT_EQ(bar.position, 50);
  scroll.OnScroll(kScrollLineRight, 0, bar);
  EXPECT_EQ(bar.position, 50);
  scroll.OnScroll(kScrollPageLeft, 0, bar);
  EXPECT_EQ(bar.position, 40);
  EXPECT_DOUBLE_EQ(FindParameter(6990)->GetDouble(), 4.0);
}

TEST_F(Sliders, TrackBarsMoveThemselves) {
  scroll.AddScroller(101, 6990, 0.5, 2.0);
  EXPECT_EQ(track.max, 10);
  EXPECT_EQ(track.page, 1);
  track.position = 7;
  scroll.OnScroll(kScrollLineLeft, 0, track);
  EXPECT_EQ(track.position, 7);
  EXPECT_DOUBLE_EQ(FindParameter(6990)->GetDouble(), 3.5);
}

}  // namespace
