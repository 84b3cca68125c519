#include "app/gui/WxRealtimeView.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "app/gui/GlOverlay.h"
#include "app/gui/GlxFrameContext.h"
#include "app/gui/MainWindow.h"
#include "app/gui/RuntimeMenus.h"
#include "app/gui/WaitDialog.h"
#include "geom/Box.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/Ogl3D.h"
#include "params/ParamIds.h"
#include "resources/StringTable.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

namespace {

RealtimeWindow* g_window = nullptr;

// The GL canvas passes the mouse and the keys on to the drawing view below
// it, which handles them as its own.
class RealtimeCanvas : public wxGLCanvas {
 public:
  RealtimeCanvas(wxWindow* parent, const wxGLAttributes& attributes)
      : wxGLCanvas(parent, attributes, wxID_ANY, wxPoint(0, 0), parent->GetClientSize()) {
    for (const auto type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                            wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOUSEWHEEL, wxEVT_LEAVE_WINDOW})
      Bind(type, &RealtimeCanvas::PassOn, this);
    Bind(wxEVT_SET_FOCUS, [parent](wxFocusEvent&) { parent->SetFocus(); });
    Bind(wxEVT_PAINT, &RealtimeCanvas::OnPaint, this);
  }
  Ogl3D* view = nullptr;

 private:
  void PassOn(wxMouseEvent& e) {
    wxMouseEvent copy(e);
    copy.SetEventObject(GetParent());
    GetParent()->GetEventHandler()->ProcessEvent(copy);
  }
  // An exposed canvas shows the last frame again; without a kept scene the
  // model is drawn anew for the view's window.
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!view || view->IsActive() == 0) return;
    if (view->DrawsDirectly()) {
      if (g_curOutput) view->RenderDirect(*g_curOutput);
    } else if (view->SceneState() != 0) {
      view->Render();
    }
  }
};

// The canvas's window while it is shown; the context's offscreen buffer
// while it is hidden (another display mode shows the plan).
class CanvasSurface : public GlContextSurface {
 public:
  CanvasSurface(RealtimeCanvas* canvas, GlxFrameContext* context) : m_canvas(canvas), m_context(context) {}
  bool MakeCurrent() override {
    if (!m_context->IsOK()) return false;
    if (m_canvas->IsShown() && m_context->MakeCurrentOnWindow(*m_canvas)) return true;
    return m_context->MakeCurrentOffscreen();
  }
  void SwapBuffers() override {
    if (!m_context->Offscreen()) m_canvas->SwapBuffers();
    glFinish();
  }
  void DrawOverlay(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height) override {
    DrawRgbaOverFrame(rgba, x, y, width, height);
  }
  bool ClientSize(int32_t& width, int32_t& height) override {
    if (m_context->Offscreen()) {
      width = m_context->OffscreenWidth();
      height = m_context->OffscreenHeight();
      return true;
    }
    const wxSize size = m_canvas->GetClientSize();
    width = size.x;
    height = size.y;
    return true;
  }

 private:
  RealtimeCanvas* m_canvas;
  GlxFrameContext* m_context;
};

// The scene build's progress in the program's wait dialog.
class DialogProgress : public RealtimeProgress {
 public:
  void Open(int32_t messageId) override {
    m_keepGoing = 1;
    const std::string_view text = tirk::res::Text(messageId);
    m_dialog = std::make_unique<WaitDialog>(&m_keepGoing, std::nullopt, wxString::FromUTF8(text.data(), text.size()));
    m_dialog->SetProgress(0);
    WaitDialog::PumpMessages();
  }
  void Show(int32_t percent) override {
    if (m_dialog) m_dialog->SetProgress(percent);
  }
  void ShowMessage(const std::string& text) override {
    if (m_dialog) m_dialog->SetMessage(wxString::FromUTF8(text));
  }
  // A program that is ending stops the run too.
  bool KeepGoing() override { return WaitDialog::PumpMessages() && m_keepGoing != 0; }
  void Close() override { m_dialog.reset(); }

 private:
  int m_keepGoing = 1;
  std::unique_ptr<WaitDialog> m_dialog;
};

DialogProgress g_progress;

// The canvas covers the drawing view's client area.
void CoverView(wxWindow* view, wxWindow* canvas) {
  const wxSize size = view->GetClientSize();
  if (canvas->GetSize() != size) canvas->SetSize(0, 0, size.x, size.y);
}

}  // namespace

struct RealtimeWindow::Parts {
  wxWindow* view = nullptr;
  RealtimeCanvas* canvas = nullptr;
  std::unique_ptr<GlxFrameContext> context;
  std::unique_ptr<CanvasSurface> surface;
};

RealtimeWindow::RealtimeWindow(wxWindow* view) : m_parts(std::make_unique<Parts>()), m_ogl(std::make_unique<Ogl3D>()) {
  m_parts->view = view;
  g_window = this;
  SetCurrentRealtimeView(m_ogl.get());
  SetRealtimeProgress(&g_progress);
  m_ogl->prepareForFrames = [this] { return AttachForFrames(); };
}

RealtimeWindow::~RealtimeWindow() {
  if (m_parts->context && m_ogl->IsActive() != 0) {
    // A hidden canvas releases the scene in the offscreen buffer.
    m_parts->surface->MakeCurrent();
    m_ogl->Detach();
    // The program's only drawing view goes when the program ends: the
    // engine goes with it.
    EngineBridge::FreeEngine();
  }
  SetRealtimeProgress(nullptr);
  if (CurrentRealtimeView() == m_ogl.get()) SetCurrentRealtimeView(nullptr);
  if (g_window == this) g_window = nullptr;
}

bool RealtimeWindow::Ready() const {
  return !m_failed && IniReadAllgemeinInt("UseOpenGL", 1) != 0;
}

void RealtimeWindow::MakeParts() {
  Parts& p = *m_parts;
  if (p.canvas) return;
  wxGLAttributes attributes;
  attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
  p.canvas = new RealtimeCanvas(p.view, attributes);
  p.canvas->view = m_ogl.get();
  // The first context of the program is the engine's shared one.
  const wxSize size = p.view->GetClientSize();
  p.context = std::make_unique<GlxFrameContext>(*p.canvas, size.x, size.y);
  p.surface = std::make_unique<CanvasSurface>(p.canvas, p.context.get());
}

bool RealtimeWindow::AttachSurface() {
  Parts& p = *m_parts;
  m_ogl->Attach(p.surface.get());
  if (m_ogl->IsActive() != 0) return true;
  m_failed = true;
  p.canvas->Hide();
  ShowPendingError();
  return false;
}

bool RealtimeWindow::Attach() {
  if (m_ogl->IsActive() != 0) return true;
  if (!Ready()) return false;
  Parts& p = *m_parts;
  MakeParts();
  // Shown, the canvas's window is made current on the attach.
  p.canvas->Show();
  CoverView(p.view, p.canvas);
  if (!AttachSurface()) return false;
  Fit();
  return true;
}

bool RealtimeWindow::AttachForFrames() {
  if (!Ready()) return false;
  Parts& p = *m_parts;
  if (m_ogl->IsActive() != 0) return p.surface->MakeCurrent();
  MakeParts();
  const bool rendering = GetDrawServices().GetParInt(kParRenderMode) == 4;
  if (!rendering && p.canvas->IsShown()) p.canvas->Hide();
  return AttachSurface();
}

void RealtimeWindow::Fit() {
  Parts& p = *m_parts;
  if (!p.canvas) return;
  const bool rendering = GetDrawServices().GetParInt(kParRenderMode) == 4 && m_ogl->IsActive() != 0;
  if (!rendering) {
    if (p.canvas->IsShown()) p.canvas->Hide();
    return;
  }
  CoverView(p.view, p.canvas);
}

void RealtimeWindow::ShowCanvas() {
  Parts& p = *m_parts;
  if (!p.canvas) return;
  if (!p.canvas->IsShown()) p.canvas->Show();
  Fit();
  p.surface->MakeCurrent();
}

void RealtimeWindow::HideCanvas() {
  Parts& p = *m_parts;
  if (p.canvas && p.canvas->IsShown()) p.canvas->Hide();
}

RealtimeWindow* ActiveRealtimeWindow() { return g_window; }

bool RealtimeDrawServices::Ogl3DReady() { return g_window && g_window->Ready(); }

int32_t RealtimeDrawServices::Ogl3DPictureFlag() {
  if (!g_window || !g_window->Attach()) return 0;
  return g_window->View().SceneState();
}

// The render mode that keeps no scene: the model is drawn anew each frame.
void RealtimeDrawServices::Ogl3DDrawIntoWindow(GraphikOutput& output, const Box&) {
  if (!g_window || !g_window->Attach()) return;
  g_window->ShowCanvas();
  g_window->View().RenderDirect(output);
}

void RealtimeDrawServices::Ogl3DSetViewArea(const Box& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                            int32_t flag) {
  if (!g_window || !g_window->Attach()) return;
  g_window->ShowCanvas();
  g_window->View().SetupView(box, x1, y1, x2, y2, flag);
}

void RealtimeDrawServices::UpdateMenuStates() {
  UpdateMenuTitles(wxDynamicCast(MainWindow(), wxFrame));
}

void RealtimeDrawServices::Ogl3DRenderAndShow() {
  if (!g_window || g_window->View().IsActive() == 0) return;
  g_window->View().Render();
}
