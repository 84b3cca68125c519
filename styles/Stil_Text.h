#pragma once

#include "styles/StilListe.h"

#include <cstdint>
#include <string>
#include <type_traits>

class CadFile;

// A text style: a named set of the document's text parameters. Texts do not
// refer to a style; the text style dialog copies a style's values into the
// parameters and keeps its name in parameter 5318 "Textstil".
class Stil_Text {
 public:
  static constexpr int32_t kTag = 2;

  Stil_Text() = default;
  virtual ~Stil_Text() = default;
  Stil_Text(const Stil_Text&) = default;
  Stil_Text& operator=(const Stil_Text&) = default;

  // The body of a record of the version (1 to 3); false when it holds a
  // value no style can take (a number that is not finite, a whole number
  // out of the int32 range).
  bool ReadBody(CadFile& file, int32_t version);
  // The body of version 3.
  void WriteBody(CadFile& file) const;
  // Every field from the document's current parameters.
  void TakeParameters();
  int32_t Font() const { return font; }

  std::u16string name;
  double scale = 50.0;        // 5175 "Textmaßstab"
  int32_t textHeight = 30;    // 5177 "Texthöhe"
  int32_t slant = 0;          // 5179 "Neigung des Textes", degrees
  double expansion = 1.0;     // 5313 "Textausdehnung"
  double spacing = 0.0;       // 5180 "Zwischenraum"
  int32_t lineSpacing = 10;   // 5182 "Zeilenabstand"
  int16_t colour = 1;         // 5314 "Farbe des Textes"
  int16_t fontFlags = 0;      // 5315: bits 6-7 font style, 0 proportional,
                              // 1 underlined, 2 overlined, 3 struck through, 4 framed
  int16_t font = 1;           // 5174 "Schriftart", program font number
};

// The fields of a text style that each have a parameter of their own:
// f(parameter id, member) for each. The font flags, which the style dialog
// spreads over several parameters, are not among them.
template <typename F>
void ForEachTextStyleParameter(F&& f) {
  f(5174, &Stil_Text::font);
  f(5175, &Stil_Text::scale);
  f(5177, &Stil_Text::textHeight);
  f(5179, &Stil_Text::slant);
  f(5313, &Stil_Text::expansion);
  f(5180, &Stil_Text::spacing);
  f(5182, &Stil_Text::lineSpacing);
  f(5314, &Stil_Text::colour);
}

// Each of those fields from getInt(id, current) or getDouble(id, current),
// as the field holds a whole number or not.
template <typename GetInt, typename GetDouble>
void TakeTextStyleParameters(Stil_Text& s, GetInt&& getInt, GetDouble&& getDouble) {
  ForEachTextStyleParameter([&](int32_t id, auto member) {
    auto& field = s.*member;
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_floating_point_v<Field>)
      field = getDouble(id, field);
    else
      field = static_cast<Field>(getInt(id, field));
  });
}

// The text styles of the drawing.
StilListe<Stil_Text>& TextStilListe();

// Makes the style lists the kernel's and the drawing files' (SetStyleTableServices).
void InstallStyleTables();
