#pragma once

#include <cstdint>
#include <string>

// A coordinate typed into the drawing view: "x;y", ";y" or "x", optionally
// after a prefix letter that makes it relative. Characters are checked one by
// one against the grammar, so the text is always well formed so far.
class CoordinateEntry {
 public:
  static constexpr int32_t kMaxChars = 20;

  // 1 accepted, 0 rejected (the caller beeps). Character 8 takes the last one back.
  int32_t AddChar(char16_t c);
  const std::u16string& GetText() const { return text_; }
  // x and y start at 0; -1 for a relative coordinate, else 1.
  int32_t Parse(double& x, double& y) const;
  void Clear();
  int32_t State() const { return state_; }
  int32_t Count() const { return static_cast<int32_t>(text_.size()); }

 private:
  int32_t state_ = 0;
  std::u16string text_;
  int32_t before_[kMaxChars] = {};
};
