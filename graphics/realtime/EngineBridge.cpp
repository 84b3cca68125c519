#include "graphics/realtime/EngineBridge.h"

#include "app/DebugLog.h"
#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "engine/APIs/TirkAPI.h"
#include "engine/APIs/TirkTextures.h"
#include "graphics/MPic32.h"
#include "graphics/realtime/OglTexture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <strings.h>
#include <vector>

namespace EngineBridge {
namespace {

struct FileTexture {
  std::string path;
  std::unique_ptr<MPic32> picture;
  Texture handle = nullptr;
};

struct BridgeState {
  int32_t sceneError = 0;
  int32_t counter = 0;
  int32_t culling = kDefaultCulling;
  int32_t mirrorCulling = 0;
  Texture background = nullptr;
  std::map<std::string, Texture> named;
  std::vector<FileTexture> files;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

void DropBackground(BridgeState& s) {
  if (!s.background) return;
  tirk_background_picture(nullptr, 0, 1, 0, 1);
  tirk_delete_texture32(s.background);
  s.background = nullptr;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Checks the limit and counts one face; false when nothing is to be added.
bool CountFace() {
  BridgeState& s = State();
  if (s.sceneError != 0) return false;
  if (s.counter >= tirk_get_triangle_count_limit()) {
    s.sceneError = kSceneTooLarge;
    SetPendingError(kSceneTooLarge, s.counter);
    return false;
  }
  ++s.counter;
  return true;
}

void EngineFailed(int32_t id, int32_t value, const char* line) {
  BridgeState& s = State();
  s.sceneError = id;
  SetPendingError(id, value);
  DebugLog(line, s.counter);
}

}  // namespace

void PrepareOpenGl() { tirk_prepare_opengl(); }
int32_t InitEngine() { return tirk_init(); }
void FreeEngine() { tirk_free(); }

int32_t TriangleLimitOf(int32_t stored) {
  if (stored == 10000064 || stored == 3000000) return kDefaultTriangleLimit;
  return std::max(stored, 100);
}

int32_t CreateDataset() {
  const int32_t id = tirk_create_dataset();
  const int32_t limit = TriangleLimitOf(AppGetProfileInt("Einstellungen", "MaxTriangle", kDefaultTriangleLimit));
  AppWriteProfileInt("Einstellungen", "MaxTriangle", limit);
  tirk_set_triangle_count_limit(limit);
  return id;
}

void SetActiveDataset(int32_t id) { tirk_set_active_dataset(id); }

void ClearDataset(int32_t id) {
  State().counter = 0;
  if (id >= 0) tirk_clear_dataset(id);
}

void DeleteDataset(int32_t id) {
  State().counter = 0;
  if (id >= 0) tirk_delete_dataset(id);
}

void SetBackgroundColour(float r, float g, float b, float a) { tirk_background(r, g, b, a); }

void SetBackgroundPixels(unsigned char* pixels, int32_t width, int32_t height, int32_t replace) {
  BridgeState& s = State();
  if (replace != 0 || !pixels) DropBackground(s);
  if (!pixels || s.background) return;
  s.background = tirk_register_texture_bgra(pixels, width, height, false, false, "_BG");
  tirk_background_picture(s.background, 0, 1, 0, 1);
}

void PlaceSkyBox(double distance) { tirk_place_skybox(distance); }

void SetBackgroundPicture(MPic32* picture, int32_t replace) {
  if (!picture) {
    SetBackgroundPixels(nullptr, 1, 1, replace);
    return;
  }
  SetBackgroundPixels(picture->Bits(), picture->Width(), picture->Height(), replace);
}

void SetAmbient(float a) { tirk_ambient(a); }
void EnableReflection(bool on) { on ? tirk_enable(1) : tirk_disable(1); }
void EnableSwitch4(bool on) { on ? tirk_enable(4) : tirk_disable(4); }
void SetCullingMode(int32_t mode) { State().culling = mode == 0 ? kDefaultCulling : mode; }
int32_t CullingMode() { return State().culling; }
void SetMirrorCulling(int32_t flag) { State().mirrorCulling = flag; }

void SetCamera(double ex, double ey, double ez, double tx, double ty, double tz, double ux, double uy, double uz) {
  tirk_set_camera(ex, ey, ez, tx, ty, tz, ux, uy, uz);
}

void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) { tirk_set_viewport(x, y, width, height); }

void SetOrthogonalProjection(double left, double right, double bottom, double top, double nearPlane, double farPlane) {
  tirk_orthogonal_projection(left, right, bottom, top, nearPlane, farPlane);
}

void SetPerspectiveProjection(double left, double right, double bottom, double top, double nearPlane,
                              double farPlane) {
  tirk_perspective_projection(left / nearPlane, right / nearPlane, bottom / nearPlane, top / nearPlane, nearPlane,
                              farPlane);
}

Texture LoadTexture(const std::string& path, int32_t filterFlag) {
  BridgeState& s = State();
  for (const FileTexture& f : s.files)
    if (strcasecmp(f.path.c_str(), path.c_str()) == 0) return f.handle;
  if (static_cast<int32_t>(s.files.size()) >= kMaxFileTextures) return nullptr;
  auto picture = std::make_unique<MPic32>();
  // The engine reads four bytes a pixel from the mapping: any other depth
  // would make it read past the file's rows.
  if (!picture->OpenBmp(path.c_str()) || picture->BitCount() != 32 || picture->Height() <= 0) return nullptr;
  const bool filter = filterFlag == 1;
  Texture handle = tirk_register_texture_bgra(picture->Bits(), picture->Width(), picture->Height(), filter, filter,
                                              FileNameOf(path).c_str());
  s.files.push_back({path, std::move(picture), handle});
  return handle;
}

Texture GetMaterialTexture(const Ogl_Texture& record) {
  BridgeState& s = State();
  if (s.sceneError != 0) return nullptr;
  if (record.name.empty()) return LoadTexture(record.detailPicture, record.ownColours);
  Texture texture = nullptr;
  if (auto found = s.named.find(record.name); found != s.named.end()) {
    texture = found->second;
  } else {
    const auto load = [&](const std::string& path) {
      return path.empty() ? nullptr : LoadTexture(path, record.ownColours);
    };
    Texture base = load(record.basePicture);
    Texture detail = load(record.detailPicture);
    Texture bump = load(record.bumpPicture);
    texture = tirk_create_shader_texture(base, detail, static_cast<float>(record.baseScale), nullptr, 1.0f, bump,
                                         static_cast<float>(record.bumpiness), static_cast<float>(record.bumpScale),
                                         record.localAmbient);
    s.named.emplace(record.name, texture);
  }
  if (record.localAmbient > 0) s.culling = 65;
  return texture;
}

void ReleaseTextures() {
  BridgeState& s = State();
  for (auto& [name, texture] : s.named)
    if (texture) tirk_delete_texture32(texture);
  s.named.clear();
  DropBackground(s);
  for (FileTexture& f : s.files)
    if (f.handle) tirk_delete_texture32(f.handle);
  s.files.clear();
}

void EnableTexture(Texture texture) { tirk_enable_texture(texture); }

void AddTriangle(int32_t objectId, const double points[9], const double* normals, const double texCoords[6],
                 const float colour[3], float transparency, Texture texture) {
  if (!CountFace()) return;
  try {
    tirk_add_triangle(objectId, points, normals, texCoords, colour, transparency, texture, State().culling);
  } catch (const tirk_mem_exception&) {
    EngineFailed(kSceneTooLarge, State().counter, "catch1 AddTriangle: %d\n");
  } catch (...) {
    EngineFailed(kSceneFailed, State().counter, "catch2 AddTriangle: %d\n");
  }
}

void AddMirror(int32_t objectId, const double points[12], const double* normals, const double texCoords[8],
               const float colour[3], float transparency, float reflection, Texture texture) {
  if (!CountFace()) return;
  BridgeState& s = State();
  // Reflection and transparency never add up to more than one.
  const float passing = std::min(transparency, 1.0f - reflection);
  try {
    tirk_add_perfect_mirror(objectId, points, normals, texCoords, colour, passing, texture, reflection,
                            s.mirrorCulling != 0 ? 33 : 34);
  } catch (const tirk_mem_exception&) {
    EngineFailed(kSceneTooLarge, -s.counter, "catch1 AddMirror: %d\n");
  } catch (...) {
    EngineFailed(kSceneFailed, -s.counter, "catch2 AddMirror: %d\n");
  }
}

void DeleteObject(int32_t objectId) { tirk_delete_object(objectId); }

void Render() { tirk_render(); }

void RenderPoster(unsigned char* buffer, int32_t width, int32_t height, int32_t keepBackground) {
  tirk_render_poster(buffer, width, height, keepBackground != 0);
}

void RenderBegin() { tirk_render_begin(); }
int32_t RenderEnd() { return tirk_render_end(false) ? 1 : 0; }
void SetTransparentPass(int32_t on) {
  if (on != 0) tirk_render_transp();
}

int32_t SceneError() { return State().sceneError; }
void ResetSceneError() { State().sceneError = 0; }
int32_t TriangleCount() { return State().counter; }

}  // namespace EngineBridge
