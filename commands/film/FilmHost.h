#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "commands/HostDialogCommand.h"
#include "io/film/AviFile.h"

// The windows a film production needs, which the program installs and
// tests replace: the AVI file dialog with "Senden", the progress window
// with its Cancel, the frame preview and the send-by-mail dialog.
class FilmHost {
 public:
  virtual ~FilmHost() = default;
  // The save dialog of the film's AVI file (the proposal is parameter
  // 5597 in path slot 46; the choice goes back into both): 0 cancelled,
  // 1 save, 2 save and send.
  virtual int32_t ChooseAviFile() = 0;
  // The progress window with the text of the string id; SetProgress in
  // percent; KeepGoing lets the windows' events through and is false once
  // the user cancelled.
  virtual void OpenProgress(int32_t textId) = 0;
  virtual void SetProgress(int32_t percent) = 0;
  virtual bool KeepGoing() = 0;
  virtual void CloseProgress() = 0;
  // The preview of the frames (parameter 5785 on): opened with its caption
  // over the frame picture (24-bit rows of the header), shown again after
  // every frame; the user may close it, which the production does not
  // notice.
  virtual void OpenPreview(const std::string& caption, const avi::BitmapInfoHeader& header,
                           const uint8_t* pixels) = 0;
  virtual void UpdatePreview(const std::string& caption) = 0;
  virtual void ClosePreview() = 0;
  // The send-by-mail dialog for the finished film.
  virtual void SendFile(const std::string& path) = 0;
  // The dialog that cuts films together (commands/film/AviCombination.h).
  virtual void RunAviCombination() {}
  // The camera values' dialogs, 1684 "Pfadparameter" and 1685
  // "Kameraparameter": 1 OK, 2 cancelled.
  virtual int32_t RunCameraParameters(int32_t /*dialogId*/) { return 2; }
  // The film settings sheet "Bild-Parameter" (pathCurrent: the film command
  // holds a camera path, at which the user may ask to store the settings):
  // 1 when the settings are to be stored at that path, else 0.
  virtual int32_t RunFilmSettings(bool /*pathCurrent*/) { return 0; }
  // The camera command's modeless preview "Vorschau Kamera": opened once
  // (onClose runs when the user closes it), its picture (rows of RGBA
  // bottom-up, width x height; null: none, shown black) shown scaled to
  // fit, and closed by the command. It comes back where the user left it.
  virtual void OpenCameraPreview(std::function<void()> /*onClose*/) {}
  virtual void SetCameraPicture(const uint8_t* /*rgba*/, int32_t /*width*/, int32_t /*height*/) {}
  virtual void CloseCameraPreview() {}
};

// Installs the host (null: none; the film command is not available then);
// returns the previous one.
FilmHost* SetFilmHost(FilmHost* host);
FilmHost* GetFilmHost();

// The film menu's dialog commands.
using FilmDialogCommand = HostDialogCommand<FilmHost, GetFilmHost>;

// The divisor of the frame preview: the smallest k at which the frame,
// w / k by h / k (whole-number division), fits 450 x 450.
int32_t FilmPreviewDivisor(int32_t width, int32_t height);
