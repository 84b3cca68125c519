#include "commands/GraphikInput.h"

#include "commands/CommandManager.h"

void CursorTrack::SetMode(GraphikInput& view, const CursorTrackMode& mode, int32_t apply) {
  CursorTrackGuard guard(view);
  mode_ = mode;
  if (apply && mode_.placementMode == 4) mode_.placementMode = 0;
}

void CursorTrack::Show(GraphikInput& view) {
  if (++shown_ == 1) view.DrawFeedback(1);
}

void CursorTrack::Hide(GraphikInput& view) {
  if (shown_-- == 1) view.DrawFeedback(0);
}

CursorTrackGuard::CursorTrackGuard(GraphikInput& view) : view_(view) { view_.Track().Hide(view_); }

CursorTrackGuard::~CursorTrackGuard() { view_.Track().Show(view_); }

GraphikInput::GraphikInput() : manager_(std::make_unique<CommandManager>()) {}

GraphikInput::~GraphikInput() = default;

void GraphikInput::SetPrompt(std::u16string_view text) { manager_->SetCurrentPrompt(text); }

void GraphikInput::ShowStatus(const char16_t*) {}

bool GraphikInput::HasKeyboardFocus() { return focused_; }

void GraphikInput::TakeKeyboardFocus() { focused_ = true; }

int32_t GraphikInput::MoveCursorTo(double x, double y, int32_t) {
  CursorTrackGuard guard(*this);
  const bool moved = track_.rawX != x || track_.rawY != y;
  track_.rawX = track_.effectiveX = x;
  track_.rawY = track_.effectiveY = y;
  return moved ? 1 : 0;
}

void GraphikInput::SetCursorMode(int32_t placement, int32_t aligned) {
  CursorTrackMode mode;
  mode.placementMode = placement ? 1 : 0;
  mode.aligned = aligned ? 1 : 0;
  track_.SetMode(*this, mode, 1);
}

void GraphikInput::GetCursorPoint(double& x, double& y) const {
  x = track_.effectiveX;
  y = track_.effectiveY;
}

void GraphikInput::DrawFeedback(int32_t) {}
