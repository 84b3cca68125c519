#pragma once

#include <cstdint>

// The export of figure lists into the 2D drawing: lines through the edge
// buffer (KANTLIN), so that an edge two faces share is written once, and
// four-point arcs through the arc exporter (ZNGBOG4P), whose pieces of one
// circle are joined. Every figure that is not marked and is active is
// written; other subtypes are skipped. Output mode 1 brackets the list with
// EXPBOGRES and EXPBOGFLUSH, so no arc is left pending. Every argument by
// reference.

void FIGLISEXP(const int32_t& figures, const int32_t& mode, const int32_t& output, const int32_t& layer);
// The same for each list of lists[0 .. count - 1].
void FIGLISTEXP(const int32_t* lists, const int32_t& count, const int32_t& mode, const int32_t& output,
                const int32_t& layer);
// The figures of a list as the 2D export writes them: in mode 0 each
// figure written is marked, so that a figure several lists share is written
// once (the caller clears the marks); nothing without an open drawing file.
void FIGLISEXP2D(const int32_t& figures, const int32_t& mode, const int32_t& layer);
// Empties the edge buffer and gives it its scan range from entry 1: the
// start of a drawing's element pass outside the floor plan.
void KANTRESET();
