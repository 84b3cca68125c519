#pragma once

#include "graphics/DrawServices.h"
#include "graphics/ScreenKernelServices.h"

// The graphics library's way to the drawing view: its saved windows, its
// prompt, its commands and the document it shows.
class ViewDrawServices : public DrawServices {
 public:
  bool HasActiveView() override;
  GraphikOutput* ActiveViewOutput() override;
  void SetSavedWindow(int32_t n, const Box& box) override;
  int32_t GetSavedWindow(int32_t n, Box& box) override;
  int32_t SelectSavedWindow(int32_t n, int32_t redraw) override;
  int32_t GetSavedWindowNumber() override;
  void SetSavedWindowNumber(int32_t n) override;
  std::u16string GetPromptText() override;
  void SetPromptText(std::u16string_view text) override;
  void SetDocumentModified() override;
  void RedrawActiveView() override;
  int32_t MainFrameLeftToolbarSet() override;
  // The element of the parameter take-over is forgotten, so that a new or
  // emptied drawing does not hand it to the next input command.
  void ClearAttributeSource() override;
};

// The kernel's services in the program: its parameters are the current
// document's (kernel number n is parameter 5000 + n) and its zoom windows
// those of the active view.
class ViewKernelServices : public ScreenKernelServices {
 public:
  // Kernel messages in the program's warning box (CADMSGBOX, nothing while a
  // macro runs), texts from the string table and the status bar of the main
  // window.
  void MELDUNG(int32_t n) override;
  void CADTEXT(int32_t n, char16_t* buffer, int32_t capacity) override;
  void CADMESSAGE(int32_t n) override;
  // Through PARGETD and PARSETD; a read of a number without a parameter is
  // written to the debug file.
  double GETPAR(int32_t n) override;
  int32_t IGTPAR(int32_t n) override;
  void PUTPAR(int32_t n, double value) override;
  void GETZOOMBOXES(int32_t& number, double windows[10][4]) override;
  void SETZOOMBOXES(int32_t number, const double windows[10][4]) override;
  void ANSFENSTPRUEF(double windows[10][4]) override;
  void PUTPARTXT(int32_t n, std::u16string_view text) override;
  std::u16string GETPARTXT(int32_t n) override;
  // The stored views' and the named views' window sets fitted into window 0.
  void ANSFENSTALLE() override;
  // The named sections' side of storing and fitting views.
  void SCHNITTSPEICH(int32_t mode) override;
};

// Fits a window set into window 0 of the active view (nothing without one).
void FitZoomWindows(double set[10][4]);
