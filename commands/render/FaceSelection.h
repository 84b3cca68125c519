#pragma once

#include <cstdint>

// The selection of faces for colour and texture attributes: a kernel list of
// (element, face) pairs, each pushed as face then element, so that the list
// reads element, face, element, face; a face is selected while its number
// is in the list. It lives in marker slot 3, whose faces are drawn
// highlighted. Candidates of an ambiguous pick are drawn in the style of
// slot 4. Additions and removals follow parameter 5166 (1 add, 2 take
// away); 5108 = 4 selects every face with the picked face's material; 5107
// chooses single faces (1) or whole elements (2). Every argument by
// reference.

inline constexpr int32_t kFaceSelectionSlot = 3;

// The faces of an element's face lists, each pushed with the element.
void FLPAARLIS(const int32_t& element, int32_t& list);
// One pair added or removed by 5166; status 0 when the selection changed.
void FCOLUMSCHALT(int32_t& list, const int32_t& element, const int32_t& face, int32_t& status);
// A list of pairs merged by 5166 (the pairs list is used up).
void FCOLMISCH(int32_t& list, int32_t& pairs);
// Mode 1: the two faces in the candidate style; otherwise drawn normally,
// with mode 0 the selection drawn highlighted again.
void FCOLZEIG(const int32_t& face, const int32_t& second, const int32_t& mode);
// The face at a point toggled; two faces under the point are left as
// candidates (face and second) for the next point.
void FCOLPICK(int32_t& list, const double& x, const double& y, int32_t& element, int32_t& face, int32_t& second);
// The next point chooses between the two candidates.
void FCOLPKTUMSCHALT(int32_t& list, const double& x, const double& y, int32_t& element, int32_t& face,
                     int32_t& second);
// Every face of an element (a profile: of its parts) as pairs.
void FCOLELEMFL(int32_t& list, const int32_t& element);
// The element at a point with all its faces merged.
void FCOLPKTELEM(int32_t& list, const double& x, const double& y);
// The faces (5107 = 1) or the elements' faces of a window (mode 2 wholly
// inside, 3 also crossing) merged.
void FCOLFENSTEND(int32_t& list, const int32_t& mode, const double& x1, const double& y1, const double& x2,
                  const double& y2);
// In the render display: the face in front at the point toggled, or all of
// its element's faces, or all faces of its material.
void FCOLPKTFLAECHE(int32_t& list, const double& x, const double& y);
// The take-over dialog's pick: the face at the point, or in the render
// display the face in front; two candidates when ambiguous.
void FCOLDLGZEIG(const double& x, const double& y, int32_t& face, int32_t& second);
// The next point chooses between the take-over dialog's two candidates: the
// chosen one becomes the face.
void FCOLDLGPICK(const double& x, const double& y, int32_t& face, int32_t& second);
// Every pair of the face taken out of the selection.
void FCOLENTFERN(int32_t& list, const int32_t& face);
// The element and face in front of the viewer at a view point (the render
// display's pick); message 11 when nothing lies there.
void ELEMPICK(const int32_t& flag, const double& x, const double& y, int32_t& element, int32_t& face,
              int32_t& message);
