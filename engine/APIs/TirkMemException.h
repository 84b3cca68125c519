#pragma once

// Raised by value out of tirk_add_triangle and tirk_add_perfect_mirror when
// the engine runs out of memory. The program catches it by type, so its type
// information is exported.
struct __attribute__((visibility("default"))) tirk_mem_exception {};
