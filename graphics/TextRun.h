#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"

// A run of texts handed to a visitor or an output in one call: the value
// texts of a dimension chain, placed once and drawn again while nothing
// they were placed from changed.

// The text attributes handed to the drawing visitors.
struct GrafTextAttr {
  int32_t colour = 1;
  int32_t font = 1;
  int32_t align = 65;  // baseline left
  int32_t flags = 0;
  double spacing = 0.0;
};

// Colour, font, alignment, flags and spacing alike.
inline bool SameTextAttr(const GrafTextAttr& a, const GrafTextAttr& b) {
  return a.colour == b.colour && a.font == b.font && a.align == b.align && a.flags == b.flags &&
         std::bit_cast<uint64_t>(a.spacing) == std::bit_cast<uint64_t>(b.spacing);
}

// A text as an output draws it: its alignment point and axes in world units.
struct PlacedText {
  Vektor2 at, xAxis, yAxis;
  const char16_t* text = nullptr;
};

// What an output keeps of a run it drew, to draw it again in one sweep
// while its view stays: the view's epoch (the output's own count) and what
// each text was drawn from at which whole pixel. Emptied by the run's
// owner when the texts change.
struct TextRunMemo {
  struct Kept {
    const void* text = nullptr;
    int32_t whole[2] = {0, 0};
  };
  // Held in place up to so many texts, else beside.
  static constexpr int32_t kInPlace = 12;
  const void* output = nullptr;
  uint64_t epoch = 0;
  bool valid = false;
  int32_t count = 0;
  // The last text's axes, which the output's text style is left with.
  Vektor2 lastX, lastY;
  Kept inPlace[kInPlace];
  std::vector<Kept> beside;
  void Forget() {
    valid = false;
    output = nullptr;
    count = 0;
    beside.clear();
  }
  Kept* Resize(int32_t n) {
    count = n;
    if (n <= kInPlace) return inPlace;
    beside.resize(static_cast<std::size_t>(n));
    return beside.data();
  }
  const Kept* begin() const { return count <= kInPlace ? inPlace : beside.data(); }
  const Kept* end() const { return begin() + count; }
};

// The texts of a drawing under their part numbers and styles, as a
// generator handed them to the visitor one by one: each group of texts
// under its part number, set in its style unless that is the style held
// (the run starts with `start` held).
class TextRun {
 public:
  // First, with what a run drawn again reads: the output's memo.
  TextRunMemo memo;

  struct Group {
    int32_t part = 0;
    GrafTextAttr style;
    int32_t first = 0, count = 0;
  };

  void Clear() {
    oneStyle_ = false;
    groups_.clear();
    frames_.clear();
    texts_.clear();
    placed_.clear();
    memo.Forget();
  }
  void Start(const GrafTextAttr& start) {
    Clear();
    start_ = start;
  }
  void BeginGroup(int32_t part, const GrafTextAttr& style) {
    groups_.push_back({part, style, static_cast<int32_t>(texts_.size()), 0});
  }
  // A text of the current group, its frame as Text3D takes it.
  void Add(const Punkt3D frame[6], const char16_t* text) {
    std::array<Punkt3D, 6>& f = frames_.emplace_back();
    for (int i = 0; i < 6; ++i) f[i] = frame[i];
    texts_.emplace_back(text);
    ++groups_.back().count;
  }
  // The output's view of the texts, made once every text is added.
  void Finish() {
    oneStyle_ = !groups_.empty();
    for (const Group& g : groups_) oneStyle_ = oneStyle_ && SameTextAttr(g.style, groups_.front().style);
    if (oneStyle_) style_ = groups_.front().style;
    placed_.resize(texts_.size());
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const std::array<Punkt3D, 6>& p = frames_[i];
      placed_[i] = {{p[0].x, p[0].y}, {p[5].x - p[0].x, p[5].y - p[0].y}, {p[3].x - p[0].x, p[3].y - p[0].y},
                    texts_[i].c_str()};
    }
  }

  const GrafTextAttr& Start() const { return start_; }
  // The style of every group, where they have one.
  const GrafTextAttr* OneStyle() const { return oneStyle_ ? &style_ : nullptr; }
  int32_t Size() const { return static_cast<int32_t>(texts_.size()); }
  const std::vector<Group>& Groups() const { return groups_; }
  const std::array<Punkt3D, 6>& Frame(int32_t i) const { return frames_[static_cast<std::size_t>(i)]; }
  const char16_t* Text(int32_t i) const { return texts_[static_cast<std::size_t>(i)].c_str(); }
  const PlacedText* Placed(int32_t i) const { return placed_.data() + i; }

 private:
  GrafTextAttr start_, style_;
  bool oneStyle_ = false;
  std::vector<Group> groups_;
  std::vector<std::array<Punkt3D, 6>> frames_;
  std::vector<std::u16string> texts_;
  std::vector<PlacedText> placed_;
};
