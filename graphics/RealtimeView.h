#pragma once

#include <memory>

#include <cstdint>
#include <string>

class MPic32;
struct Box;

// What the scene commands, the kernel and the drawing view reach of the
// real-time 3D view of the active drawing view, without the engine: the
// view itself lives in the program with its OpenGL context and registers
// itself here as the current one.
// Film frames rendered from a camera: eye, target and up in world
// coordinates, the horizontal opening angle (radians), the near distance.
class FilmFrameRenderer {
 public:
  virtual ~FilmFrameRenderer() = default;
  virtual void RenderFrame(const double eye[3], const double target[3], const double up[3], double fieldOfView,
                           double nearPlane) = 0;
  // The frames that follow go into this buffer, of the first one's size.
  virtual void RenderInto(uint8_t* buffer) = 0;
};

class RealtimeView {
 public:
  virtual ~RealtimeView() = default;
  // 1 while the view has its rendering context.
  virtual int32_t IsActive() const = 0;
  // Makes the view ready to render frames (films, the camera's preview)
  // whether or not it is shown; false when it cannot render.
  virtual bool PrepareForFrames() { return IsActive() != 0; }
  // 0 no scene, 1 scene built, 2 built and light maps computed.
  virtual int32_t SceneState() const = 0;
  virtual void SetSceneState(int32_t state) = 0;
  // 1 when the whole model's scene was built; 0 when inactive, already
  // built or cancelled.
  virtual int32_t BuildScene() = 0;
  virtual void ClearScene() = 0;
  // Removes the engine geometry of one object id.
  virtual void DeleteObject(int32_t objectId) = 0;
  // Adds a model object that came back (switched on again) to the built
  // scene, in place of what it had there.
  virtual void AddObject(int32_t /*obj*/) {}
  // An update of the built scene: the objects visited between BeginUpdate
  // and EndUpdate add their geometry again (the caller took their old
  // geometry out first). UpdateObject answers the scene error its faces
  // raised (then reset), 0 when none.
  virtual void BeginUpdate() {}
  virtual int32_t UpdateObject(int32_t /*obj*/) { return 0; }
  virtual void EndUpdate() {}

  // Walking (only while the render display shows the perspective): the
  // camera's eye and target, false when there is no camera to walk with.
  virtual bool WalkCamera(double* /*eye*/, double* /*target*/) const { return false; }
  // Eye and target moved by (dx, dy, dz) in world coordinates.
  virtual void WalkShift(double /*dx*/, double /*dy*/, double /*dz*/) {}
  // The line of sight turned about the eye; 0 when refused.
  virtual int32_t WalkTurn(double /*turn*/, double /*tilt*/, int32_t /*apply*/) { return 0; }
  // Eye and target moved sideways and into the view, or in the view plane.
  virtual void WalkMove(double /*sideways*/, double /*forward*/) {}
  virtual void WalkPan(double /*sideways*/, double /*upward*/) {}
  // The line of sight made level.
  virtual void WalkLevel() {}
  // The camera as turned or moved so far, applied and drawn.
  virtual void WalkApply() {}
  // Whether the redraws replay the cached filled areas (off while walking
  // and orbiting).
  virtual void SetFilledAreaReplay(int32_t /*on*/) {}
  // The sky of the background kind (4 sky dome, 5 panorama); any other kind
  // removes it, so that the next frame builds it again.
  virtual void SetSkyBackground(int32_t /*kind*/) {}
  // The section box (view coordinates), width x height pixels on the
  // screen, rendered into the picture, which has the size wanted (RGBA as
  // read from the frame, rows bottom-up); keepBackground shows the
  // picture's content behind the model. False when the view cannot render.
  virtual bool RenderSection(const Box& /*box*/, int32_t /*width*/, int32_t /*height*/, MPic32& /*picture*/,
                             bool /*keepBackground*/) {
    return false;
  }
  // A renderer of film frames into the caller's buffer of width x height
  // pixels (RGBA, rows bottom-up; it stays the caller's); null when the
  // view cannot render.
  virtual std::unique_ptr<FilmFrameRenderer> NewFilmRenderer(uint8_t* /*buffer*/, int32_t /*width*/,
                                                             int32_t /*height*/) {
    return nullptr;
  }
};

// The current view (null when none).
RealtimeView* CurrentRealtimeView();
// Installs the current view; answers the previous one.
RealtimeView* SetCurrentRealtimeView(RealtimeView* view);

// Called by the kernel when it deletes model geometry: the engine objects of
// that id leave the current view's scene. The current view installs it with
// the kernel (and OGLADDOBJ for objects switched on again).
void OGLDELOBJ(const int32_t& objectId);
void OGLADDOBJ(const int32_t& obj);

// The progress of a long run of the real-time view (a scene build): the
// program shows a dialog with a cancel button, tests record.
class RealtimeProgress {
 public:
  virtual ~RealtimeProgress() = default;
  virtual void Open(int32_t messageId) = 0;
  virtual void Show(int32_t percent) = 0;
  // The dialog's message line (UTF-8).
  virtual void ShowMessage(const std::string& /*text*/) {}
  // Lets waiting window messages through; false once the user cancelled.
  virtual bool KeepGoing() = 0;
  virtual void Close() = 0;
};
// The installed progress (never null: without one, nothing is shown and
// nothing cancels).
RealtimeProgress& GetRealtimeProgress();
RealtimeProgress* SetRealtimeProgress(RealtimeProgress* progress);
