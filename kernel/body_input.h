#pragma once

#include <cstdint>

#include "kernel/kernel_state.h"

// The kernel back-ends of the solid, void and roof inputs: an entered
// outline closed into an area, an area copied to another height, the solid
// or void between a base and a top area, and the element made of a face
// list. The pending figure list and the face list of the running input are
// kept in the kernel's input state (CALLG.wallInput: WFIGLISSAV and
// faceList). Every argument by reference.

// The running input's pending figure list and face list words.
inline int32_t& InputPending() { return CALLG.wallInput.WFIGLISSAV; }
inline int32_t& InputFaces() { return CALLG.wallInput.faceList; }

// Closes the entered outline into an area pushed onto the face list; with
// no figures, pushes a copy of the newest area lifted by Z top - Z bottom
// (parameters 13 and 12).
void FLSCHLIESS(int32_t& figures, int32_t& faces);
// The area of figures[0..count-1] (closed first unless it starts with a
// point figure); count becomes the outline's figure count.
void FIGFLAECHE(int32_t* figures, int32_t& count, int32_t& area, int32_t& error);
// A copy of the area moved in z by the difference of two real parameters.
void FLVERSETZ(const int32_t& topParam, const int32_t& bottomParam, const int32_t& area, int32_t& copy,
               int32_t& error);
// A prism extruded from a flat area by the height: type 3 an Ao::Wand3 of
// the material, type 4 a void (Ao::Leer), with the layer; its object
// (class 2, the type) and error 0, or object 0 and error 1. The area becomes
// the bottom face; the edges take colour and line type from parameters 8
// and 9. A height below 0 extrudes downwards.
void FLEXTRUD(const int32_t& area, const double& height, const int32_t& type, const int32_t& layer,
              const int32_t& material, int32_t& obj, int32_t& error);
// The solid, or the void inside the host, between the base and the top area
// of the list (message 7 for a solid whose areas cannot be joined).
void VOLL2FL(int32_t& faces);
void LEER2FL(int32_t& faces, const int32_t& host);
// Removes the newest area of the list.
void FLLETZTLOES(int32_t& faces);
// A face element, a solid or (with a host) a void from a face list.
void VOLLERZEUG(const int32_t& host, int32_t& faces, int32_t& obj);
// Every object of the list to DELRECOBJ, every area of the list dropped;
// with erase 1 each is first erased from the screen.
void DELRECLIS(int32_t& list, const int32_t& erase);
void DELFLLIS(int32_t& list, const int32_t& erase);
// Turns the outline of every face of the element.
void VOLLUMKEHR(const int32_t& obj);

// The host of a void: the solid or wall under the view point (the newest
// one drawn when several lie there), highlighted alone in marker list 4;
// 0 when there is none. WIRTFREI takes the highlight back and clears it.
void WIRTWAHL(const double& x, const double& y, int32_t& host);
void WIRTFREI(int32_t& host);

// Free bodies entered as a sequence of sections (figure lists in entry
// order, each figure reversed). The kernel keeps the sections (newest
// first) and one list of side faces per joint.
void SCHNITTNEU(int32_t& figures, int32_t& attributes, int32_t& faces);
void SCHNITTZUR(int32_t& faces);
void VOLLFLLIS(int32_t& faces);
void SCHNITTPUSH(const int32_t& section);
int32_t SCHNITTPOP();
// Closes a figure list kept newest first; kind 2 when its first-entered
// figure is a point (nothing done), else 1.
void FGLISZU(int32_t& figures, int32_t& count, int32_t& kind);
// The section's points moved into its plane (message 53 when any moved).
void FLPLANAR(const int32_t& figures, int32_t& message);
// A one-figure section replaced by the previous section moved to its point.
void SCHNITTVERSCH(const int32_t& previous, int32_t& section, int32_t& attributes, int32_t& count);
// Side faces between two sections of equal and of different figure counts.
void MANTELGLEICH(const int32_t& previous, const int32_t& section, int32_t& attributes, int32_t& faces,
                  int32_t& message);
void MANTELUNGL(const int32_t& previous, const int32_t& section, int32_t& attributes, int32_t& faces,
                int32_t& message);
