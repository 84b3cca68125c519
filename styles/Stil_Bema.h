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

struct Stil_MK;
struct Stil_HK;
struct Stil_WK;

// The types of the forms of bema_style_fields.txt.
struct BemaForm {
  using Scale = double;
  using Int = int32_t;
  using Short = int16_t;
  using Colour = int16_t;
  using Choice = int16_t;
  using Font = int16_t;
  using Whole = int32_t;
  using Real = double;
  using Prefix = std::u16string;
  using Underline = int16_t;
};

// Each record's fields after its name, with their defaults, from
// bema_style_fields.txt.
template <class Style>
struct BemaStyleFields;
#include "bema_style_members.inc"

// What the three dimension styles do alike.
template <class Self, int32_t Tag>
struct Stil_Bema : BemaStyleFields<Self> {
  static constexpr int32_t kTag = Tag;

  std::u16string name;

  // The body of a record of the version; false when a number no style can
  // take (not finite, beyond the int32 range) was read.
  bool ReadBody(CadFile& file, int32_t version);
  void WriteBody(CadFile& file) const;
  int32_t Font() const { return this->font; }
  // Every field from the document's current parameter of its id (the
  // name stays); PutParameters sets those parameters from the fields.
  void TakeParameters(const StyleParamAccess& from = DocumentStyleParams());
  void PutParameters(StyleParamAccess& to = DocumentStyleParams()) const;
};

struct Stil_MK : Stil_Bema<Stil_MK, 3> {
  static constexpr int32_t kPrefixChars = 7;
};
struct Stil_HK : Stil_Bema<Stil_HK, 4> {};
struct Stil_WK : Stil_Bema<Stil_WK, 5> {};

// The drawing's lists of the three dimension style kinds.
StilListe<Stil_MK>& MkStilListe();
StilListe<Stil_HK>& HkStilListe();
StilListe<Stil_WK>& WkStilListe();
