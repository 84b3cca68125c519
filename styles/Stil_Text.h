#pragma once

#include "styles/StilListe.h"

#include <cstdint>
#include <string>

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

// The text styles of the drawing.
StilListe<Stil_Text>& TextStilListe();

// Makes the style lists the kernel's and the drawing files' (SetStyleTableServices).
void InstallStyleTables();
