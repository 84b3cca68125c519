#include "params/RegisterParameters.h"

#include "app/Settings.h"
#include "app/SlotPaths.h"
#include "params/AttributeParameters.h"
#include "params/DocumentFileParameters.h"
#include "params/DrawingParameters.h"
#include "params/LayerParameter.h"
#include "params/MaterialParameter.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/SwitchParameters.h"
#include "params/TextParameters.h"
#include "params/WinkelParameter.h"
#include "params/ZParameter.h"
#include "resources/StringTable.h"

#include <string>

namespace {

int32_t g_takeOverCommandId = 0;

struct SettingDefaults {
  bool read = false;
  int32_t lockedColour = 1, lockedOn = 1, referenceColour = 1, referenceOn = 1;
};

// Each settings reader runs once, just before the first row that needs it.
int32_t SettingValue(ParamSetting s, SettingDefaults& d) {
  switch (s) {
    case ParamSetting::MarkierFarbe: return IniReadMarkierFarbe();
    case ParamSetting::CursorFarbe: return IniReadCursorFarbe();
    case ParamSetting::LockedColour: IniReadLockedFarbe(&d.lockedColour, &d.lockedOn); return d.lockedColour;
    case ParamSetting::LockedOn: return d.lockedOn;
    case ParamSetting::ReferenceColour:
      IniReadReferenzBsFarbe(&d.referenceColour, &d.referenceOn);
      return d.referenceColour;
    case ParamSetting::ReferenceOn: return d.referenceOn;
    case ParamSetting::SkYisSkX: return IniReadAllgemeinInt("SkY_is_SkX", 2);
    case ParamSetting::None: break;
  }
  return 0;
}

SettingDefaults g_settings;

std::string Str(int32_t id) { return std::string(tirk::res::Text(id)); }

std::unique_ptr<ParamDesc> TextDesc(const ParamRow& r) {
  const int32_t max = r.count;
  switch (r.kind) {
    case ParamKind::String:
      return r.textId ? std::make_unique<StringParamDesc>(max, r.textId)
                      : std::make_unique<StringParamDesc>(max, r.text ? r.text : "");
    case ParamKind::Mat: return std::make_unique<MatParamDesc>(max, r.text ? r.text : "");
    case ParamKind::Text:
      return r.textId ? std::make_unique<TextParamDesc>(max, r.textId, r.flags)
                      : std::make_unique<TextParamDesc>(max, r.text ? r.text : "", r.flags);
    default:
      return r.textId ? std::make_unique<FlaechenTextParamDesc>(max, r.textId)
                      : std::make_unique<FlaechenTextParamDesc>(max, r.text ? r.text : "");
  }
}

}  // namespace

int32_t TakeOverCommandId() { return g_takeOverCommandId; }

std::unique_ptr<ParamDesc> MakeParamDesc(const ParamRow& r) {
  const double v = r.setting != ParamSetting::None ? SettingValue(r.setting, g_settings) : r.value;
  const auto flags = static_cast<uint8_t>(r.flags);
  const auto i = static_cast<int32_t>(v);
  switch (r.kind) {
    case ParamKind::Int:
      return std::make_unique<IntParamDesc>(i, static_cast<int32_t>(r.min), static_cast<int32_t>(r.max), flags);
    case ParamKind::MenuLayer:
      return std::make_unique<MenuLayerParamDesc>(i, static_cast<int32_t>(r.min), static_cast<int32_t>(r.max),
                                                  flags);
    case ParamKind::Double: return std::make_unique<DoubleParamDesc>(v, r.decimals, r.min, r.max, flags);
    case ParamKind::Winkel: return std::make_unique<WinkelParamDesc>(v, r.decimals, r.min, r.max, flags);
    case ParamKind::Z: return std::make_unique<ZParamDesc>(v, r.decimals, r.min, r.max, flags);
    case ParamKind::Checkbox: return std::make_unique<CheckboxParamDesc>(i, r.count);
    case ParamKind::CheckboxEx: return std::make_unique<CheckboxExParamDesc>(i, r.count, r.textId);
    case ParamKind::Toggle: return std::make_unique<ToggleParamDesc>(i, r.textId, r.options);
    case ParamKind::VarToggle: return std::make_unique<VarToggleParamDesc>(1, r.textId);
    case ParamKind::RadioButton: return std::make_unique<RadioButtonParamDesc>(i, r.count, r.options);
    case ParamKind::Farb: return std::make_unique<FarbParamDesc>(static_cast<int16_t>(i), flags);
    case ParamKind::LType: return std::make_unique<LTypeParamDesc>(static_cast<int16_t>(i), flags);
    case ParamKind::Layer: return std::make_unique<LayerParamDesc>(static_cast<int16_t>(i), r.count);
    case ParamKind::Font: return std::make_unique<FontParamDesc>(i);
    case ParamKind::Ans2D: return std::make_unique<Ans2DParamDesc>();
    case ParamKind::String:
    case ParamKind::Mat:
    case ParamKind::Text:
    case ParamKind::FlaechenText: return TextDesc(r);
  }
  return nullptr;
}

void RegisterParameters() {
  const std::string current = Str(13355);
  const std::string byLayer = Str(13354);
  const std::string bySymbol = Str(13821);
  g_takeOverCommandId = 4033;
  const std::string letters = Str(13567);
  SetColourParamTexts(1997, 1068, current, byLayer, bySymbol, letters);
  SetLineTypeParamTexts(1996, 1069, current, byLayer, bySymbol, letters);
  SetLayerParamIds(1998, 1067);
  SetAngleUnitSymbols(Str(13081));
  SetAreaTextCodeLetters(Str(13569));

  FreeParamDescs();
  g_settings = SettingDefaults{};
  for (const auto rows : AllParamRows()) {
    for (const ParamRow& row : rows) SetParPtr(row.id, MakeParamDesc(row));
  }
  // The drawing files read and write the current document's parameters.
  InstallDocumentFileParameters();

  SetParCallback(kParZoomLevel, OnZoomLevelChanged);
  SetParCallback(kParCoordinateAngle, OnCoordinateAngleChanged);
  SetParCallback(kParOrthoMode, OnOrthoModeChanged);
  SetParCallback(kParLineTypeScale, OnLineTypeScaleChanged);
  SetParCallback(kParCurrentLayer, OnCurrentLayerChanged);
  SetParCallback(kParGrid, OnObliqueViewChanged);
  SetParCallback(kParObliqueView, OnObliqueViewChanged);
  SetParCallback(kParRenderMode, OnRenderModeChanged);
  SetParCallback(kParScaleX, OnScaleXChanged);
  SetParCallback(kParEyeZ, OnEyeHeightChanged);
  SetParCallback(kParBackgroundScaleX, OnScaleXChanged);
  SetParCallback(kParTurnCentreZ, OnEyeHeightChanged);
  SetParCallback(kParZStoreyRelative, OnZModeChanged);
  SetParCallback(kParAxoView, OnAxoViewChanged);
  SetParCallback(kParRenderSwitch, OnRenderSwitchChanged);
  SetParCallback(kParLayerFactor, OnEbenenFaktorChanged);

  // File names in parameters become paths of the path slots.
  SetParamTextSource([](int id) {
    const Parameter* p = FindParameter(id);
    return p ? p->GetText(-1) : std::string();
  });
}
