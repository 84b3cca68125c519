#pragma once

#include <cstdint>

// The program's start-up and shut-down of the kernel and the model with the
// screen's services: the kernel's services served by the graphics library,
// the kernel's program data (INITPROGDATEN), the model's kinds and records,
// and the kernel's drawing hooks onto the current graphic output.

// The model's kinds and records and the kernel's drawing hooks, without the
// kernel's start-up (tests that bring the kernel up themselves); idempotent.
void InitScreenKinds();

// 0 when the kernel came up; else the kernel's error, with its message set as
// the pending message for the caller to show (nothing else is started then).
// A second call after a successful one only repeats the registrations.
int32_t StartScreenKernel();
// Shuts the kernel down (stores freed, debug file closed and deleted); does
// nothing when the kernel was not started.
void EndScreenKernel();

// The CAD fonts: the vector font file "Vovu2d.fnt" of the program folder,
// then the system's TrueType faces. 0, or the file loader's code (109..112)
// with message 10227 (the file's path and the code) pending; the program
// cannot draw its texts without the file and does not start then.
int32_t StartScreenFonts();
// Frees the font table and the glyph machinery.
void EndScreenFonts();
