#include "app/ButtonSizes.h"

#include "app/Settings.h"
#include "app/SettingsKeys.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Preset {
  BarSize left, bottom, top;
};

constexpr std::array<Preset, 4> kPresets{{
    {{46, 46}, {46, 36}, {23, 22}},  // small, also the minimum
    {{48, 48}, {48, 38}, {26, 24}},  // medium
    {{56, 56}, {56, 46}, {31, 30}},  // large
    {{66, 66}, {66, 56}, {39, 38}},  // extra large
}};

constexpr BarSize kLeftImage{40, 40};
constexpr BarSize kBottomImage{40, 30};
constexpr BarSize kTopImage{16, 16};
constexpr BarSize kTopImageMedium{24, 24};
constexpr BarSize kTopImageLarge{32, 32};
constexpr BarSize kLeftImageLarge{60, 60};
constexpr BarSize kBottomImageLarge{60, 50};
constexpr int32_t kUserSizeLimit = 150;

struct TopStrips {
  int32_t id, medium, large;
};
constexpr std::array<TopStrips, 5> kTopStrips{
    {{128, 130, 132}, {5, 134, 136}, {142, 143, 144}, {24000, 24001, 24002}, {24003, 24004, 24005}}};

struct BarStrip {
  int32_t id, large;
};
constexpr std::array<BarStrip, 23> kBarStrips{
    {{3, 6},       {4, 7},       {140, 141},   {1200, 1444}, {1210, 1450}, {1220, 1449}, {1230, 1445}, {1240, 1442},
     {1250, 1446}, {1260, 1447}, {1360, 1463}, {1270, 1441}, {1280, 1443}, {1300, 1448}, {2250, 1454}, {2210, 1455},
     {2220, 1452}, {2260, 1453}, {2240, 1451}, {1330, 1456}, {1340, 1457}, {1350, 1458}, {1530, 1464}}};

struct State {
  int32_t mode = kSizeAuto;
  BarSize left, bottom, top, angle;
  int32_t flat = 1;
  bool firstUse = true;
  std::function<int32_t()> screenWidth;
  std::function<bool(int32_t)> stripExists;
};

State& S() {
  static State s;
  return s;
}

void FirstUse() {
  State& s = S();
  if (!s.firstUse) return;
  const Preset& medium = kPresets[kSizeMedium - 1];
  s.left = medium.left;
  s.bottom = medium.bottom;
  s.top = medium.top;
  s.angle = {s.left.cx, s.bottom.cy};
  s.flat = 1;
  s.firstUse = false;
}

int32_t ScreenWidth() { return S().screenWidth ? S().screenWidth() : 1280; }
bool StripExists(int32_t id) { return id != 0 && (!S().stripExists || S().stripExists(id)); }
bool Below(BarSize size, BarSize min) { return size.cx < min.cx || size.cy < min.cy; }

}  // namespace

const BarSize* GetButtonSize(int32_t kind) {
  FirstUse();
  switch (kind) {
    case kBarBottom:
      return &S().bottom;
    case kBarTop:
      return &S().top;
    case kBarAngle:
      return &S().angle;
    default:
      return &S().left;
  }
}

BarSize GetImageSize(int32_t kind) {
  FirstUse();
  switch (kind) {
    case kBarLeft:
      return kLeftImage;
    case kBarBottom:
      return kBottomImage;
    case kBarTop:
      return kTopImage;
    case kBarAngle:
      return {S().angle.cx - kImageMargin.cx, S().angle.cy - kImageMargin.cy};
    default:
      return {0, 0};
  }
}

void SetButtonSizes(int32_t mode, BarSize left, BarSize bottom, BarSize top) {
  int32_t resolved = mode;
  if (mode == kSizeAuto) {
    const int32_t width = ScreenWidth();
    resolved = width < 1024 ? kSizeSmall : width <= 1280 ? kSizeMedium : kSizeLarge;
  }
  Preset candidate{};
  if (resolved >= kSizeSmall && resolved <= kSizeExtraLarge) {
    candidate = kPresets[static_cast<size_t>(resolved - 1)];
  } else if (resolved == kSizeUser) {
    const bool inRange = left.cx < kUserSizeLimit && left.cy < kUserSizeLimit && bottom.cx < kUserSizeLimit &&
                         bottom.cy < kUserSizeLimit && top.cx < kUserSizeLimit && top.cy < kUserSizeLimit;
    if (inRange) candidate = {left, bottom, top};
  }
  State& s = S();
  if (mode >= kSizeAuto && mode <= kSizeUser) s.mode = mode;
  FirstUse();
  const Preset& min = kPresets[0];
  if (!Below(candidate.left, min.left)) {
    s.left = candidate.left;
    s.angle.cx = s.left.cx;
  }
  if (!Below(candidate.bottom, min.bottom)) {
    s.bottom = candidate.bottom;
    s.angle.cy = s.bottom.cy;
  }
  if (candidate.top.cx >= 22 && candidate.top.cy >= 22) s.top = candidate.top;
}

int32_t GetButtonSizeMode() { return S().mode; }

void LoadButtonSizes(std::string_view section) {
  const std::string text = AppGetProfileString(section, settings_key::kMenuButtonSize, "");
  int32_t mode = kSizeAuto;
  std::array<int, 6> v{};
  int first = 0;
  if (std::sscanf(text.c_str(), "%d", &first) == 1) {
    mode = first;
    if (mode == kSizeUser &&
        std::sscanf(text.c_str(), "%d %d %d %d %d %d %d", &first, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 7)
      mode = kSizeAuto;
  }
  SetButtonSizes(mode, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]});
  S().flat = AppGetProfileInt(section, settings_key::kToolbarStyle, settings_key::kToolbarStyleDefault);
}

void SaveButtonSizes(std::string_view section) {
  FirstUse();
  const State& s = S();
  if (s.mode == kSizeUser) {
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d", kSizeUser, s.left.cx, s.left.cy, s.bottom.cx, s.bottom.cy,
                  s.top.cx, s.top.cy);
    AppWriteProfileString(section, settings_key::kMenuButtonSize, text);
  } else {
    AppWriteProfileInt(section, settings_key::kMenuButtonSize, s.mode);
  }
  AppWriteProfileInt(section, settings_key::kToolbarStyle, s.flat);
}

int32_t GetFlatToolBarSwitch() {
  FirstUse();
  return S().flat;
}

void SetFlatToolBarSwitch(int32_t on) {
  FirstUse();
  S().flat = on;
}

int32_t TopStripOfSize(int32_t id, int32_t imageSize) {
  for (const TopStrips& t : kTopStrips)
    if (t.id == id) return imageSize == 32 ? t.large : imageSize == 24 ? t.medium : t.id;
  return imageSize == 16 ? id : 0;
}

int32_t LargeBarStrip(int32_t id) {
  for (const BarStrip& b : kBarStrips)
    if (b.id == id) return b.large;
  return 0;
}

int32_t ChooseTopBitmap(int32_t id, BarSize* imageSize) {
  FirstUse();
  const BarSize t = S().top;
  for (const BarSize image : {kTopImageLarge, kTopImageMedium}) {
    if (t.cx < image.cx + kTopButtonMargin.cx || t.cy < image.cy + kTopButtonMargin.cy) continue;
    const int32_t strip = TopStripOfSize(id, image.cx);
    if (strip != 0 && StripExists(strip)) {
      if (imageSize) *imageSize = image;
      return strip;
    }
  }
  if (imageSize) *imageSize = kTopImage;
  return id;
}

int32_t ChooseBarBitmap(BarSizeTarget& bar, int32_t id) {
  FirstUse();
  const bool left = id == 3 || id == 4 || id == 140;
  const BarSize button = left ? S().left : S().bottom;
  const BarSize large = left ? kLeftImageLarge : kBottomImageLarge;
  const BarSize normal = left ? kLeftImage : kBottomImage;
  if (Below(button, {large.cx + kImageMargin.cx, large.cy + kImageMargin.cy})) return id;
  const int32_t strip = LargeBarStrip(id);
  if (strip != 0 && StripExists(strip)) {
    bar.SetSizes(button, large);
    return strip;
  }
  bar.SetSizes(button, normal);
  return id;
}

void SetScreenWidthSource(std::function<int32_t()> source) { S().screenWidth = std::move(source); }
void SetStripExistsSource(std::function<bool(int32_t)> source) { S().stripExists = std::move(source); }

void ResetButtonSizesForTest() {
  State& s = S();
  s.mode = kSizeAuto;
  s.left = s.bottom = s.top = s.angle = {};
  s.firstUse = true;
}
