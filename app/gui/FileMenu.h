#pragma once

// The class library's file command ids the application handles.
inline constexpr int kIdFileNew = 57600;
inline constexpr int kIdFileOpen = 57601;
inline constexpr int kIdFileSave = 57603;
inline constexpr int kIdFileSaveAs = 57604;
inline constexpr int kIdFilePrint = 57607;
inline constexpr int kIdFilePrintDirect = 57608;
inline constexpr int kIdFilePrintPreview = 57609;
inline constexpr int kIdFileSendMail = 57612;
inline constexpr int kIdFirstRecentFile = 57616;
inline constexpr int kIdLastRecentFile = 57631;
