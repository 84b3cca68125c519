#include "styles/Stil_Text.h"

#include "kernel/style_tables.h"
#include "params/ParamRegistry.h"
#include "styles/StilListeImpl.h"
#include "styles/Stil_Bema.h"

#include <cmath>

namespace {

// A whole number stored as float64 (version 3) or as int32, truncated toward zero.
bool ReadWholeNumber(CadFile& file, int32_t version, int32_t& value) {
  if (version < 3) {
    value = file.ReadInt();
    return true;
  }
  const double d = file.ReadDouble();
  if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0) return false;
  value = static_cast<int32_t>(d);
  return true;
}

bool ReadFinite(CadFile& file, double& value) {
  value = file.ReadDouble();
  return std::isfinite(value);
}

class StyleLists : public StyleTableServices {
 public:
  void ReadStyleTable(CadFile& file, int32_t tag, int32_t add, int32_t& error) override {
    switch (tag) {
      case Stil_Text::kTag: error = TextStilListe().Read(file, add); break;
      case Stil_MK::kTag: error = MkStilListe().Read(file, add); break;
      case Stil_HK::kTag: error = HkStilListe().Read(file, add); break;
      case Stil_WK::kTag: error = WkStilListe().Read(file, add); break;
      default: StyleTableServices::ReadStyleTable(file, tag, add, error);
    }
  }
  void WriteStyleTable(CadFile& file, int32_t tag) override {
    switch (tag) {
      case Stil_Text::kTag: TextStilListe().Write(file); break;
      case Stil_MK::kTag: MkStilListe().Write(file); break;
      case Stil_HK::kTag: HkStilListe().Write(file); break;
      case Stil_WK::kTag: WkStilListe().Write(file); break;
      default: break;
    }
  }
  void MarkStyleFonts() override {
    TextStilListe().MarkFonts();
    MkStilListe().MarkFonts();
    HkStilListe().MarkFonts();
    WkStilListe().MarkFonts();
  }
  void ResetStyleList(int32_t tag) override {
    switch (tag) {
      case Stil_Text::kTag: TextStilListe().Reset(); break;
      case Stil_MK::kTag: MkStilListe().Reset(); break;
      case Stil_HK::kTag: HkStilListe().Reset(); break;
      case Stil_WK::kTag: WkStilListe().Reset(); break;
      default: break;
    }
  }
};

}  // namespace

template class StilListe<Stil_Text>;

bool Stil_Text::ReadBody(CadFile& file, int32_t version) {
  file.ReadCString(name, kStyleNameChars);
  scale = file.ReadNumber(version);
  if (!std::isfinite(scale)) return false;
  if (!ReadWholeNumber(file, version, textHeight) || !ReadWholeNumber(file, version, slant)) return false;
  if (!ReadFinite(file, expansion) || !ReadFinite(file, spacing)) return false;
  if (!ReadWholeNumber(file, version, lineSpacing)) return false;
  int32_t c = static_cast<int16_t>(file.ReadShort());
  // Records before version 3 count their colours one higher, 0 being the
  // layer's colour and 1 the current colour.
  if (version < 3) c = c == 0 ? -1 : (c == 1 ? -2 : c - 1);
  colour = static_cast<int16_t>(c);
  fontFlags = static_cast<int16_t>(file.ReadShort());
  font = static_cast<int16_t>(MapFontNrCp(file.ReadInt()));
  return true;
}

void Stil_Text::WriteBody(CadFile& file) const {
  file.WriteString(name);
  file.WriteDouble(scale);
  file.WriteDouble(textHeight);
  file.WriteDouble(slant);
  file.WriteDouble(expansion);
  file.WriteDouble(spacing);
  file.WriteDouble(lineSpacing);
  file.WriteShort(colour);
  file.WriteShort(fontFlags);
  file.WriteInt(MapFontNr(font));
}

void Stil_Text::TakeParameters() {
  TakeTextStyleParameters(*this, ParInt, ParDouble);
  fontFlags = static_cast<int16_t>(ParInt(5315, fontFlags));
}

StilListe<Stil_Text>& TextStilListe() {
  static StilListe<Stil_Text> list;
  return list;
}

void InstallStyleTables() {
  static StyleLists lists;
  SetStyleTableServices(&lists);
}
