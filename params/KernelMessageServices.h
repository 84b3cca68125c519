#pragma once

#include <cstdint>

// The kernel's services that are not drawing: texts and messages by
// number, message boxes, double parameters, the angle unit and today's
// date. Every argument by reference, as the kernel calls them.

// Kernel message n is string id n + 11000 (n of 11000 or more is the id);
// shown in the main frame's status bar, "Message: n" and a line break when
// the id has no text; 0 clears the bar.
void CADMESSAGE(const int32_t& n);
// Kernel text n (id n + 11000) into the buffer: at most capacity UTF-16
// units, the rest filled with 0 (no terminator when the text fills it);
// text 451 falls back to 13081 ("°g"), any other to "CadText: n".
void CADTEXT(const int32_t& n, char16_t* buffer, const int32_t& capacity);
// 1 when the message id of n (n + 10000 below 10000) has a text.
int32_t CADHASTEXT(const int32_t& n);
// Message n (n + 10000 below 10000) in a warning box at once; nothing while
// a macro runs unless force is 1 (then the result is 1).
int32_t CADMSGBOX(const int32_t& n, const int32_t& force);
// The pending message: id, value and the kernel's blank-padded ANSI text.
void CADERROR(const int32_t& id, const int32_t& value, const char* text, const int32_t& length);
// Shows the pending message.
void CADSHOWERROR();
// The kernel's own text (at most 255 characters) in a warning box.
int32_t CADTEXTBOX(const char* text, int32_t length);

// Parameter n + 5000 as a double; missing is 1 (and the value 0) when no
// such parameter exists.
double PARGETD(const int32_t& n, int32_t& missing);
// Sets parameter n + 5000; while a macro runs the running command hears of
// the change as from the parameter bar.
void PARSETD(const int32_t& n, const double& value);

// The angle unit from parameter 5006 (2 gon, else degrees); the new unit.
int32_t WINKELEINHEIT();
double WINKELZURAD(const double& angle);
double WINKELVONRAD(const double& radians);

// Today's local date as year * 10000 + month * 100 + day.
int32_t DATUMHEUTE();

// Kernel parameter number and parameter id: n + 5000 with toId, else n - 5000.
int32_t ParamIdShift(int32_t n, int32_t toId);

// Empties the drawing's library list (Biblist::Reset).
void BIBLISTLEER();
