#pragma once

// The program's one way into the rendering engine: datasets, background,
// camera and projection, triangles and mirrors of the real-time scene,
// textures and frames. Every function calls the engine's exported tirk_*
// interface on the user-interface thread with the real-time view's OpenGL
// context current; no engine exception leaves here. The state is
// process-wide (one real-time view at a time).

#include <array>
#include <cstdint>
#include <vector>
#include <string>

namespace dadozur {
class CoreTexture;
}
class MPic32;
struct Ogl_Texture;

namespace EngineBridge {

using Texture = dadozur::CoreTexture*;

inline constexpr int32_t kDefaultCulling = 33;
inline constexpr int32_t kSceneTooLarge = 10318;
inline constexpr int32_t kSceneFailed = 10319;
inline constexpr int32_t kDefaultTriangleLimit = 1000032;
inline constexpr int32_t kMaxFileTextures = 1000;

// Before the program's first OpenGL context and before any other thread
// starts: it sets the driver's environment (tirk_prepare_opengl).
void PrepareOpenGl();
// Engine start and stop (tirk_init; tirk_free stops it for the process).
int32_t InitEngine();
void FreeEngine();

// Datasets. CreateDataset sets the engine's triangle budget from the setting
// "MaxTriangle" first (TriangleLimitOf) and writes the value back.
int32_t CreateDataset();
void SetActiveDataset(int32_t id);
// Empties a dataset (negative ids: no engine call) and resets the counter.
void ClearDataset(int32_t id);
void DeleteDataset(int32_t id);
// The budget a stored setting stands for: two old defaults become the
// default, the floor is 100.
int32_t TriangleLimitOf(int32_t stored);

// Frame settings.
void SetBackgroundColour(float r, float g, float b, float a);
// Background picture of 32-bit BGRA pixels, rows bottom-up. Without replace
// an existing picture is kept; null pixels remove it.
void SetBackgroundPixels(unsigned char* pixels, int32_t width, int32_t height, int32_t replace);
void SetBackgroundPicture(MPic32* picture, int32_t replace);
// The world's sky box (the light-map bridge makes it from the background's
// sky) put around the eye at the distance, behind the whole scene; 0 keeps
// it out of the picture.
void PlaceSkyBox(double distance);
void SetAmbient(float a);
void EnableReflection(bool on);
void EnableSwitch4(bool on);
// 0 restores the default culling word 33.
void SetCullingMode(int32_t mode);
int32_t CullingMode();
void SetMirrorCulling(int32_t flag);
void SetCamera(double ex, double ey, double ez, double tx, double ty, double tz, double ux, double uy, double uz);
void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void SetOrthogonalProjection(double left, double right, double bottom, double top, double nearPlane, double farPlane);
// The window's extents at distance near; the engine gets them at unit distance.
void SetPerspectiveProjection(double left, double right, double bottom, double top, double nearPlane, double farPlane);

// Textures.
// The engine texture of a texture record: without a texture name its
// detail picture; else one shader texture a name (base, detail and bump
// pictures with their scales), made once and kept until ReleaseTextures.
Texture GetMaterialTexture(const Ogl_Texture& record);
// The texture of a 32-bit bitmap file, loaded once per path (letter case
// ignored) and mapped for its whole life; null when it cannot be read or
// the cache is full.
Texture LoadTexture(const std::string& path, int32_t filterFlag);
void ReleaseTextures();
void EnableTexture(Texture texture);

// Geometry.
void AddTriangle(int32_t objectId, const double points[9], const double* normals, const double texCoords[6],
                 const float colour[3], float transparency, Texture texture);
void AddMirror(int32_t objectId, const double points[12], const double* normals, const double texCoords[8],
               const float colour[3], float transparency, float reflection, Texture texture);
void DeleteObject(int32_t objectId);

// Frames.
void Render();
// A picture larger than the viewport, tile by tile, read out as RGBA; with
// keepBackground each tile shows the buffer's previous content (BGRA, as
// SetBackgroundPixels takes it) behind the scene.
void RenderPoster(unsigned char* buffer, int32_t width, int32_t height, int32_t keepBackground);
void RenderBegin();
int32_t RenderEnd();
// On: blending by the source's alpha for the transparent faces drawn
// directly (the caller turns depth writes off around them); off: nothing,
// RenderEnd turns blending off.
void SetTransparentPass(int32_t on);

// The scene error (0, 10318 or 10319) of the current build and the number
// of faces added since the dataset was last emptied.
int32_t SceneError();
void ResetSceneError();
int32_t TriangleCount();

}  // namespace EngineBridge
