// The rendered view turned into a picture: "Export Bitmap" writes the
// section at the chosen resolution, read back by the class library and by
// ImageMagick, with the background inside the foreground outlines; "Drucken"
// prints the view's picture into a PDF or PostScript file whose raster
// (pdftoppm, Ghostscript) agrees with the picture. The real-time view is a stand-in that renders a dark disc.
#include "commands/render/PictureOutCommands.h"

#include "app/PathTable.h"
#include "app/gui/ViewPrintout.h"
#include "app/gui/WxPicCodec.h"
#include "app/shell/PrintLayout.h"
#include "commands/KernelSnapServices.h"
#include "commands/render/RenderTestEnv.h"
#include "graphics/ClipOutline.h"
#include "graphics/DcOutput.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "params/gui/WxTestSupport.h"
#include "platform/dib.h"
#include "support/RunCapture.h"
#include "support/TempFile.h"
#include "tests/graphics/CanvasOutput.h"
#include "app/gui/DialogInput.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/generic/prntdlgg.h>
#include <wx/image.h>
#include <wx/paper.h>
#include <wx/print.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kDisc[3] = {20, 30, 40};

// A disc of radius 30 around (100, 50) in world units, drawn over the
// background colour; with keepBackground the picture's pixels stay around it.
class DiscView : public SceneView {
 public:
  bool RenderSection(const Box& box, int32_t width, int32_t height, MPic32& picture, bool keep) override {
    sections.push_back({box, width, height});
    const int w = picture.Width(), h = picture.Height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double wx = box.xmin + (x + 0.5) * (box.xmax - box.xmin) / w;
        const double wy = box.ymin + (y + 0.5) * (box.ymax - box.ymin) / h;
        uint8_t* p = picture.Bits() + (static_cast<size_t>(y) * w + x) * 4;
        if (std::hypot(wx - 100, wy - 50) < 30) {
          p[0] = kDisc[0], p[1] = kDisc[1], p[2] = kDisc[2], p[3] = 255;
        } else if (!keep) {
          // The frame's own background, red first as read from it.
          p[0] = static_cast<uint8_t>(ParInt(5101)), p[1] = static_cast<uint8_t>(ParInt(5102));
          p[2] = static_cast<uint8_t>(ParInt(5103)), p[3] = 255;
        }
      }
    return true;
  }
  struct Section {
    Box box;
    int32_t width, height;
  };
  std::vector<Section> sections;
};

class TestHost : public PictureOutHost {
 public:
  int32_t ChooseFile(const std::string&, int32_t param, int32_t slot, const std::string&, int32_t&) override {
    SetPfad(slot, folder);
    FindParameter(param)->SetText(name);
    return answer;
  }
  void SendFile(const std::string& path) override { sent.push_back(path); }
  double PrintFactor(int32_t, int32_t, int32_t) override { return factor; }
  bool PrinterChosen() override { return true; }
  MPic32* PrintPicture() override { return &picture; }
  void PrintDirect() override {
    // With a file-size limit, on the printing alone: the picture is made.
    rlimit previous{};
    if (fileSizeLimit > 0) {
      ::getrlimit(RLIMIT_FSIZE, &previous);
      rlimit small = previous;
      small.rlim_cur = fileSizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ::PrintPicture(nullptr, picture, false);
    if (fileSizeLimit > 0) ::setrlimit(RLIMIT_FSIZE, &previous);
  }
  std::string folder, name;
  int32_t answer = 1;
  double factor = 1.0;
  rlim_t fileSizeLimit = 0;
  MPic32 picture;
  std::vector<std::string> sent;
};

class PictureOutTest : public RenderCommands {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
  void SetUp() override {
    RenderCommands::SetUp();
    LoadPicLib();
    ClipOutlineCreate();
    SetCurrentRealtimeView(&disc);
    previousHost = SetPictureOutHost(&pictures);
    canvas.Clear(0xFFFFFF);
    DrawOntoCanvas(out, canvas);
    v.SetOutput(&out);
    SnapWindow(200);
    v.SetOutput(&out);
    pictures.folder = dir.Path().string();
    SetParI(5157, 4);
    SetParI(5217, 2);
    SetParI(5101, 0);
    SetParI(5102, 200);
    SetParI(5103, 0);
  }
  void TearDown() override {
    v.SetOutput(nullptr);
    SetPictureOutHost(previousHost);
    FreePicLib();
    RenderCommands::TearDown();
  }
  DiscView disc;
  TestHost pictures;
  PictureOutHost* previousHost = nullptr;
  RasterCanvas canvas{200, 100};
  DcOutput out;
  TempDir dir{"picture_out"};
};

TEST_F(PictureOutTest, TheBitmapHoldsTheSectionAtTheChosenResolution) {
  pictures.name = "haus.bmp";
  SetParI(5790, 3);
  Run(2242);
  // The corners in either order give the same section.
  Pick(140, 80);
  Pick(60, 20);
  EXPECT_EQ(disc.sections.size(), 0u);
  Key(kCodeF1);
  ASSERT_EQ(disc.sections.size(), 1u);
  const auto& s = disc.sections[0];
  EXPECT_EQ(s.width, 81);
  EXPECT_EQ(s.height, 61);
  EXPECT_NEAR(s.box.xmin, 60, 1);
  EXPECT_NEAR(s.box.ymax, 80, 1);
  const std::string path = (dir.Path() / "haus.bmp").string();
  wxImage image;
  ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_BMP));
  EXPECT_EQ(image.GetWidth(), 243);
  EXPECT_EQ(image.GetHeight(), 183);
  int status = -1;
  EXPECT_EQ(RunCapture({"/usr/bin/identify", "-format", "%wx%h", path}, status), "243x183");
  EXPECT_EQ(status, 0);
  // The disc's centre and a corner of the background.
  EXPECT_EQ(image.GetRed(121, 91), kDisc[0]);
  EXPECT_EQ(image.GetBlue(121, 91), kDisc[2]);
  EXPECT_EQ(image.GetGreen(2, 2), 200);
  EXPECT_EQ(image.GetRed(2, 2), 0);
  EXPECT_TRUE(pictures.sent.empty());
}

TEST_F(PictureOutTest, InsideAForegroundOutlineTheBackgroundStandsInFront) {
  InstallKernelSelectionRuns();
  SetParI(5706, 1);
  SetParI(5072, 1);
  Run(2215);
  Rectangle(90, 40, 110, 60);
  pictures.name = "vorne.bmp";
  pictures.answer = 2;
  SetParI(5790, 1);
  Run(2242);
  Key(kCodeF1);  // the whole view
  ASSERT_EQ(disc.sections.size(), 1u);
  EXPECT_EQ(disc.sections[0].width, 200);
  wxImage image;
  ASSERT_TRUE(image.LoadFile((dir.Path() / "vorne.bmp").string(), wxBITMAP_TYPE_BMP));
  ASSERT_EQ(image.GetWidth(), 200);
  // The disc's middle lies in the outline, its edge outside.
  EXPECT_EQ(image.GetGreen(100, 50), 200) << "background in front of the model";
  EXPECT_EQ(image.GetGreen(76, 50), kDisc[1]);
  EXPECT_EQ(pictures.sent, std::vector<std::string>{(dir.Path() / "vorne.bmp").string()}) << "mailed after Senden";
}

TEST_F(PictureOutTest, OutsideTheRenderDisplayNothingIsRendered) {
  SetParI(5157, 1);
  Run(2242);
  Pick(10, 10);
  Key(kCodeF1);
  EXPECT_TRUE(disc.sections.empty());
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), "Fehler OGL 010:\nBMP-Export nur aus Ansicht Render!");
}

// Pixels darker than the threshold.
std::vector<bool> Dark(const wxImage& image) {
  std::vector<bool> dark(static_cast<size_t>(image.GetWidth()) * image.GetHeight());
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      dark[static_cast<size_t>(y) * image.GetWidth() + x] =
          image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 100;
  return dark;
}

// The printed page of each kind of print file, read by a program of its
// own (poppler for PDF, Ghostscript for PostScript), agrees with the
// picture where the margins and the centring place it.
TEST_F(PictureOutTest, APrintedFileAgreesWithThePicture) {
  struct Case {
    const char* name;
    std::vector<std::string> raster;  // the reader's command line before its file names
  };
  const Case cases[] = {
      {"druck.pdf", {"/usr/bin/pdftoppm", "-r", "50", "-png", "-singlefile"}},
      {"druck.ps", {"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.Path() / c.name;
    wxPrintData& data = PrinterChoice().GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(file.string());
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxPORTRAIT);
    PrintMargins() = {10, 10, 10, 10};
    SetParI(5101, 255);
    SetParI(5102, 255);
    SetParI(5103, 255);
    SetParI(5791, 3);
    pictures.factor = 4;
    Run(2243);
    Key(kCodeF1);
    ASSERT_EQ(pictures.picture.Width(), 800);
    ASSERT_TRUE(fs::exists(file));
    int status = -1;
    // The raster goes to seite.png.
    const fs::path raster = dir.Path() / "seite";
    std::vector<std::string> command = c.raster;
    if (command[0] == "/usr/bin/gs") {
      command.push_back("-sOutputFile=" + raster.string() + ".png");
      command.push_back(file.string());
    } else {
      command.push_back(file.string());
      command.push_back(raster.string());
    }
    RunCapture(command, status);
    ASSERT_EQ(status, 0);
    wxImage page;
    ASSERT_TRUE(page.LoadFile(raster.string() + ".png", wxBITMAP_TYPE_PNG));
    fs::remove(raster.string() + ".png");
    // An A4 sheet at the raster's 50 dots an inch.
    EXPECT_NEAR(page.GetWidth(), 413, 1);
    EXPECT_NEAR(page.GetHeight(), 585, 1);
    // Where the page holds the picture.
    PrinterMetrics m;
    m.width = m.physicalWidth = static_cast<int32_t>(210 / 25.4 * 300);
    m.height = m.physicalHeight = static_cast<int32_t>(297 / 25.4 * 300);
    m.widthMM = 210;
    m.heightMM = 297;
    const PrintRect r = PlacePrintPicture(m, PrintMargins(), 800, 400, true, true);
    const double k = 50.0 / 300.0;
    wxImage expected(page.GetWidth(), page.GetHeight());
    expected.SetRGB(wxRect(0, 0, page.GetWidth(), page.GetHeight()), 255, 255, 255);
    for (int y = 0; y < page.GetHeight(); ++y)
      for (int x = 0; x < page.GetWidth(); ++x) {
        const double px = (x + 0.5) / k - r.x, py = (y + 0.5) / k - r.y;
        if (px < 0 || py < 0 || px >= r.width || py >= r.height) continue;
        // The picture's pixel there (its rows bottom-up, 24-bit).
        const int sx = static_cast<int>(px * 800 / r.width), sy = 399 - static_cast<int>(py * 400 / r.height);
        const uint8_t* p = pictures.picture.Bits() + static_cast<size_t>(sy) * DibRowBytes(800, 24) + sx * 3;
        expected.SetRGB(x, y, p[2], p[1], p[0]);
      }
    const std::vector<bool> a = Dark(page), b = Dark(expected);
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      both += a[i] && b[i];
      either += a[i] || b[i];
    }
    ASSERT_GT(either, 100u) << "the disc is on the page";
    EXPECT_GE(static_cast<double>(both) / either, 0.9) << both << " of " << either;
  }
}

// An SVG file is a sheet of A4 in points holding the picture.
TEST_F(PictureOutTest, APrintIntoAnSvgFileIsTheSheetWithThePicture) {
  const fs::path file = dir.Path() / "druck.svg";
  wxPrintData& data = PrinterChoice().GetPrintData();
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(file.string());
  data.SetPaperId(wxPAPER_A4);
  data.SetOrientation(wxPORTRAIT);
  pictures.factor = 1;
  Run(2243);
  Key(kCodeF1);
  std::ifstream in(file);
  const std::string svg((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"595.27"), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(svg.find("height=\"841.88"), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(svg.find("data:image/png;base64,"), std::string::npos);
}

// A print that cannot be written says so and leaves no half-written file
// beside the target: its folder missing, or the target a folder itself.
TEST_F(PictureOutTest, APrintThatCannotBeWrittenSaysSo) {
  const fs::path taken = dir.Path() / "belegt.pdf";
  fs::create_directories(taken / "inhalt");
  // A read-only file stays as it was, for the superuser too.
  const fs::path kept = dir.Path() / "schreibgeschuetzt.pdf";
  { std::ofstream(kept) << "vorher"; }
  fs::permissions(kept, fs::perms::owner_read);
  for (const fs::path& target : {dir.Path() / "fehlt" / "druck.pdf", taken, kept}) {
    SCOPED_TRACE(target.string());
    wxPrintData& data = PrinterChoice().GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(target.string());
    data.SetPaperId(wxPAPER_A4);
    pictures.factor = 1;
    BoxRecorder boxes;
    Run(2243);
    Key(kCodeF1);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Fehler beim Schreiben"), std::string::npos) << boxes.texts[0];
    EXPECT_NE(boxes.texts[0].find(target.string()), std::string::npos) << boxes.texts[0];
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
  }
  EXPECT_TRUE(fs::is_directory(taken / "inhalt"));
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "vorher");
}

// A print cut short by a full disk (here the file-size limit, which fails
// a write as a full disk does, also that of cairo's PostScript scratch file
// were it on disk) says so and leaves the earlier file as it was, with
// nothing beside it.
TEST_F(PictureOutTest, APrintCutShortLeavesTheEarlierFile) {
  for (const char* name : {"voll.pdf", "voll.svg", "voll.ps"}) {
    SCOPED_TRACE(name);
    const fs::path target = dir.Path() / name;
    { std::ofstream(target) << "vorher"; }
    wxPrintData& data = PrinterChoice().GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(target.string());
    data.SetPaperId(wxPAPER_A4);
    pictures.factor = 4;
    BoxRecorder boxes;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    pictures.fileSizeLimit = 1024;
    Run(2243);
    Key(kCodeF1);
    pictures.fileSizeLimit = 0;
    std::signal(SIGXFSZ, previousSignal);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Fehler beim Schreiben"), std::string::npos) << boxes.texts[0];
    EXPECT_NE(boxes.texts[0].find(target.string()), std::string::npos) << boxes.texts[0];
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "vorher");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
    fs::remove(target);
  }
}

// The page a print into a PDF file is laid out on, without asking the
// toolkit for a printer: the whole sheet at 300 dots an inch.
TEST_F(PictureOutTest, APdfPrintKnowsItsPageWithoutAPrinter) {
  wxPrintData data;
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename((dir.Path() / "seite.pdf").string());
  data.SetPaperId(wxPAPER_A4);
  data.SetOrientation(wxLANDSCAPE);
  PrinterMetrics m;
  ASSERT_TRUE(FilePrintMetrics(data, m));
  EXPECT_EQ(m.widthMM, 297);
  EXPECT_EQ(m.heightMM, 210);
  EXPECT_EQ(m.width, 3507);
  EXPECT_EQ(m.height, 2480);
  EXPECT_EQ(m.physicalWidth, m.width);
  // A file of a kind the printing does not write goes to a printer.
  data.SetFilename((dir.Path() / "seite.txt").string());
  EXPECT_FALSE(FilePrintMetrics(data, m));
}

}  // namespace

namespace {

// The page size poppler reads from the PDF file, in points.
std::pair<double, double> PdfPageSize(const fs::path& file) {
  int status = -1;
  const std::string info = RunCapture({"/usr/bin/pdfinfo", file.string()}, status);
  const size_t at = info.find("Page size:");
  if (status != 0 || at == std::string::npos) return {0, 0};
  double w = 0, h = 0;
  std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
  return {w, h};
}

// The page setup shown, seen and answered: its paper list's text, then
// the paper the answer chooses (by its name in the list, or typed) and OK.
struct PageSetupAnswer {
  wxString shown;
  wxString chosen;
  bool typed = false;
  bool seen = false;
};

void AnswerPageSetup(PageSetupAnswer& answer) {
  wxTheApp->CallAfter([&answer] {
    wxDialog* shown = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxGenericPageSetupDialog*>(w); d && d->IsShown()) shown = d;
    ASSERT_NE(shown, nullptr);
    answer.seen = true;
    auto* papers = dynamic_cast<wxComboBox*>(shown->FindWindow(wxPRINTID_PAPERSIZE));
    ASSERT_NE(papers, nullptr);
    answer.shown = papers->GetValue();
    if (!answer.chosen.empty()) {
      if (answer.typed) {
        papers->SetValue(answer.chosen);
      } else {
        const int at = papers->FindString(answer.chosen);
        ASSERT_NE(at, wxNOT_FOUND) << answer.chosen;
        papers->SetSelection(at);
      }
    }
    Press(shown->FindWindow(wxID_OK));
  });
}

}  // namespace

// The paper of the page setup is the paper printed on, as poppler reads the
// printed file: the list shows the paper the printing uses (A4 when none
// was chosen yet), and a paper chosen in it, or a sheet of its own typed in
// it, gives the printed sheet.
TEST_F(PictureOutTest, ThePaperOfThePageSetupIsThePrintedSheet) {
  const fs::path file = dir.Path() / "papier.pdf";
  PrinterChoice().GetPrintData() = wxPrintData();
  auto print = [&] {
    wxPrintData& data = PrinterChoice().GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(file.string());
    fs::remove(file);
    pictures.factor = 1;
    Run(2243);
    Key(kCodeF1);
    return PdfPageSize(file);
  };
  const wxString a4 = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4)->GetName();
  const wxString a5 = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A5)->GetName();
  struct Case {
    wxString chosen;
    bool typed;
    wxString shown;  // the list's text as the dialog opens
    double width, height;  // the printed sheet in points
  };
  const Case cases[] = {
      {"", false, a4, 595.28, 841.89},   // nothing chosen yet: A4, kept on OK
      {a5, false, a4, 419.53, 595.28},   // A5 chosen
      {"", false, a5, 419.53, 595.28},   // and shown the next time
      {"150 x 200", true, a5, 425.20, 566.93},  // a sheet of its own
      {"", false, "150 x 200 mm", 425.20, 566.93},
      {"beliebig", true, "150 x 200 mm", 425.20, 566.93},  // no paper: kept
      {a4, false, "150 x 200 mm", 595.28, 841.89},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.utf8_string());
    PageSetupAnswer answer{{}, c.chosen, c.typed};
    AnswerPageSetup(answer);
    ShowPageSetup(nullptr);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.shown, c.shown);
    const auto [w, h] = print();
    EXPECT_NEAR(w, c.width, 1);
    EXPECT_NEAR(h, c.height, 1);
  }
}
