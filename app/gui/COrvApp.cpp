#include "app/gui/WxClipboardHost.h"
#include "app/gui/COrvApp.h"
#include "app/gui/DialogFocusReturn.h"
#include "app/gui/MainWindow.h"
#include "app/gui/formattedtext/TirkEditDlg.h"
#include "app/gui/HelpViewer.h"
#include "app/shell/UpdateCheck.h"

#include "app/gui/AreaSheets.h"
#include "app/gui/CAboutDlg.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/CoordinateAngleDialog.h"
#include "app/gui/render/PictureOutHost.h"
#include "app/gui/render/LightmapDialogs.h"
#include "app/gui/render/RenderDialogs.h"
#include "app/gui/film/FilmHost.h"
#include "app/gui/pov/Dlg_POV_PARAM.h"
#include "app/gui/CommandBars.h"
#include "app/gui/DlgAutoUpdate.h"
#include "app/gui/FarbenSheetDlg.h"
#include "app/gui/FileMenu.h"
#include "app/gui/BemaStilDialogs.h"
#include "app/gui/GridDialog.h"
#include "app/gui/OptionDialogs.h"
#include "app/gui/MessDialogs.h"
#include "app/gui/info/InfoDialogs.h"
#include "app/gui/LTypSheetDlg.h"
#include "app/gui/dxf/Dlg_DxfinMapping.h"
#include "app/gui/grid/DlgStoredDrawings.h"
#include "app/gui/grid/LayerSheetDlg.h"
#include "app/gui/library/LibraryDialogHost.h"
#include "app/gui/Dlg_GeschossAuswahl.h"
#include "app/gui/OptionsSheet.h"
#include "app/gui/ParamShortcuts.h"
#include "app/gui/RuntimeMenuSources.h"
#include "app/gui/SendDialogs.h"
#include "app/gui/ViewPrintout.h"
#include "app/gui/ViewServices.h"
#include "app/gui/WxIds.h"
#include "app/gui/MenuMode.h"
#include "app/gui/RuntimeMenus.h"
#include "app/gui/WxMessageService.h"
#include "commands/ProgramDialogCommands.h"
#include "commands/Cmd_Relegate.h"
#include "app/gui/WxOrvEingabe.h"
#include "app/gui/WxRealtimeView.h"
#include "commands/SceneCommands.h"
#include "app/gui/WxPicCodec.h"
#include "app/gui/UiLanguage.h"
#include "app/gui/WxText.h"
#include "app/ErrorReport.h"
#include "platform/codepage.h"
#include "app/InstanceSlot.h"
#include "app/MissingFile.h"
#include "app/PathHelpers.h"
#include "app/doc/AutoSave.h"
#include "app/doc/OrvFile.h"
#include "app/doc/ProjectArchive.h"
#include "app/gui/WxDocumentHost.h"
#include "app/gui/attributes/Dlg_ATTR_VDEF.h"
#include "app/gui/attributes/Dlg_Attout.h"
#include "app/shell/EscapeMode.h"
#include "resources/Accelerators.h"
#include "app/shell/ExportFileHost.h"
#include "graphics/export2d/VisitorArchive.h"
#include "model/attributes/BlockAttrElements.h"
#include "app/shell/HelpOpen.h"
#include "app/shell/MailSend.h"
#include "app/shell/MemoryReserve.h"
#include "app/shell/PrintSettings.h"
#include "app/shell/ViewServices.h"
#include "commands/Cmd_Relegate.h"
#include "commands/CommandManager.h"
#include "params/ParamTarget.h"
#include "params/gui/ParamDialogBar.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/gui/ViewNameDialogs.h"
#include "app/gui/WxFileDialog.h"
#include "graphics/FontParamList.h"
#include "kernel/material_search.h"
#include "kernel/startup.h"
#include "kernel/texture_map.h"
#include "graphics/DcOutput.h"
#include "graphics/DrawingGrid.h"
#include "graphics/KernelGraphics.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/ScreenStartup.h"
#include "kernel/KernelServices.h"
#include "kernel/module_line.h"
#include "kernel/type_filter.h"
#include "model/StoreyServices.h"
#include "params/ParamIds.h"
#include "params/ParamLayerHost.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "platform/profile.h"
#include "resources/StringTable.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "styles/Stil_Text.h"
#include "app/gui/DlgFontMapping.h"
#include "app/gui/Dlg_TEXT_STIL.h"
#include "app/gui/Dlg_EING_PROF_TYP.h"
#include "app/gui/DlgTextEdit1.h"

#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

#include <pango/pangocairo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// The document template's string: title, document name, new name, filter, ...
constexpr int kDocTemplateId = 128;
constexpr int kTitleOpen = 61440;
constexpr int kFilterOpen = 13010;
constexpr int kMaxRecentFiles = 10;
constexpr int kIdAppAbout = 57664;
constexpr int kIdHelpTopic = 408;
constexpr int kIdTutorial = 409;
constexpr int kIdHelpFinder = 57666;
constexpr int kIdHelpUsing = 57668;
constexpr int kIdHelpOnFocus = 57670;
constexpr uint32_t kHelpDialogBase = 0x20000;
constexpr int kIdPageSetup = 57605;
constexpr int kIdPrintSetup = 57606;

WxDocumentHost* g_documentHost = nullptr;

// "Text|pattern|Text|pattern||" as a wx filter.
wxString WxFilter(int id) {
  wxString filter = FromUtf8(tirk::res::Text(id));
  while (filter.EndsWith("|")) filter.RemoveLast();
  return filter;
}

// The command line: a drawing to open, or an option (a shell command other
// than opening a file), which ends the start-up.
struct CommandLine {
  std::string file;
  bool other = false;
};

// Messages that commands hand to the main window: closing it, or a command.
void PostToMainWindow(int32_t message, int32_t wParam, int32_t) {
  wxWindow* frame = MainWindow();
  if (!frame) return;
  if (message == kMessageClose) {
    frame->CallAfter([frame] { frame->Close(); });
  } else if (message == static_cast<int32_t>(kMsgCommand)) {
    wxCommandEvent command(wxEVT_MENU, ToWxId(wParam));
    wxPostEvent(frame, command);
  }
}

constexpr int kMsgInvalidFileName = 10089;  // "Fehler:\nUngültiger Dateiname: [%s] !"

std::vector<std::string>& ProgramArguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// The names among the program's arguments that are no UTF-8 text, as they
// can be shown (each byte that is none as U+FFFD): the toolkit drops them
// from its arguments, so that no drawing of theirs can be opened.
std::vector<std::string> NamesNotInUtf8() {
  std::vector<std::string> names;
  bool options = true;
  const std::vector<std::string>& arguments = ProgramArguments();
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && !arg.empty() && arg[0] == '-') continue;
    const std::string shown = tirk::platform::Utf16ToUtf8(tirk::platform::Utf8ToUtf16(arg));
    if (shown != arg) names.push_back(shown);
  }
  return names;
}

// After "--" every argument is a name, also one that begins with a dash.
CommandLine ParseCommandLine(int argc, const wxCmdLineArgsArray& argv) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const wxString arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.StartsWith("-")) {
      line.other = true;
    } else if (line.file.empty()) {
      line.file = std::string(wxFileName(arg).GetAbsolutePath().utf8_str());
    }
  }
  return line;
}

// A drawing named on the command line is read once the program has started;
// a drawing the system no longer holds in memory comes from the disk while
// the program starts. The system takes one request for the whole file as one
// for its read-ahead window only (a few megabytes), so a thread of its own
// asks for the file piece after piece; each request returns once the reads
// are under way. Advice only: nothing is read here, and a name that is not a
// plain file is left to the open. At most a quarter of the memory is asked
// for, so that a drawing larger than that does not push out its own start.
void AskForDrawingAhead(int argc, wxChar** argv) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const wxString arg = argv[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && arg.StartsWith("-")) continue;
    const int fd = open(arg.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
      close(fd);
      return;
    }
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    const off_t memory = pages > 0 && pageSize > 0 ? static_cast<off_t>(pages) * pageSize : 0;
    const off_t end = memory > 0 ? std::min<off_t>(st.st_size, memory / 4) : st.st_size;
    constexpr off_t kPiece = off_t{512} << 10;
    if (end <= kPiece) {
      posix_fadvise(fd, 0, end, POSIX_FADV_WILLNEED);
      close(fd);
      return;
    }
    try {
      std::thread([fd, end, piece = kPiece] {
        for (off_t at = 0; at < end; at += piece)
          if (posix_fadvise(fd, at, std::min(piece, end - at), POSIX_FADV_WILLNEED) != 0) break;
        close(fd);
      }).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the system's own window, and the open reads the rest.
      posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
      close(fd);
    }
    return;
  }
}
}  // namespace

void KeepProgramArguments(int argc, char** argv) {
  ProgramArguments().assign(argv, argv + argc);
}

COrvApp::COrvApp() = default;

bool COrvApp::Initialize(int& argc, wxChar** argv) {
  AskForDrawingAhead(argc, argv);
  // GDK reads the setting while it opens the display; a user's own choice
  // stays, and programs started from here inherit nothing of ours.
  const bool ours = std::getenv("GDK_GL") == nullptr;
  if (ours) setenv("GDK_GL", "disable", 1);
  const bool started = wxApp::Initialize(argc, argv);
  if (ours) unsetenv("GDK_GL");
  return started;
}
COrvApp::~COrvApp() = default;

wxString COrvApp::Title() {
  wxString desc = FromUtf8(tirk::res::Text(kDocTemplateId));
  return desc.BeforeFirst('\n');
}

wxString COrvApp::FrameTitle(const wxString& drawing, bool modified) {
  return (modified ? "*" : "") + drawing + " - " + Title();
}

#ifdef NDEBUG
namespace {

// A toolkit assertion of a build without debugging is told on the error
// output, where the program's other faults are logged, and the program goes
// on; a debugging build keeps the toolkit's own dialog.
void TellToolkitAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
  std::fprintf(stderr, "Toolkit assertion at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
               function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
}

}  // namespace
#endif

bool COrvApp::OnInit() {
#ifdef NDEBUG
  wxSetAssertHandler(&TellToolkitAssertion);
#endif
  // The toolkit's font map reads the system's font configuration on a
  // thread of its own from the moment it exists; made here, the reading
  // runs while the settings and the kernel start, rather than holding up
  // the main window's first font.
  pango_cairo_font_map_get_default();
  m_locale = UseGermanUi();
  SetAppName("Tirk3d");
  // One failed allocation can still be told and survived.
  InstallMemoryReserve();
  // The keyboard goes back to the view, or where it was, as a dialog closes.
  InstallDialogFocusReturn();
  // Message boxes of the headless code are shown from here on.
  static WxMessageService messageService;
  SetMessageService(&messageService);
  m_settingsBatch = std::make_unique<tirk::platform::ProfileBatch>();
  Bind(wxEVT_IDLE, &COrvApp::OnIdleWriteSettings, this);
  // The shell keeps the escape-key mode, the mouse buttons and the wheel.
  SetShellSettingsServices(&GetShellServices());
  // The settings folder and the general settings, before anything reads a setting;
  // the folder table until the kernel's start-up fills it itself.
  InitSettingsFiles();
  BindAppProfile(ProgramIniPath);
  LoadGeneralSettings();
  if (!ClaimInstanceSlot()) {
    ShowError(nullptr, kMsgInstanceLimit, GetInstanceLimit());
    return false;
  }
  DcOutput::s_useWindowsClipping = IniReadAllgemeinInt("UseWindowsClipping", 0);
  const int recentFiles = std::clamp(IniReadAllgemeinInt("MaxFileList", kMaxRecentFiles), 0, kMaxRecentFiles);
  InitPfade();
  IniLoadMouseButtons();
  LoadPrintSettings();
  m_printSettingsLoaded = true;
  LoadPicLib();
  // The update check: a start that installs a downloaded update ends here.
  if (CheckUpdatesAtStart()) return false;
  SetFileDialog(&WxRunFileDialog);
  SetMissingTextureDialogs(&StandardMissingTextureDialogs());
  SetMissingFileLookup([](std::string& path) { RelocateMissingFile(path, std::string()); });
  // The line-type table, which the kernel fills at its start; the screen
  // pens of the patterns follow the screen's pixel size.
  InstallLineTypeTable();
  // The font parameters list the fonts of the CAD font table.
  InstallFontList();
  const wxSize pixels = wxGetDisplaySize(), millimetres = wxGetDisplaySizeMM();
  if (pixels.x > 0 && millimetres.x > 0) SetScreenPixelSize(double(millimetres.x) / pixels.x);
  // The kernel, the model's kinds and the screen hooks; without the kernel's
  // program data the program cannot work, so it tells why and ends.
  if (StartScreenKernel() != 0) {
    ShowPendingError();
    return false;
  }
  // The CAD fonts; the drawing's texts cannot be drawn without the font file.
  if (StartScreenFonts() != 0) {
    ShowPendingError();
    EndScreenKernel();
    return false;
  }
  // The drawing's style lists, read and written with its files.
  InstallStyleTables();
  // A drawing's face that is not installed is asked for.
  InstallFontMappingDialog();
  // The text input's dialog.
  static WxTextEditHost textEditHost;
  SetTextEditHost(&textEditHost);
  // The rich-text editor of the formatted texts.
  InstallTirkEditor();
  // The kernel reads the document's parameters and the view's windows.
  static ViewKernelServices kernelServices;
  SetKernelServices(&kernelServices);
  // One descriptor per parameter id, before any document exists.
  RegisterParameters();
  static SceneLayerHost layerHost;
  SetLayerHost(&layerHost);
  SetCurrentStorey(CurrentStoreyBand);
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.other) return false;
  // A drawing named in bytes that are no UTF-8 text is told, not dropped
  // unsaid (the toolkit's own warning goes to the error output only).
  for (const std::string& name : NamesNotInUtf8()) ShowError(nullptr, kMsgInvalidFileName, 0, name);

  // The commands' parameter bars, before the frame shows its first one.
  RegisterCommandBarTemplates();
  m_frame = new CMainFrame(Title());
  static ViewParamShell paramShell;
  paramShell.SetMainFrame(m_frame);
  SetParamShell(&paramShell);
  static RealtimeDrawServices drawServices;
  SetDrawServices(&drawServices);
  m_view = new WxOrvEingabe(m_frame);
  InstallFarbenSheet(m_frame);
  InstallLTypSheet(m_frame);
  InstallLayerSheets(m_frame);
  InstallStoreySelection(m_frame);
  InstallOptionsSheet(m_frame);
  InstallUpdateDialog(m_frame);
  InstallSendDialogs(m_frame);
  InstallStoredDrawingDialogs(m_frame);
  InstallDxfMappingDialog(m_frame);
  InstallRuntimeMenuSources();
  InstallParamBarShortcuts(m_frame);
  // Files a drawing refers to are looked for beside the current drawing.
  SetMissingFileReferenceSource([] { return g_curDoc ? g_curDoc->PathName() : std::string(); });
  // The project archive of the current drawing.
  static struct : ArchiveHost {
    void ArchiveCurrentDrawing() override {
      if (g_curDoc) ArchiveProject(*g_curDoc);
    }
  } archiveHost;
  SetArchiveHost(&archiveHost);
  paramShell.SetActiveView(m_view);
  static WxDocumentHost documentHost(m_frame);
  g_documentHost = &documentHost;
  m_frame->SetViewWindow(m_view);
  documentHost.SetupRecentFiles(recentFiles);
  m_frame->SetMenuBarReplaced([] { g_documentHost->ShowRecentFiles(); });

  // Bound on the frame: its own range handlers would otherwise take them first.
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnFileNew, this, ToWxId(kIdFileNew));
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnFileOpen, this, ToWxId(kIdFileOpen));
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnFileSave, this, ToWxId(kIdFileSave));
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnFileSaveAs, this, ToWxId(kIdFileSaveAs));
  m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { if (m_document) m_document->OnFileSaveAndSend(); },
                ToWxId(kIdFileSendMail));
  m_frame->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_document && IsMailAvailable() != 0); },
                ToWxId(kIdFileSendMail));
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnFilePrint, this, ToWxId(kIdFilePrint), ToWxId(kIdFilePrintPreview));
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnRecentFile, this, ToWxId(kIdFirstRecentFile), ToWxId(kIdLastRecentFile));
  m_frame->Bind(wxEVT_MENU, &COrvApp::OnAppAbout, this, ToWxId(kIdAppAbout));
  m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowPrintSetup(m_frame); }, ToWxId(kIdPrintSetup));
  // Only the commands bound above: an entry of the range without its
  // handler (page setup) stays disabled.
  for (const int id : {kIdFileNew, kIdFileOpen, kIdFileSave, kIdFileSaveAs})
    m_frame->Bind(wxEVT_UPDATE_UI, &COrvApp::OnUpdateFileCommand, this, ToWxId(id));
  m_frame->Bind(wxEVT_UPDATE_UI, &COrvApp::OnUpdateFileCommand, this, ToWxId(kIdFilePrint), ToWxId(kIdFilePrintPreview));
  m_frame->Bind(wxEVT_UPDATE_UI, &COrvApp::OnUpdateRecentFile, this, ToWxId(kIdFirstRecentFile),
                ToWxId(kIdLastRecentFile));
  m_frame->Bind(wxEVT_UPDATE_UI, &COrvApp::OnUpdateFileCommand, this, ToWxId(kIdAppAbout));
  m_frame->Bind(wxEVT_UPDATE_UI, &COrvApp::OnUpdateFileCommand, this, ToWxId(kIdPrintSetup));
  m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowPageSetup(m_frame); }, ToWxId(kIdPageSetup));
  m_frame->Bind(wxEVT_UPDATE_UI, &COrvApp::OnUpdateFileCommand, this, ToWxId(kIdPageSetup));
  // Help: the help book of the program's help folder, on the topic of the
  // command running in the view.
  InstallHelpViewer();
  const auto running = [this] { return m_view ? m_view->Manager().FindActiveOfKind(kKindIdle) : 0; };
  m_frame->Bind(wxEVT_MENU, [running](wxCommandEvent&) { ShowHelp(0, kHelpContext, running()); }, ToWxId(kIdHelpTopic));
  m_frame->Bind(wxEVT_MENU, [running](wxCommandEvent&) { ShowHelp(0, kHelpFinder, running()); }, ToWxId(kIdHelpFinder));
  m_frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowHelp(0, kHelpOnHelp, 0); }, ToWxId(kIdHelpUsing));
  m_frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowTutorial(); }, ToWxId(kIdTutorial));
  m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { HelpOnFocus(); }, ToWxId(kIdHelpOnFocus));
  m_frame->Bind(wxEVT_HELP, [this](wxHelpEvent&) { HelpOnFocus(); });
  for (const int id : {kIdHelpTopic, kIdHelpFinder, kIdHelpUsing, kIdTutorial})
    m_frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ToWxId(id));

  SetPostMainWindow(&PostToMainWindow);
  // The main window comes up maximised. Its own size is the display's work
  // area already, so that it fills the display also where no window manager
  // maximises it.
  m_frame->SetSize(wxDisplay(m_frame).GetClientArea());
  m_frame->Maximize();
  m_frame->Show();
  // The empty first drawing, now that its view exists.
  m_document = std::make_unique<OrvFile>(documentHost);
  m_document->OnNewDocument();
  // The default drawing grid, from the parameters and the view's window; the
  // grid command's dialog.
  RASTERINIT();
  static WxGridDialogHost gridDialogHost;
  SetGridDialogHost(&gridDialogHost);
  static WxOptionDialogHost optionDialogHost;
  SetOptionDialogHost(&optionDialogHost);
  static WxWalkOptionsHost walkOptionsHost;
  SetWalkOptionsHost(&walkOptionsHost);
  static WxMeasureDialogHost measureDialogHost;
  SetMeasureDialogHost(&measureDialogHost);
  static WxInfoDialogHost infoDialogHost;
  SetInfoDialogHost(&infoDialogHost);
  static WxBemaStyleDialogHost bemaStyleDialogHost;
  SetBemaStyleDialogHost(&bemaStyleDialogHost);
  static WxTextStyleDialogHost textStyleDialogHost;
  SetTextStyleDialogHost(&textStyleDialogHost);
  static WxProfileTypeDialogHost profileTypeDialogHost;
  SetProfileTypeDialogHost(&profileTypeDialogHost);
  static WxCoordinateAngleDialogHost coordinateAngleDialogHost;
  SetCoordinateAngleDialogHost(&coordinateAngleDialogHost);
  // The render menu's dialogs.
  InstallRenderDialogs();
  InstallLightmapHost();
  InstallPictureOutHost();
  // The export commands' save dialog with "Senden" and their mail.
  InstallExportFileHost();
  // The project archive takes the texture maps of the model along.
  SetArchiveCollector(&CollectArchiveFiles);
  // The column chooser of the bill of quantities.
  InstallAttoutChooser();
  // The report generator of the bill is handed the main window.
  SetStkReportWindow(m_frame->GetHandle());
  // The attribute-type dialog, and the table as the source of new blocks'
  // attributes.
  InstallBlockAttrDialog();
  InstallBlockAttributeSource();
  // The ray tracing's parameter dialog and its picture in the view.
  static WxPovHost povHost;
  SetPovHost(&povHost);
  // The film production's windows.
  InstallFilmHost();
  // Copying to and pasting from the clipboard.
  InstallClipboardHost();
  // The area sheets of the area commands.
  static WxAreaDialogHost areaDialogHost(m_frame);
  SetAreaDialogHost(&areaDialogHost);
  // The sections and named views in the view menu and their dialogs.
  InstallViewNames(m_frame);
  // The library browser, the symbols' attribute dialogs and their pictures.
  InstallLibraryDialogs(m_frame);
  // The title names the drawing and marks it while it has unsaved changes.
  m_frame->SetTitleSource([this] {
    return m_document ? FrameTitle(FromUtf8(m_document->Title()), m_document->IsModified()) : Title();
  });
  // The construction menu's bars, now that the parameters have a document.
  SetMenuMode(*m_frame, 0, 0);
  SetAutoSaveCommandHook(AutoSaveAfterCommand);
  // The view exists: Escape is bound in its key table.
  GetShellServices().SetEscapeMode(GetShellServices().GetEscapeMode());
  g_curOutput = m_view->ViewOutput();
  SetTopWindow(m_frame);
  m_view->SetFocus();
  if (!RecoverAutosaves(*m_document) && !line.file.empty()) m_document->FileOpen(line.file);
  // Every configured folder must exist; the start-up goes on either way.
  if (!CheckPfadFolders()) ShowError(static_cast<wxWindow*>(m_view), kMsgPfadInvalid, 0);
  return true;
}

int COrvApp::OnExit() {
  UninstallClipboardHost();
  UninstallViewNames();
  SetPostMainWindow(nullptr);
  SetAutoSaveCommandHook(nullptr);
  m_document.reset();
  IniSaveMouseButtons();
  if (m_printSettingsLoaded) SavePrintSettings();
  SetDrawServices(nullptr);
  EndScreenFonts();
  SetParamShell(nullptr);
  FreeParamDescs();
  EndScreenKernel();
  FreePicLib();
  SetShellSettingsServices(nullptr);
  m_settingsBatch.reset();
  ReportSettingsIssues();
  ReleaseMemoryReserve();
  return wxApp::OnExit();
}

void COrvApp::OnIdleWriteSettings(wxIdleEvent& e) {
  tirk::platform::ProfileFlush();
  ReportSettingsIssues();
  e.Skip();
}

void COrvApp::ResetForDrawing() {
  // The drawing's settings into the kernel: the projection toggle, the
  // type filter, the oblique projection, the light input.
  INITEINSTELL();
  for (const int32_t id : {kParCurrentLayer.id, kParCurrentColour.id, kParCurrentLineType.id})
    if (Parameter* p = FindParameter(id)) p->RefreshInputs();
  // The drawing's sections and named views in the transformation menu.
  RebuildNameMenus(wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame));
}

bool COrvApp::PromptOpenDrawing(std::string& path) {
  wxFileDialog dialog(nullptr, FromUtf8(tirk::res::Text(kTitleOpen)), FromUtf8(GetDrawingFolder()), wxEmptyString,
                      WxFilter(kFilterOpen), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) {
    path.clear();
    return false;
  }
  wxFileName chosen(dialog.GetPath());
  // A name typed without extension means the drawing of that name.
  if (!chosen.HasExt() && !chosen.FileExists()) {
    for (const char* ext : {"3D", "3d"}) {
      wxFileName with(chosen);
      with.SetExt(ext);
      if (with.FileExists()) {
        chosen = with;
        break;
      }
    }
  }
  path = std::string(chosen.GetFullPath().utf8_str());
  return true;
}

void COrvApp::OnFileNew(wxCommandEvent&) {
  if (m_document) m_document->FileNew();
}

void COrvApp::OnFileOpen(wxCommandEvent&) {
  std::string path;
  if (m_document && PromptOpenDrawing(path)) m_document->FileOpen(path);
}

void COrvApp::OnFileSave(wxCommandEvent&) {
  if (m_document) m_document->DoFileSave();
}

void COrvApp::OnFileSaveAs(wxCommandEvent&) {
  if (m_document) m_document->DoSave({}, true);
}

void COrvApp::OnFilePrint(wxCommandEvent& e) {
  const int32_t id = FromWxId(e.GetId());
  PrintViewPicture(m_frame, id == kIdFilePrintPreview, id != kIdFilePrintDirect);
}

void COrvApp::OnRecentFile(wxCommandEvent& e) {
  const std::string path = g_documentHost ? g_documentHost->RecentFile(FromWxId(e.GetId()) - kIdFirstRecentFile) : "";
  if (m_document && !path.empty()) m_document->FileOpen(path);
}

void COrvApp::OnAppAbout(wxCommandEvent&) {
  CAboutDlg dialog(m_frame);
  dialog.ShowModal();
}

void COrvApp::OnUpdateFileCommand(wxUpdateUIEvent& e) { e.Enable(m_document != nullptr); }

void COrvApp::OnUpdateRecentFile(wxUpdateUIEvent& e) {
  // The place holder of an empty list stays disabled.
  const int entry = FromWxId(e.GetId()) - kIdFirstRecentFile;
  e.Enable(m_document && g_documentHost && !g_documentHost->RecentFile(entry).empty());
}

bool COrvApp::HelpOnFocus() {
  wxWindow* focus = wxWindow::FindFocus();
  if (!m_frame || !m_view || !focus || focus == m_view || m_view->IsDescendant(focus)) return false;
  // The help key in a command's parameter bar is the bar's: it finishes the
  // running input as F1 in the view does, and no help opens.
  for (wxWindow* w = focus; w && !w->IsTopLevel(); w = w->GetParent())
    if (auto* bar = dynamic_cast<ParamDialogBar*>(w)) {
      wxHelpEvent request(wxEVT_HELP, bar->GetId());
      request.SetEventObject(focus);
      bar->ProcessWindowEvent(request);
      return true;
    }
  uint32_t data = 0;
  wxWindow* top = wxGetTopLevelParent(focus);
  // The help book's window would take the input from a modal dialog with a
  // grab of its own that its closing does not give back on this platform:
  // a modal dialog's F1 stays the dialog's.
  if (auto* dialog = wxDynamicCast(top, wxDialog); dialog && dialog->IsModal()) return false;
  if (top && top != m_frame && FromWxId(top->GetId()) > 0)
    data = kHelpDialogBase + static_cast<uint32_t>(FromWxId(top->GetId()));
  ShowHelp(data, kHelpContext, m_view->Manager().FindActiveOfKind(kKindIdle));
  return true;
}

// The edit menu's undo and redo keys (the view's table gives them) typed
// into a text field of the main window (a parameter bar's field, a field of
// the top bar) are the field's: the field undoes or redoes its own typing
// where it can, and the drawing's undo does not come while a value is being
// typed. The menu keys come only after the focused field has passed a key
// on, so the key goes no further. Dialogs and the text editor are windows of
// their own, without the menu's keys.
bool COrvApp::EditKeyInTextField(const wxKeyEvent& key) {
  constexpr int kUndo = 1020, kRedo = 1021;
  if (!m_frame || key.GetModifiers() != wxMOD_CONTROL) return false;
  int id = 0;
  for (const AcceleratorEntry& a : ViewAccelerators())
    if ((a.id == kUndo || a.id == kRedo) && a.flags == kAccelControl && a.key == key.GetKeyCode()) id = a.id;
  if (id == 0) return false;
  wxWindow* focus = wxWindow::FindFocus();
  auto* field = dynamic_cast<wxTextEntry*>(focus);
  if (!field || wxGetTopLevelParent(focus) != m_frame) return false;
  if (id == kUndo && field->CanUndo()) field->Undo();
  if (id == kRedo && field->CanRedo()) field->Redo();
  return true;
}

int COrvApp::FilterEvent(wxEvent& event) {
  if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_F1 &&
      static_cast<wxKeyEvent&>(event).GetModifiers() == wxMOD_NONE && HelpOnFocus())
    return Event_Processed;
  if (event.GetEventType() == wxEVT_KEY_DOWN && EditKeyInTextField(static_cast<wxKeyEvent&>(event)))
    return Event_Processed;
  if (event.GetEventType() == wxEVT_KEY_DOWN || event.GetEventType() == wxEVT_KEY_UP) {
    if (FilterKey(static_cast<wxKeyEvent&>(event))) return Event_Processed;
  } else if (event.GetEventType() == wxEVT_ACTIVATE_APP && !static_cast<wxActivateEvent&>(event).GetActive()) {
    // Keys released in another program's window never come back as key-ups.
    m_heldKeys.Clear();
  }
  return Event_Skip;
}

bool COrvApp::FilterKey(wxKeyEvent& key) {
  static bool filtering = false;
  if (filtering) return false;
  ShellServices& shell = GetShellServices();
  KeyFilterEvent e;
  e.key = WxOrvEingabe::VirtualKeyOf(key.GetKeyCode());
  e.ctrl = key.ControlDown();
  e.alt = key.AltDown();
  e.release = key.GetEventType() == wxEVT_KEY_UP;
  // wxWidgets leaves its own repeat flag unset on this platform.
  e.repeat = m_heldKeys.Repeat(e.key, e.release);
  e.leftButtonDown = wxGetMouseState().LeftIsDown();
  const KeyFilterAction action = FilterKeyEvent(shell.GetEscapeMode(), shell.PopupEscapeFlag(), e);
  if (action == KeyFilterAction::Pass) return false;
  auto* target = dynamic_cast<wxWindow*>(key.GetEventObject());
  filtering = true;
  if (action == KeyFilterAction::Enter || action == KeyFilterAction::Cancel) {
    // The same key event for Enter or the Break key goes to the same window.
    wxKeyEvent replaced(key);
    replaced.m_keyCode = action == KeyFilterAction::Enter ? WXK_RETURN : WXK_CANCEL;
    replaced.m_uniChar = action == KeyFilterAction::Enter ? WXK_RETURN : WXK_NONE;
    if (target) target->GetEventHandler()->ProcessEvent(replaced);
    if (action == KeyFilterAction::Enter && !e.release && target) {
      wxKeyEvent ch(replaced);
      ch.SetEventType(wxEVT_CHAR);
      target->GetEventHandler()->ProcessEvent(ch);
    }
  } else if (action == KeyFilterAction::Click) {
    wxUIActionSimulator sim;
    sim.MouseClick(wxMOUSE_BTN_LEFT);
  }
  filtering = false;
  return true;
}
