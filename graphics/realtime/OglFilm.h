#pragma once

#include "graphics/realtime/Ogl3D.h"

#include <cstdint>

// The model seen from a camera, rendered into memory instead of onto the
// screen: the base keeps the camera, the model's extent and the background
// of the last frame.
class Ogl0 {
 public:
  Ogl0() = default;
  virtual ~Ogl0() = default;
  Ogl0(const Ogl0&) = delete;
  Ogl0& operator=(const Ogl0&) = delete;

  // The model extent of the objects of a kernel list: min x, max x, min y,
  // max y, min z, max z; all 0 when the list holds nothing.
  void ComputeExtent(int32_t objectList);
  // Sends the camera to the engine.
  virtual void ApplyCamera();

  float background[3] = {0, 0, 0};
  int32_t width = 0;
  int32_t height = 0;
  double extent[6] = {0, 0, 0, 0, 0, 0};
  int32_t extentValid = 0;
  Ogl3D::Camera camera;
};

// Frames of a film (or a symbol's preview) from a given camera, rendered
// into the caller's buffer of width x height pixels (RGBA, rows bottom-up),
// which stays the caller's. The model's extent is measured on the first
// frame and kept for the later ones.
class Ogl_Film : public Ogl0 {
 public:
  Ogl_Film(uint8_t* buffer, int32_t width, int32_t height);
  // A sky the frames made goes, so that the view makes its own again.
  ~Ogl_Film() override;

  // One frame: eye, target and up in world coordinates, the horizontal
  // opening angle in radians and the near distance. The buffer is filled
  // with the fill byte first, so what is not drawn stays mid-grey; nothing
  // else is written without an active current 3D view.
  void RenderFrame(const double eye[3], const double target[3], const double up[3], double fieldOfView,
                   double nearPlane);
  // The frame drawn directly by the view (without a kept scene), tile by
  // tile with the frustum split when the buffer is larger than its window.
  void RenderFrameDirect(Ogl3D& view, double fieldOfView, double nearPlane, double farPlane);

  // The window of the frustum at the near distance for the buffer's shape:
  // left, right, bottom, top.
  void Frustum(double fieldOfView, double nearPlane, double lrbt[4]) const;
  // The far distance of a frame seen from the eye: beyond the farthest
  // corner of the model's extent.
  double FarDistance(const double eye[3], double nearPlane) const;

  uint8_t* buffer = nullptr;

 private:
  // The sky light and box of the light-map bridge are the film's sky dome
  // (made on the first frame that needs it).
  bool m_skyMade = false;
};

// The byte every frame's buffer is filled with before rendering; every
// Ogl_Film sets it to 128 again.
uint8_t& FilmFillByte();

// The background of the film frames, taken from the film background in
// force (params/film/FilmBackground.h) before each frame: a colour
// background gives its colour, a sky dome its sky (the colour stands behind
// it: its zenith colour), any other kind the drawing's background colour.
class FilmFrameBackground {
 public:
  void LoadAndMakeCurrent();
  // The sky of the frames (0 none, 1 the sky dome).
  int32_t SkyKind() const { return m_sky; }
  // Red, green and blue from 0 to 1.
  const float* Colour() const { return m_colour; }

 private:
  int32_t m_sky = 0;
  float m_colour[3] = {1, 1, 1};
};
FilmFrameBackground& CurrentFilmFrameBackground();

