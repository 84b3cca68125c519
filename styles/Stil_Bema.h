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

struct Stil_MK : Stil_Bema<Stil_MK, 3> {
  static constexpr int32_t kPrefixChars = 7;

  std::u16string name;
  double scale = 50.0;            // 5339
  int16_t lineColour = 4;         // 5340
  int16_t extensionType = 1;      // 5341, choice
  int32_t overshoot = 0;          // 5342
  int32_t extensionToPoint = 50;  // 5343
  int32_t extensionFromPoint = 50;  // 5344
  int32_t extensionGap = 0;       // 5345
  int16_t markColour = 4;         // 5346
  int16_t markType = 1;           // 5347, choice
  int32_t markSize = 50;          // 5348
  int32_t textLineGap = 10;       // 5349
  int32_t textExtensionGap = 10;  // 5350
  int32_t lowerTextGap = 20;      // 5351
  int32_t upperTextGap = 10;      // 5352
  int16_t alignment = 2;          // 5353, choice
  int16_t textParallel = 1;       // 5354, check box
  int16_t powerOfTen = 0;         // 5355
  int16_t decimals = 3;           // 5356
  int16_t trailingZeros = 3;      // 5357
  int16_t noLeadingZeros = 1;     // 5359, check box
  int16_t raiseLastDigit = 1;     // 5360, check box
  int16_t rounding = 2;           // 5361, choice
  std::u16string obliquePrefix = u"<";  // 5362, at most 7 characters
  int16_t textColour = 3;         // 5369
  int16_t font = 3;               // 5363
  int16_t fontFlags = 0;          // 5364
  int32_t textHeight = 40;        // 5365
  int32_t slant = 0;              // 5367, degrees
  double expansion = 0.45;        // 5368
};

struct Stil_HK : Stil_Bema<Stil_HK, 4> {
  std::u16string name;
  double scale = 50.0;        // 5394
  int16_t markType = 1;       // 5390, choice
  int32_t markWidth = 50;     // 5382
  int32_t markHeight = 50;    // 5383
  int16_t markColour = 4;     // 5386
  int16_t fillColour = 2;     // 5387
  int16_t extensionType = 1;  // 5384, choice
  int32_t extensionLength = 50;  // 5385
  int32_t extensionGap = 0;   // 5391
  int32_t textMarkGap = 10;   // 5381
  int32_t lowerTextGap = 40;  // 5389
  int32_t upperTextGap = 10;  // 5388
  int16_t underline = 1;      // 5794, check box (never shifted on file)
  int16_t powerOfTen = 0;     // 5370
  int16_t decimals = 3;       // 5371
  int16_t trailingZeros = 3;  // 5372
  int16_t raiseLastDigit = 1;  // 5374, check box
  int16_t rounding = 2;       // 5375, choice
  int16_t textColour = 3;     // 5376
  int16_t font = 3;           // 5377
  int16_t fontFlags = 0;      // 5392
  int32_t textHeight = 40;    // 5378
  int32_t slant = 0;          // 5380, degrees
  double expansion = 0.45;    // 5393
};

struct Stil_WK : Stil_Bema<Stil_WK, 5> {
  std::u16string name;
  double scale = 50.0;            // 5417
  int16_t arcColour = 4;          // 5412
  int16_t extensionType = 1;      // 5408, choice
  int32_t extensionToPoint = 50;  // 5409
  int32_t extensionFromPoint = 50;  // 5410
  int32_t extensionGap = 0;       // 5406
  int16_t markColour = 4;         // 5411
  int16_t markType = 1;           // 5405, choice
  int32_t markSize = 50;          // 5407
  int32_t lowerTextGap = 40;      // 5404
  int32_t upperTextGap = 10;      // 5403
  int16_t angleUnit = 1;          // 5413, choice
  int16_t decimals = 3;           // 5414
  int16_t trailingZeros = 3;      // 5395
  int16_t raiseLastDigit = 1;     // 5396, check box
  int16_t rounding = 2;           // 5397, choice
  int16_t textColour = 3;         // 5398
  int16_t font = 3;               // 5399
  int16_t fontFlags = 0;          // 5415
  int32_t textHeight = 40;        // 5400
  int32_t slant = 0;              // 5402, degrees
  double expansion = 0.45;        // 5416
};

// The drawing's lists of the three dimension style kinds.
StilListe<Stil_MK>& MkStilListe();
StilListe<Stil_HK>& HkStilListe();
StilListe<Stil_WK>& WkStilListe();
