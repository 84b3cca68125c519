// The parameter section (4) of drawing files: the document's numeric and
// text parameters and four folders of the path table.
#include <climits>
#include <cmath>
#include <string>

#include "app/DebugLog.h"
#include "app/FileVersion.h"
#include "app/PathTable.h"
#include "io/DrawingParameters.h"
#include "io/TextHeightConversion.h"
#include "io/Zng3d.h"
#include "kernel/dimension_block.h"
#include "model/ALayerTabelle.h"
#include "model/pov/PovRadiositySettings.h"
#include "params/ParamIds.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/ParamStorage.h"

namespace {

constexpr int32_t kIdShift = 5000;
constexpr int32_t kProgramVersionNumber = 1000;
constexpr int32_t kDisplayModeNumber = 157;
constexpr int32_t kFolderKey = 2000;
constexpr int32_t kFolderSlots[] = {10, 13, 20, 37};
// Files before this version store parameter texts in 16 characters without a length.
constexpr int32_t kCountedTextVersion = 1006;
constexpr int32_t kParReadableTextAngle = 5819;
constexpr int32_t kOldTextChars = 16;
constexpr int32_t kTextBufferChars = 1024;
// Files up to this version have their parameter values converted.
constexpr int32_t kConvertedValuesVersion = 2150;
// Up to this version a drawing keeps only the radiosity quality of each
// POV-Ray set, not its eleven values.
constexpr int32_t kRadiosityQualityOnlyVersion = 2203;
constexpr int kRoomLabelLettersText = 12016;

// A value of the file as an integer: cut towards zero, held in the int32
// range, 0 for what is not a number.
int32_t ToInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool IsFolderSlot(int32_t slot) {
  for (int32_t s : kFolderSlots)
    if (s == slot) return true;
  return false;
}

// The file layer number of a layer parameter's value: a switched-off layer
// (complemented) as -(number + 1).
double MappedLayerValue(const ALayerTabelle& table, double value) {
  const int32_t v = ToInt(value);
  if (v < 0) {
    const int32_t m = table.GetMapping(~v);
    return -(static_cast<double>(m < 0 ? 0 : m) + 1.0);
  }
  const int32_t m = table.GetMapping(v);
  return m < 0 ? 0.0 : m;
}

// The kernel's conversion of a value read from a drawing of version 1600 or
// older into today's meaning; parameters it does not name keep their value.
void ConvertOldValue(int32_t version, int32_t k, double& v, DrawingParameters& p) {
  if (version > 1600) return;
  switch (k) {
    case 83: {  // text width of control plans, now relative to their height (82)
      const double height = p.GetDouble(82 + kIdShift);
      v = height > 1e-6 ? v / height : 1.0;
      break;
    }
    case 91:
    case 592:
    case 593:
      v = v == 1.0 ? 2.0 : 1.0;
      break;
    default:
      break;
  }
  if (version > 1501) return;
  switch (k) {
    case 157:
      v = 1.0;
      break;
    case 314:
      if (v == 0.0) v = -2.0;
      break;
    case 321:
      if (v == 1.0)
        v = 3.0;
      else if (v > 1.0)
        v += 1.0;
      break;
    case 328:
      if (v > 0.1) {
        const double kind = p.GetDouble(321 + kIdShift);
        if (kind == 1.0) p.SetDouble(321 + kIdShift, 2.0);
        if (kind == 3.0) p.SetDouble(321 + kIdShift, 4.0);
      }
      break;
    case 487:
    case 606:
    case 607:
      v = v == 1.0 ? 2.0 : 1.0;
      break;
    case 629:
    case 630:
    case 631:
      v += 1.0;
      break;
    default:
      break;
  }
}

// The eleven radiosity values of the quality stored for a set.
void ExpandRadiosityQuality(int32_t selector, double quality, DrawingParameters& p) {
  PovRadiositySettings s;
  s.SetPreset(std::isfinite(quality) && std::fabs(quality) < 1e9 ? static_cast<int32_t>(quality) : 1);
  const PovParamIds& ids = PovParamsOf(selector);
  for (int i = 0; i < 11; ++i) {
    if (!p.Has(ids.radiosity[i])) continue;
    if (PovRadiositySettings::IsInteger(i))
      p.SetInt(ids.radiosity[i], *s.IntAt(i));
    else
      p.SetDouble(ids.radiosity[i], *s.DoubleAt(i));
  }
}

}  // namespace

void MARKFONTPAR() {
  DrawingParameters& p = GetDrawingParameters();
  for (int32_t id = 5001; id <= 7000; ++id)
    if (p.Has(id) && p.Kind(id) == DrawingParameters::kFont) MarkFontUsed(p.GetInt(id));
}

void Zng3d::WriteParameters() {
  DrawingParameters& p = GetDrawingParameters();
  m_file->WriteInt(4);
  for (int32_t k = 1; k < kParamCount; ++k) {
    const int32_t id = k + kIdShift;
    double value = 0.0;
    if (k == kProgramVersionNumber) {
      value = ProgramVersionNumber();
    } else if (PARCODE(k) == -2 && p.Has(id)) {
      // Font numbers go through the numbering of the file's font table.
      value = MapFontNr(p.GetInt(id));
    } else if (PARCODE(k) < 0 && p.Has(id)) {
      switch (p.Kind(id)) {
        case DrawingParameters::kHeight:
          value = p.GetHeight(id);
          break;
        case DrawingParameters::kLayer:
        case DrawingParameters::kLayers:
          value = MappedLayerValue(*layerTable, p.GetDouble(id));
          break;
        default:
          value = p.GetDouble(id);
          break;
      }
      if (k == kDisplayModeNumber) value = 1.0;
    } else {
      continue;
    }
    m_file->WriteInt(k);
    m_file->WriteDouble(value);
  }
  m_file->WriteInt(0);
  for (int i = 1; i < kTextNumberMax; ++i) {
    const int n = ParamOfTextNumber(i);
    if (n <= 0 || !p.Has(n + kIdShift)) continue;
    const std::u16string text = p.GetText(n + kIdShift);
    m_file->WriteInt(i);
    m_file->WriteInt(static_cast<int32_t>(text.size()));
    if (!text.empty()) m_file->WriteWChars(text.data(), static_cast<int>(text.size()));
  }
  for (int32_t slot : kFolderSlots) {
    const std::u16string folder = tirk::platform::Utf8ToUtf16(GetPfad(slot));
    if (folder.empty()) continue;
    m_file->WriteInt(kFolderKey + slot);
    m_file->WriteInt(static_cast<int32_t>(folder.size()));
    m_file->WriteWChars(folder.data(), static_cast<int>(folder.size()));
  }
  m_file->WriteInt(0);
  m_file->WriteInt(0);
}

void Zng3d::ReadParameterList(bool apply) {
  DrawingParameters& p = GetDrawingParameters();
  const int32_t version = m_file->Version();
  int32_t k = m_file->ReadInt();
  for (; k > 0; k = m_file->ReadInt()) {
    double value = m_file->ReadDouble();
    if (!apply) continue;
    const int code = PARCODE(k);
    if (k == kProgramVersionNumber) DebugLog("Programmversion: %d\n", ToInt(value));
    if (code >= 0) continue;
    int32_t id = k + kIdShift;
    if (code == -2) {
      if (p.Has(id)) p.SetInt(id, MapFontNrCp(ToInt(value)));
      continue;
    }
    if (version <= kConvertedValuesVersion) {
      if (id == 5571) value = 1.0;
      if (id == 5513 || id == 5514) value = value == 2.0 ? 1.0 : 2.0;
      if (k >= 243 && k <= 262) continue;
      ConvertOldValue(version, k, value, p);
    }
    if (!p.Has(id)) continue;
    if (p.Kind(id) == DrawingParameters::kHeight)
      p.SetHeight(id, value);
    else
      p.SetDouble(id, value);
    if (version <= kRadiosityQualityOnlyVersion && (id == PovSingleParams().quality || id == PovFilmParams().quality))
      ExpandRadiosityQuality(id, value, p);
  }
  if (k == 0) {
    std::u16string text;
    for (int32_t n = m_file->ReadInt(); n > 0; n = m_file->ReadInt()) {
      if (version < kCountedTextVersion) {
        m_file->ReadFixString(text, kOldTextChars);
      } else {
        m_file->ReadFixString(text, m_file->ReadInt());
        if (text.size() >= static_cast<std::size_t>(kTextBufferChars)) text.resize(kTextBufferChars - 1);
      }
      if (!apply) continue;
      const int number = n <= kTextNumberMax ? ParamOfTextNumber(n) : 0;
      if (number > 0 && p.Has(number + kIdShift)) {
        p.SetText(number + kIdShift, text);
      } else if (n >= kFolderKey && IsFolderSlot(n - kFolderKey)) {
        // Only the four folders a drawing carries; other keys are ignored.
        SetPfad(n - kFolderKey, tirk::platform::Utf16ToUtf8(text));
      }
    }
  }
  for (int32_t key = m_file->ReadInt(); key != 0; key = m_file->ReadInt()) {
    m_file->ReadInt();
    const int32_t m = m_file->ReadInt();
    if (m < 0) {
      double d[3];
      m_file->ReadDoubles(d, 3);
    }
    m_file->ReadInt();
  }
  if (!apply) return;
  if (p.Has(kParReadableTextAngle)) SetReadableTextAngle(p.GetDouble(kParReadableTextAngle));
  if (version < kCountedTextVersion) ConvertOldTextHeight(5177, 5178, 5313, 5174, 5315);
  if (version < 1600 && p.Has(kParRoomLabelOrder)) {
    const std::u16string reference = tirk::platform::Utf8ToUtf16(tirk::res::Text(kRoomLabelLettersText));
    p.SetText(kParRoomLabelOrder, UpgradeRoomLabelOrder(version, p.GetText(kParRoomLabelOrder), reference));
  }
}

void Zng3d::ReadParameters() { ReadParameterList(true); }

void Zng3d::SkipParameters() { ReadParameterList(false); }
