#pragma once

// The engine is built with hidden visibility; only what carries this mark is
// reachable from outside libvexa.so.
#define VEXA_EXPORT __attribute__((visibility("default")))
