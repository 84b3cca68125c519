#pragma once

#include "app/ScreenColours.h"
#include "commands/Command.h"

#include <array>
#include <cstdint>
#include <string>

class GraphikInput;

// The colour management: the page "Allgemeines" (cursor, marker and
// locked-layer colours, kept in the settings files) and the page
// "Zeichnung", which edits a working copy of the screen palette through the
// current colour. This is the sheet's content; the GUI shows it
// (FarbenSheetHost).

// The colour the page "Zeichnung" edits before it goes into an entry; it
// keeps its value from one opening of the sheet to the next.
struct CurrentColour {
  int32_t red = 255;
  int32_t green = 255;
  int32_t blue = 255;
};
CurrentColour& FarbenCurrentColour();
// The page the sheet opens on: the one active when it was last closed; the
// first time "Zeichnung" (1).
int32_t& FarbenRememberedPage();

class FarbenSheet {
 public:
  // The page "Zeichnung" opens: the palette in use into the working copy.
  void OpenDrawingPage();
  // The rows of the list: "%3d:  %3d, %3d, %3d".
  int32_t RowCount() const { return 256; }
  std::string RowText(int32_t row) const;
  // Scheme 1 to 5 (the position in the scheme list plus 1) into the
  // working copy.
  void LoadScheme(int32_t position);
  // The working copy as the user's screen colours.
  void SaveScheme() const;
  // The current colour from an entry, and an entry from the current colour;
  // a row outside the list does nothing.
  void TakeEntry(int32_t row);
  void ReplaceEntry(int32_t row);
  // A component's edit changed (0 red, 1 green, 2 blue): a number 0..255
  // becomes the component; answers the text the edit shows afterwards.
  std::string ComponentChanged(int32_t component, const std::string& text);
  // Saving and replacing are offered unless the settings are locked.
  bool SaveAllowed() const;
  // OK of the page "Allgemeines": the colours into the settings files;
  // answers whether the drawing must be redrawn (marker, locked-layer or
  // reference colour changed; the cursor colour alone does not).
  static bool ApplyGeneralPage();

  ScreenPalette work;
};

// The GUI's side: shows the sheet modally and puts a palette on the screen.
class FarbenSheetHost {
 public:
  virtual ~FarbenSheetHost() = default;
  virtual void RunSheet(FarbenSheet& sheet) = 0;
};
FarbenSheetHost* SetFarbenSheetHost(FarbenSheetHost* host);
bool FarbenSheetAvailable();

// The colour management (1047): shows its sheet and ends. It is there once
// the program's windows can show the sheet.
class FarbenCmd0 : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};

// The next colour (1310, F2): the current colour (5008) runs 1, 2, ..., 7,
// 1; any other value restarts at 1.
class FarbenCmdIncrement : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};
