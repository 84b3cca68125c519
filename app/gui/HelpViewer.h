#pragma once

// Makes wxHtmlHelpController the viewer of the program's help book
// (app/shell/HelpOpen.h). Its window's title is "Hilfe: " and the shown
// page's title.
void InstallHelpViewer();
