#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commands/InputTestEnv.h"
#include "commands/TextCommands.h"
#include "graphics/CadFont.h"
#include "kernel/object_table.h"

// The text input's dialog, answered with the text the test gives.
class TypedText : public TextEditHost {
 public:
  bool EditText(std::u16string& t) override {
    t = text;
    return true;
  }
  bool EditLine(std::u16string&) override { return false; }
  std::u16string text;
};

// The pick of texts at any point: the text given, nothing while its group
// is 0.
class FixedTextPicker : public TextPicker {
 public:
  bool Pick(double, double, TextPick& found) override {
    found = pick;
    return pick.group > 0;
  }
  TextPick pick;
};

// Texts placed through the text input as a user types them, with the CAD
// fonts loaded so that they have their real extent.
class TypedTextTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    previousHost_ = SetTextEditHost(&typed);
  }
  void TearDown() override {
    SetTextEditHost(previousHost_);
    CadFontShutdown();
    InputTest::TearDown();
  }
  // A text typed and left at (x, y) with the text input (1221): its group.
  int32_t PlaceText(const std::u16string& text, double x, double y) {
    typed.text = text;
    Run(1221);
    Pick(x, y);
    Key(kCodeF1);
    return ListValues(GETOBJLIS()).back();
  }

  TypedText typed;
  TextEditHost* previousHost_ = nullptr;
};
