#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The background of a film, kept apart from the background of the view and
// of single pictures: a snapshot of the background parameters. Its users
// copy it field by field.
struct FilmBackground {
  // Background kinds (parameter 5217).
  static constexpr uint8_t kNotChosen = 0;
  static constexpr uint8_t kNone = 1;
  static constexpr uint8_t kColour = 2;
  static constexpr uint8_t kPicture = 3;
  static constexpr uint8_t kSkyDome = 4;
  static constexpr uint8_t kPanorama = 5;

  uint8_t red = 255;                                        // 5101
  uint8_t green = 255;                                      // 5102
  uint8_t blue = 255;                                       // 5103
  uint8_t spare = 255;                                      // not a parameter's
  uint8_t kind = kNotChosen;                                // 5217
  uint8_t haze = 2;                                         // 5805 "Trübung"
  uint8_t skyRed = 0, skyGreen = 128, skyBlue = 225;        // 5801 to 5803, the zenith
  uint8_t floorRed = 64, floorGreen = 128, floorBlue = 64;  // 5797 to 5799
  double skySeam;                                           // 5804, radians
  double floorSeam = 0;                                     // 5800, radians
  double startAngle;                                        // 5808, radians
  double horizon = 0;                                       // 5806, 0 bottom to 1 top
  double heightScale = 1;                                   // 5807
  std::string panoramaFile;                                 // 5796

  FilmBackground();
  // Into and from the background parameters of the current document; the
  // integers go into the 8-bit fields by their low byte.
  void ToParameters() const;
  void FromParameters();
};

// The film background in force for the whole run of the program.
FilmBackground& CurrentFilmBackground();

// The film background edited in the ordinary background dialog, which takes
// working copies of the background parameters when it opens and applies them
// to the parameters on OK. The record is in the parameters only while the
// dialog needs it: afterwards every background parameter has its value of
// before. A record of no kind yet starts as a colour background with the
// colours of the ordinary background. `openOrdinary` and `okOrdinary` are the
// ordinary dialog's own opening and OK.
void OpenFilmBackgroundDialog(FilmBackground& own, const std::function<void()>& openOrdinary);
void ApplyFilmBackgroundDialog(FilmBackground& own, const std::function<void()>& okOrdinary);
