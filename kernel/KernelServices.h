#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Visitor3D;

// What the kernel core calls of subsystems that sit above it: drawing,
// messages, parameters, the reset routines of other modules, the view store
// and the data files checked at start-up. The kernel cannot link those
// subsystems, so each owner overrides the operations it serves and installs
// its implementation (SetKernelServices); the GUI installs the drawing ones,
// tests install recorders. Every operation keeps the name and contract of the
// routine it stands for. The base class is what the kernel runs on headless,
// before the program installs its own: it draws nothing, keeps no
// parameters, resets nothing of other modules but the line-type table (which
// it reaches through kernel/line_types.h) and accepts every data file, except
// where a comment says what it does instead.

// Reset and start-up routines of other modules, in the order the kernel's
// start-up and drawing reset call them.
enum class KernelModule {
  FileMagics,        // ZNGKENNUNG
  Export2D,          // RESEXP2D
  PointGridReset,    // PKTGITTERRES
  MacroState,        // RESMAKRO (the kernel clears CMAKRO itself first)
  MaterialTable,     // MATTABINIT
  SaveBackEnd,       // RESSICHDAT
  PointGridLayout,   // PKTGITTERANL with the kernel's work area
  SunPosition,       // RESLICHT
  SymbolInstances,   // INSTRESET
  StoredDrawings,    // RESZNGLIS
  NamedViews,        // RESANSICHTEN
  Storeys,           // GESCHOSSINIT
  Drawing2D,         // RESZNG2D
  FontNumbers,       // FONTNRINIT (ResetFontNrTable)
  TextStyles,        // STILTEXTINIT
  DimensionStyles,   // STILMKINIT
  HeightMarkStyles,  // STILHKINIT
  AngleStyles,       // STILWKINIT
  LineTypes,         // LTYPNEULADEN (LTYPRELOAD)
  ExtraFonts,        // ZUSATZFONTINIT (ResetZusatzTextNames)
  Model,             // MODELLINIT
  AngleUnit,         // SETWINKELEINH (WINKELEINHEIT)
  LightInput,        // LQUEINST
  PointConstruction, // RESPKONS
  HatchFilesClose,   // SCHRMUSTENDE
  ViewStoreClose,    // ENDEANSDAT
};

class KernelServices {
 public:
  virtual ~KernelServices() = default;

  // Start-up checks; error 0 when the check passed, else the pending message
  // is set. The default of the menu-file check (CheckMenuFileVersion) reads
  // TIRK3D.MEN of the program folder; the others pass.
  virtual void CheckMenuFileVersion(int32_t programVersion, int32_t& error);
  virtual void SCHRMUSTLADEN(int32_t& error);
  // Creates the view store's file; 8 when it cannot be created.
  virtual void INITANSDAT(int32_t& error);
  // The program instance number: this copy's instance slot (0 before one is claimed).
  virtual int32_t InstanceNumber();

  virtual void Reset(KernelModule module);

  // Messages: message n is string-table id n + 10000 for n below 10000. The
  // default shows it through the message service, nothing while a macro
  // runs, and nothing for the empty message 10001.
  virtual void MELDUNG(int32_t n);

  // Kernel message n in the main window's status bar (string id n + 11000,
  // n of 11000 or more the id itself); 0 clears it. The default shows nothing.
  virtual void CADMESSAGE(int32_t n);
  // Kernel text n (string id n + 11000) into the buffer, at most capacity
  // characters, zeros after a shorter text. The default knows text 451
  // alone, the angle unit signs "°g".
  virtual void CADTEXT(int32_t n, char16_t* buffer, int32_t capacity);

  // Parameters by kernel number n (parameter id 5000 + n); the default has
  // none, so reads give 0 and writes are dropped.
  virtual double GETPAR(int32_t n);
  virtual int32_t IGTPAR(int32_t n);
  virtual void PUTPAR(int32_t n, double value);

  // Drawing of single elements and of the kernel's overlays.
  virtual void ZEIGELEM(int32_t obj, int32_t mode);
  // One element drawn like ZEIGELEM, a room area with its fill while the
  // area display asks for it; the default draws it as ZEIGELEM does.
  virtual void ZEIGELEMFL(int32_t obj, int32_t mode);
  virtual void ZEIGHILFSGEO(int32_t mode);
  virtual void ZEIGMARKLIS(int32_t slot, int32_t mode);
  virtual void ZEIGMARKPKT(int32_t slot);
  virtual void ZEIGZUSATZLIS1();
  virtual void ZEIGZUSATZLIS2();
  virtual void ZEIGPKONS();
  // A visitor's list visit (Visitor3D slot 4) and the point snap offer.
  virtual void VisitList(Visitor3D* visitor, int32_t list);
  virtual int32_t SNAPPKT(Visitor3D* visitor, int32_t point);

  // Views. The code of the current named section: its number while one is
  // current, else 6.
  virtual int32_t GETSCHNITTCODE();
  // Stores the current view back into the current named section (mode 1),
  // or fits every section's windows into the active view (mode 0); nothing
  // by default (the sections are the model's).
  virtual void SCHNITTSPEICH(int32_t mode);
  // The current storey's 2D-from and 2D-to heights and section height (0
  // each without a current storey).
  virtual void GESCH2DBEREICH(double& from, double& to, double& section);
  // The current storey's section range below and above its section height
  // (0 each without a current storey).
  virtual void GESCHSCHNITT(double& below, double& above);
  // The view's background block into the parameters and the painter.
  virtual void ANSHGSETZ();
  // The parameters and the painter's placement back into the view's
  // background block (before the view is stored).
  virtual void ANSHGLESEN();
  // Extent of the objects of a list (flag 1 in view coordinates): xmin,
  // ymin, zmin, xmax, ymax, zmax; xmin stays 1e20 or more when nothing was
  // found (the default finds nothing).
  virtual void ObjListExtentInView(int32_t flag, int32_t list, double box[6]);
  // Whether the list's extent in view coordinates shares a point with the
  // window (xmin, ymin, xmax, ymax): 1 as soon as the part measured does (box
  // then holds that part), else 0 with the whole extent in box, as
  // ObjListExtentInView with flag 1 gives it. The default measures the
  // whole list first.
  virtual int32_t ObjListMeetsWindowInView(int32_t list, const double window[4], double box[6]);
  // Whether an extent box as above shares a point with the window; an
  // extent without its minimum below its maximum meets nothing.
  static bool ExtentMeetsWindow(const double box[6], const double window[4]) {
    return box[0] <= box[3] && box[1] <= box[4] &&
           !(window[2] < box[0] || box[3] < window[0] || window[3] < box[1] || box[4] < window[1]);
  }
  // The zoom windows of the active screen view; the default keeps them in
  // the kernel's current window set.
  virtual void GETZOOMBOXES(int32_t& number, double windows[10][4]);
  virtual void SETZOOMBOXES(int32_t number, const double windows[10][4]);
  // Fits every window from 2 on into the drawing limits.
  virtual void ANSFENSTPRUEF(double windows[10][4]);
  // Sets the text of the parameter with kernel number n (5000 + n).
  virtual void PUTPARTXT(int32_t n, std::u16string_view text);
  // The text of the parameter with kernel number n (5000 + n); empty when unknown.
  virtual std::u16string GETPARTXT(int32_t n);
  // Fits the windows of every stored view (view store).
  virtual void ANSFENSTALLE();
  // Drops the cache of filled-area polygons.
  virtual void RESFLBILD();
  // The hidden-line and section computation for the current view and window.
  virtual void VERDBERECH(double value, int32_t& error, int32_t& work);

  // A generic element operation reached a kind whose routine for it is not
  // registered; the dispatcher then answers the operation's default. Written
  // to the debug file.
  virtual void KindRoutineMissing(const char* operation, const char* kind);

  // Element services of other subsystems used by the object operations.
  // One use of a library symbol goes (deleting its definition at the last).
  virtual void ReleaseSymbolUse(int32_t symbol);
  // Volume enclosed by a face list, or by several taken together.
  virtual double VOLFLLIS(int32_t faceList);
  virtual double VOLFLLISA(const int32_t* faceLists, int32_t count);
  // The nine per-side face lists (kind 12) or figure lists (kind 11) of a
  // wall record, as the element records read it; other kinds: none.
  virtual void WallLists(int32_t record, int32_t kind, int32_t lists[9]);
  // Face writers of the face export: FLSICHELE (class 2 types 1, 2, 3, 7;
  // receives the object number), FLSICHPROF, FLSICHWAND, FLSICHMZUG,
  // FLSICHBLOCK (receive the record handle).
  virtual void WriteFaces(int32_t objClass, int32_t typeCode, int32_t obj, int32_t record, int32_t file,
                          int32_t& error);
  // The 2D figure creator (PUTFIG): returns the new object number.
  virtual int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count);
};

// The installed services; never null.
KernelServices& Services();
// Installs an implementation; null reinstalls the default. Returns the previous one.
KernelServices* SetKernelServices(KernelServices* services);

// The break test of the kernel's long searches: 1 asks the running search
// to stop (it then returns -2). Nothing asks for a break, so always 0.
int32_t TESTABBRUCH();
