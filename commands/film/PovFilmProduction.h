#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace avi {
struct BitmapInfoHeader;
}
class FilmPfad;
class FilmHost;
class GraphikOutput;

// The walk-through film of a camera path rendered by POV-Ray: the film
// scene with its camera and settings files written into the film's folder
// (path slot 46) under its name (5597), POV-Ray run once over all frames
// (started with an argument vector, its own settings files untouched),
// and each frame taken over as soon as POV-Ray has finished it: into the
// AVI film, as "<frame name>.bmp" into the bitmap folder and into the
// preview, the progress counting the frames taken over. A cancel keeps the
// frames taken over in the film.
// The message id of the failure, already shown (0 success, 1 a cancel
// without a message); parameter 5597 is empty afterwards.
int32_t MakePovFilm(const FilmPfad& path, GraphikOutput& output, FilmHost& host);

// The argument vector of POV-Ray for a film scene, run in the scene's
// folder: the program, the scene's settings file, the scene, the frames'
// names ("<base>N.tga"), each by its name in that folder in POV-Ray's
// double quotes; the library folders (the folder and its "_tmpdib",
// relative to it), no display, Targa pictures without alpha. Empty without
// a POV-Ray program.
std::vector<std::string> PovFilmCommandLine(const std::string& povray, const std::string& scene,
                                            const std::string& settings, const std::string& framesBase);
// The file POV-Ray writes for frame k of n: the base, k with as many digits
// as n has, ".tga".
std::string PovFrameFile(const std::string& framesBase, int32_t k, int32_t n);
// A frame POV-Ray wrote (an uncompressed Targa picture of 24 or 32 bits) as
// the bottom-up 24-bit rows of the film's header; false for another form or
// size, or a file that ends early.
bool ReadPovFrame(const std::string& file, const avi::BitmapInfoHeader& header, std::vector<uint8_t>& rows);
