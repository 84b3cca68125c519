#pragma once

// The model layer's part of the program start-up: the kernel's element
// modules, the routines of the kinds whose records are still the kernel's
// (roofs, voids, single faces, meshes), the model's kind routines (lines, points, polygons, solids, walls
// and their openings, arcs, areas), the model's record accessors in the
// kernel's record table, the geometry engine's services on the model's faces
// and the figure dump. Registrations build on each other, so they run in one
// place and one order: the kernel's modules first, then the model's routines
// merged over them, then the record table, then the services.
//
// Runs after the kernel's start-up (INITPROGDATEN installs the kernel's own
// geometry services, which the model's replace). Calling it again changes
// nothing; it also restores the registrations after a test cleared them.
void InitModelKinds();
