#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// The button sizes of the program's tool bars: one size per kind of bar,
// chosen from four presets, by the screen width, or set by the user; and
// the choice of the larger image strips when the buttons are big enough.
struct BarSize {
  int32_t cx = 0;
  int32_t cy = 0;
  bool operator==(const BarSize&) const = default;
};

// Bar kinds: the index of every size operation.
enum BarKind : int32_t {
  kBarLeft = 0,
  kBarBottom = 1,
  kBarTop = 2,
  kBarAngle = 3,
};

// Size modes: 0 automatic, 1 small to 4 extra large, 5 user-defined.
enum ButtonSizeMode : int32_t {
  kSizeAuto = 0,
  kSizeSmall = 1,
  kSizeMedium = 2,
  kSizeLarge = 3,
  kSizeExtraLarge = 4,
  kSizeUser = 5,
};

inline constexpr BarSize kTopButtonMargin{7, 6};
inline constexpr BarSize kImageMargin{6, 6};

// The current button size of a kind (any other kind gives the left one).
const BarSize* GetButtonSize(int32_t kind);
// The image size of a kind; (0, 0) for an unknown kind.
BarSize GetImageSize(int32_t kind);
void SetButtonSizes(int32_t mode, BarSize left, BarSize bottom, BarSize top);
int32_t GetButtonSizeMode();
// "MenuButtonSize" and "ToolbarStyle" of the section of the application profile.
void LoadButtonSizes(std::string_view section);
void SaveButtonSizes(std::string_view section);
// Non-zero: the top tool bar is drawn flat.
int32_t GetFlatToolBarSwitch();
void SetFlatToolBarSwitch(int32_t on);

// The strip to load for the top bar's normal strip id and the image size of
// its pictures.
int32_t ChooseTopBitmap(int32_t id, BarSize* imageSize);

// A fixed bar as the strip choice sees it: only its sizes can change.
class BarSizeTarget {
 public:
  virtual ~BarSizeTarget() = default;
  virtual void SetSizes(BarSize button, BarSize image) = 0;
};
// The strip to load for a left or bottom bar's normal strip id; may set the
// bar's sizes to the larger images.
int32_t ChooseBarBitmap(BarSizeTarget& bar, int32_t id);

// The large strip ids of a normal strip (0 when it has none).
int32_t TopStripOfSize(int32_t id, int32_t imageSize);
int32_t LargeBarStrip(int32_t id);

// What the platform answers: the screen width in pixels, and whether a strip
// exists in the resources. Tests replace them; null restores the defaults
// (1280 pixels, every strip present).
void SetScreenWidthSource(std::function<int32_t()> source);
void SetStripExistsSource(std::function<bool(int32_t)> source);
// Back to the state before first use (tests).
void ResetButtonSizesForTest();
