#include "commands/CommandTable.h"

#include <algorithm>
#include <iterator>

#include "commands/AreaEditCommands.h"
#include "commands/AreaInputCommands.h"
#include "commands/AngleTakingCommands.h"
#include "commands/BemaEditCommands.h"
#include "commands/Cmd_BIBL_2DIN.h"
#include "commands/library/Cmd_BIBL_3DIN.h"
#include "commands/library/Cmd_BIBL_AUSB.h"
#include "commands/library/Cmd_BIBL_INB.h"
#include "commands/library/LibrarySymbols.h"
#include "commands/library/PlacedSymbolCommands.h"
#include "commands/Cmd_FLCH_EXPT.h"
#include "commands/Cmd_FLCH_SCHR.h"
#include "commands/Cmd_FLCH_UMED.h"
#include "commands/Cmd_FLCH_TVER.h"
#include "commands/Cmd_GRAF_PKTE.h"
#include "commands/Cmd_HiddenLine.h"
#include "commands/ClipboardCommands.h"
#include "commands/Cmd_SICH_2DZ.h"
#include "commands/Cmd_SICH_KTRL.h"
#include "commands/dxf/Cmd_BIBL_DXF.h"
#include "commands/dxf/Cmd_SICH_DXF.h"
#include "commands/Cmd_SICH_MASS.h"
#include "commands/Cmd_SICH_ZNEU.h"
#include "commands/attributes/AttributeCommands.h"
#include "commands/BemaInputCommands.h"
#include "commands/BemaStilCommands.h"
#include "commands/Cmd_EING_WAND.h"
#include "commands/Cmd_PKons.h"
#include "commands/Cmd_Raster.h"
#include "commands/DrawingOptionCommands.h"
#include "commands/LayerSheetCommands.h"
#include "commands/Cmd_GeschossAuswahl.h"
#include "commands/Cmd_Relegate.h"
#include "commands/Cmd_WAND_DB.h"
#include "commands/Command.h"
#include "commands/Cmd_TRAF_ANEU.h"
#include "commands/Cmd_TRAF_ANSI.h"
#include "commands/Cmd_TRAF_AXORENDER.h"
#include "commands/Cmd_TRAF_DREH.h"
#include "commands/Cmd_TRAF_PERS.h"
#include "commands/Cmd_TRAF_SCHN.h"
#include "commands/WalkCommands.h"
#include "commands/formattedtext/RichTextInput.h"
#include "commands/film/CmdR_FILM_AVI.h"
#include "commands/film/CmdR_FILM_FILM.h"
#include "commands/film/CmdR_FILM_KNEU.h"
#include "commands/film/CmdR_FILM_PFAD.h"
#include "commands/film/CmdR_FILM_PNEU.h"
#include "commands/film/FilmSettingsCommands.h"
#include "commands/info/Cmd_Info.h"
#include "commands/TrimCommands.h"
#include "commands/PointMove.h"
#include "commands/CommandManager.h"
#include "commands/DeleteCommands.h"
#include "commands/KernelSnapServices.h"
#include "commands/FarbenCommands.h"
#include "commands/ProgramDialogCommands.h"
#include "commands/ParamGroupCommands.h"
#include "commands/ParamShortcutCommands.h"
#include "commands/HeightChange.h"
#include "commands/LTypCommands.h"
#include "commands/ManipulationCommands.h"
#include "commands/MenuCommands.h"
#include "commands/MessCommands.h"
#include "commands/ProfileInputCommands.h"
#include "commands/ProfileTypeCommands.h"
#include "commands/RoofInputCommands.h"
#include "commands/SceneCommands.h"
#include "commands/SceneMoveCommands.h"
#include "commands/SnapCommands.h"
#include "commands/SolidInputCommands.h"
#include "commands/StoreyHeightCommands.h"
#include "commands/StoredDrawingCommands.h"
#include "commands/UndoCommands.h"
#include "commands/TerrainInputCommands.h"
#include "commands/TextCommands.h"
#include "commands/TextSelectCommands.h"
#include "commands/TextStyleCommand.h"
#include "commands/BlockCommands.h"
#include "commands/ViewCommands.h"
#include "commands/light/LightCommands.h"
#include "commands/render/BackgroundCommands.h"
#include "commands/render/ForegroundCommands.h"
#include "commands/render/LightmapCommands.h"
#include "commands/render/RenderCommandFactories.h"
#include "commands/render/PictureOutCommands.h"
#include "commands/render/RenderParameterCommands.h"
#include "commands/render/SurfaceCommands.h"
#include "graphics/render/SurfaceUndo.h"
#include "commands/ViewSwitch.h"
#include "commands/VirtualKeys.h"
#include "commands/point_construction.h"
#include "commands/pov/CmdR_RAY_RAY.h"
#include "graphics/ScreenKernelServices.h"

namespace {

template <class C>
std::unique_ptr<Command> Make(int32_t) {
  return std::make_unique<C>();
}

// One object of the class per id, made with its id.
template <class C>
std::unique_ptr<Command> MakeWithId(int32_t id) {
  return std::make_unique<C>(id);
}

// 1001 to 1008 move the cross-hair as the keys of the numeric pad do.
std::unique_ptr<Command> MakeMoveCursor(int32_t id) {
  static constexpr uint8_t kDirections[] = {vk::kLeft,  vk::kEnd,   vk::kDown, vk::kNext,
                                            vk::kRight, vk::kPrior, vk::kUp,   vk::kHome};
  return std::make_unique<Cmd_MoveCursor>(kDirections[id - 1001]);
}

// 1009 the smaller, 1010 the larger cross-hair step.
std::unique_ptr<Command> MakeCursorStep(int32_t id) { return std::make_unique<Cmd_CursorStep>(id - 1008); }

// 1011 and 1012 set the cross-hair to a typed position (variants 1 and 3).
std::unique_ptr<Command> MakeCursorPos(int32_t id) { return std::make_unique<Cmd_CursorPos>(id == 1011 ? 1 : 3); }

// 1110 to 1115 the standard views and the perspective, 1117 the view by a line.
std::unique_ptr<Command> MakeTrafo(int32_t id) { return std::make_unique<TrafoCommand>(id == 1117 ? 7 : id - 1110); }

std::unique_ptr<Command> MakeCloseProgram(int32_t) { return std::make_unique<Cmd_Relegate>(kMessageClose, 0, 0); }

// 1080 to 1085: variants 0 to 5.
std::unique_ptr<Command> MakeMenuKeyboard(int32_t id) { return std::make_unique<MenuKeyboard>(id - 1080); }

// The moving and copying commands with their prompts: picking, the window
// and its second corner.
template <class C>
std::unique_ptr<Command> MakeManipulation(int32_t id) {
  switch (id) {
    case 1261:
      return std::make_unique<C>(id, 13257, 13258, 13259);
    case 1262:
      return std::make_unique<C>(id, 13262, 13263, 13264);
    case 1263:
      return std::make_unique<C>(id, 13267, 13268, 13269);
    default:
      return std::make_unique<C>(id, 13273, 13274, 13275);
  }
}

// The point move: its own selection mode (single or window).
std::unique_ptr<Command> MakePointMove(int32_t id) { return std::make_unique<Cmd_MANP_PVER>(id, 5055); }

// An entry whose work is one command: it is there once that command is.
template <int32_t Id>
bool CommandBuilt() {
  const CommandRow* row = FindCommandRow(Id);
  return row && row->factory;
}

// The hidden-line display modes: there once the command can write the faces.
bool HiddenLinesOffered() { return CommandBuilt<1066>() && Cmd_HiddenLine().Available(); }

// clang-format off
// id, last, name, kind, text, icon, parameter bar, factory, availability, places
const CommandRow kRows[] = {
    {408, 408, "help", kKindNone, 408, 408, 0, nullptr, nullptr, {}},
    {504, 504, "control code F1: finish the input", kKindNone, 504, 504, 0, nullptr, nullptr, {}},
    {1001, 1008, "Cmd_MoveCursor", kKindImmediate, 0, 0, 0, MakeMoveCursor, nullptr, {}},
    {1009, 1010, "Cmd_CursorStep", kKindImmediate, 0, 0, 0, MakeCursorStep, nullptr, {}},
    {1011, 1012, "Cmd_CursorPos", kKindImmediate, 0, 0, 0, MakeCursorPos, nullptr, {}},
    {1013, 1013, "SnapPunktBefehl", kKindImmediate, 1013, 0, 0, Make<SnapPunktBefehl>, nullptr, {}},
    {1014, 1014, "Cmd_CursorToMouse", kKindImmediate, 1014, 0, 0, Make<Cmd_CursorToMouse>, nullptr, {}},
    {1015, 1015, "Cmd_Zoom", kKindView, 1015, 1015, 0, Make<Cmd_Zoom>, nullptr, {}},
    {1016, 1016, "Cmd_ZoomVer", kKindView, 1016, 1016, 0, Make<Cmd_ZoomVer>, nullptr, {}},
    {1017, 1017, "Cmd_BildNeu", kKindView, 1017, 1017, 0, Make<Cmd_BildNeu>, nullptr, {}},
    {1018, 1018, "Cmd_Relegate", kKindMenu, 1018, 0, 0, MakeCloseProgram, nullptr, {}},
    {1020, 1020, "Cmd_Undo", kKindImmediate, 1020, 1020, 0, Make<Cmd_Undo>, nullptr, {}},
    {1021, 1021, "Cmd_Redo", kKindImmediate, 1021, 1021, 0, Make<Cmd_Redo>, nullptr, {}},
    {1030, 1030, "Cmd_PKons", kKindSettings, 1030, 0, 0, Make<Cmd_PKons>, nullptr, {}},
    {1031, 1031, "Cmd_Distanz", kKindSettings, 1031, 1031, 0, Make<Cmd_Distanz>, nullptr, {}},
    {1032, 1032, "Cmd_Winkel2Punkte", kKindSettings, 0, 0, 0, Make<Cmd_Winkel2Punkte>, nullptr, {}},
    {1033, 1033, "SnapBefehl", kKindImmediate, 1033, 0, 0, Make<SnapBefehl>, nullptr, {}},
    {1034, 1034, "SnapIntersectBefehl", kKindImmediate, 1034, 0, 0, Make<SnapIntersectBefehl>, nullptr, {}},
    {1035, 1035, "SnapHalbierungBefehl", kKindImmediate, 1035, 0, 0, Make<SnapHalbierungBefehl>, nullptr, {}},
    {1036, 1036, "Cmd_WinkelFigur", kKindSettings, 0, 0, 0, Make<Cmd_WinkelFigur>, nullptr, {}},
    {1037, 1037, "Cmd_Winkel3Punkte", kKindSettings, 0, 0, 0, Make<Cmd_Winkel3Punkte>, nullptr, {}},
    {1038, 1038, "Cmd_Winkel2Figur", kKindSettings, 0, 0, 0, Make<Cmd_Winkel2Figur>, nullptr, {}},
    {1039, 1039, "Cmd_CursorWinkel", kKindSettings, 0, 0, 0, Make<Cmd_CursorWinkel>, nullptr, {}},
    {1040, 1040, "Cmd_Makro", kKindSettings, 1040, 1040, 0, nullptr, nullptr, {}},
    {1042, 1042, "MCmd_EinPunkt", kKindSettings, 0, 0, 0, nullptr, nullptr, {}},
    {1043, 1043, "Cmd_Info", kKindSettings, 1043, 1043, 0, Make<Cmd_Info>, nullptr, {}},
    {1044, 1044, "Cmd_WinkelMessen", kKindSettings, 1044, 1044, 0, Make<Cmd_WinkelMessen>, nullptr, {}},
    {1045, 1045, "Cmd_Raster", kKindSettings, 1045, 0, 0, Make<Cmd_Raster>, nullptr, {}},
    {1046, 1046, "LayerCmd0", kKindSettings, 1046, 1046, 0, Make<LayerCmd0>, nullptr, {}},
    {1047, 1047, "FarbenCmd0", kKindSettings, 1047, 1047, 0, Make<FarbenCmd0>, nullptr, {}},
    {1048, 1048, "LTypCmd0", kKindSettings, 1048, 1048, 0, Make<LTypCmd0>, nullptr, {}},
    {1049, 1049, "Cmd_OPT_GREN", kKindSettings, 1049, 0, 0, Make<Cmd_OPT_GREN>, nullptr, {}},
    {1050, 1050, "Cmd_OPT_ANZEIGE", kKindSettings, 1050, 0, 0, Make<Cmd_OPT_ANZEIGE>, nullptr, {}},
    {1054, 1054, "OptionsCmd0", kKindSettings, 1054, 0, 0, Make<OptionsCmd0>, nullptr, {}},
    {1059, 1059, "Cmd_OPT_NULLPUNKT", kKindSettings, 1059, 0, 0, Make<Cmd_OPT_NULLPUNKT>, nullptr, {}},
    {1060, 1060, "Cmd_Cursorwinkel1", kKindSettings, 1060, 0, 0, Make<Cmd_Cursorwinkel1>, nullptr, {}},
    {1066, 1066, "Cmd_HiddenLine", kKindView, 0, 0, 0, Make<Cmd_HiddenLine>, nullptr, {}},
    {1067, 1067, "Cmd_PAR_LAYER", kKindSettings, 0, 0, 0, MakeWithId<Cmd_ParamBarShortcut>, nullptr, {}},
    {1068, 1068, "Cmd_PAR_FARBE", kKindSettings, 0, 0, 0, MakeWithId<Cmd_ParamBarShortcut>, nullptr, {}},
    {1069, 1069, "Cmd_PAR_LTYP", kKindSettings, 0, 0, 0, MakeWithId<Cmd_ParamBarShortcut>, nullptr, {}},
    {1073, 1073, "Cmd_OglInitScene", kKindView, 0, 0, 0, Make<Cmd_OglInitScene>, nullptr, {}},
    {1074, 1074, "Cmd_OglUpdateScene", kKindView, 0, 0, 0, Make<Cmd_OglUpdateScene>, nullptr, {}},
    {1075, 1075, "Cmd_AutoUpdate", kKindSettings, 1075, 0, 0, Make<Cmd_AutoUpdate>, nullptr, {}},
    {1080, 1080, "MenuKeyboard", kKindView, 1080, 0, 0, MakeMenuKeyboard, nullptr, {}},
    {1081, 1081, "MenuKeyboard", kKindView, 1081, 0, 0, MakeMenuKeyboard, nullptr, {}},
    {1082, 1082, "MenuKeyboard", kKindView, 1082, 0, 0, MakeMenuKeyboard, nullptr, {}},
    {1083, 1083, "MenuKeyboard", kKindView, 1083, 0, 0, MakeMenuKeyboard, nullptr, {}},
    {1084, 1084, "MenuKeyboard", kKindView, 1084, 0, 0, MakeMenuKeyboard, nullptr, {}},
    {1085, 1085, "MenuKeyboard", kKindView, 1085, 0, 0, MakeMenuKeyboard, nullptr, {}},
    {1086, 1086, "Cmd_PAR_ORTHO", kKindView, 0, 0, 0, MakeWithId<Cmd_ParamToggle>, nullptr, {}},
    {1087, 1087, "Cmd_PAR_CURSORSTEP", kKindView, 0, 0, 0, MakeWithId<Cmd_ParamBarShortcut>, nullptr, {}},
    {1088, 1088, "Cmd_EbenEdit", kKindSettings, 0, 0, 0, Make<Cmd_EbenEdit>, nullptr, {}},
    {1089, 1089, "Cmd_PAR_ZOOMST", kKindSettings, 0, 0, 0, MakeWithId<Cmd_ParamBarShortcut>, nullptr, {}},
    {1090, 1090, "Cmd_PAR_GLOBLOK", kKindSettings, 0, 0, 0, MakeWithId<Cmd_ParamToggle>, nullptr, {}},
    {1092, 1093, "Cmd_PG_EFL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_PG_EFL>, nullptr, {}},
    {1095, 1095, "Cmd_GeschossAuswahl", kKindView, 1095, 0, 0, Make<Cmd_GeschossAuswahl>, nullptr, {}},
    {1096, 1096, "Cmd_GeschossVerwaltung", kKindView, 0, 0, 0, Make<Cmd_GeschossVerwaltung>, nullptr, {}},
    {1097, 1097, "Cmd_GeschossDarstellung", kKindView, 0, 0, 0, Make<Cmd_GeschossDarstellung>, nullptr, {}},
    {1098, 1098, "Cmd_Grunddarstellung", kKindView, 1098, 0, 0, Make<Cmd_Grunddarstellung>, nullptr, {}},
    {1100, 1109, "zoom level", kKindNone, 0, 0, 0, nullptr, nullptr, {}},
    {1110, 1110, "TrafoCommand", kKindView, 1110, 0, 0, MakeTrafo, nullptr, {}},
    {1111, 1111, "TrafoCommand", kKindView, 1111, 0, 0, MakeTrafo, nullptr, {}},
    {1112, 1112, "TrafoCommand", kKindView, 1112, 0, 0, MakeTrafo, nullptr, {}},
    {1113, 1113, "TrafoCommand", kKindView, 1113, 0, 0, MakeTrafo, nullptr, {}},
    {1114, 1114, "TrafoCommand", kKindView, 1114, 0, 0, MakeTrafo, nullptr, {}},
    {1115, 1115, "TrafoCommand", kKindView, 1115, 0, 0, MakeTrafo, nullptr, {}},
    {1116, 1116, "CmdSchnittNamen", kKindView, 1116, 0, 0, MakeWithId<CmdSchnittNamen>, nullptr, {}},
    {1117, 1117, "TrafoCommand", kKindView, 1117, 0, 0, MakeTrafo, nullptr, {}},
    {1118, 1118, "CmdGrundrissNamen", kKindView, 1118, 0, 0, MakeWithId<CmdGrundrissNamen>, nullptr, {}},
    {1119, 1119, "CmdEmNamen", kKindView, 1119, 0, 0, MakeWithId<CmdEmNamen>, nullptr, {}},
    {1121, 1155, "CmdSchnittNamen", kKindView, 0, 0, 0, MakeWithId<CmdSchnittNamen>, nullptr, {}},
    {1161, 1195, "CmdEmNamen", kKindView, 0, 0, 0, MakeWithId<CmdEmNamen>, nullptr, {}},
    {1200, 1200, "Untermenue", kKindMenu, 1200, 1200, 0, MakeWithId<Untermenue>, nullptr, {{{3, 0}}}},
    {1201, 1201, "Cmd_EING_VOLL", kKindInput, 1201, 1201, 1201, Make<Cmd_EING_VOLL>, nullptr, {{{1200, 0}}}},
    {1202, 1202, "Cmd_EING_LEER", kKindInput, 1202, 1202, 1202, Make<Cmd_EING_LEER>, nullptr, {{{1200, 1}}}},
    {1203, 1203, "Cmd_EING_WAND", kKindInput, 1203, 1203, 1203, Make<Cmd_EING_WAND>, nullptr, {{{1200, 2}}}},
    {1204, 1204, "Cmd_EING_DACH", kKindInput, 1204, 1204, 1204, Make<Cmd_EING_DACH>, nullptr, {{{1200, 4}}}},
    {1205, 1205, "Cmd_EING_POLY", kKindInput, 1205, 1205, 1205, Make<Cmd_EING_POLY>, nullptr, {{{1200, 5}}}},
    {1206, 1206, "Cmd_EING_PROF", kKindInput, 1206, 1206, 1405, Make<Cmd_EING_PROF>, nullptr, {{{1200, 6}}}},
    {1208, 1208, "Cmd_EING_NETZ", kKindInput, 1208, 1208, 1413, Make<Cmd_EING_NETZ>, nullptr, {{{1200, 7}}}},
    {1210, 1210, "Untermenue", kKindMenu, 1210, 1210, 0, MakeWithId<Untermenue>, nullptr, {{{3, 1}}}},
    {1211, 1211, "Cmd_TRAF_ANSI", kKindInput, 1211, 1211, 1211, Make<Cmd_TRAF_ANSI>, nullptr, {{{1210, 1}, {2210, 1}}}},
    {1212, 1212, "Cmd_TRAF_PERS", kKindInput, 1212, 1212, 1212, Make<Cmd_TRAF_PERS>, nullptr, {{{1210, 0}, {2210, 0}}}},
    {1213, 1213, "Cmd_TRAF_SCHN", kKindInput, 1213, 1213, 1213, Make<Cmd_TRAF_SCHN>, nullptr, {{{1210, 2}}}},
    {1215, 1215, "Cmd_TRAF_ANEU", kKindInput, 1215, 1215, 1215, Make<Cmd_TRAF_ANEU>, nullptr, {{{1210, 3}}}},
    {1216, 1216, "Cmd_TRAF_VIEW", kKindInput, 1216, 1216, 1216, Make<Cmd_TRAF_VIEW>, nullptr, {{{2210, 2}}}},
    {1218, 1218, "Cmd_TRAF_AXORENDER", kKindInput, 0, 0, 101, Make<Cmd_TRAF_AXORENDER>, nullptr, {}},
    {1220, 1220, "Untermenue", kKindMenu, 1220, 1220, 0, MakeWithId<Untermenue>, nullptr, {{{3, 2}}}},
    {1221, 1221, "Cmd_TIRKEDIT", kKindInput, 1221, 1221, 1221, Make<Cmd_TIRKEDIT>, nullptr, {{{1220, 0}}}},
    {1222, 1222, "Cmd_TEXT_ASCI", kKindInput, 1222, 1222, 1222, Make<Cmd_TEXT_ASCI>, nullptr, {{{1220, 1}}}},
    {1223, 1223, "Cmd_TEXT_NEUP", kKindInput, 1223, 1223, 1223, Make<Cmd_TEXT_NEUP>, nullptr, {{{1220, 2}}}},
    {1224, 1224, "Cmd_TEXT_EDIT", kKindInput, 1224, 1224, 1224, Make<Cmd_TEXT_EDIT>, nullptr, {{{1220, 3}}}},
    {1225, 1225, "Cmd_TEXT_LOES", kKindInput, 1225, 1225, 1225, Make<Cmd_TEXT_LOES>, nullptr, {{{1220, 4}}}},
    {1230, 1230, "Untermenue", kKindMenu, 1230, 1230, 0, MakeWithId<Untermenue>, nullptr, {{{3, 3}}}},
    {1231, 1231, "Cmd_FLCH_EING", kKindInput, 1231, 1231, 1420, Make<Cmd_FLCH_EING>, nullptr, {{{1230, 0}}}},
    {1232, 1232, "Cmd_FLCH_ABZG", kKindInput, 1232, 1232, 1422, Make<Cmd_FLCH_ABZG>, nullptr, {{{1230, 1}}}},
    {1233, 1233, "Cmd_FLCH_UMED", kKindInput, 1233, 1233, 1233, Make<Cmd_FLCH_UMED>, nullptr, {{{1230, 2}}}},
    {1234, 1234, "Cmd_FLCH_NEUP", kKindInput, 1234, 1234, 1234, Make<Cmd_FLCH_NEUP>, nullptr, {{{1230, 3}}}},
    {1235, 1235, "Cmd_FLCH_EDIT", kKindInput, 1235, 1235, 1235, Make<Cmd_FLCH_EDIT>, nullptr, {{{1230, 4}}}},
    {1236, 1236, "Cmd_FLCH_TVER", kKindInput, 1236, 1236, 1236, Make<Cmd_FLCH_TVER>, nullptr, {{{1230, 5}}}},
    {1237, 1237, "Cmd_FLCH_SCHR", kKindInput, 1237, 1237, 1237, Make<Cmd_FLCH_SCHR>, nullptr, {{{1230, 6}}}},
    {1238, 1238, "Cmd_FLCH_EXPT", kKindInput, 1238, 1238, 1238, Make<Cmd_FLCH_EXPT>, nullptr, {{{1230, 7}}}},
    {1240, 1240, "Untermenue", kKindMenu, 1240, 1240, 0, MakeWithId<Untermenue>, nullptr, {{{3, 4}}}},
    {1241, 1241, "Cmd_BEMA_EING", kKindInput, 1241, 1241, 1424, Make<Cmd_BEMA_EING>, nullptr, {{{1240, 0}}}},
    {1242, 1242, "Cmd_BEMA_PEIN", kKindInput, 1242, 1242, 1242, Make<Cmd_BEMA_PEIN>, nullptr, {{{1240, 1}}}},
    {1243, 1243, "Cmd_BEMA_PLSC", kKindInput, 1243, 1243, 1243, Make<Cmd_BEMA_PLSC>, nullptr, {{{1240, 2}}}},
    {1244, 1244, "Cmd_BEMA_TVER", kKindInput, 1244, 1244, 1244, Make<Cmd_BEMA_TVER>, nullptr, {{{1240, 3}}}},
    {1245, 1245, "Cmd_BEMA_NEUP", kKindInput, 1245, 1245, 1531, Make<Cmd_BEMA_NEUP>, nullptr, {{{1240, 4}}}},
    {1246, 1246, "Cmd_BEMA_VEIN", kKindInput, 1246, 1246, 1246, Make<Cmd_BEMA_VEIN>, nullptr, {{{1240, 5}}}},
    {1247, 1247, "Cmd_BEMA_TEIL", kKindInput, 1247, 1247, 1247, Make<Cmd_BEMA_TEIL>, nullptr, {{{1240, 6}}}},
    {1248, 1248, "Cmd_BEMA_ZTXT", kKindInput, 1248, 1248, 1248, Make<Cmd_BEMA_ZTXT>, nullptr, {{{1240, 7}}}},
    {1250, 1250, "Untermenue", kKindMenu, 1250, 1250, 0, MakeWithId<Untermenue>, nullptr, {{{3, 5}}}},
    {1251, 1251, "Cmd_LSCH_ELEM", kKindInput, 1251, 1251, 1251, Make<Cmd_LSCH_ELEM>, nullptr, {{{1250, 0}}}},
    {1252, 1252, "Cmd_LSCH_SCHN", kKindInput, 1252, 1252, 1252, MakeWithId<Cmd_LSCH_SCHN>, nullptr, {{{1250, 1}}}},
    {1253, 1253, "Cmd_LSCH_SCHN", kKindInput, 1253, 1253, 1253, MakeWithId<Cmd_LSCH_SCHN>, nullptr, {{{1250, 2}}}},
    {1254, 1254, "Cmd_LSCH_HLIN", kKindInput, 1254, 1254, 1254, Make<Cmd_LSCH_HLIN>, nullptr, {{{1250, 6}}}},
    {1256, 1256, "Cmd_LSCH_SS", kKindInput, 0, 0, 1256, Make<Cmd_LSCH_SS>, nullptr, {}},
    {1257, 1257, "Cmd_LSCH_PP", kKindInput, 0, 0, 1257, Make<Cmd_LSCH_PP>, nullptr, {}},
    {1260, 1260, "Untermenue", kKindMenu, 1260, 1260, 0, MakeWithId<Untermenue>, nullptr, {{{3, 6}}}},
    {1261, 1261, "Cmd_MANP_VER", kKindInput, 1261, 1261, 1261, MakeManipulation<Cmd_MANP_VER>, nullptr, {{{1260, 0}}}},
    {1262, 1262, "Cmd_MANP_KOP", kKindInput, 1262, 1262, 1262, MakeManipulation<Cmd_MANP_KOP>, nullptr, {{{1260, 1}}}},
    {1263, 1263, "Cmd_MANP_SVER", kKindInput, 1263, 1263, 1263, MakeManipulation<Cmd_MANP_SVER>, nullptr, {{{1260, 2}}}},
    {1264, 1264, "Cmd_MANP_SKOP", kKindInput, 1264, 1264, 1264, MakeManipulation<Cmd_MANP_SKOP>, nullptr, {{{1260, 3}}}},
    {1265, 1265, "Cmd_MANP_PVER", kKindInput, 1265, 1265, 1265, MakePointMove, nullptr, {{{1260, 4}}}},
    {1267, 1267, "Cmd_HOEHE_NEU", kKindInput, 1267, 1267, 1267, Make<Cmd_HOEHE_NEU>, nullptr, {{{1200, 8}}}},
    {1270, 1270, "Untermenue", kKindMenu, 1270, 1270, 0, MakeWithId<Untermenue>, nullptr, {{{3, 8}}}},
    {1271, 1271, "Cmd_ATTR_MATR", kKindInput, 1271, 1271, 1271, Make<Cmd_ATTR_MATR>, nullptr, {{{1270, 3}}}},
    {1272, 1272, "Cmd_ATTR_FLT", kKindInput, 1272, 1272, 1272, Make<Cmd_ATTR_FLT>, nullptr, {{{1270, 1}}}},
    {1273, 1273, "Cmd_ATTR_EBNR", kKindInput, 1273, 1273, 1273, Make<Cmd_ATTR_EBNR>, nullptr, {{{1270, 0}}}},
    {1274, 1274, "Cmd_ATTR_VDEF", kKindInput, 1274, 1274, 1274, Make<Cmd_ATTR_VDEF>, nullptr, {{{1270, 4}}}},
    {1275, 1275, "Cmd_ATTR_VEDT", kKindInput, 1275, 1275, 1275, Make<Cmd_ATTR_VEDT>, nullptr, {{{1270, 5}}}},
    {1276, 1276, "Cmd_ATTR_MNEU", kKindInput, 1276, 1276, 1276, Make<Cmd_ATTR_MNEU>, nullptr, {{{1270, 6}}}},
    {1277, 1277, "Cmd_ATTR_LOES", kKindInput, 1277, 1277, 1277, Make<Cmd_ATTR_LOES>, nullptr, {{{1270, 7}}}},
    {1278, 1278, "Cmd_ATTR_FSS", kKindInput, 1278, 0, 1278, Make<Cmd_ATTR_FSS>, nullptr, {}},
    {1280, 1280, "Untermenue", kKindMenu, 1280, 1280, 0, MakeWithId<Untermenue>, nullptr, {{{3, 9}}}},
    {1281, 1281, "Cmd_BIBL_INB", kKindInput, 1281, 1281, 1281, Make<Cmd_BIBL_INB>, nullptr, {{{1280, 1}}}},
    {1282, 1282, "Cmd_BIBL_AUSB", kKindInput, 1282, 1282, 1282, Make<Cmd_BIBL_AUSB>, nullptr, {{{1280, 0}}}},
    {1283, 1283, "Cmd_BIBL_NEUP", kKindInput, 1283, 1283, 1283, Make<Cmd_BIBL_NEUP>, nullptr, {{{1280, 2}}}},
    {1284, 1284, "Cmd_BIBL_LOES", kKindInput, 1284, 1284, 1284, Make<Cmd_BIBL_LOES>, nullptr, {{{1280, 3}}}},
    {1285, 1285, "Cmd_BIBL_TSCH", kKindInput, 1285, 1285, 1285, Make<Cmd_BIBL_TSCH>, nullptr, {{{1280, 4}}}},
    {1286, 1286, "Cmd_BIBL_2DIN", kKindInput, 1286, 1286, 1286, Make<Cmd_BIBL_2DIN>, nullptr, {{{1280, 5}}}},
    {1287, 1287, "Cmd_BIBL_3DIN", kKindInput, 1287, 1287, 1287, Make<Cmd_BIBL_3DIN>, nullptr, {{{1280, 6}}}},
    {1288, 1288, "Cmd_BIBL_DXF", kKindInput, 1288, 1288, 1288, Make<Cmd_BIBL_DXF>, nullptr, {{{1280, 7}}}},
    {1290, 1290, "Untermenue", kKindMenu, 0, 0, 0, MakeWithId<Untermenue>, nullptr, {}},
    {1300, 1300, "Untermenue", kKindMenu, 1300, 1300, 0, MakeWithId<Untermenue>, nullptr, {{{3, 10}}}},
    {1302, 1302, "Cmd_SICH_2DZ", kKindInput, 1302, 1302, 1302, Make<Cmd_SICH_2DZ>, nullptr, {{{1300, 0}}}},
    {1303, 1303, "Cmd_SICH_MASS", kKindInput, 1303, 1303, 1537, Make<Cmd_SICH_MASS>, nullptr, {{{1300, 1}}}},
    {1304, 1304, "Cmd_SICH_KTRL", kKindInput, 1304, 1304, 1304, Make<Cmd_SICH_KTRL>, nullptr, {{{1300, 2}}}},
    {1306, 1306, "Cmd_SICH_ZNEU", kKindInput, 1306, 1306, 1306, Make<Cmd_SICH_ZNEU>, nullptr, {{{1300, 3}}}},
    {1307, 1307, "Cmd_SICH_DXF", kKindInput, 1307, 1307, 1307, Make<Cmd_SICH_DXF>, nullptr, {{{1300, 4}}}},
    {1310, 1310, "FarbenCmdIncrement", kKindImmediate, 0, 0, 0, Make<FarbenCmdIncrement>, nullptr, {}},
    {1311, 1311, "LTypCmdIncrement", kKindImmediate, 0, 0, 0, Make<LTypCmdIncrement>, nullptr, {}},
    {1314, 1314, "MCmd_BeginBloc", kKindInput, 0, 0, 0, nullptr, nullptr, {}},
    {1315, 1315, "MCmd_EndBloc", kKindInput, 0, 0, 0, nullptr, nullptr, {}},
    {1316, 1316, "MCmd_TextEingabe", kKindInput, 0, 0, 0, nullptr, nullptr, {}},
    {1317, 1317, "MCmd_EbenenEinAus", kKindInput, 0, 0, 0, nullptr, nullptr, {}},
    {1318, 1318, "MCmd_TextEdit", kKindInput, 0, 0, 0, nullptr, nullptr, {}},
    {1332, 1332, "Cmd_GRAF_PKTE", kKindInput, 0, 0, 1332, Make<Cmd_GRAF_PKTE>, nullptr, {}},
    {1345, 1345, "Cmd_WAND_DB", kKindInput, 1345, 1345, 1433, Make<Cmd_WAND_DB>, nullptr, {{{1200, 3}}}},
    {1360, 1360, "Untermenue", kKindMenu, 1360, 1360, 0, MakeWithId<Untermenue>, nullptr, {{{3, 7}}}},
    {1361, 1361, "Cmd_TRIM_VERS", kKindInput, 1361, 1361, 1361, Make<Cmd_TRIM_VERS>, nullptr, {{{1360, 0}}}},
    {1362, 1362, "Cmd_TRIM_ECKE", kKindInput, 1362, 1362, 1362, Make<Cmd_TRIM_ECKE>, nullptr, {{{1360, 1}}}},
    {1365, 1365, "Cmd_TRIM_WEND", kKindInput, 1365, 1365, 1541, Make<Cmd_TRIM_WEND>, nullptr, {{{1360, 2}}}},
    {1385, 1385, "Cmd_ArchiveSave", kKindSettings, 1385, 0, 0, Make<Cmd_ArchiveSave>, nullptr, {}},
    {1386, 1386, "Cmd_AutoSave", kKindSettings, 1386, 0, 0, Make<Cmd_AutoSave>, nullptr, {}},
    {1388, 1388, "EmptyCommand", kKindInput, 0, 0, 0, Make<EmptyCommand>, nullptr, {}},
    {1389, 1389, "Cmd_MENU_3D", kKindMenu, 1389, 1389, 0, Make<Cmd_MENU_3D>, nullptr, {{{4, 5}}}},
    {1390, 1390, "Cmd_MENU_RT", kKindMenu, 1390, 1390, 0, Make<Cmd_MENU_RT>, nullptr, {{{3, 11}}}},
    {1539, 1539, "Cmd_EING_FREI", kKindInput, 0, 0, 1201, Make<Cmd_EING_FREI>, nullptr, {}},
    {1540, 1540, "CmdZoomInOut", kKindView, 0, 0, 0, Make<CmdZoomInOut>, nullptr, {}},
    {1564, 1564, "Cmd_ClipBrdPaste", kKindInput, 1564, 0, 0, Make<Cmd_ClipBrdPaste>, nullptr, {}},
    {1565, 1565, "Cmd_ClipBrdCopy", kKindInput, 1565, 0, 1565, Make<Cmd_ClipBrdCopy>, nullptr, {}},
    {1577, 1577, "Cmd_Makro_AutoNeu", kKindInput, 0, 0, 0, nullptr, nullptr, {}},
    {1600, 1600, "Cmd_DLG_SICH_2DZ", kKindImmediate, 1600, 0, 0, Make<Cmd_DLG_SICH_2DZ>, nullptr, {}},
    {1601, 1601, "Cmd_DLG_SICH_PKT", kKindImmediate, 1601, 0, 0, Make<Cmd_DLG_SICH_PKT>, nullptr, {}},
    {1602, 1602, "Cmd_DLG_SICH_STK", kKindImmediate, 1602, 0, 0, Make<Cmd_DLG_SICH_STK>, nullptr, {}},
    {1603, 1603, "Cmd_DLG_SICH_DXF", kKindImmediate, 1603, 0, 0, Make<Cmd_DLG_SICH_DXF>, nullptr, {}},
    {1604, 1604, "Cmd_DLG_TEXT_ASCI", kKindView, 0, 0, 0, Make<Cmd_DLG_TEXT_ASCI>, nullptr, {}},
    {1605, 1605, "Cmd_DLG_BIBL_BIB", kKindView, 1605, 0, 0, Make<Cmd_DLG_BIBL_BIB>, nullptr, {}},
    {1606, 1606, "Cmd_DLG_BIBL_SYM", kKindView, 1606, 0, 0, Make<Cmd_DLG_BIBL_SYM>, nullptr, {}},
    {1607, 1607, "Cmd_DLG_BIBL_3DIN", kKindView, 1607, 0, 0, Make<Cmd_DLG_BIBL_3DIN>, nullptr, {}},
    {1608, 1608, "Cmd_DLG_BIBL_2DIN", kKindView, 1608, 0, 0, Make<Cmd_DLG_BIBL_2DIN>, nullptr, {}},
    {1609, 1609, "Cmd_DLG_BIBL_DXF", kKindView, 1609, 0, 0, Make<Cmd_DLG_BIBL_DXF>, nullptr, {}},
    {1610, 1611, "Cmd_EING_PROF_1_TYP", kKindImmediate, 0, 0, 0, Make<Cmd_EING_PROF_1_TYP>, nullptr, {}},
    {1612, 1613, "Cmd_EING_PROF_2_TYP", kKindSettings, 0, 0, 0, Make<Cmd_EING_PROF_2_TYP>, nullptr, {}},
    {1620, 1620, "Cmd_DLG_EING_NETZ_DATEI", kKindImmediate, 0, 0, 0, Make<Cmd_DLG_EING_NETZ_DATEI>, nullptr, {}},
    {1621, 1621, "Cmd_DLG_TEXT_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_TEXT_STIL>, nullptr, {}},
    {1622, 1622, "Cmd_DLG_LQU_SPOT", kKindView, 1622, 0, 0, MakeWithValue<Cmd_DLG_LQU_SPOT, 0>, nullptr, {}},
    {1623, 1623, "Cmd_DLG_MK_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_MK_STIL>, nullptr, {}},
    {1624, 1624, "Cmd_DLG_HK_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_HK_STIL>, nullptr, {}},
    {1625, 1625, "Cmd_DLG_WK_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_WK_STIL>, nullptr, {}},
    {1626, 1626, "Cmd_DLG_MK_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_MK_STIL>, nullptr, {}},
    {1627, 1627, "Cmd_DLG_HK_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_HK_STIL>, nullptr, {}},
    {1628, 1628, "Cmd_DLG_WK_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_WK_STIL>, nullptr, {}},
    {1629, 1629, "Cmd_DLG_TEXT_STIL", kKindSettings, 0, 0, 0, MakeWithId<Cmd_DLG_TEXT_STIL>, nullptr, {}},
    {1633, 1633, "Cmd_DLG_SICH_ZNEU_Auswahl", kKindImmediate, 1633, 0, 0, Make<Cmd_DLG_SICH_ZNEU_Auswahl>, nullptr, {}},
    {1634, 1634, "Cmd_DLG_SICH_ZNEU_Verwaltung", kKindImmediate, 1634, 0, 0, Make<Cmd_DLG_SICH_ZNEU_Verwaltung>, nullptr, {}},
    {1637, 1637, "Cmd_DLG_FLCH_SCHR", kKindImmediate, 1637, 0, 0, Make<Cmd_DLG_FLCH_SCHR>, nullptr, {}},
    {1638, 1638, "Cmd_DLG_FLCH_EING", kKindImmediate, 1638, 0, 0, Make<Cmd_DLG_FLCH_EING>, nullptr, {}},
    {1639, 1639, "Cmd_DLG_FLCH_NEUP", kKindImmediate, 1639, 0, 0, Make<Cmd_DLG_FLCH_NEUP>, nullptr, {}},
    {1645, 1645, "Cmd_DLG_ATTR_VDEF", kKindImmediate, 1645, 0, 0, Make<Cmd_DLG_ATTR_VDEF>, nullptr, {}},
    {1660, 1661, "Cmd_DLG_MATERIAL", kKindView, 0, 0, 0, MakeWithId<Cmd_DLG_MATERIAL>, nullptr, {}},
    {1675, 1675, "Cmd_DLG_ATTR_FCOL", kKindView, 1675, 0, 0, Make<Cmd_DLG_ATTR_FCOL>, nullptr, {}},
    {1676, 1676, "Cmd_DLG_ATTR_MAP", kKindView, 1676, 0, 0, Make<Cmd_DLG_ATTR_MAP>, nullptr, {}},
    {1679, 1679, "Cmd_DLG_LQU_SONN", kKindView, 1679, 0, 0, Make<Cmd_DLG_LQU_SONN>, nullptr, {}},
    {1680, 1680, "Cmd_DLG_FILM_AVI", kKindView, 0, 0, 0, Make<Cmd_DLG_FILM_AVI>, nullptr, {}},
    {1681, 1682, "Cmd_DLG_FILM_PFAD", kKindImmediate, 0, 0, 0, MakeWithId<Cmd_DLG_FILM_PFAD>, nullptr, {}},
    {1683, 1683, "Cmd_DLG_FILM_BILDPAR", kKindView, 1683, 0, 0, Make<Cmd_DLG_FILM_BILDPAR>, nullptr, {}},
    {1684, 1684, "Cmd_DLG_FILM_PFADPAR", kKindView, 0, 0, 0, Make<Cmd_DLG_FILM_PFADPAR>, nullptr, {}},
    {1685, 1685, "Cmd_DLG_FILM_KAMERAPAR", kKindView, 0, 0, 0, Make<Cmd_DLG_FILM_KAMERAPAR>, nullptr, {}},
    {1688, 1688, "Cmd_DLG_BG", kKindView, 1688, 0, 0, MakeWithValue<Cmd_DLG_BG, 0>, nullptr, {}},
    {1689, 1689, "Cmd_DLG_HG_DATEI", kKindImmediate, 1689, 0, 0, Make<Cmd_DLG_HG_DATEI>, nullptr, {}},
    {1690, 1690, "Cmd_DLG_POV_DATEI", kKindImmediate, 1690, 0, 0, Make<Cmd_DLG_POV_DATEI>, nullptr, {}},
    {1691, 1691, "Cmd_DLG_POV_PARAM", kKindImmediate, 1691, 0, 0, Make<Cmd_DLG_POV_PARAM>, nullptr, {}},
    {1693, 1693, "Cmd_DLG_LQU_FLACH", kKindView, 1693, 0, 0, MakeWithValue<Cmd_DLG_LQU_FLACH, 0>, nullptr, {}},
    {1694, 1694, "Cmd_DLG_LQU_PUNKT", kKindView, 1694, 0, 0, MakeWithValue<Cmd_DLG_LQU_PUNKT, 0>, nullptr, {}},
    {1695, 1695, "Cmd_DLG_LQU_SPOT", kKindView, 1695, 0, 0, MakeWithValue<Cmd_DLG_LQU_SPOT, 1>, nullptr, {}},
    {1696, 1696, "Cmd_DLG_LQU_PUNKT", kKindView, 1696, 0, 0, MakeWithValue<Cmd_DLG_LQU_PUNKT, 1>, nullptr, {}},
    {1697, 1697, "Cmd_DLG_LQU_FLACH", kKindView, 1697, 0, 0, MakeWithValue<Cmd_DLG_LQU_FLACH, 1>, nullptr, {}},
    {1698, 1698, "Cmd_DLG_OGL_PAR", kKindView, 0, 0, 0, MakeWithValue<Cmd_DLG_OGL_PAR, 1>, nullptr, {}},
    {1699, 1699, "Cmd_DLG_OGL_PAR", kKindView, 1699, 0, 0, MakeWithValue<Cmd_DLG_OGL_PAR, 0>, nullptr, {}},
    {1700, 1700, "Cmd_DLG_VLM_PAR", kKindView, 1700, 0, 0, Make<Cmd_DLG_VLM_PAR>, nullptr, {}},
    {1701, 1701, "Cmd_DLG_VLM_DATEI", kKindImmediate, 1701, 0, 0, Make<Cmd_DLG_VLM_DATEI>, nullptr, {}},
    {1707, 1707, "Cmd_DLG_EXPT_BMPDATEI", kKindImmediate, 1707, 0, 0, Make<Cmd_DLG_EXPT_BMPDATEI>, nullptr, {}},
    {1708, 1708, "Cmd_DLG_BG", kKindView, 1708, 0, 0, MakeWithValue<Cmd_DLG_BG, 1>, nullptr, {}},
    {1728, 1728, "Cmd_DLG_VLM_INFO", kKindView, 1728, 0, 0, Make<Cmd_DLG_VLM_INFO>, nullptr, {}},
    {1800, 1800, "Cmd_PKons_Mittelpunkt", kKindSettings, 1800, 0, 0, Make<Cmd_PKons_Mittelpunkt>, nullptr, {}},
    {1801, 1801, "Cmd_PKons_Schnittpunkt", kKindSettings, 1801, 0, 0, Make<Cmd_PKons_Schnittpunkt>, nullptr, {}},
    {1802, 1802, "Cmd_PKons_Normale", kKindSettings, 1802, 0, 0, Make<Cmd_PKons_Normale>, nullptr, {}},
    {1803, 1803, "Cmd_PKons_Verlaengern", kKindSettings, 1803, 0, 0, Make<Cmd_PKons_Verlaengern>, nullptr, {}},
    {1981, 1985, "Cmd_SetGeschossHoehe", kKindSettings, 0, 0, 0, MakeWithId<Cmd_SetGeschossHoehe>, nullptr, {}},
    {1990, 1990, "Cmd_PG_Menu", kKindInput, 1990, 0, 101, Make<Cmd_PG_Menu>, nullptr, {}},
    {1991, 1991, "Cmd_PGZ_SNAPH", kKindSettings, 1991, 0, 0, Make<Cmd_PGZ_SNAPH>, nullptr, {}},
    {1992, 1992, "Cmd_PGZ_SNAP", kKindSettings, 1992, 0, 0, Make<Cmd_PGZ_SNAP>, nullptr, {}},
    {1993, 1993, "Cmd_PGZ_SNAPSP", kKindSettings, 1993, 0, 0, Make<Cmd_PGZ_SNAPSP>, nullptr, {}},
    {1994, 1994, "Cmd_PGZ_SNAPPKT", kKindSettings, 1994, 0, 0, Make<Cmd_PGZ_SNAPPKT>, nullptr, {}},
    {1995, 1995, "Cmd_PG_MATERIAL", kKindSettings, 0, 0, 0, Make<Cmd_PG_MATERIAL>, nullptr, {}},
    {1996, 1996, "Cmd_PG_LTYP", kKindSettings, 0, 0, 0, Make<Cmd_PG_LTYP>, nullptr, {}},
    {1997, 1997, "Cmd_PG_FARBE", kKindSettings, 0, 0, 0, Make<Cmd_PG_FARBE>, nullptr, {}},
    {1998, 1998, "Cmd_PG_LAYER", kKindSettings, 0, 0, 0, Make<Cmd_PG_LAYER>, nullptr, {}},
    {1999, 1999, "Cmd_PG_ZU", kKindSettings, 0, 0, 0, Make<Cmd_PG_ZU>, nullptr, {}},
    {2151, 2176, "Cmd_MoveOView", kKindImmediate, 0, 0, 0, MakeWithId<Cmd_MoveOView>, nullptr, {}},
    {2177, 2194, "Cmd_Gehen", kKindImmediate, 0, 0, 0, MakeWithId<Cmd_Gehen>, nullptr, {}},
    {2195, 2195, "Cmd_Fallen", kKindImmediate, 0, 0, 0, Make<Cmd_Fallen>, nullptr, {}},
    {2196, 2196, "Cmd_Gehen_Start", kKindSettings, 0, 0, 0, Make<Cmd_Gehen_Start>, nullptr, {}},
    {2200, 2200, "Untermenue", kKindMenu, 0, 0, 0, MakeWithId<Untermenue>, nullptr, {}},
    {2201, 2201, "CmdR_RAY_RAY", kKindInput, 2201, 2201, 2201, Make<CmdR_RAY_RAY>, nullptr, {{{2240, 0}}}},
    {2210, 2210, "Untermenue", kKindMenu, 2210, 2210, 0, MakeWithId<Untermenue>, nullptr, {{{4, 1}}}},
    {2214, 2214, "CmdR_HG", kKindInput, 2214, 2214, 2309, Make<CmdR_HG>, nullptr, {{{2210, 5}}}},
    {2215, 2215, "CmdR_VGRD", kKindInput, 2215, 2215, 2312, Make<CmdR_VGRD>, nullptr, {{{2210, 6}}}},
    {2216, 2216, "Cmd_TRAF_GEH", kKindInput, 2216, 2216, 2216, Make<Cmd_TRAF_GEH>, nullptr, {{{2210, 3}}}},
    {2217, 2217, "Cmd_TRAF_DREH", kKindInput, 2217, 2217, 2217, Make<Cmd_TRAF_DREH>, nullptr, {{{2210, 4}}}},
    {2218, 2218, "Cmd_TRAF_VLM", kKindInput, 2218, 2218, 0, Make<Cmd_TRAF_VLM>, nullptr, {{{2210, 7}}}},
    {2220, 2220, "Untermenue", kKindMenu, 2220, 2220, 0, MakeWithId<Untermenue>, nullptr, {{{4, 2}}}},
    {2221, 2221, "CmdR_ATTR_FCOL", kKindInput, 2221, 2221, 2221, Make<CmdR_ATTR_FCOL>, nullptr, {{{2220, 0}}}},
    {2222, 2222, "CmdR_ATTR_MAP", kKindInput, 2222, 2222, 2222, Make<CmdR_ATTR_MAP>, nullptr, {{{2220, 1}}}},
    {2240, 2240, "Untermenue", kKindMenu, 2240, 2240, 0, MakeWithId<Untermenue>, nullptr, {{{4, 4}}}},
    {2242, 2242, "CmdR_EXPT_BMP", kKindInput, 2242, 2242, 2242, Make<CmdR_EXPT_BMP>, nullptr, {{{2240, 1}}}},
    {2243, 2243, "CmdR_EXPT_PRN", kKindInput, 2243, 2243, 2243, Make<CmdR_EXPT_PRN>, nullptr, {{{2240, 2}}}},
    {2250, 2250, "Untermenue", kKindMenu, 2250, 2250, 0, MakeWithId<Untermenue>, nullptr, {{{4, 0}}}},
    {2251, 2251, "CmdR_LQU_SONN", kKindInput, 2251, 2251, 2251, Make<CmdR_LQU_SONN>, nullptr, {{{2250, 0}}}},
    {2252, 2252, "Cmd_EING_LQU", kKindInput, 2252, 2252, 2303, Make<Cmd_EING_LQU>, nullptr, {{{2250, 1}}}},
    {2253, 2253, "Cmd_EING_LQU_NEU", kKindInput, 2253, 2253, 2316, Make<Cmd_EING_LQU_NEU>, nullptr, {{{2250, 2}}}},
    {2254, 2254, "CmdR_LQU_LEIN", kKindInput, 2254, 2254, 2254, Make<CmdR_LQU_LEIN>, nullptr, {{{2250, 3}}}},
    {2260, 2260, "Untermenue", kKindMenu, 2260, 2260, 0, MakeWithId<Untermenue>, nullptr, {{{4, 3}}}},
    {2261, 2261, "CmdR_FILM_PFAD", kKindInput, 2261, 2261, 2261, Make<CmdR_FILM_PFAD>, nullptr, {{{2260, 0}}}},
    {2262, 2262, "CmdR_FILM_PNEU", kKindInput, 2262, 2262, 2306, Make<CmdR_FILM_PNEU>, nullptr, {{{2260, 1}}}},
    {2263, 2263, "CmdR_FILM_KNEU", kKindInput, 2263, 2263, 2263, Make<CmdR_FILM_KNEU>, nullptr, {{{2260, 2}}}},
    {2264, 2264, "CmdR_FILM_FILM", kKindInput, 2264, 2264, 2264, Make<CmdR_FILM_FILM>, nullptr, {{{2260, 3}}}},
    {2265, 2265, "CmdR_FILM_AVI", kKindInput, 2265, 2265, 2265, Make<CmdR_FILM_AVI>, nullptr, {{{2260, 4}}}},
    {5030, 5030, "ortho switch", kKindNone, 5030, 5030, 0, nullptr, nullptr, {}},
    {5032, 5032, "oblique view switch", kKindNone, 5032, 5032, 0, nullptr, nullptr, {}},
    {5309, 5309, "rendered axonometric view switch", kKindNone, 5309, 5309, 0, nullptr, CommandBuilt<1218>, {}},
    {6020, 6020, "render or wire-frame switch", kKindNone, 6020, 6020, 0, nullptr, nullptr, {}},
    {8010, 8010, "render mode: hidden lines without 2D", kKindNone, 8010, 0, 0, nullptr, HiddenLinesOffered, {}},
    {8011, 8011, "render mode: hidden lines with 2D", kKindNone, 8011, 0, 0, nullptr, HiddenLinesOffered, {}},
    {8012, 8012, "render mode: wire frame", kKindNone, 8012, 0, 0, nullptr, nullptr, {}},
    {8125, 8125, "render mode: rendered", kKindNone, 8125, 0, 0, nullptr, nullptr, {}},
};
// clang-format on

}  // namespace

std::span<const CommandRow> CommandTable() { return kRows; }

const CommandRow* FindCommandRow(int32_t id) {
  // The rows are in the order of their ids.
  const auto it = std::upper_bound(std::begin(kRows), std::end(kRows), id,
                                   [](int32_t n, const CommandRow& row) { return n < row.id; });
  if (it == std::begin(kRows)) return nullptr;
  const CommandRow& row = *std::prev(it);
  return row.Holds(id) ? &row : nullptr;
}

bool NotBuilt() { return false; }

bool WorkMissing(int32_t id) {
  const CommandRow* row = FindCommandRow(id);
  if (!row) return false;
  if (row->kind != kKindNone && !row->factory) return true;
  return row->available && !row->available();
}

namespace {

void RegisterRow(CommandManager& manager, const CommandRow& row, int32_t id) {
  if (row.kind != kKindNone && row.factory) manager.Register(id, row.kind, row.factory(id));
}

// The picks and windows of the selecting commands reach the selection
// filters through the kernel; the point construction redraws its marks.
void InstallCommandServices() {
  InstallKernelSelectionRuns();
  SetPointConstructionRedraw(PKONSNEUZEIG);
  InstallLibraryBackEndHooks();
  // Undone surface changes reach the real-time view.
  SetSurfaceChangeHook(PostUpdateScene);
}

}  // namespace

void RegisterTableCommands(CommandManager& manager) {
  InstallCommandServices();
  for (const CommandRow& row : kRows)
    for (int32_t id = row.id; id <= row.last; ++id) RegisterRow(manager, row, id);
}

void RegisterTableCommands(CommandManager& manager, std::initializer_list<int32_t> ids) {
  InstallCommandServices();
  for (const int32_t id : ids)
    if (const CommandRow* row = FindCommandRow(id)) RegisterRow(manager, *row, id);
}
