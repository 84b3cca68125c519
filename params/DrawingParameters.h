#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <string>

// The 2D-view (Ans2D, kind 16: 0 the view "Global") and CAD-font (kind 17:
// a 1-based font number) parameters. The font kind's combo boxes list the
// program's fonts by name, the 2D-view kind's the views of GetViewEntry.

// The 2D views elements can be assigned to: entries 0 to 5 the fixed views
// "Global", "Links", "Rechts", "Hinten", "Vorne", "Grundriss" (view numbers
// 0 to 5), then the drawing's named sections in their order, each with its
// own number (6 to 100). marked: the view's on/off byte is above 0. False
// past the end of the list.
struct ViewEntry {
  std::string name;
  int32_t number = 0;
  bool marked = false;
};
bool GetViewEntry(int32_t index, ViewEntry& entry);
// The name of a view number; empty when no view has it.
std::string GetViewName(int32_t number);
// The text of a 2D-view assignment as the information shows it: the view's name.
std::u16string Ans2DValueText(int32_t number);

// The program's font table as the font parameters see it: the number of
// fonts and the face name of font n (1-based). The graphics install it
// (SetFontList); without one a font number is any number from 1 and the
// combo boxes stay empty.
class FontList {
 public:
  virtual ~FontList() = default;
  virtual int32_t Count() const = 0;
  virtual std::string Name(int32_t n) const = 0;
};
// Returns the previous one.
const FontList* SetFontList(const FontList* list);

class NumberParamDesc : public ParamDesc {
 public:
  NumberParamDesc(int32_t kind, int32_t defaultValue) : kind(kind), defaultValue(defaultValue) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const int32_t kind;
  const int32_t defaultValue;
};

class FontParamDesc : public NumberParamDesc {
 public:
  explicit FontParamDesc(int32_t defaultValue) : NumberParamDesc(17, defaultValue) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
};

class Ans2DParamDesc : public NumberParamDesc {
 public:
  Ans2DParamDesc() : NumberParamDesc(16, 0) {}
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
};

class NumberParameter : public ParameterOf<NumberParamDesc, ValueParameter<int32_t>> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl*) override {}
  std::unique_ptr<ParamInput> CreateInput(ParamControl*, int32_t) override { return nullptr; }
  int32_t GetInt() const override { return value; }
  double GetDouble() const override { return value; }
  std::string GetText(int32_t) const override { return std::to_string(value); }
  int32_t SetInt(int32_t v) override;
  int32_t SetDouble(double x) override { return SetInt(TruncToInt(x)); }
  int32_t GetKind() const override { return Desc().kind; }
};

// A font number from 1 to the number of fonts; a number outside is refused
// (and the inputs show the stored one again). A combo box lists every font
// by name, the item data its number, and is filled anew only when the
// number of fonts changed.
class FontParameter : public NumberParameter {
 public:
  using NumberParameter::NumberParameter;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t SetInt(int32_t v) override;
};

// A view number of GetViewEntry's list (0 and up). Showing it lists every
// view with its number as item data and selects the value's entry; a number
// no view has any more (a deleted section) becomes 0, "Global".
class Ans2DParameter : public NumberParameter {
 public:
  using NumberParameter::NumberParameter;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t SetInt(int32_t v) override;
};

// The chosen item's view number becomes the parameter's.
class Ans2DParamInput : public CBInput {
 public:
  using CBInput::CBInput;
  void ApplySelection() override;
};

// The chosen item's font becomes the parameter's; while it is applied the
// combo box keeps its own list and selection.
class FontParamInput : public CBInput {
 public:
  using CBInput::CBInput;
  void ApplySelection() override;
};
