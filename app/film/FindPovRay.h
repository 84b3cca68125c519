#pragma once

#include <string>

// The program file of the ray tracer POV-Ray: the path in the settings
// (key "PovRay" of section "Einstellungen" of the program settings file),
// else the first "povray" on the search path; empty when there is none. POV-Ray's own settings are left as they are. A path in
// the settings is given as it stands (the caller tests it).
std::string FindPovRay();
// What a message about a missing POV-Ray names: the path found, or the name
// looked for on the search path when there was none.
std::string PovRayNamedInMessages(const std::string& found);
// Whether the path names an executable file.
bool IsExecutableFile(const std::string& path);

// The first executable file of the name in the folders of the search path
// (the environment's PATH); empty when none.
std::string FindOnSearchPath(const std::string& name);
