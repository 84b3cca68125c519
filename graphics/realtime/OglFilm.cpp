#include "graphics/realtime/OglFilm.h"

#include "graphics/DrawServices.h"
#include "graphics/RealtimeView.h"
#include "graphics/VisitorExtent.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/LightmapBridge.h"
#include "kernel/element_list.h"
#include "params/ParamIds.h"
#include "params/film/FilmBackground.h"

#include <algorithm>
#include <cmath>

namespace {

// The film's "OpenGL" settings.
constexpr int32_t kParFilmAmbientPercent = 5757;
constexpr int32_t kParFilmMirrors = 5758;
constexpr int32_t kParFilmSwitch4 = 5698;

}  // namespace

uint8_t& FilmFillByte() {
  static uint8_t fill = 128;
  return fill;
}

FilmFrameBackground& CurrentFilmFrameBackground() {
  static FilmFrameBackground settings;
  return settings;
}

void FilmFrameBackground::LoadAndMakeCurrent() {
  const FilmBackground& film = CurrentFilmBackground();
  m_sky = 0;
  uint8_t rgb[3] = {0, 0, 0};
  if (film.kind == FilmBackground::kColour) {
    rgb[0] = film.red, rgb[1] = film.green, rgb[2] = film.blue;
  } else if (film.kind == FilmBackground::kSkyDome) {
    m_sky = 1;
    rgb[0] = film.skyRed, rgb[1] = film.skyGreen, rgb[2] = film.skyBlue;
  } else {
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(DrawParInt(kParBackgroundRed.id + c));
  }
  for (int c = 0; c < 3; ++c) m_colour[c] = static_cast<float>(rgb[c]) / 255.0f;
}

namespace {

// The film's sky dome as the light-map bridge's sky: the same sky light the
// real-time view shows, made from the film background's values, which stand
// in the background parameters only while it is made.
void MakeFilmSky() {
  FilmBackground ordinary;
  ordinary.FromParameters();
  CurrentFilmBackground().ToParameters();
  LightmapBridge::VlmSetSkyBackground(0);
  LightmapBridge::VlmSetSkyBackground(FilmBackground::kSkyDome);
  ordinary.ToParameters();
}

}  // namespace

void Ogl0::ComputeExtent(int32_t objectList) {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  ObjListExtent(objectList, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
  extentValid = 1;
  if (!(lo[0] <= hi[0])) {
    std::fill(extent, extent + 6, 0.0);
    return;
  }
  for (int c = 0; c < 3; ++c) {
    extent[2 * c] = lo[c];
    extent[2 * c + 1] = hi[c];
  }
}

void Ogl0::ApplyCamera() {
  EngineBridge::SetCamera(camera.eye[0], camera.eye[1], camera.eye[2], camera.target[0], camera.target[1],
                          camera.target[2], camera.up[0], camera.up[1], camera.up[2]);
}

Ogl_Film::Ogl_Film(uint8_t* pixels, int32_t w, int32_t h) : buffer(pixels) {
  width = w;
  height = h;
  FilmFillByte() = 128;
}

Ogl_Film::~Ogl_Film() {
  if (m_skyMade) LightmapBridge::VlmSetSkyBackground(0);
}

void Ogl_Film::Frustum(double fieldOfView, double nearPlane, double lrbt[4]) const {
  const double d = std::tan(fieldOfView / 2);
  const double aspect = width > 0 ? static_cast<double>(height) / width : 1.0;
  lrbt[0] = -nearPlane * d;
  lrbt[1] = nearPlane * d;
  lrbt[2] = -nearPlane * d * aspect;
  lrbt[3] = nearPlane * d * aspect;
}

double Ogl_Film::FarDistance(const double eye[3], double nearPlane) const {
  double farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const double p[3] = {extent[(corner & 1) != 0 ? 1 : 0], extent[(corner & 2) != 0 ? 3 : 2],
                         extent[(corner & 4) != 0 ? 5 : 4]};
    farthest = std::max(farthest, std::hypot(p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]));
  }
  return nearPlane + 0.1 + farthest;
}

void Ogl_Film::RenderFrame(const double eye[3], const double target[3], const double up[3], double fieldOfView,
                           double nearPlane) {
  if (!buffer || width <= 0 || height <= 0) return;
  std::fill_n(buffer, static_cast<size_t>(width) * height * 4, FilmFillByte());
  Ogl3D* view = dynamic_cast<Ogl3D*>(CurrentRealtimeView());
  int32_t cw = 0, ch = 0;
  if (!view || view->IsActive() == 0 || !view->Surface()->ClientSize(cw, ch) || cw <= 0 || ch <= 0) return;

  FilmFrameBackground& settings = CurrentFilmFrameBackground();
  settings.LoadAndMakeCurrent();
  for (int c = 0; c < 3; ++c) background[c] = settings.Colour()[c];
  EngineBridge::SetBackgroundColour(background[0], background[1], background[2], 1);
  EngineBridge::SetBackgroundPicture(nullptr, 1);
  // The sky box is the film's while it renders: the view makes its own
  // again for its next frame.
  if (settings.SkyKind() == 1) {
    if (!m_skyMade) MakeFilmSky();
    m_skyMade = true;
  } else if (m_skyMade || LightmapBridge::SkyBackgroundLight() >= 0) {
    LightmapBridge::VlmSetSkyBackground(0);
    m_skyMade = false;
  }
  EngineBridge::SetAmbient(static_cast<float>(DrawParInt(kParFilmAmbientPercent)) / 100.0f);
  EngineBridge::EnableReflection(DrawParInt(kParFilmMirrors) == 2);
  EngineBridge::EnableSwitch4(DrawParInt(kParFilmSwitch4) == 2);
  EngineBridge::SetViewport(0, 0, cw, ch);

  double f[4];
  Frustum(fieldOfView, nearPlane, f);
  if (extentValid == 0) ComputeExtent(GETOBJLIS());
  const double farPlane = FarDistance(eye, nearPlane);
  EngineBridge::SetPerspectiveProjection(f[0], f[1], f[2], f[3], nearPlane, farPlane);
  // The sky between the near and the far plane, its corners too.
  if (m_skyMade) EngineBridge::PlaceSkyBox(std::sqrt(nearPlane * farPlane / 2));
  camera.Set(eye, target, up);
  ApplyCamera();
  if (view->DrawsDirectly())
    RenderFrameDirect(*view, fieldOfView, nearPlane, farPlane);
  else
    EngineBridge::RenderPoster(buffer, width, height, 0);
}

void Ogl_Film::RenderFrameDirect(Ogl3D& view, double fieldOfView, double nearPlane, double farPlane) {
  OglSurface* surface = view.Surface();
  int32_t cw = 0, ch = 0;
  if (!buffer || !surface || !surface->ClientSize(cw, ch) || cw <= 0 || ch <= 0) return;
  view.DropKeptScene();
  view.directDrawing = 1;
  if (cw >= width && ch >= height) {
    EngineBridge::SetViewport(0, 0, width, height);
    DrawModelDirect(view);
    surface->ReadBackPixels(buffer, width, height, width, 0, 0);
  } else {
    const int32_t nx = width / cw + 1, ny = height / ch + 1;
    const int32_t tw = width / nx, th = height / ny;
    double f[4];
    Frustum(fieldOfView, nearPlane, f);
    const double step = (f[1] - f[0]) / nx, rowStep = (f[3] - f[2]) / ny;
    EngineBridge::SetViewport(0, 0, tw, th);
    for (int32_t i = 0; i < nx; ++i) {
      for (int32_t j = 0; j < ny; ++j) {
        EngineBridge::SetPerspectiveProjection(f[0] + i * step, f[0] + (i + 1) * step, f[2] + j * rowStep,
                                               f[2] + (j + 1) * rowStep, nearPlane, farPlane);
        DrawModelDirect(view);
        surface->ReadBackPixels(buffer, tw, th, width, i * tw, j * th);
      }
    }
  }
  view.directDrawing = 0;
}

namespace {

class OglFilmRenderer : public FilmFrameRenderer {
 public:
  OglFilmRenderer(uint8_t* buffer, int32_t width, int32_t height) : m_film(buffer, width, height) {}
  void RenderFrame(const double eye[3], const double target[3], const double up[3], double fieldOfView,
                   double nearPlane) override {
    m_film.RenderFrame(eye, target, up, fieldOfView, nearPlane);
  }
  void RenderInto(uint8_t* buffer) override { m_film.buffer = buffer; }

 private:
  Ogl_Film m_film;
};

}  // namespace

std::unique_ptr<FilmFrameRenderer> Ogl3D::NewFilmRenderer(uint8_t* buffer, int32_t width, int32_t height) {
  if (IsActive() == 0 || !buffer || width <= 0 || height <= 0) return nullptr;
  return std::make_unique<OglFilmRenderer>(buffer, width, height);
}
