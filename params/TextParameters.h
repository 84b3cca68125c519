#pragma once

#include "params/ParamInput.h"
#include "params/Parameter.h"

#include <string>

// Text parameters: file names, names and free texts of at most maxLength
// characters (String, kind 4), texts with "#" escapes (Text, 19) and area
// texts (FlaechenText, 20), which also hold backslash field codes. The text
// kinds keep the stored form (store/TextCodes.h: the characters and codes of
// the escapes; for area texts character 2 and the field's digit for "\"
// and a code letter, character 2 and "\" for "\\"); their controls show
// and take the form the user types.

// The seven code letters of area texts (string 13569 "RTGHNBA": letter k is
// field k); a text of another length empties the table.
void SetAreaTextCodeLetters(const std::string& letters);
const std::string& AreaTextCodeLetters();
// An area text's field codes as typed, and back; the latter returns the
// number of code letters.
std::u16string AreaTextCodesFromEdit(std::u16string_view text);
int32_t AreaTextCodesToEdit(std::u16string& text);
// The same in place as the object information shows a room's extra text:
// character 2 before "\\" or a field's digit becomes "\\" (the digit its
// letter), any other character 2 "?"; the number of code letters.
int32_t DecodeSpecialChars(std::u16string& text);

class TextValueParamDesc : public ParamDesc {
 public:
  // The default is the text, or the string-table text of defaultTextId when that is not 0.
  TextValueParamDesc(int32_t maxLength, const std::string& defaultValue, int32_t kind, int32_t controlCodes = 0);
  TextValueParamDesc(int32_t maxLength, int32_t defaultTextId, int32_t kind, int32_t controlCodes = 0);
  std::unique_ptr<Parameter> CreateParameter(int32_t id) const override;
  const int32_t maxLength;
  const std::string defaultValue;
  const int32_t kind;
  const int32_t controlCodes;
};

class StringParamDesc : public TextValueParamDesc {
 public:
  StringParamDesc(int32_t maxLength, const std::string& text) : TextValueParamDesc(maxLength, text, 4) {}
  StringParamDesc(int32_t maxLength, int32_t textId) : TextValueParamDesc(maxLength, textId, 4) {}
};

// MATPARINDEX (kernel-callable): for code 16 the material number of the
// current text of the material parameter 5016 (the name is added to the
// material table when it is new); for any other code 0, the empty name.
int32_t MATPARINDEX(const int32_t& code);

class TextParamDesc : public TextValueParamDesc {
 public:
  TextParamDesc(int32_t maxLength, const std::string& text, int32_t controlCodes)
      : TextValueParamDesc(maxLength, text, 19, controlCodes) {}
  TextParamDesc(int32_t maxLength, int32_t textId, int32_t controlCodes)
      : TextValueParamDesc(maxLength, textId, 19, controlCodes) {}
};

class FlaechenTextParamDesc : public TextValueParamDesc {
 public:
  FlaechenTextParamDesc(int32_t maxLength, const std::string& text) : TextValueParamDesc(maxLength, text, 20) {}
  FlaechenTextParamDesc(int32_t maxLength, int32_t textId) : TextValueParamDesc(maxLength, textId, 20) {}
};

class TextValueParameter : public ParameterOf<TextValueParamDesc, ValueParameter<std::string>> {
 public:
  using ParameterOf::ParameterOf;
  void ShowValue(ParamControl* control) override;
  std::unique_ptr<ParamInput> CreateInput(ParamControl* control, int32_t mode) override;
  int32_t GetInt() const override { return 0; }
  double GetDouble() const override { return 0.0; }
  std::string GetText(int32_t) const override { return value; }
  int32_t SetInt(int32_t) override { return 0; }
  int32_t SetDouble(double) override { return 0; }
  // Keeps at most maxLength characters, without trailing white space.
  int32_t SetText(const std::string& typed) override;
  // A text as typed into its stored form (the text kinds; a plain text stays).
  void Normalize(std::string& typed) const;
  // The value as the user edits it.
  std::string GetString() const;
  int32_t GetKind() const override { return Desc().kind; }
  const TextValueParamDesc& Desc() const { return *static_cast<const TextValueParamDesc*>(desc); }

 private:
  std::string text;
};

// The edit input of the text kinds: a modified text is taken when the
// field loses the focus.
class StringParamInput : public ParamInput {
 public:
  using ParamInput::ParamInput;
  void ApplyText() override;
};
