#pragma once

// Installs the model objects' record accessors in the kernel's element
// record table: lines and point figures, every body kind (solids, older
// wall bodies, roofs, voids, single faces and meshes), walls and areas use
// the model's records, and so do the routines that work on them (wall joins
// and the repairs of walls read, figure duplicates and use counts); the
// entries of kinds and services that live elsewhere keep what was installed
// before.
void InstallModelElementRecords();
