#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_SelFile.h"
#include "geom/Box.h"

class MPic32;

// What the picture commands need of the program around them: the save
// dialog with "Senden", the mail, the printer and the view's print picture.
// The GUI installs it; without one the commands are not available.
class PictureOutHost {
 public:
  virtual ~PictureOutHost() = default;
  // The save dialog for the parameter's file name (folder into the path
  // slot, the name with its extension into the parameter): 0 cancelled, 1
  // OK, 2 "Senden".
  virtual int32_t ChooseFile(const std::string& title, int32_t param, int32_t slot, const std::string& filter,
                             int32_t& filterIndex) = 0;
  // Mails a written file.
  virtual void SendFile(const std::string& path) = 0;
  // How many times its screen size (width x height pixels) a section is
  // rendered for the default printer at the print quality (2 "Entwurf" to
  // 4 "Präsentation"): a quarter, half or all of what fills the printable
  // area, within the pixel limit of print pictures, at least 1; 1 without a
  // printer.
  virtual double PrintFactor(int32_t quality, int32_t width, int32_t height) = 0;
  // Whether a printer (or a file to print into) is chosen for the direct
  // print; without one the printer choice is offered first. False when the
  // user left it without choosing: nothing is printed.
  virtual bool PrinterChosen() = 0;
  // The view's print picture (null when the view has none).
  virtual MPic32* PrintPicture() = 0;
  // Prints the print picture on the default printer, without a dialog,
  // once the command has returned.
  virtual void PrintDirect() = 0;
};

PictureOutHost* SetPictureOutHost(PictureOutHost* host);
PictureOutHost* GetPictureOutHost();

// The section of the rendered view that the bitmap export and the printing
// turn into a picture: two corners on pixel positions, shown as an inverted
// rectangle, or the whole view when F1 comes before. Points and F1 work only
// in the render display.
class CmdR_EXPT_Ausschnitt : public Cmd_EinPunkt {
 public:
  CmdR_EXPT_Ausschnitt(int32_t id, int32_t first, int32_t second, int32_t third, int32_t viewError);
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Reset() override;

  int32_t Step() const { return m_step; }
  // The section box (view coordinates) and its size in screen pixels, from
  // the two corners in step 2, else from the view's window.
  void Section(GraphikOutput& output, Box& box, int32_t& width, int32_t& height);

 protected:
  // 1 in the render display; otherwise the command's message is shown.
  bool InRenderDisplay() const;
  // After a complete picture: the section taken away.
  void Done();
  void InvertBox() const;

  GraphikInput* m_view = nullptr;
  std::u16string m_prompts[3];
  Marker m_marker;
  double m_first[2] = {0, 0}, m_second[2] = {0, 0};
  int32_t m_firstPixel[2] = {0, 0}, m_secondPixel[2] = {0, 0};
  Box m_box;
  int32_t m_viewError;
  int32_t m_step = 0;
};

// 2242 "Bitmap": F1 renders the section at 5790 times its pixel size and
// writes it to the file chosen for 5789, mailed after "Senden".
class CmdR_EXPT_BMP : public CmdR_EXPT_Ausschnitt {
 public:
  CmdR_EXPT_BMP();
  void OnF1(GraphikInput& view) override;
  void Export(GraphikInput& view);
};

// 2243 "Drucken": F1 renders the section at the resolution of the print
// quality 5791 and the printer page into the view's print picture and
// prints it.
class CmdR_EXPT_PRN : public CmdR_EXPT_Ausschnitt {
 public:
  CmdR_EXPT_PRN();
  void OnF1(GraphikInput& view) override;
  void Print(GraphikInput& view);
};

// The rendering both share: the section into the picture (already of its
// size) with the background behind the model and inside the foreground
// outlines, as a 24-bit picture. False when the real-time view cannot
// render.
bool RenderSection(GraphikInput& view, CmdR_EXPT_Ausschnitt& command, MPic32& picture);

// 1707: the bitmap file's name chosen in advance.
class Cmd_DLG_EXPT_BMPDATEI : public Cmd_SelFile {
 public:
  Cmd_DLG_EXPT_BMPDATEI();
};
