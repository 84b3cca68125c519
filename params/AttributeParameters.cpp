#include "params/AttributeParameters.h"

#include "app/NumberFormat.h"
#include "params/FarbInputs.h"
#include "params/LTypeInputs.h"
#include "params/ParamControl.h"
#include "platform/codepage.h"
#include "store/BinFile.h"

#include <cmath>

namespace {

struct KindTexts {
  int32_t takeOverCommand = 0;
  int32_t pickerTemplate = 0;
  // Current (-2), by layer (-1), by symbol (-3).
  std::string texts[3] = {"", "", "S"};
  std::string letters;
};

KindTexts g_colour;
KindTexts g_lineType;
std::u16string g_colourLetters = u"EeAaSs";
std::u16string g_lineTypeLetters = u"EeAaSs";
int32_t g_lineTypeCount = 32;
double g_lineTypeSampleScale = 0.0;

void SetTexts(KindTexts& k, int32_t cmd, int32_t tmpl, const std::string& current, const std::string& byLayer,
              const std::string& bySymbol, const std::string& letters) {
  k.takeOverCommand = cmd;
  k.pickerTemplate = tmpl;
  k.texts[0] = current;
  k.texts[1] = byLayer;
  k.texts[2] = bySymbol;
  k.letters = letters;
}

// Letters 1 to 4 from the text's first four characters, 5 and 6 from its
// seventh and eighth (its end when it has no eighth); a shorter text leaves
// them.
void SetLetters(std::u16string& l, const std::string& letters) {
  const std::u16string text = tirk::platform::Utf8ToUtf16(letters);
  if (text.size() >= 4) l.replace(0, 4, text.substr(0, 4));
  if (text.size() >= 7) {
    l[4] = text[6];
    l[5] = text.size() >= 8 ? text[7] : u'\0';
  }
}

const std::string& SpecialTextOf(const KindTexts& k, int32_t value) {
  static const std::string none;
  return value == -2 ? k.texts[0] : value == -1 ? k.texts[1] : value == -3 ? k.texts[2] : none;
}

// Half away from zero.
int32_t RoundHalfAway(double x) { return static_cast<int32_t>(x > 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5)); }

// A button gets a picker input, a combo box an owner-drawn one showing the
// given number of rows, with the kind's take-over command on F7.
template <typename Button, typename Combo>
std::unique_ptr<ParamInput> MakeSpecialInput(Parameter& p, const KindTexts& k, int32_t rows, ParamControl* control,
                                             int32_t mode) {
  if (!control) return nullptr;
  if (control->ControlKind() == ParamControl::kButton)
    return std::make_unique<Button>(p, k.pickerTemplate, mode, control);
  if (control->ControlKind() != ParamControl::kComboBox) return nullptr;
  auto combo = std::make_unique<Combo>(p, mode, control);
  combo->maxVisibleItems = rows;
  combo->f7Code = k.takeOverCommand;
  return combo;
}

// A button is repainted; a combo box, unless it is applying its own
// selection, is filled again when it does not hold the entries it must and
// then selects the entry of the value.
void ShowSpecialValue(ParamControl* control, const ParamInput* applying, uint8_t flags, int32_t entries,
                      int32_t (*indexToValue)(uint8_t, int32_t), int32_t selection) {
  if (!control) return;
  if (control->ControlKind() != ParamControl::kComboBox) {
    control->Redraw();
    return;
  }
  if (applying && applying->control == control) return;
  if (control->ItemCount() != entries) {
    control->ClearItems();
    for (int32_t i = 0; i < entries; ++i) control->AddItemData(std::string(), indexToValue(flags, i));
  }
  control->SetSelection(selection);
}

}  // namespace

void SetColourParamTexts(int32_t cmd, int32_t tmpl, const std::string& current, const std::string& byLayer,
                         const std::string& bySymbol, const std::string& letters) {
  SetTexts(g_colour, cmd, tmpl, current, byLayer, bySymbol, letters);
  SetLetters(g_colourLetters, letters);
}

void SetLineTypeParamTexts(int32_t cmd, int32_t tmpl, const std::string& current, const std::string& byLayer,
                           const std::string& bySymbol, const std::string& letters) {
  SetTexts(g_lineType, cmd, tmpl, current, byLayer, bySymbol, letters);
  SetLetters(g_lineTypeLetters, letters);
}

int32_t ColourTakeOverCommand() { return g_colour.takeOverCommand; }
int32_t ColourPickerTemplate() { return g_colour.pickerTemplate; }
const std::string& ColourSpecialText(int32_t value) { return SpecialTextOf(g_colour, value); }
const std::u16string& ColourLetters() { return g_colourLetters; }

int32_t LineTypeTakeOverCommand() { return g_lineType.takeOverCommand; }
int32_t LineTypePickerTemplate() { return g_lineType.pickerTemplate; }
const std::string& LineTypeSpecialText(int32_t value) { return SpecialTextOf(g_lineType, value); }
const std::u16string& LineTypeLetters() { return g_lineTypeLetters; }

void SetLineTypeCount(int32_t count, double scale) {
  g_lineTypeCount = count >= 33 && count <= 256 ? count : 32;
  g_lineTypeSampleScale = scale;
}
int32_t LineTypeCount() { return g_lineTypeCount; }
double LineTypeSampleScale() { return g_lineTypeSampleScale; }

void SpecialValueParameter::ShowValue(ParamControl* control) {
  if (control && control->ControlKind() == ParamControl::kEdit) control->SetText(GetText(value));
}

bool SpecialValueParameter::Accepts(int32_t v) const {
  const uint8_t f = Flags();
  switch (v) {
    case -1: return (f & kSpecialByLayer) != 0;
    case -2: return (f & kSpecialCurrent) != 0;
    case -3: return (f & kSpecialBySymbol) != 0;
    case 0: return (f & kSpecialZero) != 0;
    default: return false;
  }
}

int32_t SpecialValueParameter::SetInt(int32_t v) {
  const bool ok = Accepts(v);
  if (ok) value = static_cast<int16_t>(v);
  RefreshInputs();
  return ok ? 1 : 0;
}

int32_t SpecialValueParameter::SetText(const std::string& text) { return SetIntFromText(*this, text); }

std::string SpecialValueParameter::SpecialText(int32_t v, const std::string texts[3]) const {
  if (v == -2) return texts[0];
  if (v == -1) return texts[1];
  if (v == -3) return texts[2];
  return std::to_string(v);
}

const AttributeKind kColourKind = {
    &kColourList,
    true,
    g_colour.texts,
    [](Parameter& p, ParamControl* control, int32_t mode) {
      return MakeSpecialInput<FarbParamBtnInput, FarbParamInput>(p, g_colour, 20, control, mode);
    },
    6,
};

const AttributeKind kLineTypeKind = {
    &kLineTypeList,
    false,
    g_lineType.texts,
    [](Parameter& p, ParamControl* control, int32_t mode) {
      return MakeSpecialInput<LTypeParamBtnInput, LTypeParamInput>(p, g_lineType, 10, control, mode);
    },
    7,
};

template <const AttributeKind& Kind>
bool AttributeParameter<Kind>::Accepts(int32_t v) const {
  return (Kind.noneGiven && v == -100) || (v >= 1 && v <= Kind.list->lastNumber()) || SpecialValueParameter::Accepts(v);
}

template <const AttributeKind& Kind>
int32_t AttributeParameter<Kind>::SetDouble(double x) {
  if ((x >= -3.0 && x <= Kind.list->lastNumber()) || (Kind.noneGiven && x == -100.0)) return SetInt(RoundHalfAway(x));
  RefreshInputs();
  return 0;
}

template <const AttributeKind& Kind>
std::unique_ptr<ParamInput> AttributeParameter<Kind>::CreateInput(ParamControl* control, int32_t mode) {
  auto input = Kind.makeInput(*this, control, mode);
  if (input) AddInput(input.get());
  return input;
}

template <const AttributeKind& Kind>
void AttributeParameter<Kind>::ShowValue(ParamControl* control) {
  // The colour list never changes, a changed count of line types reaches
  // every combo box at its next refresh.
  ShowSpecialValue(control, ApplyingSpecialValueInput(), Flags(), Kind.list->choiceCount(Flags()),
                   Kind.list->indexToValue, Kind.list->valueToIndex(Flags(), value));
}

template class AttributeParameter<kColourKind>;
template class AttributeParameter<kLineTypeKind>;
