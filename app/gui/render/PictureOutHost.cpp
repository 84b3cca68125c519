#include "app/gui/render/PictureOutHost.h"

#include <wx/app.h>
#include <wx/dcprint.h>
#include <wx/event.h>
#include <wx/print.h>

#include "app/gui/FileMenu.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ViewPrintout.h"
#include "app/gui/WxIds.h"
#include "app/shell/FileSendChoice.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/PrintLayout.h"
#include "app/shell/SendFile.h"

int32_t WxPictureOutHost::ChooseFile(const std::string& title, int32_t param, int32_t slot, const std::string& filter,
                                     int32_t& filterIndex) {
  return ChooseFileForParameter(title, param, slot, filter, filterIndex, true);
}

void WxPictureOutHost::SendFile(const std::string& path) { SendFileByMail(path, 1); }

double WxPictureOutHost::PrintFactor(int32_t quality, int32_t width, int32_t height) {
  PrinterMetrics m;
  // A print into a file is laid out by our own writer: asking the
  // toolkit for a printer's page there would need a print job.
  if (!FilePrintMetrics(PrinterChoice().GetPrintData(), m)) {
    wxPrinterDC dc(PrinterChoice().GetPrintData());
    if (!dc.IsOk()) return 1.0;
    dc.GetSize(&m.width, &m.height);
    dc.GetSizeMM(&m.widthMM, &m.heightMM);
    const wxRect paper = dc.GetPaperRect();
    m.physicalWidth = paper.width;
    m.physicalHeight = paper.height;
    m.offsetX = -paper.x;
    m.offsetY = -paper.y;
  }
  const PrintRect area = GetPrintableRect(m, PrintMargins());
  return PrintPictureFactor(quality, area.width - area.x, area.height - area.y, width, height);
}

bool WxPictureOutHost::PrinterChosen() {
  if (IsPrinterChosen(PrinterChoice().GetPrintData())) return true;
  // A new user's first print: the printer dialog, as Datei >
  // Druckereinrichtung shows it.
  ShowPrintSetup(MainWindow());
  return IsPrinterChosen(PrinterChoice().GetPrintData());
}

MPic32* WxPictureOutHost::PrintPicture() {
  OrvEingabe* view = GetActiveView();
  return view ? view->GetPrintPicture() : nullptr;
}

void WxPictureOutHost::PrintDirect() {
  wxWindow* frame = MainWindow();
  if (!frame) return;
  auto* e = new wxCommandEvent(wxEVT_MENU, ToWxId(kIdFilePrintDirect));
  e->SetEventObject(frame);
  frame->GetEventHandler()->QueueEvent(e);
}

void InstallPictureOutHost() {
  static WxPictureOutHost host;
  SetPictureOutHost(&host);
}
