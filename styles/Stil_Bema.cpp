#include "styles/Stil_Bema.h"

#include <cmath>

#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "styles/StilListeImpl.h"

namespace {

// One body's fields in file order, for both directions.
class BodyIO {
 public:
  BodyIO(CadFile& file, int32_t version, bool reading)
      : file_(file), version_(version), reading_(reading), shift_(file.FileType() != 1 ? 1 : 0) {}

  bool Ok() const { return ok_; }
  // Whether the body has a field that came with the version: every field
  // is written.
  bool Has(int32_t sinceVersion) const { return !reading_ || version_ >= sinceVersion; }

  void Name(std::u16string& text, int32_t max) {
    if (reading_)
      file_.ReadCString(text, max);
    else
      file_.WriteString(text);
  }
  // The scale: an int32 in version 1.
  void Scale(double& v) {
    if (reading_) {
      v = file_.ReadNumber(version_);
      ok_ = ok_ && std::isfinite(v);
    } else {
      file_.WriteDouble(v);
    }
  }
  void Int(int32_t& v) {
    if (reading_)
      v = file_.ReadInt();
    else
      file_.WriteInt(v);
  }
  void Short(int16_t& v) {
    if (reading_)
      v = static_cast<int16_t>(file_.ReadShort());
    else
      file_.WriteShort(v);
  }
  // -1 is kept as 0.
  void Colour(int16_t& v) {
    if (reading_)
      v = static_cast<int16_t>(file_.ReadShortOpt());
    else
      file_.WriteShortOpt(v);
  }
  // 0-based in 2D drawings.
  void Choice(int16_t& v) {
    if (reading_)
      v = static_cast<int16_t>(static_cast<int16_t>(file_.ReadShort()) + shift_);
    else
      file_.WriteShort(v - shift_);
  }
  // On file the drawing's font number (its font table).
  void Font(int16_t& v) {
    if (reading_)
      v = static_cast<int16_t>(MapFontNrCp(file_.ReadInt()));
    else
      file_.WriteInt(MapFontNr(v));
  }
  // A whole number kept as float64 from version 3 on, read back truncated.
  void Whole(int32_t& v) {
    if (!reading_) {
      file_.WriteDouble(v);
      return;
    }
    if (version_ < 3) {
      v = file_.ReadInt();
      return;
    }
    const double d = file_.ReadDouble();
    if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0) {
      ok_ = false;
      return;
    }
    v = static_cast<int32_t>(d);
  }
  void Real(double& v) {
    if (reading_) {
      v = file_.ReadDouble();
      ok_ = ok_ && std::isfinite(v);
    } else {
      file_.WriteDouble(v);
    }
  }
  void Prefix(std::u16string& text) { Name(text, Stil_MK::kPrefixChars); }
  // Version 1 has no underline: off.
  void Underline(int16_t& v) {
    if (Has(2))
      Short(v);
    else
      v = 1;
  }

 private:
  CadFile& file_;
  int32_t version_;
  bool reading_;
  int shift_;
  bool ok_ = true;
};

// Each record's fields after its name, in file order, with the parameter
// each stands for and its form on file, from bema_style_fields.txt.
#include "bema_style_fields.inc"

template <class Style>
bool Body(Style& s, CadFile& file, int32_t version, bool reading) {
  BodyIO io(file, version, reading);
  io.Name(s.name, kBemaStyleNameChars);
  Fields(s, [&io](int32_t, auto& field, auto form) { (io.*form)(field); });
  return io.Ok();
}

}  // namespace

template <class Self, int32_t Tag>
bool Stil_Bema<Self, Tag>::ReadBody(CadFile& file, int32_t version) {
  return Body(static_cast<Self&>(*this), file, version, true);
}

template <class Self, int32_t Tag>
void Stil_Bema<Self, Tag>::WriteBody(CadFile& file) const {
  Body(const_cast<Self&>(static_cast<const Self&>(*this)), file, 3, false);
}

namespace {

// Integer fields by the parameter's integer value, the doubles by its
// double value, the prefix by its text; a missing parameter leaves the field.
struct FromParameter {
  const StyleParamAccess& access;
  void operator()(int32_t id, double& v) const { v = access.GetDouble(id, v); }
  void operator()(int32_t id, int32_t& v) const { v = access.GetInt(id, v); }
  void operator()(int32_t id, int16_t& v) const { v = static_cast<int16_t>(access.GetInt(id, v)); }
  void operator()(int32_t id, std::u16string& v) const {
    std::string text;
    if (access.GetText(id, text)) v = tirk::platform::Utf8ToUtf16(text).substr(0, 7);
  }
};

struct ToParameter {
  StyleParamAccess& access;
  void operator()(int32_t id, double v) const { access.SetDouble(id, v); }
  void operator()(int32_t id, int32_t v) const { access.SetInt(id, v); }
  void operator()(int32_t id, int16_t v) const { access.SetInt(id, v); }
  void operator()(int32_t id, const std::u16string& v) const { access.SetText(id, tirk::platform::Utf16ToUtf8(v)); }
};

template <class Record>
void PutFields(const Record& r, StyleParamAccess& to) {
  Record copy = r;
  Fields(copy, [&to](int32_t id, auto& field, auto) { ToParameter{to}(id, field); });
}

}  // namespace

int32_t StyleParamAccess::GetInt(int32_t id, int32_t fallback) const { return ParInt(id, fallback); }
double StyleParamAccess::GetDouble(int32_t id, double fallback) const { return ParDouble(id, fallback); }
bool StyleParamAccess::GetText(int32_t id, std::string& text) const {
  const Parameter* p = FindParameter(id);
  if (p) text = p->GetText(0);
  return p != nullptr;
}
void StyleParamAccess::SetInt(int32_t id, int32_t value) { SetParInt(id, value); }
void StyleParamAccess::SetDouble(int32_t id, double value) {
  if (Parameter* p = FindParameter(id)) p->SetDouble(value);
}
void StyleParamAccess::SetText(int32_t id, const std::string& text) {
  if (Parameter* p = FindParameter(id)) p->SetText(text);
}

StyleParamAccess& DocumentStyleParams() {
  static StyleParamAccess document;
  return document;
}

template <class Self, int32_t Tag>
void Stil_Bema<Self, Tag>::TakeParameters(const StyleParamAccess& from) {
  Fields(static_cast<Self&>(*this), [&from](int32_t id, auto& field, auto) { FromParameter{from}(id, field); });
}

template <class Self, int32_t Tag>
void Stil_Bema<Self, Tag>::PutParameters(StyleParamAccess& to) const {
  PutFields(static_cast<const Self&>(*this), to);
}

template struct Stil_Bema<Stil_MK, 3>;
template struct Stil_Bema<Stil_HK, 4>;
template struct Stil_Bema<Stil_WK, 5>;

// The list operations of the dimension styles.
template class StilListe<Stil_MK>;
template class StilListe<Stil_HK>;
template class StilListe<Stil_WK>;

StilListe<Stil_MK>& MkStilListe() {
  static StilListe<Stil_MK> list;
  return list;
}

StilListe<Stil_HK>& HkStilListe() {
  static StilListe<Stil_HK> list;
  return list;
}

StilListe<Stil_WK>& WkStilListe() {
  static StilListe<Stil_WK> list;
  return list;
}
