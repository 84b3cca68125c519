#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/CoordinateEntry.h"
#include "commands/CursorTrack.h"
#include "commands/KeyTable.h"
#include "geom/Box.h"

class CommandManager;
class GraphikOutput;

// Mouse-button and modifier flags of the mouse messages.
enum MouseKeyFlag : int32_t {
  kMouseLeft = 0x01,
  kMouseRight = 0x02,
  kMouseShift = 0x04,
  kMouseCtrl = 0x08,
  kMouseMiddle = 0x10,
};

// The command id that redraws the view (Cmd_BildNeu), posted after a change
// the picture must show.
inline constexpr int32_t kRedraw = 1017;

// The drawing view's base: it owns the command manager, the key table, the
// cursor feedback, the coordinate entry and the history of ten saved windows,
// draws on the output the derived view gives it, and turns the window's
// messages (plain calls from the window layer, device coordinates with rows
// growing downwards) into points, control codes and command ids.
class GraphikInput {
 public:
  static constexpr int32_t kSavedWindows = 10;

  GraphikInput();
  virtual ~GraphikInput();
  GraphikInput(const GraphikInput&) = delete;
  GraphikInput& operator=(const GraphikInput&) = delete;

  // What message boxes about this view's input belong to: the window the
  // view is shown in (an opaque handle of the user interface), or none.
  virtual void* BoxOwner() { return nullptr; }

  CommandManager& Manager() { return *manager_; }
  CursorTrack& Track() { return track_; }
  KeyTable& Keys() { return *keys_; }
  CoordinateEntry& Entry() { return entry_; }
  // The values typed into the input line ("x;y", a missing one 0); the
  // line is used up.
  void ParseTypedValues(double& x, double& y);
  // Puts the mouse pointer at the centre of the view (walk mode steers from there).
  void CentreMouse();
  // The centre of the view's client area, and whether the mouse pointer
  // lies within a pixel of it (or its position is not known).
  void ClientCentre(int32_t& cx, int32_t& cy);
  bool MouseAtCentre();
  // The output is the derived view's; the view never deletes it.
  void SetOutput(GraphikOutput* output) { output_ = output; }
  GraphikOutput* Output() const { return output_; }
  double CrossHairLength() const { return crossHairLength_; }
  int32_t CurrentWindow() const { return currentWindow_; }
  // -1 (no current saved window) to 9; other numbers are ignored. A window
  // set while there is none becomes window 0, a zoom then makes level 0 current.
  void SetCurrentWindow(int32_t n) {
    if (n >= -1 && n < kSavedWindows) currentWindow_ = n;
  }

  // ---- window messages
  void OnMouseMove(int32_t x, int32_t y);
  void OnLButtonDown(int32_t x, int32_t y, int32_t flags);
  void OnRButtonDown(int32_t x, int32_t y, int32_t flags);
  void OnMButtonDown(int32_t x, int32_t y, int32_t flags);
  void OnSetFocus() { CheckMouseInside(); }
  void OnKillFocus() { LeaveIfTracking(); }
  // The mouse-leave notification.
  void OnMouseLeaveMessage();
  // Zero sizes are ignored.
  void OnSize(int32_t width, int32_t height);
  // Paints through OnDraw with the feedback off the screen.
  void OnPaint();
  // 1 always; erases through the output when the view allows it.
  int32_t OnEraseBackground();
  // The mouse cursor of the mode while tracking over the client area, else
  // null (the window layer then does its default).
  const void* OnSetCursor(bool clientArea) const;
  int32_t OnQueryNewPalette();
  void OnPaletteChanged(bool byThisView);
  // True when the window was created (OnCreated has run).
  bool OnCreate(bool created);
  void OnDestroy() { OnDestroyed(); }

  // A key went down with the modifier state (1 Shift, 2 Ctrl, 3 both); alt
  // is set for keys pressed with Alt. True when the view consumed it; a key
  // it did not consume comes back as a character (OnChar).
  bool OnKeyDown(int32_t key, int32_t state, bool alt);
  void OnChar(char16_t c, bool alt);

  // ---- the view's own operations
  virtual void OnMouseEnter(int32_t x, int32_t y);
  virtual void OnMouseLeave();
  virtual void CheckMouseInside();
  virtual void LeaveIfTracking();
  virtual void SetWindow(const Box& box);
  virtual void SetScale(double scale, const double origin[2]);
  // The cursor step width and the layer factor (1 in the base).
  virtual double GetCursorStep();
  virtual void SetCursorStep(double value);
  // The raw point under the mouse, or null when the mouse left.
  virtual void ShowCoordinates(const double* point);
  // 0 for an empty or flat box, which changes nothing; else 1.
  virtual int32_t ZoomToBox(const Box& box);
  virtual void PanTo(double dx, double dy);
  virtual int32_t SelectSavedWindow(int32_t n, int32_t redraw);
  virtual void Redraw();
  // Shows the prompt; the manager keeps it so that a resumed command gets it back.
  virtual void SetPrompt(std::u16string_view text);
  // Runs the key table's codes for the key; the last code handled, 0 for none.
  virtual int32_t TranslateKey(int32_t key, int32_t state);
  // A character for the coordinate entry; a rejected one beeps.
  virtual void TypeChar(char16_t c);
  // Null refreshes the status after a dispatch and clears the coordinate
  // entry; a text is shown as it is.
  virtual void ShowStatus(const char16_t* text);
  // The number of entries of a menu, three ints each (0 in the base).
  virtual int32_t GetMenuEntries(int32_t menu, int32_t* entries, int32_t* extra);
  virtual double GetLayerFactor();
  virtual void OnCreated() {}
  virtual void OnDestroyed() {}
  virtual int32_t CanEraseBackground() { return 1; }
  virtual void OnDraw() {}

  // The window's current history box of a slot: 0 for a slot outside 0 to 9
  // or an unset one.
  int32_t GetSavedWindow(int32_t n, Box& box) const;
  // n 0 first clears every slot; 0 for a slot outside 0 to 9.
  int32_t StoreSavedWindow(int32_t n, const Box& box);
  // Replaces the box of the current slot without advancing the history.
  void SetWindowAndRedraw(const Box& box);

  // ---- the cross-hair
  void GetRawPoint(double& x, double& y) const;
  // The effective cross-hair point, which clicks and code 502 deliver.
  void GetCursorPoint(double& x, double& y) const;
  // The placement point in placement modes 2 and 3, else the raw point.
  void GetPlacementOrRawPoint(double& x, double& y) const;
  // Cosine and sine of the coordinate-system rotation; returns the rotation flag.
  int32_t GetAxisRotation(double& c, double& s) const;
  int32_t GetPlacementMode() const { return track_.Mode().placementMode; }
  // A plain cross-hair: placement mode 1 for a nonzero placement flag, else 0.
  void SetCursorMode(int32_t placement, int32_t aligned);
  void SetRubberBand(int32_t kind, double baseX, double baseY, int32_t colour, int32_t lineType, int32_t aligned);
  // The cursor's placement point put at (x, y), the rest of its mode kept.
  void HoldPlacement(double x, double y);
  // Moves the cross-hair to a world point (keep: keep a placement); 1 when it
  // moved, 0 unless the view is focused and tracking and the point in the window.
  virtual int32_t MoveCursorTo(double x, double y, int32_t keep);
  // The same once the current command call has ended.
  void PostCursorMove(double x, double y, int32_t keep);

  // Posts a command id or input code to the view, run once the current call
  // into the commands has ended.
  virtual void PostCommand(int32_t id);
  // The main frame shows the parameter bar of the id (0: none).
  virtual void ShowParamBar(int32_t id);
  // The main frame's left tool-bar group (3 construction, 4 render menu).
  virtual int32_t MainFrameLeftGroup() { return 3; }
  // While the mouse is over the view and the cross-hair follows it.
  virtual bool IsTracking();
  virtual void Beep();
  // A popup menu of (command id, text) entries at the world point; the
  // chosen entry reaches the view later as a menu command. The base shows
  // none.
  virtual void TrackPopupMenu(const std::vector<std::pair<int32_t, std::u16string>>& entries, double x, double y);
  // Whether the view has the keyboard focus, and taking it.
  virtual bool HasKeyboardFocus();
  virtual void TakeKeyboardFocus();
  // Draws (1) or erases (0) the feedback on the output.
  virtual void DrawFeedback(int32_t draw);

 protected:
  // The window layer's answers about the mouse: its position in the view's
  // client coordinates (false when unknown), whether the view is the window
  // under a client point, and moving the mouse there.
  virtual bool QueryMousePosition(int32_t& x, int32_t& y);
  virtual bool IsViewUnderPoint(int32_t x, int32_t y);
  virtual void SetMousePosition(int32_t x, int32_t y);
  // The size of the view's client area in pixels (0 without a window).
  virtual void ClientSize(int32_t& w, int32_t& h) { w = h = 0; }

 private:
  struct SavedWindow {
    int32_t set = 0;
    Box box;
  };

  void UpdateCrossHairLength();
  // After a window change the cross-hair follows the mouse in the new window.
  void FollowMouse();

  int32_t keyConsumed_ = 0;
  GraphikOutput* output_ = nullptr;
  int32_t mouseInside_ = 0;
  int32_t focused_ = 0;
  std::unique_ptr<KeyTable> keys_;
  std::unique_ptr<CommandManager> manager_;
  CursorTrack track_;
  double lastCornerX_ = 0.0, lastCornerY_ = 0.0;
  int32_t currentWindow_ = 0;
  std::array<SavedWindow, kSavedWindows> saved_{};
  CoordinateEntry entry_;
  double crossHairLength_ = 1e10;
};
