#pragma once

#include <string>

// Sending a saved file as the attachment of a new message: the desktop's
// mail program shows its compose window (xdg-email, started with an
// argument vector). The calls keep the order of the send command: LoadMail,
// then SendFileByMailProgram, then UnloadMail.

// 1 when a mail program can be reached, else 0 (grays "Senden").
int IsMailAvailable();
// 0 when sending is possible; otherwise the pending message 10314 is set and
// its id returned.
int LoadMail();
// Hands the file to the mail program: 0 when it took it; 10314 with that
// message pending when the desktop has no mail program set up; else the
// program's code (the caller reports it with message 10312). The subject is
// cut to 259 characters, the path goes as it is.
int SendFileByMailProgram(const std::string& path, const std::string& subject);
// Nothing stays loaded; 0.
int UnloadMail();
