#pragma once

#include <cstdint>
#include <string>

#include "styles/StilListe.h"

class CadFile;

// The style records of dimension chains (Stil_MK), height marks (Stil_HK)
// and angle dimensions (Stil_WK): named sets of the dimension parameters,
// kept in the drawing's style lists and written into the style tables
// section (sub-records 3, 4 and 5), each record as its version word and
// body. Bodies of version 3 are written; versions 1 and 2 are read.
// On file a colour of -1 is 0 (the stream's optional short); choices and
// check boxes of a 2D drawing are kept 0-based; fonts are the drawing's font
// numbers (store/FontNumbers.h).
// A reader keeps at most 31 characters of a name.

inline constexpr int32_t kBemaStyleNameChars = 31;

// Where a style takes its fields from and puts them: the document's current
// parameters (this base), or a dialog's working copies.
class StyleParamAccess {
 public:
  virtual ~StyleParamAccess() = default;
  virtual int32_t GetInt(int32_t id, int32_t fallback) const;
  virtual double GetDouble(int32_t id, double fallback) const;
  // False when no parameter answers the id.
  virtual bool GetText(int32_t id, std::string& text) const;
  virtual void SetInt(int32_t id, int32_t value);
  virtual void SetDouble(int32_t id, double value);
  virtual void SetText(int32_t id, const std::string& text);
};
StyleParamAccess& DocumentStyleParams();

// What the three dimension styles do alike; Self holds the fields.
template <class Self, int32_t Tag>
struct Stil_Bema {
  static constexpr int32_t kTag = Tag;

  // The body of a record of the version; false when a number no style can
  // take (not finite, beyond the int32 range) was read.
  bool ReadBody(CadFile& file, int32_t version);
  void WriteBody(CadFile& file) const;
  int32_t Font() const { return static_cast<const Self&>(*this).font; }
  // Every field from the document's current parameter of its id (the
  // name stays); PutParameters sets those parameters from the fields.
  void TakeParameters(const StyleParamAccess& from = DocumentStyleParams());
  void PutParameters(StyleParamAccess& to = DocumentStyleParams()) const;
};

// Fields more than one kind has, with the same defaults (their parameter
// ids are each kind's own, see Stil_Bema.cpp).
// The extension lines and the marks of a chain or an angle.
struct BemaLineFields {
  int16_t extensionType = 1;  // choice
  int32_t extensionToPoint = 50;
  int32_t extensionFromPoint = 50;
  int32_t extensionGap = 0;
  int16_t markColour = 4;
  int16_t markType = 1;  // choice
  int32_t markSize = 50;
};

// How the number is written, and its text.
struct BemaNumberFields {
  int16_t decimals = 3;
  int16_t trailingZeros = 3;
  int16_t raiseLastDigit = 1;  // check box
  int16_t rounding = 2;        // choice
  int16_t textColour = 3;
  int16_t font = 3;
  int16_t fontFlags = 0;
  int32_t textHeight = 40;
  int32_t slant = 0;  // degrees
  double expansion = 0.45;
};

struct Stil_MK : Stil_Bema<Stil_MK, 3>, BemaLineFields, BemaNumberFields {
  static constexpr int32_t kPrefixChars = 7;

  std::u16string name;
  double scale = 50.0;
  int16_t lineColour = 4;
  int32_t overshoot = 0;
  int32_t textLineGap = 10;
  int32_t textExtensionGap = 10;
  int32_t lowerTextGap = 20;
  int32_t upperTextGap = 10;
  int16_t alignment = 2;     // choice
  int16_t textParallel = 1;  // check box
  int16_t powerOfTen = 0;
  int16_t noLeadingZeros = 1;           // check box
  std::u16string obliquePrefix = u"<";  // at most 7 characters
};

struct Stil_HK : Stil_Bema<Stil_HK, 4>, BemaNumberFields {
  std::u16string name;
  double scale = 50.0;
  int16_t markType = 1;  // choice
  int32_t markWidth = 50;
  int32_t markHeight = 50;
  int16_t markColour = 4;
  int16_t fillColour = 2;
  int16_t extensionType = 1;  // choice
  int32_t extensionLength = 50;
  int32_t extensionGap = 0;
  int32_t textMarkGap = 10;
  int32_t lowerTextGap = 40;
  int32_t upperTextGap = 10;
  int16_t underline = 1;  // check box (never shifted on file)
  int16_t powerOfTen = 0;
};

struct Stil_WK : Stil_Bema<Stil_WK, 5>, BemaLineFields, BemaNumberFields {
  std::u16string name;
  double scale = 50.0;
  int16_t arcColour = 4;
  int32_t lowerTextGap = 40;
  int32_t upperTextGap = 10;
  int16_t angleUnit = 1;  // choice
};

// The drawing's lists of the three dimension style kinds.
StilListe<Stil_MK>& MkStilListe();
StilListe<Stil_HK>& HkStilListe();
StilListe<Stil_WK>& WkStilListe();
