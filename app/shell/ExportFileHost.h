#pragma once

// The export commands' save dialog with "Senden" and their mail, made of
// the shell's file choice (ChooseFileForParameter) and SendFileByMail.
void InstallExportFileHost();
