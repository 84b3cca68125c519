#pragma once

// The installer of graphics/VisitorDump.h, declared alone: the model fixture
// stands in for that header's visitor class, so its tests cannot include
// it. Installed, the model's point references reach the real visitors.
void InstallModelDumpOps();
