#include "graphics/realtime/Ogl3D.h"

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "geom/Box.h"
#include "graphics/BG.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/MPic32.h"
#include "graphics/VisitorRender.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/LightmapBridge.h"
#include "platform/codepage.h"
#include "app/PathTable.h"
#include "kernel/light/sun.h"
#include "kernel/KernelServices.h"
#include "graphics/realtime/OglTexture.h"
#include "graphics/realtime/SectionOverlay.h"
#include "kernel/element_list.h"
#include "kernel/engine_objects.h"
#include "kernel/list_walkers.h"
#include "kernel/views.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"

#include <algorithm>
#include <strings.h>
#include <cmath>

namespace {

constexpr int32_t kNoContext = 10235;
constexpr int32_t kBuildMessage = 13540;  // "Szene aufbereiten ..."
constexpr int32_t kParSortTransparent = 5697;

// Texture coordinates of a corner through the record's matrix.
void TexCoordOf(const Ogl_Texture& t, const double p[3], double st[2]) {
  for (int c = 0; c < 2; ++c) st[c] = p[0] * t.matrix[c] + p[1] * t.matrix[4 + c] + p[2] * t.matrix[8 + c] + t.matrix[12 + c];
}

// A kept background is read in the picture's own order (blue, green, red,
// alpha) and comes back read out of the frame (red, green, blue, alpha):
// the pixels right of doneW and above doneH, which no tile wrote, are
// turned the same way, so the whole picture is in one order.
void TurnUnwrittenPixels(uint8_t* pixels, int32_t w, int32_t h, int32_t doneW, int32_t doneH) {
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = pixels + static_cast<size_t>(y) * w * 4;
    for (int32_t x = y < doneH ? doneW : 0; x < w; ++x) std::swap(row[x * 4], row[x * 4 + 2]);
  }
}

}  // namespace

void Ogl3D::Camera::Set(const double e[3], const double t[3], const double u[3]) {
  std::copy(e, e + 3, eye);
  std::copy(t, t + 3, target);
  std::copy(u, u + 3, up);
}

Ogl3D::Ogl3D() = default;

Ogl3D::~Ogl3D() {
  if (CurrentRealtimeView() == this) SetCurrentRealtimeView(nullptr);
}

void Ogl3D::Attach(OglSurface* s) {
  if (surface || !s) return;
  if (!s->MakeCurrent()) {
    SetPendingError(kNoContext, 0);
    DebugLog("IsValid(): %d\n", 0);
    return;
  }
  surface = s;
  DebugLog("IsValid(): %d\n", 1);
  EngineBridge::InitEngine();
  dataset = EngineBridge::CreateDataset();
  EngineBridge::SetActiveDataset(dataset);
}

void Ogl3D::Detach() {
  if (!surface) return;
  texture.reset();
  ClearScene();
  EngineBridge::DeleteDataset(dataset);
  dataset = -1;
  EngineBridge::ReleaseTextures();
  // The engine stops for the whole process at FreeEngine and cannot start
  // again: the owner of the last view stops it when the program ends.
  surface = nullptr;
}

void Ogl3D::ClearScene() {
  if (!surface) return;
  texture.reset();
  textureFiles.clear();
  sceneState = 0;
  LightmapBridge::VlmClearAll();
  SetSkyBackground(0);
  EngineBridge::SetBackgroundPicture(nullptr, 1);
  EngineBridge::ClearDataset(dataset);
  EngineBridge::ReleaseTextures();
  ResetSectionCache(0);
}

void Ogl3D::DeleteObject(int32_t objectId) {
  if (!surface) return;
  EngineBridge::DeleteObject(objectId);
  ResetSectionCache(0);
}

void Ogl3D::AddObject(int32_t obj) {
  if (!surface || sceneState == 0 || visiting) return;
  if (sceneState == 2) {
    ClearScene();
    return;
  }
  visiting = true;
  DELENGOBJ(obj);
  {
    Ogl3DSink sink(*this);
    VisitorRender visitor(sink);
    visitor.VisitObject(obj, 0);
  }
  EngineBridge::ResetSceneError();
  visiting = false;
  ResetSectionCache(0);
}

void Ogl3D::BeginUpdate() {
  if (!surface || visiting) return;
  visiting = true;
  updateSink = std::make_unique<Ogl3DSink>(*this);
  updateVisitor = std::make_unique<VisitorRender>(*updateSink);
}

int32_t Ogl3D::UpdateObject(int32_t obj) {
  if (!updateVisitor) return 0;
  updateVisitor->VisitObject(obj, 0);
  const int32_t error = EngineBridge::SceneError();
  if (error != 0) EngineBridge::ResetSceneError();
  return error;
}

void Ogl3D::EndUpdate() {
  if (!updateVisitor) return;
  updateVisitor.reset();
  updateSink.reset();
  visiting = false;
  ResetSectionCache(0);
}

int32_t Ogl3D::BuildScene() { return BuildSceneOf(GETOBJLIS()); }

int32_t Ogl3D::BuildSceneOf(int32_t list) {
  if (!surface || sceneState != 0) return 0;
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(kBuildMessage);
  const int32_t n = LENLIS(list);
  bool keepGoing = true;
  visiting = true;
  {
    Ogl3DSink sink(*this);
    VisitorRender visitor(sink);
    int32_t sum = 0, shown = -1;
    int32_t cursor = list, object = 0;
    while (keepGoing && LISNEXT(cursor, object) != 0) {
      visitor.VisitObject(object, 0);
      sum += 100;
      const int32_t percent = sum / n;
      bool complete = percent >= 100;
      if (!complete && percent != shown) {
        progress.Show(percent);
        shown = percent;
      }
      if (!complete) keepGoing = progress.KeepGoing();
      if (EngineBridge::SceneError() != 0) {
        EngineBridge::ResetSceneError();
        break;
      }
      if (complete) break;
    }
  }
  visiting = false;
  progress.Close();
  if (!keepGoing) {
    ClearScene();
    return 0;
  }
  GETZNGEXT(1);
  sceneState = 1;
  return 1;
}

void Ogl3D::SetupView(const Box& box, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t transparentBackground) {
  if (!surface) return;
  window[0] = box.xmin;
  window[1] = box.ymin;
  window[2] = box.xmax;
  window[3] = box.ymax;
  const int32_t kind = DrawParInt(kParBackgroundKind);
  float rgb[3] = {0, 0, 0};
  if (kind > 1) {
    rgb[0] = static_cast<float>(DrawParInt(kParBackgroundRed)) / 255.0f;
    rgb[1] = static_cast<float>(DrawParInt(kParBackgroundRed.id + 1)) / 255.0f;
    rgb[2] = static_cast<float>(DrawParInt(kParBackgroundRed.id + 2)) / 255.0f;
  }
  EngineBridge::SetBackgroundColour(rgb[0], rgb[1], rgb[2], transparentBackground != 0 ? 0.0f : 1.0f);
  // A picture file: the view background's picture at the size of the
  // view's output, given again only after it changed.
  MPic32* picture = nullptr;
  int32_t changed = 0;
  if (kind == 3 && g_curOutput) CurrentBackground().GetPicture(g_curOutput, &picture, &changed);
  EngineBridge::SetBackgroundPicture(picture, changed);
  SetSkyBackground(kind);
  EngineBridge::SetAmbient(static_cast<float>(DrawParInt(kParRealTimeAmbient)) / 100.0f);
  EngineBridge::EnableReflection(DrawParInt(kParRealTimeReflection) == 2);
  EngineBridge::EnableSwitch4(DrawParInt(kParSortTransparent) == 2);
  // Device rows run downwards, the viewport's upwards: the lower corner
  // comes first whichever way the box was given.
  const int32_t left = std::min(x0, x1), bottom = std::min(y0, y1);
  viewport[0] = left;
  viewport[1] = bottom;
  viewport[2] = std::abs(x1 - x0) + 1;
  viewport[3] = std::abs(y1 - y0) + 1;
  EngineBridge::SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  colourChanged = 1;
}

void Ogl3D::ApplyCamera() {
  EngineBridge::SetCamera(camera.eye[0], camera.eye[1], camera.eye[2], camera.target[0], camera.target[1],
                          camera.target[2], camera.up[0], camera.up[1], camera.up[2]);
}

void Ogl3D::SetupCamera(const Box* box) {
  if (!surface) return;
  if (box) {
    window[0] = box->xmin;
    window[1] = box->ymin;
    window[2] = box->xmax;
    window[3] = box->ymax;
  }
  const double x0 = window[0], y0 = window[1], x1 = window[2], y1 = window[3];
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  int32_t projection = 0;
  double d1 = 0, d2 = 0, e[3] = {0, 0, 0};
  GETPROJPAR(projection, d1, d2, e);
  const int32_t kind = DrawParInt(kParViewKind);
  double a[3], b[3], u[3];
  // Only the central perspective looks into a sky.
  if (kind != 6) EngineBridge::PlaceSkyBox(0);
  if (kind == 1) {
    EngineBridge::SetOrthogonalProjection(x0, x1, y0, y1, 0, d1 + 0.001 - d2);
    const double eye[3] = {cx, cy, d1 + 0.01}, target[3] = {cx, cy, d1 + 0.01 - 1}, up[3] = {0, 1, 0};
    camera.Set(eye, target, up);
    ApplyCamera();
    return;
  }
  if (kind == 6) {
    eyeDistance = e[2];
    farDistance = std::max(e[2] - d2, e[2] + 1);
    EngineBridge::SetPerspectiveProjection(x0 - e[0], x1 - e[0], y0 - e[1], y1 - e[1], eyeDistance, farDistance);
    // The sky between the near and the far plane, its corners too.
    EngineBridge::PlaceSkyBox(std::sqrt(eyeDistance * farDistance / 2));
    ANSWELT(e[0], e[1], e[2], a[0], a[1], a[2]);
    ANSWELT(e[0], e[1], e[2] - 1, b[0], b[1], b[2]);
    ANSWELT(e[0], e[1] + 1, e[2], u[0], u[1], u[2]);
  } else {
    if (!(d1 >= 0)) d1 = 0;
    EngineBridge::SetOrthogonalProjection(x0, x1, y0, y1, static_cast<double>(-0.001f), d1 - d2);
    ANSWELT(cx, cy, 0.0, a[0], a[1], a[2]);
    ANSWELT(cx, cy, -1.0, b[0], b[1], b[2]);
    ANSWELT(cx, cy + 1, 0.0, u[0], u[1], u[2]);
  }
  const double up[3] = {u[0] - a[0], u[1] - a[1], u[2] - a[2]};
  camera.Set(a, b, up);
  ApplyCamera();
}

void Ogl3D::Render() {
  if (!surface) return;
  SetupCamera(nullptr);
  BuildSectionCache();
  EngineBridge::Render();
  DrawSectionOverlay();
  surface->SwapBuffers();
}

void Ogl3D::RenderDirect(GraphikOutput& output) {
  if (!surface) return;
  DropKeptScene();
  directDrawing = 1;
  const Box& box = output.Window();
  const double lo[2] = {box.xmin, box.ymin}, hi[2] = {box.xmax, box.ymax};
  int32_t p0[2], p1[2];
  output.DeviceFromWorld(p0, lo);
  output.DeviceFromWorld(p1, hi);
  SetupView(box, p0[0], p0[1], p1[0], p1[1], 0);
  SetupCamera(nullptr);
  BuildSectionCache();
  DrawModelDirect(*this);
  DrawSectionOverlay();
  surface->SwapBuffers();
  directDrawing = 0;
}

void Ogl3D::DropKeptScene() {
  if (!surface || sceneState == 0) return;
  sceneState = 0;
  EngineBridge::ClearDataset(dataset);
  ResetSectionCache(0);
}

void Ogl3D::RenderToPicture(MPic32& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool keepBackground) {
  if (!surface) return;
  const int32_t w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (w <= 0 || h <= 0 || picture.Width() != w || std::abs(picture.Height()) != h || !picture.Bits()) return;
  uint8_t* pixels = picture.Bits();
  if (!DrawsDirectly()) {
    EngineBridge::RenderPoster(pixels, w, h, keepBackground ? 1 : 0);
    // The engine's tiles: as many of the viewport's size as cover the
    // picture, each w / columns by h / rows.
    if (keepBackground && viewport[2] > 0 && viewport[3] > 0) {
      const int32_t columns = (w + viewport[2] - 1) / viewport[2], rows = (h + viewport[3] - 1) / viewport[3];
      TurnUnwrittenPixels(pixels, w, h, w / columns * columns, h / rows * rows);
    }
    return;
  }
  int32_t cw = 0, ch = 0;
  if (!surface->ClientSize(cw, ch) || cw <= 0 || ch <= 0) return;
  DropKeptScene();
  directDrawing = 1;
  if (cw >= w && ch >= h) {
    if (keepBackground) EngineBridge::SetBackgroundPixels(pixels, w, h, 1);
    EngineBridge::SetViewport(0, 0, w, h);
    DrawModelDirect(*this);
    surface->ReadBackPixels(pixels, w, h, w, 0, 0);
  } else {
    const int32_t nx = w / cw + 1, ny = h / ch + 1;
    const int32_t tw = w / nx, th = h / ny;
    const double saved[4] = {window[0], window[1], window[2], window[3]};
    const double dx = (saved[2] - saved[0]) / nx, dy = (saved[3] - saved[1]) / ny;
    MPic32 tile;
    if (keepBackground) TurnUnwrittenPixels(pixels, w, h, nx * tw, ny * th);
    if (keepBackground && tile.Create(tw, th) != 1) keepBackground = false;
    EngineBridge::SetViewport(0, 0, tw, th);
    for (int32_t i = 0; i < nx; ++i) {
      for (int32_t j = 0; j < ny; ++j) {
        if (keepBackground) {
          for (int32_t row = 0; row < th; ++row) {
            const uint8_t* from = pixels + ((static_cast<size_t>(j) * th + row) * w + static_cast<size_t>(i) * tw) * 4;
            std::copy_n(from, static_cast<size_t>(tw) * 4, tile.Bits() + static_cast<size_t>(row) * tw * 4);
          }
          EngineBridge::SetBackgroundPixels(tile.Bits(), tw, th, 1);
        }
        Box sub;
        sub.xmin = saved[0] + i * dx;
        sub.xmax = saved[0] + (i + 1) * dx;
        sub.ymin = saved[1] + j * dy;
        sub.ymax = saved[1] + (j + 1) * dy;
        SetupCamera(&sub);
        DrawModelDirect(*this);
        surface->ReadBackPixels(pixels, tw, th, w, i * tw, j * th);
      }
    }
    // The window and viewport of the frame, for the frames that follow.
    std::copy(saved, saved + 4, window);
  }
  if (keepBackground) EngineBridge::SetBackgroundPixels(nullptr, w, h, 1);
  EngineBridge::SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  directDrawing = 0;
}

void Ogl3D::SetSkyBackground(int32_t kind) {
  if (!surface) return;
  LightmapBridge::VlmSetSkyBackground(kind);
}

bool Ogl3D::RenderSection(const Box& box, int32_t width, int32_t height, MPic32& picture, bool keepBackground) {
  if (!surface || width <= 0 || height <= 0 || picture.Width() <= 0 || picture.Height() == 0) return false;
  if (!DrawsDirectly() && sceneState == 0) BuildScene();
  SetupView(box, 0, 0, width - 1, height - 1, 0);
  SetupCamera(&box);
  RenderToPicture(picture, 0, 0, picture.Width() - 1, std::abs(picture.Height()) - 1, keepBackground);
  return true;
}

bool Ogl3D::DrawsDirectly() const { return DrawParInt(kParRealTimeTakesWindow) == 2; }

void DrawModelDirect(Ogl3D& view) {
  if (!view.surface || view.visiting) return;
  view.visiting = true;
  {
    Ogl3DSink sink(view);
    VisitorRender visitor(sink);
    const int32_t list = GETOBJLIS();
    EngineBridge::Render();
    EngineBridge::RenderBegin();
    do {
      visitor.pass = 0;
      visitor.VisitList(list, 0);
      visitor.pass = 1;
      EngineBridge::SetTransparentPass(1);
      view.surface->DirectDepthWrites(false);
      visitor.VisitList(list, 0);
      view.surface->DirectDepthWrites(true);
      EngineBridge::SetTransparentPass(0);
      visitor.pass = 0;
    } while (EngineBridge::RenderEnd() == 1);
  }
  view.visiting = false;
}

void Ogl3D::SetMaterial(double r, double g, double b, double t, double m) {
  if (!surface) return;
  if (r != colour[0] || g != colour[1] || b != colour[2] || t != transparency || m != reflection) colourChanged = 1;
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  transparency = t;
  reflection = m;
}

void Ogl3D::SetTextureRecord(std::unique_ptr<Ogl_Texture> record) { texture = std::move(record); }

void Ogl3D::ReleaseTexture() {
  if (surface) texture.reset();
}

void Ogl3D::DrawTriangle(int32_t objectId, const double p0[3], const double p1[3], const double p2[3],
                         const double n0[3], const double n1[3], const double n2[3]) {
  if (!surface) return;
  if (directDrawing != 0) {
    const double points[9] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]};
    const double normals[9] = {n0[0], n0[1], n0[2], n1[0], n1[1], n1[2], n2[0], n2[1], n2[2]};
    if (texture) {
      colourChanged = 1;
      surface->DirectColour(texture->colour[0], texture->colour[1], texture->colour[2], 1 - transparency);
      double st[6];
      TexCoordOf(*texture, p0, st);
      TexCoordOf(*texture, p1, st + 2);
      TexCoordOf(*texture, p2, st + 4);
      EngineBridge::EnableTexture(EngineBridge::GetMaterialTexture(*texture));
      surface->DirectTriangle(points, normals, st);
    } else {
      if (colourChanged != 0) {
        surface->DirectColour(colour[0], colour[1], colour[2], 1 - transparency);
        colourChanged = 0;
      }
      EngineBridge::EnableTexture(nullptr);
      surface->DirectTriangle(points, normals, nullptr);
    }
    return;
  }
  const double u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const double v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
  const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  if (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] <= 1e-12) return;
  EngineBridge::SetCullingMode(0);
  float rgb[3] = {static_cast<float>(colour[0]), static_cast<float>(colour[1]), static_cast<float>(colour[2])};
  double st[8] = {0, 0, 1, 0, 0.5, 1, 0, 0};
  EngineBridge::Texture handle = nullptr;
  if (texture) {
    std::copy(texture->colour, texture->colour + 3, rgb);
    handle = EngineBridge::GetMaterialTexture(*texture);
    TexCoordOf(*texture, p0, st);
    TexCoordOf(*texture, p1, st + 2);
    TexCoordOf(*texture, p2, st + 4);
    st[6] = st[7] = 0;
  }
  const float t = static_cast<float>(transparency);
  if (reflection <= 0.001) {
    const double points[9] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]};
    const double normals[9] = {n0[0], n0[1], n0[2], n1[0], n1[1], n1[2], n2[0], n2[1], n2[2]};
    EngineBridge::AddTriangle(objectId, points, normals, st, rgb, t, handle);
  } else {
    const double points[12] = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], p2[0], p2[1], p2[2]};
    const double normals[12] = {n0[0], n0[1], n0[2], n1[0], n1[1], n1[2], n2[0], n2[1], n2[2], n2[0], n2[1], n2[2]};
    EngineBridge::AddMirror(objectId, points, normals, st, rgb, t, static_cast<float>(reflection), handle);
  }
}

void Ogl3DSink::SetColor(double red, double green, double blue, double transparency, double reflection) {
  m_view.SetMaterial(red, green, blue, transparency, reflection);
}

void Ogl3DSink::SetTexture(int32_t material, int32_t figures, const Punkt3D& normal) {
  const double n[3] = {normal.x, normal.y, normal.z};
  m_view.SetSurfaceMaterial(material, figures, n);
}

void Ogl3DSink::SetBothSides(int32_t) {}

void Ogl3DSink::DrawTriangle(int32_t number, const Punkt3D corner[3], const Punkt3D normal[3]) {
  double p[3][3], n[3][3];
  for (int i = 0; i < 3; ++i) {
    p[i][0] = corner[i].x;
    p[i][1] = corner[i].y;
    p[i][2] = corner[i].z;
    n[i][0] = normal[i].x;
    n[i][1] = normal[i].y;
    n[i][2] = normal[i].z;
  }
  m_view.DrawTriangle(number, p[0], p[1], p[2], n[0], n[1], n[2]);
}
