#pragma once

// The folder of the sample drawings the program ships, for the tests that
// read them; a build may name another.
#ifndef TIRK_SAMPLES_DIR
#define TIRK_SAMPLES_DIR TIRK_TEST_DATA_DIR "/../../samples"
#endif
