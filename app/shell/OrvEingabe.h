#pragma once

#include "commands/GraphikInput.h"
#include "graphics/RasterCanvas.h"

#include <cstdint>
#include <memory>
#include <string>

class MPic32;
class OrvEingabeGO;

// What a menu entry or button bound to a command shows.
struct CommandUi {
  bool enabled = true;
  // -1 leaves the check mark alone, 0 clears it, 1 sets it.
  int32_t checked = -1;
};

// The drawing view: the one view of the main frame. It gets every menu
// command, tool-bar button, parameter toggle and command notification and
// hands it to the running command (or starts one), paints the drawing into
// its canvas and handles the configurable mouse buttons, the wheel and
// drag-panning. The window layer derives from it and answers the few
// questions about the windows around it (focus, the foreground window, the
// mouse, the frame's groups); without a window every answer is "none".
class OrvEingabe : public GraphikInput {
 public:
  OrvEingabe();
  ~OrvEingabe() override;

  // The view the program works with (GetActiveView); null without one.
  static OrvEingabe* Active();
  static void SetActive(OrvEingabe* view);

  // ---- command routing
  // Menu commands, buttons and accelerators 500 to 3000 (1100 to 1109 go to
  // the zoom levels instead).
  void OnCommand(int32_t id);
  CommandUi OnUpdateCommand(int32_t id);
  // Menu entries and buttons bound to parameters or their options (5000 to 9000).
  void OnParamCommand(int32_t id);
  CommandUi OnUpdateParamCommand(int32_t id);
  // Check marks of the transformation menu (1110 to 1119, 1121 to 1199).
  CommandUi OnUpdateViewCommand(int32_t id);
  // A parameter (or one of its options) changed: the running commands hear of it.
  int32_t OnParamChanged(int32_t id);
  // Commands started by parameter-bar inputs and commands: the code is mapped
  // and executed, other codes are ignored.
  int32_t OnCommandNotify(int32_t force, int32_t code);
  // The command a notified code starts; 0 for a code that starts none.
  static int32_t NotifiedCommand(int32_t code);
  // Whether a notified code starts a command the program has: the
  // parameter controls offer it only then.
  bool NotifiedCommandAvailable(int32_t code);
  // Any id of the message map: the zoom levels, the commands and the parameters.
  void RouteCommand(int32_t id);
  CommandUi RouteUpdate(int32_t id);

  // ---- zoom levels
  void OnZoomLevel(int32_t id);
  CommandUi OnUpdateZoomLevel(int32_t id);
  void ForgetZoomLevel() { SetCurrentWindow(-1); }
  // The view parameters of the current document: the zoom level (unless bit
  // 0 of the flags), the axis angle, ortho and the line-pattern scale.
  void ApplyViewParams(int32_t flags);
  // The drawing was replaced (a new one made or one opened): the starting
  // window of a new drawing, the kernel's windows as the saved windows, the
  // view parameters and the palette; then the view is redrawn.
  void DrawingReplaced(bool isNew);
  void SetWindowRedraw(const Box& box);
  std::u16string GetPrompt();

  // ---- painting
  void CreateOutput();
  void DestroyOutput();
  OrvEingabeGO* ViewOutput() const { return m_output.get(); }
  RasterCanvas& Canvas() { return m_canvas; }
  // The whole paint of the window's invalid rectangle: the background and
  // the drawing, the cross-hair kept; the window layer then shows the canvas.
  void PaintCanvas(const RasterCanvas::Rect& invalid);
  void OnDraw() override;
  // 1: the output erases as usual; 0: the view has painted the background
  // of the render menu itself, or the real-time picture covers it.
  int32_t CanEraseBackground() override;
  // A 256-entry palette (red, green, blue of each entry) or null for the
  // default screen colours.
  void ApplyPalette(const RGBQUAD* entries);
  void ApplyCursorColour();
  int32_t CursorColour() const { return m_cursorColour; }
  int32_t BackgroundSign() const { return m_backgroundSign; }
  MPic32* GetPrintPicture() { return m_printPicture.get(); }
  // The plan as the view shows it (its window, background, line types and
  // fills) drawn into the print picture at factor times the view's pixel
  // size, so that the page holds the drawing at the printer's resolution;
  // 0, or message 10093 when the picture cannot be made.
  int32_t DrawPlanPicture(double factor);

  // ---- mouse
  // Wheel of delta units (120 a notch) with the modifier flags (MouseKeyFlag)
  // at the client point; 0 when the view did nothing.
  int32_t OnMouseWheel(int32_t flags, int32_t delta, int32_t x, int32_t y);
  // The mouse moved with the buttons and modifiers of flags.
  void OnMouseMoveFlags(int32_t flags, int32_t x, int32_t y);
  void OnMButtonDownPan(int32_t x, int32_t y, int32_t flags);
  void OnRButtonDownPan(int32_t x, int32_t y, int32_t flags);
  void ApplyMouseButtons();

  // ---- GraphikInput
  void Redraw() override;
  // The tool-bar menu tree: the entries of a main menu or group, three ints
  // each (id, style, image; at most kMaxMenuEntries), and its strip key.
  int32_t GetMenuEntries(int32_t menu, int32_t* entries, int32_t* key) override;
  // The zoom level parameter (5010) follows the saved windows; zooms and
  // pans outside the whole-drawing window are warned of; the cursor step
  // (5004) and the layer factor (5825) are parameters; the prompt, the
  // typed number and the coordinates go to the frame's panes 0, 1 and 2.
  void SetWindow(const Box& box) override;
  int32_t ZoomToBox(const Box& box) override;
  void PanTo(double dx, double dy) override;
  double GetCursorStep() override;
  void SetCursorStep(double value) override;
  double GetLayerFactor() override;
  void ShowCoordinates(const double* point) override;
  void SetPrompt(std::u16string_view text) override;
  void ShowStatus(const char16_t* text) override;

  // ---- the windows around the view (the window layer overrides them)
  // A parameter bar is being created: its controls' notifications are no toggles.
  virtual bool IsParamBarCreating() { return false; }
  // The window in the foreground (any token that compares), and the view
  // taking the keyboard focus.
  virtual intptr_t ForegroundWindow() { return 0; }
  virtual void FocusView() {}
  // Repaints the window: with now, before returning.
  virtual void InvalidateView(bool /*now*/) {}
  // Shows the canvas again after the feedback changed it.
  virtual void ShowCanvas() {}
  virtual void SetStatusText(int32_t /*pane*/, const std::u16string& /*text*/) {}
  // Whether a key is down now (Shift, Ctrl).
  virtual bool IsShiftDown() { return false; }
  virtual bool IsCtrlDown() { return false; }
  // The walk command runs and the mouse steers it.
  virtual void WalkMouseMove(int32_t x, int32_t y);
  void ClientSize(int32_t& w, int32_t& h) override {
    w = m_canvas.Width();
    h = m_canvas.Height();
  }
  // The real-time 3D view has its rendering context.
  virtual bool Ogl3DReady() { return false; }

 private:
  std::unique_ptr<OrvEingabeGO> m_output;
  RasterCanvas m_canvas;
  std::unique_ptr<MPic32> m_printPicture;
  RasterCanvas::Rect m_paintClip{};
  int32_t m_cursorColour = -2;
  int32_t m_backgroundSign = -1;
};

// Menu ids routed by the view.
inline constexpr int32_t kFirstViewCommand = 500;
inline constexpr int32_t kLastViewCommand = 3000;
inline constexpr int32_t kFirstParamCommand = 5000;
inline constexpr int32_t kLastParamCommand = 9000;
inline constexpr int32_t kFirstZoomLevel = 1100;
inline constexpr int32_t kLastZoomLevel = 1109;

// GetActiveView and GetCurrentCommandId: the id of the running input command
// (0 when none, or without a view) after every command below kind 5 was ended.
OrvEingabe* GetActiveView();
int32_t GetCurrentCommandId();

// 1 while the render main menu is shown (the main frame's left group 4).
extern int32_t g_renderMenuActive;
