#pragma once

// Makes wxHtmlHelpController the viewer of the program's help book
// (app/shell/HelpOpen.h). Its window's title is "Hilfe: " and the shown
// page's title; Escape and Ctrl+W close it as its title bar's close button
// does.
void InstallHelpViewer();
