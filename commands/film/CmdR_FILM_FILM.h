#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"

class FilmPfad;

// "Film berechnen" (2264): a point picks a camera path (its film settings
// go into the parameters while it is held, and it shows highlighted); F1 makes its film through the
// real-time view (parameter 5759 = 1) or POV-Ray (2), and the command stays with the path
// for further films; Backspace or the command's end give the path up and
// bring the user's film settings back. Available while the program's film
// windows (FilmHost) are installed.
class CmdR_FILM_FILM : public Cmd_EinPunkt {
 public:
  CmdR_FILM_FILM();

  bool Available() const override;
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void OnF1(GraphikInput& view) override;
  void Reset() override;

  const FilmPfad* Path() const { return m_path; }

 private:
  FilmPfad* m_path = nullptr;
  int32_t m_picked = 0;  // the picked path, highlighted in marker slot 4
};

// The object number of the camera path the film command holds, 0 when none.
int32_t& CurrentFilmPathElement();
