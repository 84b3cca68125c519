#pragma once

// Installs the model objects' record accessors in the kernel's element
// record table: lines and point figures, solids and older wall bodies,
// walls and areas use the model's records; the entries of kinds and
// services that live elsewhere keep what was installed before.
void InstallModelElementRecords();
