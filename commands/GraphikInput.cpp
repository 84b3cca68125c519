#include "commands/GraphikInput.h"

#include "app/MessageService.h"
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

void GraphikInput::ShowStatus(const char16_t* text) {
  if (!text) entry_.Clear();
}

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

bool GraphikInput::IsTracking() { return true; }

void GraphikInput::Beep() {
  if (MessageService* service = GetMessageService()) service->Beep(BoxKind::Warning);
}

bool GraphikInput::OnKeyDown(int32_t key, int32_t state, bool alt) {
  keyConsumed_ = false;
  if (!IsTracking() || !HasKeyboardFocus() || alt) return false;
  keyConsumed_ = TranslateKey(key, state) != 0;
  return keyConsumed_;
}

void GraphikInput::OnChar(char16_t c, bool alt) {
  if (!IsTracking() || !HasKeyboardFocus() || alt || keyConsumed_) return;
  CursorTrackGuard guard(*this);
  TypeChar(c);
}

int32_t GraphikInput::TranslateKey(int32_t key, int32_t state) {
  const KeyTable::Codes* listed = keys_.GetCodes(key, state);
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

void GraphikInput::TypeChar(char16_t c) {
  if (!entry_.AddChar(c)) {
    Beep();
    return;
  }
  const std::u16string text = entry_.GetText();
  ShowStatus(text.c_str());
}
