#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/film/AviFile.h"

class FilmPfad;
class FilmHost;
class RealtimeView;
class RtAvi;

// The walk-through film of a camera path rendered frame by frame in the
// real-time view: an AVI film (parameter 5592), a folder of frame bitmaps
// beside it (5593, "<name>_bmp", each frame its nine-digit name), or both;
// still pictures (5579 = 1) make bitmaps only. Frames of 5143 x 5144 pixels
// at 5589 frames a second, walking at 5590 metres a second. The AVI's name
// comes from the host's file dialog; parameter 5597 is empty afterwards.
// The message id of the failure, already shown (0 success, 1 and 10001 a
// cancel without a message); a cancelled production keeps the frames made.
int32_t MakeOglFilm(const FilmPfad& path, RealtimeView& view, FilmHost& host);

// The film's paths: the AVI of parameter 5597 in path slot 46 and its
// bitmap folder (the AVI path without its last four characters and "_bmp").
std::string FilmAviPath();
std::string FilmBitmapFolder(const std::string& aviPath);
// The frames' header: 5143 x 5144 pixels (at least 1 each), 24 bits.
avi::BitmapInfoHeader FilmFrameHeader();
// A bottom-up 24-bit bitmap file of the frame's rows; false when it cannot
// be written.
bool SaveFilmBitmap(const std::string& path, const avi::BitmapInfoHeader& header, const std::vector<uint8_t>& rows);
// The folder, made when missing; false when it cannot be.
bool MakeFilmFolder(const std::string& folder);
// The film's outputs opened while message is 0: with avi the stream of the
// header at the rate (on failure its message, text the AVI's path); with
// bitmaps the folder, whose failure beside an AVI is a warning that turns
// the bitmaps off, and without one message 10088 with text the folder.
void OpenFilmOutputs(RtAvi& film, const avi::BitmapInfoHeader& header, int32_t rate, bool avi, bool& bitmaps,
                     const std::string& aviPath, const std::string& folder, int32_t& message, std::string& text);
