#pragma once

// Registers the kernel's element modules (line, bodies, wall, foreground
// object) with the dispatchers. Only the module's own operations are set;
// routines that the model layer registered for the same kinds (delete,
// reference, attributes, the line's writer) stay.
void RegisterElementModules();
