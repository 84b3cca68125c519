#pragma once

#include <cstdint>

// The back-ends of the profile commands that rebuild or dissolve the
// selected profiles. Every argument by reference.

// The selection (marker slot 4) rebuilt with the current profile type's
// section: an error of its file is shown and nothing changes. One undo step.
void PROFNEUWAHL(int32_t& selection);
// The selection dissolved into the bodies of each profile. One undo step.
void PROFLOESEN(int32_t& selection);
