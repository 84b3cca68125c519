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

 private:
  CadFile& file_;
  int32_t version_;
  bool reading_;
  int shift_;
  bool ok_ = true;
};

// The lines and marks of a chain or an angle, after the extension type.
void LineFields(BodyIO& io, BemaLineFields& s) {
  io.Int(s.extensionToPoint);
  io.Int(s.extensionFromPoint);
  io.Int(s.extensionGap);
  io.Colour(s.markColour);
  io.Choice(s.markType);
  io.Int(s.markSize);
}

// The text fields every kind has in the same order: colour, font and its
// flags, height, expansion and slant.
void TextFields(BodyIO& io, BemaNumberFields& s) {
  io.Colour(s.textColour);
  io.Font(s.font);
  io.Short(s.fontFlags);
  io.Whole(s.textHeight);
  io.Real(s.expansion);
  io.Whole(s.slant);
}

// Each kind's fields after its name and scale.
void Fields(BodyIO& io, Stil_MK& s) {
  io.Colour(s.lineColour);
  io.Choice(s.extensionType);
  io.Int(s.overshoot);
  LineFields(io, s);
  io.Int(s.textLineGap);
  io.Int(s.textExtensionGap);
  io.Int(s.lowerTextGap);
  io.Int(s.upperTextGap);
  io.Choice(s.alignment);
  io.Choice(s.textParallel);
  io.Short(s.powerOfTen);
  io.Short(s.decimals);
  io.Short(s.trailingZeros);
  io.Choice(s.noLeadingZeros);
  io.Choice(s.raiseLastDigit);
  io.Choice(s.rounding);
  io.Name(s.obliquePrefix, Stil_MK::kPrefixChars);
  TextFields(io, s);
}

void Fields(BodyIO& io, Stil_HK& s) {
  io.Choice(s.markType);
  io.Int(s.markWidth);
  io.Int(s.markHeight);
  io.Colour(s.markColour);
  io.Colour(s.fillColour);
  io.Choice(s.extensionType);
  io.Int(s.extensionLength);
  io.Int(s.extensionGap);
  io.Int(s.textMarkGap);
  io.Int(s.lowerTextGap);
  io.Int(s.upperTextGap);
  io.Short(s.powerOfTen);
  io.Short(s.decimals);
  io.Short(s.trailingZeros);
  io.Choice(s.raiseLastDigit);
  io.Choice(s.rounding);
  TextFields(io, s);
  // Version 1 has no underline: off.
  if (io.Has(2))
    io.Short(s.underline);
  else
    s.underline = 1;
}

void Fields(BodyIO& io, Stil_WK& s) {
  io.Colour(s.arcColour);
  io.Choice(s.extensionType);
  LineFields(io, s);
  io.Int(s.lowerTextGap);
  io.Int(s.upperTextGap);
  io.Choice(s.angleUnit);
  io.Short(s.decimals);
  io.Short(s.trailingZeros);
  io.Choice(s.raiseLastDigit);
  io.Choice(s.rounding);
  TextFields(io, s);
}

template <class Style>
bool Body(Style& s, CadFile& file, int32_t version, bool reading) {
  BodyIO io(file, version, reading);
  io.Name(s.name, kBemaStyleNameChars);
  io.Scale(s.scale);
  Fields(io, s);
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

// Each field of a style with the id of the parameter it stands for.
template <class F>
void ParameterFields(Stil_MK& r, F&& f) {
  f(5339, r.scale);
  f(5340, r.lineColour);
  f(5341, r.extensionType);
  f(5342, r.overshoot);
  f(5343, r.extensionToPoint);
  f(5344, r.extensionFromPoint);
  f(5345, r.extensionGap);
  f(5346, r.markColour);
  f(5347, r.markType);
  f(5348, r.markSize);
  f(5349, r.textLineGap);
  f(5350, r.textExtensionGap);
  f(5351, r.lowerTextGap);
  f(5352, r.upperTextGap);
  f(5353, r.alignment);
  f(5354, r.textParallel);
  f(5355, r.powerOfTen);
  f(5356, r.decimals);
  f(5357, r.trailingZeros);
  f(5359, r.noLeadingZeros);
  f(5360, r.raiseLastDigit);
  f(5361, r.rounding);
  f(5362, r.obliquePrefix);
  f(5369, r.textColour);
  f(5363, r.font);
  f(5364, r.fontFlags);
  f(5365, r.textHeight);
  f(5367, r.slant);
  f(5368, r.expansion);
}

template <class F>
void ParameterFields(Stil_HK& r, F&& f) {
  f(5394, r.scale);
  f(5390, r.markType);
  f(5382, r.markWidth);
  f(5383, r.markHeight);
  f(5386, r.markColour);
  f(5387, r.fillColour);
  f(5384, r.extensionType);
  f(5385, r.extensionLength);
  f(5391, r.extensionGap);
  f(5381, r.textMarkGap);
  f(5389, r.lowerTextGap);
  f(5388, r.upperTextGap);
  f(5794, r.underline);
  f(5370, r.powerOfTen);
  f(5371, r.decimals);
  f(5372, r.trailingZeros);
  f(5374, r.raiseLastDigit);
  f(5375, r.rounding);
  f(5376, r.textColour);
  f(5377, r.font);
  f(5392, r.fontFlags);
  f(5378, r.textHeight);
  f(5380, r.slant);
  f(5393, r.expansion);
}

template <class F>
void ParameterFields(Stil_WK& r, F&& f) {
  f(5417, r.scale);
  f(5412, r.arcColour);
  f(5408, r.extensionType);
  f(5409, r.extensionToPoint);
  f(5410, r.extensionFromPoint);
  f(5406, r.extensionGap);
  f(5411, r.markColour);
  f(5405, r.markType);
  f(5407, r.markSize);
  f(5404, r.lowerTextGap);
  f(5403, r.upperTextGap);
  f(5413, r.angleUnit);
  f(5414, r.decimals);
  f(5395, r.trailingZeros);
  f(5396, r.raiseLastDigit);
  f(5397, r.rounding);
  f(5398, r.textColour);
  f(5399, r.font);
  f(5415, r.fontFlags);
  f(5400, r.textHeight);
  f(5402, r.slant);
  f(5416, r.expansion);
}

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
  ParameterFields(copy, [&to](int32_t id, auto& v) { ToParameter{to}(id, v); });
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
  ParameterFields(static_cast<Self&>(*this), FromParameter{from});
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
