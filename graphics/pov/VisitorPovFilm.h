#pragma once

#include <cstdint>
#include <string>

#include "graphics/pov/VisitorPov.h"

class FilmPfad;

// The POV-Ray scene of a whole film: the model, textures and lights as in
// a picture, with the film's lighting, sun, background, trace level and
// radiosity, written into the folder of the film (path slot 46) under the
// film's name (parameter 5597). The scene has no camera of its own: it
// includes "<scene>.cam", where WriteCameraFile puts one camera a frame in
// arrays that POV-Ray's clock walks, and "<scene>.ini" holds the animation
// settings (frames 1 to N, the film's picture size).
class VisitorPovFilm : public VisitorPov {
 public:
  void Setup() override;
  std::string GetExportFolder() override;
  void TakeSceneName() override;
  void GetSun(double& percent, double& x, double& y, double& z) override;
  void WriteOutputOptions() override;
  void WriteGlobalSettings() override;
  void WriteCamera() override;

  // The camera file of the path's frames (frameCount N of them) and the
  // render settings file; 1, or 0 with the pending message 10091 and the
  // file's path when one cannot be opened.
  int32_t WriteCameraFile(const FilmPfad& path, int32_t frameCount);

  const std::string& CameraPath() const { return m_cameraPath; }
  std::string SettingsPath() const;

 private:
  std::string m_cameraPath;
};
