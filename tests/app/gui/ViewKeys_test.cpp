// The drawing view's translation of the toolkit's key codes into the key
// table's virtual keys.
#include "app/gui/WxOrvEingabe.h"
#include "commands/VirtualKeys.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

namespace {

TEST(ViewKeys, KeysBecomeTheKeyTablesVirtualKeys) {
  const struct {
    int wx;
    int32_t vk;
  } cases[] = {
      {'a', 'A'},           {'Z', 'Z'},        {'7', '7'},
      {WXK_F1, vk::kF1},    {WXK_F10, vk::F(10)}, {WXK_RETURN, vk::kReturn},
      {WXK_NUMPAD_ENTER, vk::kReturn}, {WXK_ESCAPE, vk::kEscape}, {WXK_BACK, vk::kBack},
      {WXK_LEFT, vk::kLeft}, {WXK_NUMPAD_UP, vk::kUp}, {WXK_PAGEDOWN, vk::kNext},
      {WXK_NUMPAD_HOME, vk::kHome}, {WXK_DELETE, vk::kDelete}, {WXK_NUMPAD_MULTIPLY, vk::kMultiply},
      {WXK_NUMPAD0, 0x60},  {WXK_NUMPAD9, 0x69}, {WXK_CANCEL, 0x03},
      {WXK_SHIFT, 0},       {'#', 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WxOrvEingabe::VirtualKeyOf(c.wx), c.vk) << c.wx;
}

}  // namespace
