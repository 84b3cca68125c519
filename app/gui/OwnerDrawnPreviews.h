#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>

class wxDC;

// Live samples of a surface setting, drawn into an owner-drawn button of the
// surface colour and texture dialogs: transparency and reflection over the
// control's caption, and the surface structure (choice 1 "Glatt" to 7
// "Wrinkles") at its depth and scale.

// The item rectangle rect; the sample text is the control's caption.
void DrawTransparencyPreview(wxDC& dc, const wxRect& rect, const wxString& text, int32_t transparency);
void DrawReflectionPreview(wxDC& dc, const wxRect& rect, const wxString& text, int32_t reflection);
void DrawStructurePreview(wxDC& dc, const wxRect& rect, int32_t choice, double depth, double scale);

// The structure's sampling step (source pixels per preview pixel) and its
// contrast factor.
double StructureSamplingStep(double scale);
double StructureContrast(double depth);
// The w x h sample of a grey source picture (its blue channel counts),
// tiled, at the scale and depth.
wxImage StructureSample(const wxImage& source, int w, int h, double depth, double scale);
// How often a structure picture was loaded (one load per change of choice).
int StructurePictureLoads();
