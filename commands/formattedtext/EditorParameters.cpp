#include "commands/formattedtext/EditorParameters.h"

#include "app/ErrorReport.h"
#include "geom/Punkt3D.h"
#include "graphics/formattedtext/TextEngine.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParFont = 5174;
constexpr int32_t kParHeight = 5177;
constexpr int32_t kParTextColour = 5314;
constexpr int32_t kParCurrentColour = 5008;
constexpr int32_t kParFontStyle = 5671;
constexpr int32_t kParStrikeout = 5673;
constexpr int32_t kParUnderline = 5674;
constexpr int32_t kParCapitals = 5183;
constexpr int32_t kParAlignment = 5181;
constexpr int32_t kParScale = 5175;
constexpr int32_t kParAngle = 5176;
constexpr int32_t kLabelScale = 12068;
constexpr int32_t kLabelAngle = 12067;

}  // namespace

void CharFormatFromParameters(RichCharFormat& format) {
  int32_t font = FontNumberToIndex(ParInt(kParFont));
  if (font < 0) font = DefaultFontIndex();
  format.style = static_cast<int16_t>(font);
  int32_t height = ParInt(kParHeight) * 10;
  if (height > 32767) height = 300;
  format.height = static_cast<int16_t>(height);
  int32_t colour = ParInt(kParTextColour);
  if (colour == -2) colour = ParInt(kParCurrentColour);
  format.textColour = PaletteIndexToColor(colour);
  switch (ParInt(kParFontStyle)) {
    case 2:
      format.effects |= RichCharFormat::kItalic;
      break;
    case 3:
      format.effects |= RichCharFormat::kBold;
      break;
    case 4:
      format.effects |= RichCharFormat::kItalic | RichCharFormat::kBold;
      break;
    default:
      break;
  }
  if (ParInt(kParStrikeout) == 2) format.effects |= RichCharFormat::kStrikeout;
  if (ParInt(kParUnderline) == 2) format.effects |= RichCharFormat::kUnderline;
  if (ParInt(kParCapitals) == 2) format.effects |= RichCharFormat::kAllCaps;
}

void ParaFormatFromParameters(RichParaFormat& format) {
  switch (ParInt(kParAlignment)) {
    case 2:
      format.alignment = RichParaFormat::kCentre;
      break;
    case 3:
      format.alignment = RichParaFormat::kRight;
      break;
    default:
      format.alignment = RichParaFormat::kLeft;
      break;
  }
  format.mask |= RichParaFormat::kMaskAlignment;
}

std::string GetFontStyleName(int32_t n) {
  const Parameter* p = FindParameter(kParFontStyle);
  return p ? p->GetText(n) : std::string();
}

void LoadFormBarLabel(int32_t parameterId, std::string& label) {
  const int32_t id = parameterId == kParScale ? kLabelScale : parameterId == kParAngle ? kLabelAngle : 0;
  if (id != 0 && tirk::res::HasText(id)) label = tirk::res::Text(id);
}

void ReportMessageOne() {
  SetPendingError(1, 0);
  ShowPendingError(nullptr);
}

int32_t PointsEqual2D(double x1, double y1, double x2, double y2) {
  if (!NearlyEqual(x1, x2)) return 0;
  return NearlyEqual(y1, y2) ? 1 : 0;
}
