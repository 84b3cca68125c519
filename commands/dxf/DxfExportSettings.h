#pragma once

#include <cstdint>
#include <string>

struct DxfExportState;

// The export settings file ("3ddxf.set", the setting of that name or the
// start folder): three sections of one value a line, each ended by an empty
// line, a line beginning with "#" or the end of the file: the DXF colour of
// program colours 1.., the DXF names of line types 1.., the style names of
// the CAD fonts 1 to 9. Read after the defaults; a missing file keeps them.
void ReadDxfExportSettings(DxfExportState& state);
// The same from the file at path.
void ReadDxfExportSettingsFile(const std::string& path, DxfExportState& state);

// The warning the export shows once and goes on (a message id).
void ShowDxfExportWarning(int32_t id);
