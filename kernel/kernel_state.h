#pragma once

#include <cstdint>

// The kernel's global records. Each is one statically allocated block that is
// zero when the program starts and is shared by every kernel routine; the
// object-oriented part reaches them only through kernel routines (tests read
// them directly). None of them is guarded: one kernel operation runs at a
// time, on the user-interface thread.

inline constexpr int kAuxGeoWords = 7;
inline constexpr int kTypeCodes = 100;
inline constexpr int kMarkerPointSlots = 200;
inline constexpr int kMarkerListSlots = 10;
inline constexpr int kViewCodes = 100;

// View state (views and projections). Kernel matrices are 16 doubles stored
// column by column: element (row r, column c) at r + 4c, translation at 12..14.
struct KernelView {
  // The kinds and projections the routines test by name.
  enum : int32_t { kTopView = 0, kPerspectiveView = 5, kSectionView = 6, kElevationView = 7, kFloorPlanView = 8 };
  enum : int32_t { kCentralProjection = 1, kObliqueProjection = 2 };

  // In the order of a stored view record.
  int32_t kind;              // 0 top view ... 8 floor plan
  int32_t storedProjection;  // 0 none, 1 central, 2 oblique
  double worldToView[16];
  double viewToWorld[16];
  double storedEye[3];
  double storedPlane;
  double lowerLimit;
  double upperLimit;
  int32_t attribute;
  double windows[10][4];  // xmin, ymin, xmax, ymax; xmin > xmax ends the set
  int32_t windowNumber;
  // Derived and further fields.
  int32_t projection;  // active projection kind
  double eye[3];       // active eye point of the central projection
  double plane;        // active picture-plane depth
  double obliqueSin;
  double obliqueCos;
  double obliqueFactor;
  double extent[6];    // xmin, xmax, ymin, ymax, zmin, zmax
  double viewBox[6];
  double worldBox[6];
  double savedWindows[10][4];
  int32_t savedWindowNumber;
  int32_t lock;        // 1: a view change leaves the current view as it is
  double camera[2];
  double spareProjection;
  double aspect;       // (ymax - ymin) / (xmax - xmin) of the visible window
  double windowTenth;  // larger side of the visible window / 10
  // The grid's own coordinate system: with the flag 1 (and real parameter 49
  // equal to 1) points are read and written through these two matrices.
  int32_t gridFlag;
  double gridIn[16];   // grid to world
  double gridOut[16];  // world to grid
  // The perspective's eye height as the view block of a drawing file keeps it.
  double perspectiveEyeHeight;
};

// The state of one copy, move or mirror operation.
struct KernelManipulation {
  double plane[9];    // x' = t1 x + t4 y + t7, y' = t2 x + t5 y + t8 (view coordinates)
  double matrix[16];  // kernel matrix, world coordinates
  int32_t mode;       // 1 copy unchanged, 3 plane transform, 4 matrix
  int32_t orientation;  // 0 plain; 1, 2, 4 mirroring
  int32_t journal;    // list of (replacement, replaced point) pairs from the head
  int32_t patternFlag;
  int32_t moveMarkerSlot;  // marker point slot that follows a move, 0 for none
};

// Element and block list words.
struct KernelElementLists {
  int32_t elementList;
  int32_t blockList;
  int32_t recording;
  int32_t elementTail;  // last cell of the element list
  int32_t blockTail;    // last cell of the block list
  int32_t orderStamp;   // the kept drawing order's stamp (0: none kept)
};

// The running wall input: thickness and heights of the segment being made
// and of the one before it, the guide side (1 left, 2 right, 3 centre), the
// run's segments (newest first), the working copy of the command's figure
// list during one call and the pending figure list between calls.
struct KernelWallInput {
  double WSTAERKE, WSTAERKEALT;
  double WZUNTEN, WZUNTENALT;
  double WZOBEN, WZOBENALT;
  int32_t WFUEHRUNG;
  int32_t WZUGLIS;
  int32_t WFIGLIS;
  int32_t WFIGLISSAV;
  // The solid and roof input's lists of lists (faces, sections, side
  // faces) and its face list.
  int32_t auxLists[3];
  int32_t faceList;
};

// General state (CALLG).
struct KernelGeneral {
  int32_t fileVersion;     // written into drawing files
  int32_t programVersion;  // must equal the menu file's first int32
  int32_t readVersion;     // version of the drawing being read
  double tolerance;        // coordinate tolerance
  // Construction aids of the running input command: (1) auxiliary element
  // list, (2) second one, (3) cleared word, (4) list of auxiliary element
  // lists, (5) second such list, (6) cleared word, (7) auxiliary point list.
  int32_t auxGeo[kAuxGeoWords];
  int32_t runningElement;  // running number of the numbered 3D elements
  int32_t runningFace;     // running number of the area elements
  KernelElementLists lists;
  KernelView view;
  KernelManipulation manip;
  // Marker points (slots 1..markerCount) and marker lists (slots 1..10).
  int32_t markerCount;
  int32_t markerPoints[kMarkerPointSlots + 1];
  int32_t markerLists[kMarkerListSlots + 1];
  int32_t markerListTop;
  // Type-enable table, entries 1..100 (+1 enabled, -1 disabled; 0 before the
  // first reset, which counts as enabled), the last filter mode loaded and
  // the last selection-group mode.
  int32_t typeEnable[kTypeCodes + 1];
  int32_t typeFilterMode;
  int32_t typeGroupMode;
  int32_t parameterReport;  // 1: failed parameter accesses go to the debug file
  KernelWallInput wallInput;
};

// Constants (CKONST).
struct KernelConstants {
  double pi;
  double window[4];  // visible window xmin, ymin, xmax, ymax
};

// Record kinds of the 3D drawing file that the element reader knows, in the
// order of the drawing-file context's code words.
enum class RecordKind : int32_t {
  Poly, BibQuad, Voll, Leer, Dach, Wand3, MZug, EFl, ETxt, TxtB, MK, HK, WK, BK, FK, FBVoll,
  LQuSP, Netz, Profil, VBlock22, VBlock23, Bat, VGrd, FPfad, LquFlach, Wand, FilmSq, Kamera,
  FormText3D, Marker, Count
};
inline constexpr int kRecordKinds = static_cast<int>(RecordKind::Count);

// Drawing-file context (CDATEI).
struct KernelDrawingFile {
  int32_t recordKindCode[kRecordKinds];  // set by SATZARTINIT
  int32_t oldFile;          // 1 while a drawing of version 1500 or older is read
  int32_t file;             // kernel file handle of the open drawing file
  int32_t pointCounter;     // highest file point number written or read
  double offset[3];         // placement offset added to every point read
  int32_t selectionValue;   // compared by the selection tests; -1 none
  int32_t sectionMode;
};

// Command state (CBEFEHL).
struct KernelCommand {
  int32_t currentLayer;
  int32_t export2DFile;       // file handle of the 2D drawing export
  int32_t polylineAux[2];     // auxiliary lists of the wall and polyline input
  int8_t viewFlags[kViewCodes + 1];  // -1 free, 0 hidden, 1 shown
  int32_t showAllViews;
  // Kernel parameter number of the height of new input points (12 for walls).
  int32_t EINGZPAR;
};

// Macro run state as the kernel reads it (CMAKRO): word 0 is the drawing
// suppression (positive while a macro suppresses screen drawing), word 4 the
// macro status.
struct KernelMacro {
  int32_t words[5];
};

extern KernelGeneral CALLG;
extern KernelConstants CKONST;
extern KernelDrawingFile CDATEI;
extern KernelCommand CBEFEHL;
extern KernelMacro CMAKRO;

// Values of the start-up.
inline constexpr int32_t kDrawingFileVersion = 2203;
inline constexpr int32_t kProgramVersion = 2400;
inline constexpr double kKernelTolerance = 1e-6;
inline constexpr double kKernelPi = 3.141592653589793;
