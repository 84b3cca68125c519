#pragma once

class FormText3D;
class VisitorGraf;

// The formatted text's drawing: its placement frame onto the visitor's
// model transform, the box test, and the text block handed to the visitor
// (laid out and drawn through the visitor's text drawer).
void DrawFormText(VisitorGraf& visitor, FormText3D& text);

// Installs the engine and the drawing for the model's text objects
// (FormTextServices); idempotent.
void InstallFormTextServices();
