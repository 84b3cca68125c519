#include "styles/Stil_Bema.h"

#include <cmath>

#include "store/CadFile.h"
#include "styles/StilListeImpl.h"

namespace {

// One body's fields in file order, for both directions.
class BodyIO {
 public:
  BodyIO(CadFile& file, int32_t version, bool reading)
      : file_(file), version_(version), reading_(reading), shift_(file.FileType() != 1 ? 1 : 0) {}

  bool Ok() const { return ok_; }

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
  // The program's font numbers are the files' (no font table maps them yet).
  void Font(int16_t& v) {
    if (reading_)
      v = static_cast<int16_t>(file_.ReadInt());
    else
      file_.WriteInt(v);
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

template <class Style>
bool Body(Style& s, CadFile& file, int32_t version, bool reading);

template <>
bool Body(Stil_MK& s, CadFile& file, int32_t version, bool reading) {
  BodyIO io(file, version, reading);
  io.Name(s.name, kBemaStyleNameChars);
  io.Scale(s.scale);
  io.Colour(s.lineColour);
  io.Choice(s.extensionType);
  io.Int(s.overshoot);
  io.Int(s.extensionToPoint);
  io.Int(s.extensionFromPoint);
  io.Int(s.extensionGap);
  io.Colour(s.markColour);
  io.Choice(s.markType);
  io.Int(s.markSize);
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
  io.Colour(s.textColour);
  io.Font(s.font);
  io.Short(s.fontFlags);
  io.Whole(s.textHeight);
  io.Real(s.expansion);
  io.Whole(s.slant);
  return io.Ok();
}

template <>
bool Body(Stil_HK& s, CadFile& file, int32_t version, bool reading) {
  BodyIO io(file, version, reading);
  io.Name(s.name, kBemaStyleNameChars);
  io.Scale(s.scale);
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
  io.Colour(s.textColour);
  io.Font(s.font);
  io.Short(s.fontFlags);
  io.Whole(s.textHeight);
  io.Real(s.expansion);
  io.Whole(s.slant);
  // Version 1 has no underline: off.
  if (!reading || version >= 2)
    io.Short(s.underline);
  else
    s.underline = 1;
  return io.Ok();
}

template <>
bool Body(Stil_WK& s, CadFile& file, int32_t version, bool reading) {
  BodyIO io(file, version, reading);
  io.Name(s.name, kBemaStyleNameChars);
  io.Scale(s.scale);
  io.Colour(s.arcColour);
  io.Choice(s.extensionType);
  io.Int(s.extensionToPoint);
  io.Int(s.extensionFromPoint);
  io.Int(s.extensionGap);
  io.Colour(s.markColour);
  io.Choice(s.markType);
  io.Int(s.markSize);
  io.Int(s.lowerTextGap);
  io.Int(s.upperTextGap);
  io.Choice(s.angleUnit);
  io.Short(s.decimals);
  io.Short(s.trailingZeros);
  io.Choice(s.raiseLastDigit);
  io.Choice(s.rounding);
  io.Colour(s.textColour);
  io.Font(s.font);
  io.Short(s.fontFlags);
  io.Whole(s.textHeight);
  io.Real(s.expansion);
  io.Whole(s.slant);
  return io.Ok();
}

}  // namespace

bool Stil_MK::ReadBody(CadFile& file, int32_t version) { return Body(*this, file, version, true); }
void Stil_MK::WriteBody(CadFile& file) const { Body(const_cast<Stil_MK&>(*this), file, 3, false); }
bool Stil_HK::ReadBody(CadFile& file, int32_t version) { return Body(*this, file, version, true); }
void Stil_HK::WriteBody(CadFile& file) const { Body(const_cast<Stil_HK&>(*this), file, 3, false); }
bool Stil_WK::ReadBody(CadFile& file, int32_t version) { return Body(*this, file, version, true); }
void Stil_WK::WriteBody(CadFile& file) const { Body(const_cast<Stil_WK&>(*this), file, 3, false); }

// The list operations the dimension styles use so far; taking a style from
// the parameters comes with their dialogs.
template int32_t StilListe<Stil_MK>::Add(const Stil_MK&);
template int32_t StilListe<Stil_HK>::Add(const Stil_HK&);
template int32_t StilListe<Stil_WK>::Add(const Stil_WK&);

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
