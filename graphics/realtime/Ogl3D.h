#pragma once

#include "graphics/RealtimeView.h"
#include "graphics/TriangleOutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

struct Box;
class GraphikOutput;
class MPic32;
struct Ogl_Texture;
class TexturMap;
class Ogl3DSink;
class VisitorRender;

// The OpenGL surface of a drawing view's window: the program's GL canvas,
// an offscreen buffer in tests. Its context is made current by Attach and
// stays current.
class OglSurface {
 public:
  virtual ~OglSurface() = default;
  // Creates the context (once) and makes it current; false when it cannot.
  virtual bool MakeCurrent() = 0;
  // Shows the frame drawn and waits until it is finished.
  virtual void SwapBuffers() = 0;
  // Lays a picture (RGBA, rows bottom-up, alpha 0 where the frame shows)
  // over the frame being drawn, its lower left corner at (x, y).
  virtual void DrawOverlay(const uint8_t* /*rgba*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                           int32_t /*height*/) {}
  // The window's client size in pixels; false when there is no window.
  virtual bool ClientSize(int32_t& /*width*/, int32_t& /*height*/) { return false; }
  // Drawing directly, without a kept scene: the colour of the faces that
  // follow, one triangle (corners, normals, texture coordinates or null),
  // depth writes on or off.
  virtual void DirectColour(double /*r*/, double /*g*/, double /*b*/, double /*a*/) {}
  virtual void DirectTriangle(const double /*p*/[9], const double /*n*/[9], const double* /*st*/) {}
  virtual void DirectDepthWrites(bool /*on*/) {}
  // Reads width x height pixels from (0, 0) of the back buffer (RGBA, rows
  // bottom-up) into a picture of rows rowLength pixels long, from its pixel
  // (skipPixels, skipRows) on.
  virtual void ReadBackPixels(uint8_t* /*target*/, int32_t /*width*/, int32_t /*height*/, int32_t /*rowLength*/,
                              int32_t /*skipPixels*/, int32_t /*skipRows*/) {}
};

// The real-time 3D view of one drawing view: its engine dataset, camera and
// projection window, the material of the faces being added, and the scene
// state. It draws the scene built in the engine when the view shows the
// display mode "Rendern".
class Ogl3D : public RealtimeView {
 public:
  class Camera {
   public:
    virtual ~Camera() = default;
    void Set(const double e[3], const double t[3], const double u[3]);
    double eye[3] = {0, 0, 0};
    double target[3] = {1, 1, 0};
    double up[3] = {0, 0, 1};
  };

  Ogl3D();
  ~Ogl3D() override;
  Ogl3D(const Ogl3D&) = delete;
  Ogl3D& operator=(const Ogl3D&) = delete;

  // Makes the surface's context current and the engine's dataset; on
  // failure the pending message 10235 or 10236 is recorded and the view
  // stays inactive.
  void Attach(OglSurface* surface);
  void Detach();

  int32_t IsActive() const override { return surface != nullptr ? 1 : 0; }
  // Through prepareForFrames when the program set it (it gives a view not
  // shown an offscreen buffer), else whether the view is active.
  bool PrepareForFrames() override { return prepareForFrames ? prepareForFrames() : IsActive() != 0; }
  std::function<bool()> prepareForFrames;
  int32_t SceneState() const override { return sceneState; }
  void SetSceneState(int32_t state) override { sceneState = state; }
  int32_t BuildScene() override;
  // The scene of the objects of a kernel list (a symbol's members for its
  // picture); 1 when built, 0 without a context or when cancelled.
  int32_t BuildSceneOf(int32_t list);
  void ClearScene() override;
  void DeleteObject(int32_t objectId) override;
  // Visits the object into the built scene after its old geometry was
  // taken out; a scene with light maps is emptied instead.
  void AddObject(int32_t obj) override;
  // One render visitor over the objects of a scene update.
  void BeginUpdate() override;
  int32_t UpdateObject(int32_t obj) override;
  void EndUpdate() override;

  // Background, ambient light, switches and viewport of one frame: the box
  // in view coordinates, its corners in device pixels.
  void SetupView(const Box& box, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t transparentBackground);
  // Projection and camera from the current view; a box becomes the window.
  void SetupCamera(const Box* box);
  // Renders the built scene and shows it, the section faces of the view
  // drawn over it.
  void Render();
  // One frame drawn directly, without a kept scene ("Speicherprobleme
  // vermeiden"): the output's world window is the frame's box; the model is
  // walked and its triangles drawn at once, the section faces over them.
  void RenderDirect(GraphikOutput& output);
  // A scene kept from the other render mode emptied, so that the engine
  // does not draw its faces under the ones drawn directly; the background
  // picture of the frame stays.
  void DropKeptScene();
  // The section cache replayed into a picture of the viewport of the last
  // SetupView, which the surface lays over the frame before it is shown.
  void DrawSectionOverlay();
  // Renders the view, as the last frame set it up, into a picture of
  // x1 - x0 + 1 by y1 - y0 + 1 pixels (RGBA as read from the frame, rows
  // bottom-up: callers swap red and blue for the picture's own order);
  // keepBackground shows the picture's previous content, in the picture's
  // own order (blue, green, red, alpha), behind the model. The engine
  // renders the kept scene; drawing directly (DrawsDirectly), the model is
  // drawn tile by tile where the picture is larger than the window (nx =
  // w / cw + 1 columns of w / nx pixels, rows alike: the pixels right of
  // and above the last tile are not drawn; a kept background there is
  // turned to RGBA like the rest).
  void RenderToPicture(MPic32& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool keepBackground);
  // One frame set up for the section (the scene built first when there is
  // none to render), then rendered into the whole picture.
  bool RenderSection(const Box& box, int32_t width, int32_t height, MPic32& picture, bool keepBackground) override;
  // Film frames through Ogl_Film (graphics/realtime/OglFilm.h).
  std::unique_ptr<FilmFrameRenderer> NewFilmRenderer(uint8_t* buffer, int32_t width, int32_t height) override;
  OglSurface* Surface() const { return surface; }
  // Whether frames and captures draw the model directly: with the render
  // mode "Speicherprobleme vermeiden", which keeps no scene.
  bool DrawsDirectly() const;

  void SetMaterial(double r, double g, double b, double transparency, double reflection);
  // Adds a triangle to the scene (degenerate ones are dropped); faces with
  // a reflection above 0.001 become mirrors. While drawing directly the
  // triangle is drawn at once, degenerate or not.
  void DrawTriangle(int32_t objectId, const double p0[3], const double p1[3], const double p2[3],
                    const double n0[3], const double n1[3], const double n2[3]);
  // The texture record of the faces that follow (owned; null for none).
  void SetTextureRecord(std::unique_ptr<Ogl_Texture> record);
  void ReleaseTexture();

  // The texture of the faces that follow from their surface material: its
  // texture map (a picture, or a texture set described by a ".ini" file
  // beside it) and its surface structure as the bump picture. area and
  // normal are the face's outline and normal, for the texture matrix. No
  // texture, or an unreadable picture: the faces are drawn untextured.
  void SetSurfaceMaterial(int32_t material, int32_t area, const double normal[3]);
  // A new texture record for a texture map's picture or texture-set file.
  void SetMapTexture(const std::string& path, const double matrix[16], int32_t ownColours);
  // Adds a bump picture to the texture record, or makes a record of it
  // alone with the view's colour.
  void SetPictureTexture(const std::string& picture, const double matrix[16], double depth, double scale);
  // Converts a picture into a 32-bit bitmap of the picture-cache folder,
  // once a scene for each picture and tint (r below 0: none), and replaces
  // the path by the bitmap's.
  void MakeTextureBmp(std::string& path, int32_t r, int32_t g, int32_t b);
  const Ogl_Texture* TextureRecord() const { return texture.get(); }

  // Walking through the central perspective of the render display (view
  // kind 6, display mode 4; elsewhere nothing happens). Each applies the
  // camera: the kernel's central view follows it and the view is redrawn.
  // Sideways and forward in view coordinates; forward steps shorten the eye
  // distance (not below 0.1).
  void WalkMove(double sideways, double forward) override;
  void WalkPan(double sideways, double upward) override;
  void WalkShift(double dx, double dy, double dz) override;
  bool WalkCamera(double* eye, double* target) const override;
  // Turns the heading (positive: clockwise seen from above) and lowers the
  // view by tilt; 0 with the message 10237 where the view would tilt to
  // 89.99 degrees or beyond.
  int32_t WalkTurn(double turn, double tilt, int32_t apply) override;
  // The line of sight made level, up straight up.
  void WalkLevel() override;
  void WalkApply() override;
  void SetFilledAreaReplay(int32_t on) override { filledAreaReplay = on != 0 ? 1 : 0; }
  // The sky of background kind 4 (the sky dome) or 5 (the panorama picture)
  // as the engine's sky light and the world's sky box, made by the light-map
  // bridge; another kind removes it. A kind given again keeps the sky, so
  // that new values arrive after another kind.
  void SetSkyBackground(int32_t kind) override;

  Camera camera;
  int32_t dataset = -1;
  double window[4] = {0, 0, 1, 1};
  // The viewport of the last SetupView: left, bottom, width, height.
  int32_t viewport[4] = {0, 0, 0, 0};
  double eyeDistance = 1;
  double farDistance = 2;
  double colour[3] = {1, 1, 1};
  double transparency = 0;
  double reflection = 0;
  int32_t sceneState = 0;
  // 1 while faces are drawn directly instead of being added to the scene.
  int32_t directDrawing = 0;
  int32_t colourChanged = 1;
  // The view keeps no cache of filled areas to replay yet; the switch is
  // kept for when it does.
  int32_t filledAreaReplay = 1;
  // The bitmaps of the picture-cache folder this scene made.
  std::unordered_set<std::string> textureFiles;

 private:
  friend void DrawModelDirect(Ogl3D& view);
  // Sends the camera to the engine.
  void ApplyCamera();
  bool Walking() const;
  // Eye and target moved in view coordinates.
  void MoveInView(double dx, double dy, double dz);

  OglSurface* surface = nullptr;
  std::unique_ptr<Ogl_Texture> texture;
  // While the scene is built or an object added: the triangulator is shared.
  bool visiting = false;
  // The sink and visitor of the update between BeginUpdate and EndUpdate.
  std::unique_ptr<Ogl3DSink> updateSink;
  std::unique_ptr<VisitorRender> updateVisitor;
};

// One frame of the whole model drawn directly by the view (its context
// current, its direct drawing on): the engine's dataset and background,
// then the opaque faces and, with blending and without depth writes, the
// transparent ones.
void DrawModelDirect(Ogl3D& view);

// The texture map's settings file, when one beside it names a picture or a
// local ambient light, else its picture file; null when the picture to
// measure cannot be read. matrix gets the face's texture matrix. The result
// stays valid until the next call.
const std::string* ResolveMapPicture(const TexturMap& map, int32_t area, const double normal[3], double matrix[16]);
// A texture file's first level as a 32-bit bitmap; with r at 0 or above
// framed by a pixel of that colour. 1 on success, else 0.
int32_t ConvertMapFile(const std::string& source, const std::string& target, int32_t r, int32_t g, int32_t b);
// The size of a texture file or of a picture the codec reads.
bool TexturePictureSize(const std::string& path, int32_t& width, int32_t& height);

// The face sink that adds the render visitor's triangles to a view's scene.
class Ogl3DSink : public FaceSink {
 public:
  explicit Ogl3DSink(Ogl3D& view) : m_view(view) {}
  void SetColor(double red, double green, double blue, double transparency, double reflection) override;
  void SetTexture(int32_t material, int32_t figures, const Punkt3D& normal) override;
  void SetBothSides(int32_t flag) override;
  void DrawTriangle(int32_t number, const Punkt3D corner[3], const Punkt3D normal[3]) override;

 private:
  Ogl3D& m_view;
};
