#pragma once

#include <string>
#include <vector>

// Starting the desktop's programs (the browser, the mail program) with an
// argument vector: no shell ever reads the arguments, so a file name is
// passed as it stands.

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

// Starts the program detached, in the folder (empty: the current one), and
// does not wait for it. False when it could not be started (not found, not
// executable); errno then tells why.
bool StartDetached(const std::vector<std::string>& argv, const std::string& folder);

// Runs the program and waits for it: its exit status, or -1 when it could not
// be started (errno tells why) or did not end normally.
int RunAndWait(const std::vector<std::string>& argv);
