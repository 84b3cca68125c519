#pragma once

// The per-context state of the exported interface: lighting switches, the
// background picture, the view, the camera and the render state shared by
// the frame functions and texture binding. One record exists (key 0); it is
// made over the caller's current OpenGL context on first need. Written to and
// read from a scene as the element "tirkPerContextData".

#include "APIs/TirkCamera.h"
#include "Gpu/VexaView.h"
#include "Scene/RenderState.h"
#include "Vexa/Pointer.h"
#include "Vexa/Types.h"
#include "Xml/Storable.h"

#include <cstdint>
#include <memory>

namespace dadozur {

class CoreTexture;
class VlmContext;

// Called with (phase code, address of the progress 0..1); the answer
// kProgressCancel asks the engine to stop.
using ProgressCallback = int (*)(int32_t phase, double* progress);
constexpr int kProgressCancel = 0x3105;

class TirkPerContextData : public Storable {
 public:
  // Touches no GL: the view is made by getPerContextData.
  TirkPerContextData();
  virtual ~TirkPerContextData();
  TirkPerContextData(const TirkPerContextData&) = delete;
  TirkPerContextData& operator=(const TirkPerContextData&) = delete;

  // A progress callback for scene saving and loading; the light-map
  // context's host callback takes its place when one is registered there.
  ProgressCallback getProgressCallback() const { return m_progressCallback; }
  void setProgressCallback(ProgressCallback callback) { m_progressCallback = callback; }

  // The switches, the texture manager, the view and the background picture.
  void save(SaveContext& context) override;
  // Reads them back; the runtime's light colours and switches stay as they are.
  void initFromXml(SaveContext& context) override;

  float globalAmbient = 0.3f;
  bool globalReflectivity = true;
  bool globalBackfaceCulling = true;
  // The handle as the host gave it (not reference-held); null: none.
  CoreTexture* backgroundTexture = nullptr;
  Vec2f backgroundLower{0.0f, 0.0f};
  Vec2f backgroundUpper{1.0f, 1.0f};
  Pointer<VexaView> view;
  TirkCamera camera;
  RenderState renderState;
  // The light-map context: host callback, reporter and parameter target.
  std::unique_ptr<VlmContext> vlmContext;
  // Whether the view's OpenGL defaults went to a context: false while the
  // record was made with none current (the light-map functions make it on
  // first need too); the first later call with one current sets them up.
  bool glSetUp = false;

 private:
  ProgressCallback m_progressCallback = nullptr;
};

// The record under key 0, made on first use over the current GL context
// (the runtime must exist); made with none current, its view's GL defaults
// go to the first context current at a later call. Throws OutOfMemoryException when it cannot be made.
TirkPerContextData* getPerContextData();
// The record if it exists, else null (never creates one).
TirkPerContextData* findPerContextData();
// The light-map context of the record under key 0 (the record made when
// needed): the light-map functions reach theirs only through it.
VlmContext& getVlmContext();

}  // namespace dadozur
