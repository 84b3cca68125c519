#pragma once

#include "app/shell/ViewServices.h"

#include <memory>

class wxWindow;
class Ogl3D;

// The real-time 3D view of the drawing view's window: a GL canvas over the
// view, shown while the view draws the display mode "Rendern", its OpenGL
// context and the view's Ogl3D, which it makes the current real-time view.
class RealtimeWindow {
 public:
  explicit RealtimeWindow(wxWindow* view);
  ~RealtimeWindow();
  RealtimeWindow(const RealtimeWindow&) = delete;
  RealtimeWindow& operator=(const RealtimeWindow&) = delete;

  // Whether the view can show the render display: OpenGL is not switched
  // off in the settings and its start did not fail.
  bool Ready() const;
  // Creates the context and the engine dataset the first time.
  bool Attach();
  // Creates them, or makes the context current, for frames rendered while
  // the canvas may stay hidden (films and the camera's preview from the
  // plan): then on the context's offscreen buffer.
  bool AttachForFrames();
  Ogl3D& View() { return *m_ogl; }
  // Follows the view's size; hidden in any display mode but "Rendern".
  void Fit();
  // The canvas is shown (the picture is about to be drawn).
  void ShowCanvas();
  // The canvas is hidden, so that the drawing view shows what was drawn
  // into it (a ray-traced picture), until the next redraw shows it again.
  void HideCanvas();

 private:
  void MakeParts();
  // Attaches the engine to the surface; a failed start hides the canvas for
  // good and tells why.
  bool AttachSurface();
  struct Parts;
  std::unique_ptr<Parts> m_parts;
  std::unique_ptr<Ogl3D> m_ogl;
  bool m_failed = false;
};

// The drawing services with the real-time view of the program's window.
class RealtimeDrawServices : public ViewDrawServices {
 public:
  bool Ogl3DReady() override;
  int32_t Ogl3DPictureFlag() override;
  void Ogl3DDrawIntoWindow(GraphikOutput& output, const Box& box) override;
  void Ogl3DSetViewArea(const Box& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag) override;
  void Ogl3DRenderAndShow() override;
  // After every full redraw: the menu titles name the view now shown.
  void UpdateMenuStates() override;
};

// The window's real-time view (null without a drawing view).
RealtimeWindow* ActiveRealtimeWindow();
