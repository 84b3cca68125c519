#include "commands/GraphikInput.h"

#include "app/MessageService.h"
#include "commands/CommandManager.h"
#include "commands/VirtualKeys.h"
#include "geom/Vektor2.h"
#include "graphics/GraphikOutput.h"

#include <cstdlib>

namespace {

constexpr int32_t kCursorToMouseId = 1014;

int32_t KeyStateOf(int32_t flags) {
  return ((flags & kMouseShift) ? 1 : 0) | ((flags & kMouseCtrl) ? 2 : 0);
}

}  // namespace

GraphikInput::GraphikInput()
    : keys_(std::make_unique<KeyTable>()), manager_(std::make_unique<CommandManager>()) {}

GraphikInput::~GraphikInput() = default;

// ---- window messages

void GraphikInput::OnMouseMove(int32_t x, int32_t y) {
  if (!HasKeyboardFocus() || !output_) return;
  int32_t p[2] = {x, y};
  output_->FlipY(p);
  if (IsTracking()) {
    track_.MoveTo(*this, p[0], p[1], 0);
  } else {
    OnMouseEnter(p[0], p[1]);
  }
}

void GraphikInput::OnLButtonDown(int32_t, int32_t, int32_t flags) {
  TakeKeyboardFocus();
  if (flags & (kMouseMiddle | kMouseRight)) return;
  CursorTrackGuard guard(*this);
  if (entry_.Count() > 0) {
    // Typed characters first move the cross-hair toward the mouse.
    Vektor2 before, after;
    GetCursorPoint(before.x, before.y);
    manager_->Execute(*this, kCursorToMouseId, 0);
    GetCursorPoint(after.x, after.y);
    if (Vektor2Equal(before, after)) return;
  }
  double x = 0.0, y = 0.0;
  GetCursorPoint(x, y);
  manager_->InputPoint(*this, x, y, KeyStateOf(flags));
}

void GraphikInput::OnRButtonDown(int32_t, int32_t, int32_t flags) {
  TakeKeyboardFocus();
  if (flags & (kMouseLeft | kMouseMiddle)) return;
  TranslateKey(vk::kRButton, KeyStateOf(flags));
}

void GraphikInput::OnMButtonDown(int32_t, int32_t, int32_t flags) {
  TakeKeyboardFocus();
  if (flags & (kMouseLeft | kMouseRight)) return;
  TranslateKey(vk::kMButton, KeyStateOf(flags));
}

void GraphikInput::OnMouseLeaveMessage() {
  if (IsTracking()) OnMouseLeave();
}

void GraphikInput::OnSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || !output_) return;
  Box window = output_->Window();
  const bool hasWindow = !window.IsEmpty();
  window.xmax = lastCornerX_;
  window.ymax = lastCornerY_;
  output_->SetDeviceSize(width, height);
  if (hasWindow) output_->SetWindow(window);
}

void GraphikInput::OnPaint() {
  CursorTrackGuard guard(*this);
  OnDraw();
}

int32_t GraphikInput::OnEraseBackground() {
  if (output_ && CanEraseBackground()) output_->EraseBackground();
  return 1;
}

const void* GraphikInput::OnSetCursor(bool clientArea) const {
  return mouseInside_ && clientArea ? track_.Mode().mouseCursor : nullptr;
}

int32_t GraphikInput::OnQueryNewPalette() { return output_ ? output_->RealizePalette() : 0; }

void GraphikInput::OnPaletteChanged(bool byThisView) {
  if (!byThisView && output_) output_->RealizePalette();
}

bool GraphikInput::OnCreate(bool created) {
  if (created) OnCreated();
  return created;
}

bool GraphikInput::OnKeyDown(int32_t key, int32_t state, bool alt) {
  keyConsumed_ = 0;
  if (!IsTracking() || !HasKeyboardFocus() || alt) return false;
  keyConsumed_ = TranslateKey(key, state) != 0 ? 1 : 0;
  return keyConsumed_ != 0;
}

void GraphikInput::OnChar(char16_t c, bool alt) {
  if (!IsTracking() || !HasKeyboardFocus() || alt || keyConsumed_) return;
  CursorTrackGuard guard(*this);
  TypeChar(c);
}

// ---- tracking

void GraphikInput::OnMouseEnter(int32_t x, int32_t y) {
  mouseInside_ = 1;
  if (!track_.Mode().mouseCursor) ShowMouseCursor(false);
  track_.Show(*this);
  track_.MoveTo(*this, x, y, 1);
}

void GraphikInput::OnMouseLeave() {
  mouseInside_ = 0;
  track_.Hide(*this);
  ShowCoordinates(nullptr);
  if (!track_.Mode().mouseCursor) ShowMouseCursor(true);
}

void GraphikInput::CheckMouseInside() {
  int32_t p[2] = {0, 0};
  if (!mouseInside_ && output_ && QueryMousePosition(p[0], p[1])) {
    const int32_t client[2] = {p[0], p[1]};
    output_->FlipY(p);
    if (output_->IsInDeviceRect(p) && IsViewUnderPoint(client[0], client[1])) OnMouseEnter(p[0], p[1]);
  }
  focused_ = 1;
}

void GraphikInput::LeaveIfTracking() {
  if (IsTracking()) OnMouseLeave();
  focused_ = 0;
}

bool GraphikInput::IsTracking() { return mouseInside_ != 0; }

bool GraphikInput::HasKeyboardFocus() { return focused_ != 0; }

void GraphikInput::TakeKeyboardFocus() {
  if (!focused_) OnSetFocus();
}

bool GraphikInput::QueryMousePosition(int32_t&, int32_t&) { return false; }

bool GraphikInput::IsViewUnderPoint(int32_t, int32_t) { return true; }

void GraphikInput::SetMousePosition(int32_t, int32_t) {}

// ---- windows

void GraphikInput::UpdateCrossHairLength() {
  const Box& w = output_->Window();
  crossHairLength_ = (w.xmax - w.xmin) + (w.ymax - w.ymin);
}

void GraphikInput::FollowMouse() {
  if (!IsTracking()) return;
  int32_t p[2] = {track_.deviceX, track_.deviceY};
  if (QueryMousePosition(p[0], p[1])) output_->FlipY(p);
  track_.MoveTo(*this, p[0], p[1], 1);
}

void GraphikInput::SetWindow(const Box& box) {
  // An empty or flat box has no window to show.
  if (!output_ || !(box.xmax > box.xmin) || !(box.ymax > box.ymin)) return;
  lastCornerX_ = box.xmax;
  lastCornerY_ = box.ymax;
  if (currentWindow_ < 0) currentWindow_ = 0;
  output_->SetWindow(box);
  UpdateCrossHairLength();
  saved_[static_cast<size_t>(currentWindow_)] = {1, box};
  FollowMouse();
}

void GraphikInput::SetScale(double scale, const double origin[2]) {
  if (!output_) return;
  output_->SetScale(scale, origin);
  UpdateCrossHairLength();
  if (currentWindow_ < 0) currentWindow_ = 0;
  saved_[static_cast<size_t>(currentWindow_)] = {1, output_->Window()};
  FollowMouse();
}

int32_t GraphikInput::ZoomToBox(const Box& box) {
  if (!(box.xmax > box.xmin) || !(box.ymax > box.ymin)) return 0;
  if (currentWindow_ < kSavedWindows - 1) ++currentWindow_;
  for (int32_t i = currentWindow_ + 1; i < kSavedWindows; ++i) saved_[static_cast<size_t>(i)].set = 0;
  SetWindow(box);
  Redraw();
  return 1;
}

void GraphikInput::PanTo(double dx, double dy) {
  if (!output_) return;
  const Box& w = output_->Window();
  SetWindow(Box(w.xmin - dx, w.ymin - dy, w.xmax - dx, w.ymax - dy));
  Redraw();
}

int32_t GraphikInput::SelectSavedWindow(int32_t n, int32_t redraw) {
  if (n < 0 || n >= kSavedWindows || !saved_[static_cast<size_t>(n)].set) return 0;
  const int32_t previous = currentWindow_;
  currentWindow_ = n;
  SetWindow(saved_[static_cast<size_t>(n)].box);
  if (n != previous && redraw) Redraw();
  return 1;
}

int32_t GraphikInput::GetSavedWindow(int32_t n, Box& box) const {
  if (n < 0 || n >= kSavedWindows || !saved_[static_cast<size_t>(n)].set) return 0;
  box = saved_[static_cast<size_t>(n)].box;
  return 1;
}

int32_t GraphikInput::StoreSavedWindow(int32_t n, const Box& box) {
  if (n == 0) {
    for (SavedWindow& slot : saved_) slot.set = 0;
  }
  if (n < 0 || n >= kSavedWindows) return 0;
  saved_[static_cast<size_t>(n)] = {1, box};
  return 1;
}

void GraphikInput::SetWindowAndRedraw(const Box& box) {
  SetWindow(box);
  Redraw();
}

void GraphikInput::Redraw() {}

double GraphikInput::GetCursorStep() { return 1.0; }

void GraphikInput::SetCursorStep(double) {}

double GraphikInput::GetLayerFactor() { return 1.0; }

void GraphikInput::ShowCoordinates(const double*) {}

int32_t GraphikInput::GetMenuEntries(int32_t, int32_t*, int32_t* extra) {
  if (extra) *extra = 0;
  return 0;
}

// ---- the cross-hair

void GraphikInput::DrawFeedback(int32_t draw) {
  if (draw) {
    track_.Draw(*this);
  } else {
    track_.Erase(*this);
  }
}

void GraphikInput::GetRawPoint(double& x, double& y) const {
  x = track_.rawX;
  y = track_.rawY;
}

void GraphikInput::GetCursorPoint(double& x, double& y) const {
  x = track_.effectiveX;
  y = track_.effectiveY;
}

void GraphikInput::GetPlacementOrRawPoint(double& x, double& y) const {
  const CursorTrackMode& mode = track_.Mode();
  if (mode.placementMode == 2 || mode.placementMode == 3) {
    x = mode.placementX;
    y = mode.placementY;
  } else {
    GetRawPoint(x, y);
  }
}

int32_t GraphikInput::GetAxisRotation(double& c, double& s) const {
  c = track_.axisCos;
  s = track_.axisSin;
  return track_.rotation;
}

void GraphikInput::SetCursorMode(int32_t placement, int32_t aligned) {
  CursorTrackMode mode;
  mode.placementMode = placement ? 1 : 0;
  mode.aligned = aligned ? 1 : 0;
  track_.SetMode(*this, mode, 1);
}

void GraphikInput::SetRubberBand(int32_t kind, double baseX, double baseY, int32_t colour, int32_t lineType,
                                 int32_t aligned) {
  CursorTrackMode mode;
  mode.kind = kind;
  mode.baseX = mode.placementX = baseX;
  mode.baseY = mode.placementY = baseY;
  mode.colour = colour;
  mode.lineType = lineType;
  mode.placementMode = 4;
  mode.aligned = aligned ? 1 : 0;
  track_.SetMode(*this, mode, 1);
}

void GraphikInput::HoldPlacement(double x, double y) {
  CursorTrackMode mode;
  track_.GetMode(mode);
  mode.placementX = x;
  mode.placementY = y;
  track_.SetMode(*this, mode, 1);
}

int32_t GraphikInput::MoveCursorTo(double x, double y, int32_t keep) {
  if (!HasKeyboardFocus() || !IsTracking() || !output_) return 0;
  const double p[2] = {x, y};
  if (!output_->IsInWindow(p)) return 0;
  int32_t device[2];
  output_->DeviceFromWorld(device, p);
  int32_t client[2] = {device[0], device[1]};
  output_->FlipY(client);
  if (!IsViewUnderPoint(client[0], client[1])) return 0;
  CursorTrackGuard guard(*this);
  const CursorTrackMode& mode = track_.Mode();
  int32_t action = 0;
  if (keep) {
    action = 1;
    if (mode.placementMode > 1 && mode.HasBasePoint() &&
        Vektor2Equal(Vektor2{x, y}, Vektor2{mode.baseX, mode.baseY}))
      action = 3;
  } else {
    action = mode.placementMode > 1 ? 1 : 2;
  }
  track_.SetPoint(*this, x, y, action);
  track_.deviceX = device[0];
  track_.deviceY = device[1];
  SetMousePosition(client[0], client[1]);
  return 1;
}

void GraphikInput::PostCursorMove(double x, double y, int32_t keep) {
  manager_->PostInput(keep ? kCodeMoveCursorKeep : kCodeMoveCursor, x, y);
}

// ---- commands and keys

void GraphikInput::SetPrompt(std::u16string_view text) { manager_->SetCurrentPrompt(text); }

void GraphikInput::ShowStatus(const char16_t* text) {
  if (!text) entry_.Clear();
}

void GraphikInput::PostCommand(int32_t id) { manager_->PostInput(id); }

void GraphikInput::ShowParamBar(int32_t) {}

void GraphikInput::TrackPopupMenu(const std::vector<std::pair<int32_t, std::u16string>>&, double, double) {}

void GraphikInput::Beep() {
  if (MessageService* service = GetMessageService()) service->Beep(BoxKind::Warning);
}

int32_t GraphikInput::TranslateKey(int32_t key, int32_t state) {
  const KeyTable::Codes* listed = keys_->GetCodes(key, state);
  if (!listed) return 0;
  // A command run from the list may rebind keys: work on a copy.
  const KeyTable::Codes codes = *listed;
  CursorTrackGuard guard(*this);
  int32_t last = 0;
  for (const int32_t code : codes) {
    if (code == kCodeCursorPoint) {
      double x = 0.0, y = 0.0;
      GetCursorPoint(x, y);
      manager_->InputPoint(*this, x, y, 0);
      last = code;
    } else if (code == kCodeBackspace) {
      // With characters typed, Backspace edits the coordinate entry instead.
      if (entry_.Count() > 0) {
        last = 0;
      } else {
        manager_->InputKey(*this, code);
        last = code;
      }
    } else if (code < kCodeMoveCursor || code > kCodeLastControl) {
      manager_->Execute(*this, code, 0);
      last = code;
    } else {
      manager_->InputKey(*this, code);
      last = code;
    }
  }
  return last;
}

void GraphikInput::CentreMouse() {
  int32_t w = 0, h = 0;
  ClientSize(w, h);
  if (w > 0 && h > 0) SetMousePosition(w / 2, h / 2);
}

void GraphikInput::ClientCentre(int32_t& cx, int32_t& cy) {
  int32_t w = 0, h = 0;
  ClientSize(w, h);
  cx = w / 2;
  cy = h / 2;
}

bool GraphikInput::MouseAtCentre() {
  int32_t x = 0, y = 0, cx = 0, cy = 0;
  if (!QueryMousePosition(x, y)) return true;
  ClientCentre(cx, cy);
  return std::abs(x - cx) <= 1 && std::abs(y - cy) <= 1;
}

void GraphikInput::ParseTypedValues(double& x, double& y) {
  x = y = 0;
  if (entry_.Count() == 0) return;
  entry_.Parse(x, y);
  entry_.Clear();
}

void GraphikInput::TypeChar(char16_t c) {
  if (!entry_.AddChar(c)) {
    Beep();
    return;
  }
  const std::u16string text = entry_.GetText();
  ShowStatus(text.c_str());
}
