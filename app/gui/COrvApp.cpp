#include "app/gui/COrvApp.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/MenuMode.h"
#include "app/gui/WxMessageService.h"
#include "app/gui/WxPicCodec.h"
#include "app/gui/WxText.h"
#include "app/ErrorReport.h"
#include "app/InstanceSlot.h"
#include "app/doc/AutoSave.h"
#include "app/doc/OrvFile.h"
#include "app/gui/WxDocumentHost.h"
#include "commands/CommandManager.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/gui/WxFileDialog.h"
#include "graphics/DcOutput.h"
#include "graphics/ScreenStartup.h"
#include "kernel/module_line.h"
#include "model/StoreyServices.h"
#include "params/ParamLayerHost.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamShell.h"
#include "resources/StringTable.h"

#include <clocale>

namespace {
// The document template's string: title, document name, new name, filter, ...
constexpr int kDocTemplateId = 128;
}  // namespace

COrvApp::COrvApp() = default;
COrvApp::~COrvApp() = default;

wxString COrvApp::Title() {
  wxString desc = FromUtf8(tirk::res::Text(kDocTemplateId));
  return desc.BeforeFirst('\n');
}

bool COrvApp::OnInit() {
  // Numbers in files and settings are always written and read in the C locale.
  std::setlocale(LC_NUMERIC, "C");
  SetAppName("Tirk3d");
  // Message boxes of the headless code are shown from here on.
  static WxMessageService messageService;
  SetMessageService(&messageService);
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
  InitPfade();
  LoadPicLib();
  SetFileDialog(&WxRunFileDialog);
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
  // One descriptor per parameter id, before any document exists.
  RegisterParameters();
  static ParamLayerHost layerHost;
  SetLayerHost(&layerHost);
  SetCurrentStorey(CurrentStoreyBand);
  m_frame = new CMainFrame(Title());
  static WxParamShell paramShell;
  paramShell.SetMainFrame(m_frame);
  SetParamShell(&paramShell);
  static WxDocumentHost documentHost(m_frame);
  m_document = std::make_unique<OrvFile>(documentHost);
  m_document->OnNewDocument();
  // The construction menu's bars, now that the parameters have a document.
  SetMenuMode(*m_frame, 0, 0);
  SetAutoSaveCommandHook(AutoSaveAfterCommand);
  m_frame->Show();
  RecoverAutosaves(*m_document);
  SetTopWindow(m_frame);
  return true;
}

int COrvApp::OnExit() {
  SetAutoSaveCommandHook(nullptr);
  m_document.reset();
  EndScreenFonts();
  SetParamShell(nullptr);
  FreeParamDescs();
  EndScreenKernel();
  FreePicLib();
  return wxApp::OnExit();
}
