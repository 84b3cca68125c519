#include "app/gui/ViewPrintout.h"

#include "app/ErrorReport.h"
#include "app/FileVersion.h"
#include "app/gui/COrvApp.h"
#include "app/gui/DibImage.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/PrintSettings.h"
#include "graphics/MPic32.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "platform/dib.h"
#include "platform/replacefile.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <algorithm>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <libintl.h>
#include <wx/gtk/print.h>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/generic/prntdlgg.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/paper.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace {

// A 24- or 32-bit bottom-up picture as an image; an empty image for others.
wxImage PictureImage(const MPic32& pic) { return DibImage(pic.Bits(), pic.Width(), pic.Height(), pic.BitCount()); }

class ViewPrintout : public wxPrintout {
 public:
  // Without a picture of its own, the active view's print picture.
  explicit ViewPrintout(MPic32* picture = nullptr) : wxPrintout(COrvApp::Title()), m_picture(picture) {}
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override {
    *minPage = *maxPage = *from = *to = 1;
  }
  bool OnPrintPage(int) override {
    wxDC* dc = GetDC();
    OrvEingabe* view = m_picture ? nullptr : GetActiveView();
    if (!dc || (!view && !m_picture)) return true;
    // The page as the printing set it up (a drawing context of a file
    // printer knows no size of its own).
    PrinterMetrics m;
    int w = 0, h = 0;
    GetPageSizePixels(&w, &h);
    m.width = w;
    m.height = h;
    GetPageSizeMM(&m.widthMM, &m.heightMM);
    const wxRect paper = GetPaperRectPixels();
    m.physicalWidth = paper.width;
    m.physicalHeight = paper.height;
    m.offsetX = -paper.x;
    m.offsetY = -paper.y;
    // In the construction menu the page shows the plan: drawn anew at the
    // resolution the print quality asks of the printable area. The render
    // menu prints the picture its print command rendered.
    if (view && view->MainFrameLeftGroup() != 4 && ParInt(kParRenderMode) != 4) {
      const PrintRect area = GetPrintableRect(m, PrintMargins());
      const double factor = PrintPictureFactor(ParInt(kParPrintQuality), area.width - area.x, area.height - area.y,
                                               view->Canvas().Width(), view->Canvas().Height());
      if (const int32_t error = view->DrawPlanPicture(factor)) {
        ShowError(nullptr, error, 0);
        return true;
      }
    }
    MPic32* pic = m_picture ? m_picture : view->GetPrintPicture();
    if (!pic) return true;
    const wxImage image = PictureImage(*pic);
    if (!image.IsOk()) return true;
    const PrintRect r = PlacePrintPicture(m, PrintMargins(), image.GetWidth(), image.GetHeight(),
                                          ParInt(kParCentreHorizontally) == 2, ParInt(kParCentreVertically) == 2);
    if (r.width <= 0 || r.height <= 0) return true;
    dc->DrawBitmap(wxBitmap(image.Scale(r.width, r.height, wxIMAGE_QUALITY_NORMAL)), r.x, r.y, false);
    return true;
  }

 private:
  MPic32* m_picture;
};

constexpr int kPdfDotsPerInch = 300;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// What a file printer writes: a PDF, PostScript or SVG file.
enum class PrintFileKind { Pdf, PostScript, Svg };

struct PrintFile {
  std::string path;
  PrintFileKind kind = PrintFileKind::Pdf;
};

// The kind of print file an output format of the toolkit's file printer
// ("pdf", "ps", "svg") or, without a format, a file name's extension names.
std::optional<PrintFileKind> PrintFileKindOf(const wxString& format, const wxString& name) {
  const wxString f = format.Lower(), n = name.Lower();
  if (f.empty() ? n.EndsWith(".pdf") : f == "pdf") return PrintFileKind::Pdf;
  if (f.empty() ? n.EndsWith(".ps") : f == "ps") return PrintFileKind::PostScript;
  if (f.empty() ? n.EndsWith(".svg") : f == "svg") return PrintFileKind::Svg;
  return std::nullopt;
}

// The file the print data print into, none when they go to a printer. A
// file named in the print data, or the file of the toolkit's own file
// printer ("Print to File" in the toolkit's language) as its print dialog
// left it: a file URI and the output format in its settings, which the
// print data do not carry over. The toolkit's routines are reached by name,
// from the toolkit the program runs on.
std::optional<PrintFile> PrintFileOf(const wxPrintData& data) {
  if (data.GetPrintMode() == wxPRINT_MODE_FILE) {
    const std::optional<PrintFileKind> kind = PrintFileKindOf(wxString(), data.GetFilename());
    if (!kind) return std::nullopt;
    return PrintFile{data.GetFilename().utf8_string(), *kind};
  }
  auto* native = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
  if (!native || !native->GetPrintConfig()) return std::nullopt;
  using SettingsGet = const char* (*)(GtkPrintSettings*, const char*);
  using FromUri = char* (*)(const char*, char**, void**);
  using Free = void (*)(void*);
  static const auto get = reinterpret_cast<SettingsGet>(dlsym(RTLD_DEFAULT, "gtk_print_settings_get"));
  static const auto fromUri = reinterpret_cast<FromUri>(dlsym(RTLD_DEFAULT, "g_filename_from_uri"));
  static const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
  if (!get || !fromUri || !release) return std::nullopt;
  GtkPrintSettings* settings = native->GetPrintConfig();
  const char* printer = get(settings, "printer");
  const char* format = get(settings, "output-file-format");
  const char* uri = get(settings, "output-uri");
  if (!printer || !uri || std::strcmp(printer, dgettext("gtk30", "Print to File")) != 0) return std::nullopt;
  const std::optional<PrintFileKind> kind =
      PrintFileKindOf(format ? wxString::FromUTF8(format) : wxString(), wxString::FromUTF8(uri));
  if (!kind) return std::nullopt;
  char* file = fromUri(uri, nullptr, nullptr);
  if (!file) return std::nullopt;
  PrintFile out{std::string(file), *kind};
  release(file);
  return out;
}

bool IsPrintFile(const wxPrintData& data) { return PrintFileOf(data).has_value(); }

// The settings of the print job of the print dialog's data, as the toolkit
// left them, into the print data.
void KeepPrintJobSettings(const wxPrintData& dialogData, wxPrintData& data) {
  auto* from = wxDynamicCast(dialogData.GetNativeData(), wxGtkPrintNativeData);
  auto* to = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
  using JobSettings = GtkPrintSettings* (*)(GtkPrintOperation*);
  static const auto jobSettings =
      reinterpret_cast<JobSettings>(dlsym(RTLD_DEFAULT, "gtk_print_operation_get_print_settings"));
  if (!from || !to || !jobSettings || !from->GetPrintJob()) return;
  GtkPrintSettings* settings = jobSettings(from->GetPrintJob());
  if (!settings) return;
  to->SetPrintConfig(settings);
  data.ConvertFromNative();
}

// The named paper of the print data; none for a sheet of a size of its own.
const wxPrintPaperType* NamedPaper(const wxPrintData& data) {
  if (!wxThePrintPaperDatabase || data.GetPaperId() == wxPAPER_NONE) return nullptr;
  return wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
}

// A sheet the printing can print on, in millimetres.
bool IsSheetSize(const wxSize& mm) { return mm.x >= 10 && mm.y >= 10 && mm.x <= 10000 && mm.y <= 10000; }

// The sheet of the print data's paper in millimetres, upright: the named
// paper's, else the size of its own the data hold, else A4.
wxSize UprightPaperMillimetres(const wxPrintData& data) {
  if (const wxPrintPaperType* paper = NamedPaper(data)) return wxSize(paper->GetWidth() / 10, paper->GetHeight() / 10);
  if (IsSheetSize(data.GetPaperSize())) return data.GetPaperSize();
  return wxSize(210, 297);
}

// The sheet of the print data's paper in millimetres, turned for landscape.
wxSize PaperMillimetres(const wxPrintData& data) {
  wxSize mm = UprightPaperMillimetres(data);
  if (data.GetOrientation() == wxLANDSCAPE) mm = wxSize(mm.y, mm.x);
  return mm;
}

// How the page setup's paper list names the print data's paper: a named
// paper by its name (A4 when none is chosen yet, as the printing takes
// it), a size of its own as "width x height mm".
wxString PaperText(const wxPrintData& data) {
  if (const wxPrintPaperType* paper = NamedPaper(data)) return paper->GetName();
  if (!IsSheetSize(data.GetPaperSize())) {
    if (const wxPrintPaperType* a4 = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4) : nullptr)
      return a4->GetName();
  }
  const wxSize mm = UprightPaperMillimetres(data);
  return wxString::Format("%d x %d mm", mm.x, mm.y);
}

// A sheet of a size of its own typed into the paper list: "width x height",
// in millimetres ('x', 'X', '*' or the sign of multiplication between, "mm"
// after); none for any other text.
std::optional<wxSize> TypedSheet(wxString text) {
  text.Trim().Trim(false);
  text.Replace(wxString::FromUTF8("\u00d7"), "x");
  text.Replace("X", "x");
  text.Replace("*", "x");
  if (text.Lower().EndsWith("mm")) text = text.Left(text.size() - 2).Trim();
  long width = 0, height = 0;
  wxString first = text.BeforeFirst('x'), second = text.AfterFirst('x');
  if (!text.Contains("x") || !first.Trim().Trim(false).ToLong(&width) || !second.Trim().Trim(false).ToLong(&height))
    return std::nullopt;
  const wxSize mm(static_cast<int>(width), static_cast<int>(height));
  if (width > 10000 || height > 10000 || !IsSheetSize(mm)) return std::nullopt;
  return mm;
}

// The file a print surface writes, through its descriptor; the errno of the
// first write that failed.
struct PrintFileSink {
  int fd = -1;
  int error = 0;
};

// The surface's bytes into the sink's file; after a failed write, nothing
// more.
cairo_status_t WriteToPrintFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<PrintFileSink*>(closure);
  while (length > 0 && sink->error == 0) {
    const ssize_t n = ::write(sink->fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink->error = n < 0 && errno != 0 ? errno : EIO;
      break;
    }
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return sink->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The scratch file cairo's PostScript surface keeps its pages in until the
// document ends (it asks the C library's tmpfile for it): while a print is
// written, a file in memory, so that a full or limited temporary folder
// neither cuts the print nor reaches cairo, which frees a buffer twice when
// its scratch file fails; its bytes are those a file on disk would hold.
bool g_printScratchInMemory = false;

struct MemoryScratch {
  std::vector<char> bytes;
  std::size_t at = 0;
};

ssize_t ScratchRead(void* cookie, char* buffer, size_t size) {
  auto* m = static_cast<MemoryScratch*>(cookie);
  const std::size_t n = m->at < m->bytes.size() ? std::min(size, m->bytes.size() - m->at) : 0;
  std::memcpy(buffer, m->bytes.data() + m->at, n);
  m->at += n;
  return static_cast<ssize_t>(n);
}

ssize_t ScratchWrite(void* cookie, const char* buffer, size_t size) {
  auto* m = static_cast<MemoryScratch*>(cookie);
  try {
    if (m->at + size > m->bytes.size()) m->bytes.resize(m->at + size);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return -1;
  }
  std::memcpy(m->bytes.data() + m->at, buffer, size);
  m->at += size;
  return static_cast<ssize_t>(size);
}

int ScratchSeek(void* cookie, off64_t* offset, int whence) {
  auto* m = static_cast<MemoryScratch*>(cookie);
  const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(m->at)
                                                                    : static_cast<off64_t>(m->bytes.size());
  if (base + *offset < 0) {
    errno = EINVAL;
    return -1;
  }
  m->at = static_cast<std::size_t>(base + *offset);
  *offset = static_cast<off64_t>(m->at);
  return 0;
}

int ScratchClose(void* cookie) {
  delete static_cast<MemoryScratch*>(cookie);
  return 0;
}

// The scratch in memory for the lifetime of one print surface.
class PrintScratchInMemory {
 public:
  PrintScratchInMemory() { g_printScratchInMemory = true; }
  ~PrintScratchInMemory() { g_printScratchInMemory = false; }
  PrintScratchInMemory(const PrintScratchInMemory&) = delete;
  PrintScratchInMemory& operator=(const PrintScratchInMemory&) = delete;
};

cairo_surface_t* PrintSurface(PrintFileKind kind, PrintFileSink& sink, double width, double height) {
  switch (kind) {
    case PrintFileKind::PostScript: {
      // The surface takes its scratch file as it is made.
      const PrintScratchInMemory scratch;
      return cairo_ps_surface_create_for_stream(&WriteToPrintFile, &sink, width, height);
    }
    case PrintFileKind::Svg:
      return cairo_svg_surface_create_for_stream(&WriteToPrintFile, &sink, width, height);
    case PrintFileKind::Pdf:
      break;
  }
  return cairo_pdf_surface_create_for_stream(&WriteToPrintFile, &sink, width, height);
}

// One page of the printout into the print data's file (PDF, PostScript or
// SVG), on their paper at 300 dots an inch: the printing to a file needs no
// printer of the system, nor the toolkit's print job.
bool PrintToFile(wxPrintout& printout, const wxPrintData& data) {
  const wxSize mm = PaperMillimetres(data);
  const double inchW = mm.x / kMillimetresPerInch, inchH = mm.y / kMillimetresPerInch;
  const int pixelsW = static_cast<int>(inchW * kPdfDotsPerInch), pixelsH = static_cast<int>(inchH * kPdfDotsPerInch);
  const std::optional<PrintFile> target = PrintFileOf(data);
  if (!target) return false;
  const std::string& path = target->path;
  // A read-only file is not replaced.
  if (tirk::platform::IsWriteProtected(path)) {
    ShowError(nullptr, kMsgFileWrite, EACCES, path);
    return false;
  }
  // The page is written beside the file and renamed over it once complete,
  // so a failed print leaves an earlier file as it was.
  std::string temporary = path + ".~XXXXXX";
  PrintFileSink sink;
  sink.fd = ::mkstemp(temporary.data());
  if (sink.fd < 0) {
    ShowError(nullptr, kMsgFileWrite, errno, path);
    return false;
  }
  tirk::platform::TakePermissions(sink.fd, path);
  cairo_surface_t* surface = PrintSurface(target->kind, sink, inchW * kPointsPerInch, inchH * kPointsPerInch);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    ::close(sink.fd);
    ::unlink(temporary.c_str());
    ShowError(nullptr, kMsgFileWrite, sink.error, path);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPointsPerInch / kPdfDotsPerInch, kPointsPerInch / kPdfDotsPerInch);
  {
    wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
    printout.SetDC(&dc);
    printout.SetPPIScreen(kPdfDotsPerInch, kPdfDotsPerInch);
    printout.SetPPIPrinter(kPdfDotsPerInch, kPdfDotsPerInch);
    printout.SetPageSizePixels(pixelsW, pixelsH);
    printout.SetPageSizeMM(mm.x, mm.y);
    printout.SetPaperRectPixels(wxRect(0, 0, pixelsW, pixelsH));
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    if (printout.OnBeginDocument(1, 1)) {
      printout.OnPrintPage(1);
      printout.OnEndDocument();
    }
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && sink.error == 0;
  cairo_surface_destroy(surface);
  if (ok && ::fsync(sink.fd) != 0) {
    sink.error = errno;
    ok = false;
  }
  if (::close(sink.fd) != 0 && ok) {
    sink.error = errno;
    ok = false;
  }
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = ok ? errno : sink.error;
    ::unlink(temporary.c_str());
    ShowError(nullptr, kMsgFileWrite, error, path);
    return false;
  }
  tirk::platform::SyncFolderOf(path);
  return true;
}

}  // namespace

// The C library's temporary file, but for the scratch of a print surface
// being made (PrintScratchInMemory), which is a file in memory. Named by
// its symbol: the headers may name the C library's one otherwise (tmpfile64).
extern "C" FILE* TirkTemporaryFile() __asm__("tmpfile");
extern "C" FILE* TirkTemporaryFile() {
  if (g_printScratchInMemory) {
    auto* scratch = new MemoryScratch;
    const cookie_io_functions_t io{ScratchRead, ScratchWrite, ScratchSeek, ScratchClose};
    if (FILE* file = fopencookie(scratch, "w+", io)) return file;
    delete scratch;
    return nullptr;
  }
  using Temporary = FILE* (*)();
  static const auto next = reinterpret_cast<Temporary>(dlsym(RTLD_NEXT, "tmpfile"));
  return next ? next() : nullptr;
}

bool FilePrintMetrics(const wxPrintData& data, PrinterMetrics& m) {
  if (!IsPrintFile(data)) return false;
  const wxSize mm = PaperMillimetres(data);
  m.widthMM = mm.x;
  m.heightMM = mm.y;
  m.width = m.physicalWidth = static_cast<int32_t>(mm.x / kMillimetresPerInch * kPdfDotsPerInch);
  m.height = m.physicalHeight = static_cast<int32_t>(mm.y / kMillimetresPerInch * kPdfDotsPerInch);
  m.offsetX = m.offsetY = 0;
  return true;
}

bool IsPrinterChosen(const wxPrintData& data) {
  if (IsPrintFile(data) || !data.GetPrinterName().empty()) return true;
  auto* native = wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
  using SettingsGet = const char* (*)(GtkPrintSettings*, const char*);
  static const auto get = reinterpret_cast<SettingsGet>(dlsym(RTLD_DEFAULT, "gtk_print_settings_get"));
  if (!native || !native->GetPrintConfig() || !get) return false;
  const char* printer = get(native->GetPrintConfig(), "printer");
  return printer && *printer;
}

// The printer and its options, chosen in the printer setup.
wxPrintDialogData& PrinterChoice() {
  static wxPrintDialogData data = [] {
    // The one page the view prints, all of it chosen: the dialog offers no
    // range of pages that do not exist.
    wxPrintDialogData first;
    first.SetMinPage(1);
    first.SetMaxPage(1);
    first.SetFromPage(1);
    first.SetToPage(1);
    first.SetAllPages(true);
    return first;
  }();
  return data;
}

PageMargins& PrintMargins() { return CurrentPrintSettings().margins; }

void PrintPicture(wxWindow* frame, MPic32& picture, bool prompt) {
  ViewPrintout printout(&picture);
  if (!prompt && IsPrintFile(PrinterChoice().GetPrintData())) {
    PrintToFile(printout, PrinterChoice().GetPrintData());
    return;
  }
  wxPrinter printer(&PrinterChoice());
  if (printer.Print(frame, &printout, prompt) && prompt) PrinterChoice() = printer.GetPrintDialogData();
}

void PrintViewPicture(wxWindow* frame, bool preview, bool prompt) {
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
  ViewPrintout printout;
  if (!prompt && IsPrintFile(PrinterChoice().GetPrintData())) {
    PrintToFile(printout, PrinterChoice().GetPrintData());
    return;
  }
  wxPrinter printer(&PrinterChoice());
  if (printer.Print(frame, &printout, prompt) && prompt) PrinterChoice() = printer.GetPrintDialogData();
}

void ShowPrintSetup(wxWindow* frame) {
  // Printer drivers may change the floating-point control word.
  FpuGuard guard;
  wxPrintDialogData setup(PrinterChoice());
  wxPrintDialog dialog(frame, &setup);
  if (dialog.ShowModal() == wxID_OK) {
    PrinterChoice() = dialog.GetPrintDialogData();
    return;
  }
  // The toolkit's print dialog is no setup dialog: confirmed, it starts a
  // print of no pages, which the toolkit ends as cancelled. The printer and
  // file chosen are in the settings of its print job (after Abbrechen the
  // settings it was given), and are kept for the printing that follows.
  KeepPrintJobSettings(dialog.GetPrintDialogData().GetPrintData(), PrinterChoice().GetPrintData());
}

void ShowPageSetup(wxWindow* frame) {
  FpuGuard guard;
  PageMargins& margins = PrintMargins();
  wxPageSetupDialogData data(PrinterChoice().GetPrintData());
  data.EnableMargins(true);
  data.SetMarginTopLeft(wxPoint(margins.left, margins.top));
  data.SetMarginBottomRight(wxPoint(margins.right, margins.bottom));
  // The class library's own dialog: the toolkit's page setup offers paper
  // and orientation only, no margins.
  wxGenericPageSetupDialog dialog(frame, &data);
  // Its paper list shows the paper printed on, not the list's title; a
  // sheet of a size of its own may be typed in as "210 x 297".
  const wxString before = PaperText(PrinterChoice().GetPrintData());
  auto* papers = wxDynamicCast(dialog.FindWindow(wxPRINTID_PAPERSIZE), wxComboBox);
  if (papers) {
    const int at = papers->FindString(before, true);
    if (at != wxNOT_FOUND) papers->SetSelection(at);
    papers->ChangeValue(before);
  }
  const int answer = dialog.ShowModal();
  wxPageSetupDialogData& chosen = dialog.GetPageSetupDialogData();
  // The class library keeps margins in whole millimetres.
  if (answer == wxID_OK)
    margins = {chosen.GetMarginTopLeft().x, chosen.GetMarginTopLeft().y, chosen.GetMarginBottomRight().x,
               chosen.GetMarginBottomRight().y};
  // The paper the list names after OK: a paper of the list by its name, or
  // a sheet typed in; any other text keeps the paper as it was.
  wxPrintData& chosenData = chosen.GetPrintData();
  if (answer != wxID_OK || !papers) {
    chosenData.SetPaperId(PrinterChoice().GetPrintData().GetPaperId());
    chosenData.SetPaperSize(PrinterChoice().GetPrintData().GetPaperSize());
  } else {
    const wxString text = papers->GetValue();
    const int at = papers->FindString(text, true);
    const wxPrintPaperType* paper = at != wxNOT_FOUND ? wxThePrintPaperDatabase->Item(at) : nullptr;
    if (paper && paper->GetName() == text) {
      chosenData.SetPaperId(paper->GetId());
      chosenData.SetPaperSize(wxSize(paper->GetWidth() / 10, paper->GetHeight() / 10));
    } else if (const std::optional<wxSize> sheet = TypedSheet(text)) {
      chosenData.SetPaperId(wxPAPER_NONE);
      chosenData.SetPaperSize(*sheet);
    } else {
      chosenData.SetPaperId(PrinterChoice().GetPrintData().GetPaperId());
      chosenData.SetPaperSize(PrinterChoice().GetPrintData().GetPaperSize());
    }
  }
  // The printer of the dialog serves the printing that follows, also after Cancel.
  PrinterChoice().SetPrintData(chosenData);
  if (!chosenData.IsOk()) wxMessageBox("Kein Dialog", COrvApp::Title(), wxOK, frame);
}
