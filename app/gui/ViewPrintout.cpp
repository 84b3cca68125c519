#include "app/gui/ViewPrintout.h"

#include "app/ErrorReport.h"
#include "app/FileVersion.h"
#include "app/gui/COrvApp.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/PrintSettings.h"
#include "graphics/MPic32.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/dib.h"

#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace {

// A 24- or 32-bit bottom-up picture as an image; an empty image for others.
wxImage PictureImage(const MPic32& pic) {
  const int w = pic.Width(), h = pic.Height(), bits = pic.BitCount();
  if (w <= 0 || h <= 0 || !pic.Bits() || (bits != 24 && bits != 32)) return {};
  wxImage image(w, h, false);
  const int bytes = bits / 8;
  const int row = DibRowBytes(w, bits);
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = pic.Bits() + std::size_t(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      unsigned char* d = rgb + 3 * (std::size_t(y) * w + x);
      d[0] = s[x * bytes + 2];
      d[1] = s[x * bytes + 1];
      d[2] = s[x * bytes];
    }
  }
  return image;
}

class ViewPrintout : public wxPrintout {
 public:
  ViewPrintout() : wxPrintout(COrvApp::Title()) {}
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *maxPage = *from = *to = 1;
  }
  bool OnPrintPage(int) override {
    wxDC* dc = GetDC();
    OrvEingabe* view = GetActiveView();
    if (!dc || !view) return true;
    PrinterMetrics m;
    int w = 0, h = 0;
    dc->GetSize(&w, &h);
    m.width = w;
    m.height = h;
    dc->GetSizeMM(&m.widthMM, &m.heightMM);
    const wxRect paper = GetPaperRectPixels();
    m.physicalWidth = paper.width;
    m.physicalHeight = paper.height;
    m.offsetX = -paper.x;
    m.offsetY = -paper.y;
    // In the construction menu the page shows the plan: drawn anew at the
    // resolution the print quality asks of the printable area. The render
    // menu prints the picture its print command rendered.
    if (view->MainFrameLeftGroup() != 4 && ParInt(kParRenderMode) != 4) {
      const PrintRect area = GetPrintableRect(m, PrintMargins());
      const double factor = PrintPictureFactor(ParInt(kParPrintQuality), area.width - area.x, area.height - area.y,
                                               view->Canvas().Width(), view->Canvas().Height());
      if (const int32_t error = view->DrawPlanPicture(factor)) {
        ShowError(nullptr, error, 0);
        return true;
      }
    }
    MPic32* pic = view->GetPrintPicture();
    if (!pic) return true;
    const wxImage image = PictureImage(*pic);
    if (!image.IsOk()) return true;
    const PrintRect r = PlacePrintPicture(m, PrintMargins(), image.GetWidth(), image.GetHeight(),
                                          ParInt(kParCentreHorizontally) == 2, ParInt(kParCentreVertically) == 2);
    if (r.width <= 0 || r.height <= 0) return true;
    dc->DrawBitmap(wxBitmap(image.Scale(r.width, r.height, wxIMAGE_QUALITY_NORMAL)), r.x, r.y, false);
    return true;
  }
};

}  // namespace

// The printer and its options, chosen in the printer setup.
wxPrintDialogData& PrinterChoice() {
  static wxPrintDialogData data;
  return data;
}

PageMargins& PrintMargins() { return CurrentPrintSettings().margins; }

void PrintViewPicture(wxWindow* frame, bool preview) {
  if (preview) {
    auto* p = new wxPrintPreview(new ViewPrintout, new ViewPrintout, &PrinterChoice());
    if (!p->IsOk()) {
      delete p;
      return;
    }
    auto* window = new wxPreviewFrame(p, frame, COrvApp::Title());
    window->Initialize();
    window->Show();
    return;
  }
  wxPrinter printer(&PrinterChoice());
  ViewPrintout printout;
  if (printer.Print(frame, &printout, true)) PrinterChoice() = printer.GetPrintDialogData();
}

void ShowPrintSetup(wxWindow* frame) {
  // Printer drivers may change the floating-point control word.
  FpuGuard guard;
  wxPrintDialogData setup(PrinterChoice());
  wxPrintDialog dialog(frame, &setup);
  if (dialog.ShowModal() == wxID_OK) PrinterChoice() = dialog.GetPrintDialogData();
}

void ShowPageSetup(wxWindow* frame) {
  FpuGuard guard;
  PageMargins& margins = PrintMargins();
  wxPageSetupDialogData data(PrinterChoice().GetPrintData());
  data.EnableMargins(true);
  data.SetMarginTopLeft(wxPoint(margins.left, margins.top));
  data.SetMarginBottomRight(wxPoint(margins.right, margins.bottom));
  wxPageSetupDialog dialog(frame, &data);
  const int answer = dialog.ShowModal();
  const wxPageSetupDialogData& chosen = dialog.GetPageSetupDialogData();
  // The class library keeps margins in whole millimetres.
  if (answer == wxID_OK)
    margins = {chosen.GetMarginTopLeft().x, chosen.GetMarginTopLeft().y, chosen.GetMarginBottomRight().x,
               chosen.GetMarginBottomRight().y};
  // The printer of the dialog serves the printing that follows, also after Cancel.
  PrinterChoice().SetPrintData(chosen.GetPrintData());
  if (!chosen.GetPrintData().IsOk()) wxMessageBox("Kein Dialog", COrvApp::Title(), wxOK, frame);
}
