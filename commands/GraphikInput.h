#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "commands/CoordinateEntry.h"
#include "commands/CursorTrackMode.h"
#include "commands/KeyTable.h"

class CommandManager;
class GraphikInput;

// The view's cursor feedback: the mouse position as raw and effective world
// points, the feedback mode and the show counter (the feedback is on the
// screen while it is 1). Drawing the XOR cross-hair and rubber band comes with
// the drawing view's output; until then showing and hiding only count.
class CursorTrack {
 public:
  void GetMode(CursorTrackMode& mode) const { mode = mode_; }
  // apply 1 takes a requested mode, 0 restores a saved mode word for word.
  void SetMode(GraphikInput& view, const CursorTrackMode& mode, int32_t apply);
  void Show(GraphikInput& view);
  void Hide(GraphikInput& view);
  int32_t ShowCounter() const { return shown_; }

  double rawX = 0.0, rawY = 0.0;
  double effectiveX = 0.0, effectiveY = 0.0;

 private:
  CursorTrackMode mode_;
  int32_t shown_ = 0;
};

// Brackets every call into a command: the feedback is off the screen while the
// command runs and comes back afterwards. Guards nest; only the outermost one
// erases and redraws.
class CursorTrackGuard {
 public:
  explicit CursorTrackGuard(GraphikInput& view);
  ~CursorTrackGuard();
  CursorTrackGuard(const CursorTrackGuard&) = delete;
  CursorTrackGuard& operator=(const CursorTrackGuard&) = delete;

 private:
  GraphikInput& view_;
};

// The drawing view's base as the command framework sees it: it owns the
// command manager and the cursor feedback, delivers points and codes, and
// shows prompts and status. The window side (mouse, keys, zoom, the output)
// is the derived view's.
class GraphikInput {
 public:
  GraphikInput();
  virtual ~GraphikInput();
  GraphikInput(const GraphikInput&) = delete;
  GraphikInput& operator=(const GraphikInput&) = delete;

  CommandManager& Manager() { return *manager_; }
  CursorTrack& Track() { return track_; }
  KeyTable& Keys() { return keys_; }
  CoordinateEntry& Entry() { return entry_; }

  // A key went down with the modifier state (1 Shift, 2 Ctrl, 3 both); alt
  // is set for keys pressed with Alt. True when the view consumed it; a key
  // it did not consume comes back as a character (OnChar).
  bool OnKeyDown(int32_t key, int32_t state, bool alt);
  void OnChar(char16_t c, bool alt);
  // Runs the key table's codes for the key; the last code handled, 0 for none.
  int32_t TranslateKey(int32_t key, int32_t state);
  // A character for the coordinate entry; a rejected one beeps.
  void TypeChar(char16_t c);
  // While the mouse is over the view and the cross-hair follows it.
  virtual bool IsTracking();
  virtual void Beep();

  // Shows the prompt; the manager keeps it so that a resumed command gets it back.
  virtual void SetPrompt(std::u16string_view text);
  // Null refreshes the status after a dispatch and clears the coordinate
  // entry; a text is shown as it is.
  virtual void ShowStatus(const char16_t* text);
  // Whether the view has the keyboard focus, and taking it (F1 does).
  virtual bool HasKeyboardFocus();
  virtual void TakeKeyboardFocus();
  // Moves the cross-hair to a world point (keep: keep a placement); 1 when it moved.
  virtual int32_t MoveCursorTo(double x, double y, int32_t keep);
  // A plain cross-hair: placement mode 1 for a nonzero placement flag, else 0.
  void SetCursorMode(int32_t placement, int32_t aligned);
  // The effective cross-hair point, which clicks and code 502 deliver.
  void GetCursorPoint(double& x, double& y) const;

  // Draws (1) or erases (0) the feedback; nothing until the view has an output.
  virtual void DrawFeedback(int32_t draw);

 private:
  std::unique_ptr<CommandManager> manager_;
  CursorTrack track_;
  KeyTable keys_;
  CoordinateEntry entry_;
  bool focused_ = true;
  bool keyConsumed_ = false;
};
