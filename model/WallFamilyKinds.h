#pragma once

// Registers the kernel routines of the lines, point figures, polygons,
// solids, older wall bodies, walls, openings, niches and 2D walls with the
// kernel's dispatchers (start-up, and tests that need all of them).
void RegisterWallFamilyKinds();
