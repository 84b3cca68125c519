#pragma once

#include <cstdint>

#include "commands/film/FilmHost.h"

// The dialogs of the camera values and of the film settings, opened from
// the bars of the camera path commands on top of the running command.

// The lens as focal length (millimetres of a 35 mm camera) and as opening
// angle (radians), tied through the half diagonal 21.4 of the picture.
int32_t FocalLengthOfAngle(double angle);
double OpeningAngleOfFocalLength(double focalLength);

// 1684 "Pfadparameter" (the camera values and the rounding length) and
// 1685 "Kameraparameter" (the camera values): on working copies that OK
// gives to the document.
class Cmd_DLG_FILM_PFADPAR : public FilmDialogCommand {
 private:
  void Run(GraphikInput& view, FilmHost& host) override;
};
class Cmd_DLG_FILM_KAMERAPAR : public FilmDialogCommand {
 private:
  void Run(GraphikInput& view, FilmHost& host) override;
};

// 1683 "Bild-Parameter": the film settings sheet; when the user asks for it,
// the settings are stored with the camera path the film command holds.
class Cmd_DLG_FILM_BILDPAR : public FilmDialogCommand {
 private:
  void Run(GraphikInput& view, FilmHost& host) override;
};

// Stores the name (parameter 5142) and the film settings of the parameters
// with the camera path object, in place: no undo step, nothing drawn. A
// number that names no camera path changes nothing.
void StoreFilmPfadSettings(int32_t obj);

// The eight standard picture sizes of the film settings, in list order.
struct FilmPictureSize {
  int32_t width, height;
};
constexpr int kFilmStandardSizeCount = 8;
extern const FilmPictureSize kFilmStandardSizes[kFilmStandardSizeCount];
// The index of the standard size w x h, -1 when it is none.
int FilmStandardSizeIndex(int32_t width, int32_t height);

// The frame count and length in seconds of the shared camera path's film
// for the mode (1 still pictures, 2 film), the speed in metres per second
// and the frames per second; false without a shared path or frames.
bool FilmLengthOfSharedPath(int32_t mode, double speed, double framesPerSecond, int32_t& frames, double& seconds);
