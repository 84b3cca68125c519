#pragma once

#include "params/ParamRows.h"

#include <cstdint>

// The parameter ids that code reads or sets by name: the one place where
// their numbers are written outside the registration rows (param_rows.txt).
// Each id carries the kind of the descriptor its row registers, so that a
// reader asking for a number where the row holds a choice stands out here.
// ParamIds_test reads this file and fails when a name's id has no row of the
// kind given, or when two names share an id; keep one definition a line in
// the form below.
//
// To name another id: add a line in its group, with the kind of its row and
// the short text of its tooltip (resources/strings/params.inc) as comment.

template <ParamKind K>
struct ParamId {
  int32_t id;
  constexpr operator int32_t() const { return id; }
};

// The view and the cursor.
inline constexpr ParamId<ParamKind::Double> kParCursorStep{5004};                // "Cursorschrittweite"
inline constexpr ParamId<ParamKind::Winkel> kParCoordinateAngle{5005};           // "Koordinatenwinkel"
inline constexpr ParamId<ParamKind::VarToggle> kParZoomLevel{5010};              // "Zoomstufe"
inline constexpr ParamId<ParamKind::Checkbox> kParOrthoMode{5030};               // "Orthomodus aus/ein"
inline constexpr ParamId<ParamKind::Toggle> kParViewKind{5031};                  // 1 top view ... 9 floor plan
inline constexpr ParamId<ParamKind::CheckboxEx> kParObliqueView{5032};           // "Schrägriss/Normal"
inline constexpr ParamId<ParamKind::Checkbox> kParGrid{5042};                    // "Raster aus/ein"
inline constexpr ParamId<ParamKind::RadioButton> kParRenderMode{5157};           // 1 wire frame ... 4 rendered
inline constexpr ParamId<ParamKind::Checkbox> kParAxoView{5309};                 // "AXO-Ansicht"
inline constexpr ParamId<ParamKind::Checkbox> kParRenderSwitch{6020};            // "Ansicht Render/Drahtgittermodell"
inline constexpr ParamId<ParamKind::Double> kParLineTypeScale{5640};             // "Linientyp-Maßstab"
inline constexpr ParamId<ParamKind::Farb> kParCursorColour{5680};                // settings "CursorFarbe"
inline constexpr ParamId<ParamKind::Farb> kParMarkerColour{5679};                // settings "MarkierFarbe"
inline constexpr ParamId<ParamKind::RadioButton> kParRealTimeTakesWindow{5779};  // "Maximale Leistung" or not
inline constexpr ParamId<ParamKind::Toggle> kParPrintQuality{5791};              // "Qualität" of a print
inline constexpr ParamId<ParamKind::Checkbox> kParCentreHorizontally{5792};      // "Zentrieren Horizontal"
inline constexpr ParamId<ParamKind::Checkbox> kParCentreVertically{5793};        // "Zentrieren Vertikal"
inline constexpr ParamId<ParamKind::Double> kParLimitMax{5041};   // "Maximum X, Y, Z:" of the drawing limits
inline constexpr ParamId<ParamKind::Double> kParLimitYMax{5653};  // ymax of the drawing limits
inline constexpr ParamId<ParamKind::Winkel> kParPerspectiveOpening{5960};  // "Öffnungswinkel der Perspektive"
inline constexpr ParamId<ParamKind::String> kParPerspectiveName{6024};     // the perspective last stored or chosen

// The view background.
inline constexpr ParamId<ParamKind::Int> kParBackgroundRed{5101};
inline constexpr ParamId<ParamKind::Int> kParBackgroundGreen{5102};
inline constexpr ParamId<ParamKind::Int> kParBackgroundBlue{5103};
inline constexpr ParamId<ParamKind::RadioButton> kParBackgroundKind{5217};  // none, colour, file, sky, panorama
inline constexpr ParamId<ParamKind::Double> kParBackgroundScaleX{5704};     // "Skalierung in X" of the picture
inline constexpr ParamId<ParamKind::Double> kParBackgroundScaleY{5705};     // "Skalierung in Y" of the picture

// Display switches.
inline constexpr ParamId<ParamKind::Checkbox> kParAreaHatch{5487};          // "mit Flächenschraffur"
inline constexpr ParamId<ParamKind::Farb> kParLockedColour{5978};           // settings "LockedFarbe"
inline constexpr ParamId<ParamKind::Checkbox> kParLockedColourOn{5999};     // settings "LockedFarbeJa"
inline constexpr ParamId<ParamKind::Farb> kParReferenceColour{5997};        // settings "ReferenzBsFarbe"
inline constexpr ParamId<ParamKind::Checkbox> kParReferenceColourOn{5998};  // settings "ReferenzBsFarbeJa"
inline constexpr ParamId<ParamKind::Checkbox> kParWithLibraries{5059};      // "mit Bibliotheken"
inline constexpr ParamId<ParamKind::Checkbox> kParOutlineColourOn{5869};    // filled bodies outlined in 5870
inline constexpr ParamId<ParamKind::Farb> kParOutlineColour{5870};
inline constexpr ParamId<ParamKind::Checkbox> kParJointColourOn{5875};      // joints of colour 0 drawn in 5876
inline constexpr ParamId<ParamKind::Farb> kParJointColour{5876};
inline constexpr ParamId<ParamKind::Checkbox> kParVisibleAttrTexts{5606};   // "sichtbare" attribute texts
inline constexpr ParamId<ParamKind::Checkbox> kParHiddenAttrTexts{5607};    // "unsichtbare" attribute texts
inline constexpr ParamId<ParamKind::Checkbox> kParDisplaySwitch4{5834};     // display option 4 of the drawing
inline constexpr ParamId<ParamKind::Checkbox> kParDisplaySwitch8{5864};     // display option 8 of the drawing

// The current layer, colour and line type.
inline constexpr ParamId<ParamKind::Layer> kParCurrentLayer{5007};             // "Ebene"
inline constexpr ParamId<ParamKind::Farb> kParCurrentColour{5008};             // "Farbe"
inline constexpr ParamId<ParamKind::LType> kParCurrentLineType{5009};          // "Linientyp"
inline constexpr ParamId<ParamKind::Checkbox> kParAutoShowCurrentLayer{5670};  // "Aktuelle Ebene ... einblenden"
inline constexpr ParamId<ParamKind::Farb> kParAssignColour{5780};              // "Farbe" given to the selection
inline constexpr ParamId<ParamKind::Double> kParLayerFactor{5825};             // "Ebenenfaktor"

// Heights.
inline constexpr ParamId<ParamKind::Z> kParZBottom{5012};                   // "Z Unten"
inline constexpr ParamId<ParamKind::Z> kParZTop{5013};                      // "Z Oben"
inline constexpr ParamId<ParamKind::Z> kParLayerZ{5028};                    // "Z-Koordinate" of the next layer
inline constexpr ParamId<ParamKind::Z> kParFigureZ{5029};                   // "Z-Koordinate" of 2D figures
inline constexpr ParamId<ParamKind::CheckboxEx> kParZStoreyRelative{5307};  // "Z-Koordinate absolut/relativ"
inline constexpr ParamId<ParamKind::Checkbox> kParFinishedFloor{5308};      // "FFB"
inline constexpr ParamId<ParamKind::Double> kParZeroPointZ{5076};           // "Z:" of the zero point
inline constexpr ParamId<ParamKind::Checkbox> kParZeroPointValid{5077};     // "Null-Punkt ist gültig"
inline constexpr ParamId<ParamKind::Z> kParEyeZ{5037};                      // "Z-Koordinate Augpunkt"
inline constexpr ParamId<ParamKind::Z> kParTargetZ{5038};                   // "Z-Koordinate Blickpunkt"
inline constexpr ParamId<ParamKind::Z> kParTurnCentreZ{5717};               // "Z Mittelpunkt"
inline constexpr ParamId<ParamKind::Z> kParTurnEyeZ{5720};                  // "Z Augpunkt"

// Selection and editing.
inline constexpr ParamId<ParamKind::RadioButton> kParDeleteSelectionMode{5017};  // single, window, section
inline constexpr ParamId<ParamKind::RadioButton> kParMoveSelectionMode{5022};    // single, window, section
inline constexpr ParamId<ParamKind::RadioButton> kParCurrentLayerOnly{5081};     // "Glob" 1, "Lok" 2
inline constexpr ParamId<ParamKind::Farb> kParHelperLineColour{5085};            // "Hilfslinienfarbe"
inline constexpr ParamId<ParamKind::Checkbox> kParWithBlock{5158};               // "Mit Block"
inline constexpr ParamId<ParamKind::RadioButton> kParAddOrTakeAway{5166};        // "++" 1, "--" 2
inline constexpr ParamId<ParamKind::RadioButton> kParWithPointTexts{5187};       // "Mit Textfiguren"
inline constexpr ParamId<ParamKind::Double> kParScaleX{5025};                    // "Skalierung in X"
inline constexpr ParamId<ParamKind::Double> kParScaleY{5026};                    // "Skalierung in Y"
inline constexpr ParamId<ParamKind::Checkbox> kParScaleYIsX{6063};               // "Sk-Y = Sk-X"
inline constexpr ParamId<ParamKind::RadioButton> kParDefinitionKind{5151};       // "Definitionsart", six ways
inline constexpr ParamId<ParamKind::RadioButton> kParWholeElements{5052};        // "Einzelne Figuren" 1, "ganze Elemente" 2
inline constexpr ParamId<ParamKind::Checkbox> kParDefineSymbols{5629};           // "Definition Bibliothekssymbole"
inline constexpr ParamId<ParamKind::Checkbox> kParDefineMacros{5630};            // "Definition mit Makros"
inline constexpr ParamId<ParamKind::Checkbox> kParDefineCompounds{5631};         // "Definition mit Verbunden"
inline constexpr ParamId<ParamKind::Checkbox> kParDefineWalls{6033};             // "Definition Wände"
inline constexpr ParamId<ParamKind::Checkbox> kParDefineVoids{6034};             // "Definition Leere Elemente"
inline constexpr ParamId<ParamKind::Checkbox> kParDefine3DObjects{6035};         // "Definition 3D-Objekte"
inline constexpr ParamId<ParamKind::Checkbox> kParDefine2DObjects{6036};         // "Definition 2D-Objekte"

// Figure input.
inline constexpr ParamId<ParamKind::String> kParDrawing2DName{5021};          // "2D-Zeichnungsname"
inline constexpr ParamId<ParamKind::Farb> kParLinkColour{5033};               // "Farbe der Verbindungslinien"
inline constexpr ParamId<ParamKind::LType> kParLinkLineType{5034};            // "Linientyp der Verbindungslinien"
inline constexpr ParamId<ParamKind::VarToggle> kParInputForm{5072};           // "Eingabeform"
inline constexpr ParamId<ParamKind::Double> kParDiameter{5159};               // "Durchmesser"
inline constexpr ParamId<ParamKind::Double> kParRadius{5160};                 // "Radius"
inline constexpr ParamId<ParamKind::MenuLayer> kParDimensionMenuLayer{5295};  // "Menu-Ebene Bemaßung"

// Walls and openings.
inline constexpr ParamId<ParamKind::Double> kParWallThickness{5062};     // "Wandstärke"
inline constexpr ParamId<ParamKind::Toggle> kParWallGuide{5063};         // "Führung"
inline constexpr ParamId<ParamKind::MenuLayer> kParWallMenuLayer{5288};  // "Menu-Ebene Wand"
inline constexpr ParamId<ParamKind::Toggle> kParOpeningInputMode{5828};  // "Modus:" of openings and niches
inline constexpr ParamId<ParamKind::MenuLayer> kParOpeningMenuLayer{5913};
inline constexpr ParamId<ParamKind::Toggle> kParWallInputMode{6021};      // "Eingabemodus"
inline constexpr ParamId<ParamKind::RadioButton> kParWholeWallRun{6023};  // "einzelne Wand" 1, "ganzer Zug" 2

// Solids, voids and roofs.
inline constexpr ParamId<ParamKind::MenuLayer> kParSolidMenuLayer{5286};  // "Menu-Ebene Volles Element"
inline constexpr ParamId<ParamKind::MenuLayer> kParVoidMenuLayer{5287};   // "Menu-Ebene Leeres Element"
inline constexpr ParamId<ParamKind::MenuLayer> kParRoofMenuLayer{5289};   // "Menu-Ebene Dach"
inline constexpr ParamId<ParamKind::Toggle> kParRoofInputMode{5443};      // "Eingabeart"
inline constexpr ParamId<ParamKind::Winkel> kParRoofSlope{5444};          // "Dachneigung"
inline constexpr ParamId<ParamKind::Z> kParEavesZ{5488};                  // "Z-Koordinate Traufe"
inline constexpr ParamId<ParamKind::Z> kParRidgeZ{5489};                  // "Z-Koordinate First"
inline constexpr ParamId<ParamKind::Toggle> kParSolidInputMode{5519};     // "Eingabemodus"
inline constexpr ParamId<ParamKind::Toggle> kParFreeBodyKind{5015};       // "Voll" 1, "Leer" 2
inline constexpr ParamId<ParamKind::Mat> kParMaterial{5016};              // "Material"
inline constexpr ParamId<ParamKind::MenuLayer> kParPolylineMenuLayer{5290};  // "Menu-Ebene Polygonzug"

// Texts and areas.
inline constexpr ParamId<ParamKind::String> kParRoomLabelOrder{5479};

// Profiles.
inline constexpr ParamId<ParamKind::Toggle> kParProfileMode{5568};          // "Bearbeitungsmodus"
inline constexpr ParamId<ParamKind::Z> kParProfileZ{5556};                  // "ZU:"
inline constexpr ParamId<ParamKind::MenuLayer> kParProfileMenuLayer{5291};  // "Menu-Ebene Profile"

// POV-Ray scenes and the ray-tracing command.
inline constexpr ParamId<ParamKind::Checkbox> kParPovShadows{5091};          // "Schatten": 1 when ticked
inline constexpr ParamId<ParamKind::Int> kParPovHeadLight{5093};             // "Blitzlicht:" percent
inline constexpr ParamId<ParamKind::Int> kParPovSun{5094};                   // "Sonne" percent
inline constexpr ParamId<ParamKind::Int> kParPovAmbient{5239};               // "Umgebungslicht" percent
inline constexpr ParamId<ParamKind::Int> kParPovOtherLights{5242};           // "Sonstige Beleuchtung:" percent
inline constexpr ParamId<ParamKind::Toggle> kParPovAction{5686};             // "Aktion:" of the ray tracing
inline constexpr ParamId<ParamKind::Checkbox> kParPovMirror{5699};           // "Spiegelung": 2 when ticked
inline constexpr ParamId<ParamKind::String> kParPovSceneName{5709};          // "Dateiname"
inline constexpr ParamId<ParamKind::Checkbox> kParPovRadiosity{5712};        // "Mit Radiosity"
inline constexpr ParamId<ParamKind::Toggle> kParPovResolution{5713};         // "Auflösung"
inline constexpr ParamId<ParamKind::Int> kParPovTraceLevel{5728};            // "Rekursionstiefe"
inline constexpr ParamId<ParamKind::Int> kParPovDiffuse{5733};               // "Diffus" percent
inline constexpr ParamId<ParamKind::RadioButton> kParPovLighting{5734};      // lighting preset 1 to 8
inline constexpr ParamId<ParamKind::Toggle> kParPovRadiosityQuality{5816};   // "Qualität"
inline constexpr ParamId<ParamKind::Checkbox> kParPovTempTextureNames{5818};  // "Texturnamen temporär"
inline constexpr ParamId<ParamKind::String> kParPovPresetsFile{6043};         // presets file of the set
inline constexpr ParamId<ParamKind::String> kParBackgroundFile{5218};        // the background picture
inline constexpr ParamId<ParamKind::String> kParPanoramaFile{5796};          // "Panorama-Datei"

// Light sources, the sun, the background and surfaces.
inline constexpr ParamId<ParamKind::Farb> kParLightOnColour{5687};   // symbol colour of a shining light
inline constexpr ParamId<ParamKind::Farb> kParLightOffColour{5688};  // symbol colour of a light switched off
inline constexpr ParamId<ParamKind::RadioButton> kParLightKind{5494};         // "Lichtquellentyp"
inline constexpr ParamId<ParamKind::Toggle> kParLightsToChange{5737};         // "Typ der Lichtquelle"
inline constexpr ParamId<ParamKind::Z> kParLightElevation{5501};              // "Erhebung Lichtquelle"
inline constexpr ParamId<ParamKind::Winkel> kParLightInclination{5502};       // "Neigung Lichtquelle"
inline constexpr ParamId<ParamKind::MenuLayer> kParLightMenuLayer{5298};      // "Menu-Ebene Lichtquellen"
inline constexpr ParamId<ParamKind::RadioButton> kParLightSelectionMode{5512};  // "E", "F", "S"
inline constexpr ParamId<ParamKind::Double> kParAreaLightLength{5735};        // length of an area light
inline constexpr ParamId<ParamKind::Double> kParAreaLightWidth{5736};         // width of an area light
inline constexpr ParamId<ParamKind::Winkel> kParSunAzimuth{5129};             // "Azimut" of the sun in the drawing
inline constexpr ParamId<ParamKind::Winkel> kParSunHeight{5130};              // "Höhe" of the sun
inline constexpr ParamId<ParamKind::Int> kParRealTimeAmbient{5731};          // "Umgebungslicht" in percent
inline constexpr ParamId<ParamKind::Checkbox> kParRealTimeReflection{5732};   // "Spiegelung"
inline constexpr ParamId<ParamKind::RadioButton> kParLightMapPreset{5751};    // "Entwurf", "Normal", "Präsentation"
inline constexpr ParamId<ParamKind::Int> kParTurbidity{5805};                 // "Trübung"
inline constexpr ParamId<ParamKind::Toggle> kParBackgroundInputMode{5700};    // "Eingabemodus Hintergrund"
inline constexpr ParamId<ParamKind::String> kParBackgroundInsertName{5701};   // "Name der Hintergrunddatei"
inline constexpr ParamId<ParamKind::Checkbox> kParBackgroundAbsolute{5703};   // "Absolute Koordinaten"
inline constexpr ParamId<ParamKind::Toggle> kParForegroundInputMode{5706};    // "Eingabemodus Vordergrund"
inline constexpr ParamId<ParamKind::RadioButton> kParForegroundDeleteMode{5707};  // "E", "F", "S"
inline constexpr ParamId<ParamKind::RadioButton> kParForegroundMoveMode{5708};    // "E", "F"
inline constexpr ParamId<ParamKind::Double> kParPolyInputValue{5035};         // the polygon input's value

// Ids that are read but have no registered row, so every document answers
// them with the reader's fallback.
inline constexpr int32_t kParWallDeleteMode = 5859;  // 1 walls deleted as wall containers, 2 as groups
