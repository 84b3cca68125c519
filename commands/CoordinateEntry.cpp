#include "commands/CoordinateEntry.h"

#include <charconv>
#include <string>

#include "commands/KeyTable.h"
#include "platform/codepage.h"

namespace {

enum Column { kDigit, kMinus, kPoint, kSemicolon, kPrefix, kColumns };

// Next state by state and character class; -1 rejects the character.
constexpr int8_t kNext[11][kColumns] = {
    {3, 2, 4, 6, 1},       // 0 start
    {3, 2, 4, 6, -1},      // 1 after the prefix
    {3, -1, -1, -1, -1},   // 2 after "-"
    {3, -1, 4, 6, -1},     // 3 x digits
    {5, -1, -1, 6, -1},    // 4 after the x point
    {5, -1, -1, 6, -1},    // 5 x fraction
    {8, 7, 9, -1, -1},     // 6 after ";"
    {8, -1, -1, -1, -1},   // 7 after ";-"
    {8, -1, 9, -1, -1},    // 8 y digits
    {10, -1, -1, -1, -1},  // 9 after the y point
    {10, -1, -1, -1, -1},  // 10 y fraction
};

int ColumnOf(char16_t c) {
  if (c >= u'0' && c <= u'9') return kDigit;
  if (c == u'-') return kMinus;
  if (c == u'.' || c == u',') return kPoint;
  if (c == u';') return kSemicolon;
  if (c == RelativePrefixUpper() || c == RelativePrefixLower()) return kPrefix;
  return -1;
}

// Reads the number at the start of the text in the C form, whatever the
// user's locale; false (value untouched) when there is none, as after a lone
// "-" or ".".
bool Number(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  return ec == std::errc();
}

}  // namespace

int32_t CoordinateEntry::AddChar(char16_t c) {
  if (c == 8) {
    if (text_.empty()) return 0;
    text_.pop_back();
    state_ = before_[text_.size()];
    return 1;
  }
  if (text_.size() >= static_cast<size_t>(kMaxChars)) {
    state_ = 0;
    return 0;
  }
  const int column = ColumnOf(c);
  if (column < 0) return 0;
  const int next = kNext[state_][column];
  if (next < 0) return 0;
  before_[text_.size()] = state_;
  if (column == kPoint) c = u'.';
  if (column == kPrefix) c = RelativePrefixUpper();
  text_.push_back(c);
  state_ = next;
  return 1;
}

int32_t CoordinateEntry::Parse(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
  // The grammar admits only digits, signs, points and ';': plain ASCII.
  std::string text = tirk::platform::Utf16ToUtf8(text_);
  int32_t result = 1;
  if (!text.empty() && text_[0] == RelativePrefixUpper()) {
    text.erase(0, tirk::platform::Utf16ToUtf8(text_.substr(0, 1)).size());
    result = -1;
  }
  const std::string_view rest(text);
  if (!rest.empty() && rest[0] == ';') {
    Number(rest.substr(1), y);
    return result;
  }
  // "x;y": y is read only after a well-formed x.
  const size_t semicolon = rest.find(';');
  if (Number(rest.substr(0, semicolon), x) && semicolon != std::string_view::npos)
    Number(rest.substr(semicolon + 1), y);
  return result;
}

void CoordinateEntry::Clear() {
  state_ = 0;
  text_.clear();
}
