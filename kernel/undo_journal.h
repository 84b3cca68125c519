#pragma once

#include <cstdint>

// The undo and redo journal of the whole drawing. An entry is three words
// (record code, data1, data2); data are object numbers, kernel list heads,
// record handles or plain values, 0 for none. Each journal is three parallel
// kernel lists, newest entry at their heads. Entries hold references, never
// copies: an undone creation hides its objects, an undone deletion shows
// them again, and what an entry still owns is released when the redo journal
// is discarded (by every new step) or the drawing is reset. Every argument by
// reference, as kernel routines take them.

struct KernelUndo {
  int32_t undo[3];     // heads of the undo journal: codes, data1, data2
  int32_t redo[3];     // heads of the redo journal
  int32_t blockDepth;  // blocks open for recording
  int32_t undoReplay;  // nesting while a block is undone
  int32_t redoReplay;  // nesting while a block is redone
  // 0 none; 1; n > 1 an input of kind n holds points; -1 a checkpoint is set;
  // 999 undo went past the checkpoint.
  int32_t inputState;
  int32_t checkpoint[3];  // undo heads when the state became -1
  int32_t barrierUndo;    // heads saved by the undo barrier, -1 when none
  int32_t barrierRedo;
};
extern KernelUndo CUNDO;

// Record codes the kernel itself records or acts on.
inline constexpr int32_t kUndoRecords = 1;  // (object, old record) / (object, new record) pairs
inline constexpr int32_t kUndoBlockStart = 998;
inline constexpr int32_t kUndoBlockEnd = 999;
inline constexpr int32_t kUndoViewDefined = 800;
inline constexpr int32_t kUndoViewDeleted = 810;
inline constexpr int32_t kUndoCreated = 1000;
inline constexpr int32_t kUndoMoved = 1600;
inline constexpr int32_t kUndoLayerAssigned = 1610;
inline constexpr int32_t kUndoAreaMaterials = 1620;
inline constexpr int32_t kUndoReplaced = 1900;
inline constexpr int32_t kUndoRenumbered = 1920;
inline constexpr int32_t kUndoRehung = 1950;
inline constexpr int32_t kUndoLayersSwitched = 2000;
inline constexpr int32_t kUndoLayerTable = 2100;
inline constexpr int32_t kUndoStoreyTables = 2110;
inline constexpr int32_t kUndoMaterialAttr = 2400;
inline constexpr int32_t kUndoColourLineType = 2500;
inline constexpr int32_t kUndoPointsMoved = 2700;
inline constexpr int32_t kUndoDeleted = 3000;
inline constexpr int32_t kUndoSymbolDissolved = 3100;
inline constexpr int32_t kUndoSymbolExchanged = 3300;
inline constexpr int32_t kUndoLayerAttr = 3900;
inline constexpr int32_t kUndoViewAttr = 4900;
inline constexpr int32_t kUndoRecordReplaced = 5300;
inline constexpr int32_t kUndoTextRecord = 5400;
inline constexpr int32_t kUndoTextDissolved = 5500;
inline constexpr int32_t kUndoDimensionReplaced = 5800;
inline constexpr int32_t kUndoOutline = 6700;
inline constexpr int32_t kUndoAreasExchanged = 6800;
inline constexpr int32_t kUndoHatch = 7100;
inline constexpr int32_t kUndoBlockDefined = 7600;
inline constexpr int32_t kUndoBlockDissolved = 7900;
inline constexpr int32_t kUndoAttributeBlock = 8000;
inline constexpr int32_t kUndoSurfaceColour = 9000;
inline constexpr int32_t kUndoLightSwitch = 9010;
inline constexpr int32_t kUndoJointAdded = 9100;
inline constexpr int32_t kUndoJointsRemoved = 9110;
inline constexpr int32_t kUndoWallCopy = 9120;
inline constexpr int32_t kUndoCornersMoved = 9130;
inline constexpr int32_t kUndoChainDissolved = 66100;
inline constexpr int32_t kUndoLineTypes = 85000;

void UNDOPUSH(const int32_t& code, const int32_t& data1, const int32_t& data2);
void UNDOANF();
void UNDOENDE();
// result: 0 done, 1 nothing done, n > 1 an input of kind n holds points,
// 999 undo stands at the checkpoint.
void UNDOAUSF(int32_t& result);
// result: 0 done, 1 nothing done.
void REDOAUSF(int32_t& result);
void REDOLOES();
void UNDOEINGSTAT(const int32_t& n);
// 1 sets the barrier at both journals' heads; anything else clears it.
void UNDOSPERRE(const int32_t& flag);
// Empty journals (nothing released), depths, input state and checkpoint 0.
void UNDOINIT();
// Empty the journals when the drawing is reset; only line-type entries
// release their payload, the rest goes with the stores.
void UNDOLEEREN();
void REDOLEEREN();

// Supporting routines of the journal and the block, copy and library back-ends.
void AUSOBJLIS(const int32_t& list);
void EINOBJLIS(const int32_t& list);
// Pairs (point, replacement): every element using a point is re-linked to its
// replacement; the list turns into (replacement, point) pairs, so the same
// call takes the step back.
void ERSPKTTAUSCH(int32_t& pairs);
// ERSPKTTAUSCH of the pairs as one undo step of moved points.
void SwapPointsAsUndoStep(int32_t& pairs);
void ERSPKTTAUSCHLIS(int32_t& pairs, const int32_t& objects);
void RECTAUSCH(const int32_t& listA, const int32_t& listB);
void RECLOES(const int32_t& listA, const int32_t& listB);
// Triples (old owner, dependent, new owner); the caller reverses the list.
void UMHAENGLIS(const int32_t& triples);
void NEUNRLIS(const int32_t& list);
void BEMAAKTLIS(int32_t& listA, int32_t& listB);

// Kind predicates and list walks shared by the editing back-ends.
int32_t HAENGTYP(const int32_t& objClass, const int32_t& typeCode);
int32_t BEMATYP(const int32_t& objClass, const int32_t& typeCode);
int32_t PLANTYP(const int32_t& objClass, const int32_t& typeCode);
void BEMAZEIGLIS(const int32_t& list, const int32_t& mode);
void FLATTOBJLIS(const int32_t& list);
void WAHLTSTLIS(const double& value, int32_t& result);
void MARKLISINIT();
int32_t MARKLISERST();

// What the journal's records ask of modules above the kernel or still to
// come (views, layers, areas, materials, line types, walls, blocks, the
// real-time scene). Their owners install an implementation; the base does
// nothing, so such steps are kept and moved but change nothing until then.
class UndoServices {
 public:
  virtual ~UndoServices() = default;
  virtual void ActiveViewNotify() {}
  virtual void RenderRedrawRequest() {}
  // Area attributes of a filled body re-evaluated (FBVOLLATTR) and of a
  // dependent re-linked with its owner (FLATTLIS with attribute 8).
  virtual void FBVOLLATTR(int32_t) {}
  virtual void FLATTLIS(int32_t) {}
  // Named view and section definitions (800, 810).
  virtual void ViewDefRemove(int32_t) {}
  virtual void ViewDefRestore(int32_t) {}
  virtual void ViewDefFree(int32_t) {}
  // The layer-assignment visitor over the objects (1610).
  virtual void LayerAssign(int32_t, int32_t) {}
  // An area's surface material record: the given one in its place, the
  // one it had back (1620); a material record the journal lets go.
  virtual int32_t SwapAreaMaterial(int32_t area, int32_t record);
  virtual void FlMatFree(int32_t record);
  // Layer switching (2000): element and layer lists off, on, then refresh.
  virtual void LayerOffList(int32_t) {}
  virtual void LayerOnList(int32_t) {}
  virtual void LayerSwitchRefresh() {}
  // The layer table's undo list (2100), applied in place or freed.
  virtual void SwapLayerUndoList(int32_t&) {}
  virtual void FreeLayerUndoList(int32_t&) {}
  // The storey tables (2110): the saved state and the current one exchanged, or the saved one freed.
  virtual void SwapStoreyTables(int32_t) {}
  virtual void FreeStoreyTables(int32_t) {}
  // Colour and line type of objects (2500).
  virtual void ColourLineTypeUndo(int32_t&) {}
  virtual void ColourLineTypeRedo(int32_t&) {}
  virtual void ColourLineTypeFree(int32_t&) {}
  virtual void ScrParFree(int32_t) {}
  // Blocks formed or dissolved (7600, 7900); the kernel's own
  // (kernel/block_forming.cpp). A definition taken back puts the members
  // back at the places its list of (member, place) pairs holds.
  virtual void BlocksDissolve(int32_t blocks, int32_t places = 0);
  virtual void BlocksForm(int32_t blocks);
  // Surface colours and textures (9000).
  virtual void SurfaceColourSwap(int32_t&) {}
  virtual void SurfaceColourFree(int32_t&) {}
  // Wall joints and working copies (9100, 9110, 9120); the kernel's own
  // (kernel/wall_joints.cpp).
  virtual void JointRemove(int32_t code, int32_t wall, int32_t partner);
  virtual void JointAdd(int32_t code, int32_t wall, int32_t partner);
  virtual void WallExchange(int32_t copy, int32_t wall);
  // Wall chains' member lists (66100): the list handed back to the chain
  // (which shows it again), and taken from it (the chain hidden). By default
  // through the chain routines the model installs.
  virtual void ChainGiveMembers(int32_t chain, int32_t members);
  virtual int32_t ChainTakeMembers(int32_t chain);
  // Line types loaded by the line-type dialogs (85000).
  virtual void LTypUndo(int32_t&) {}
  virtual void LTypRedo(int32_t&) {}
  virtual void LTypUndoFree(int32_t&) {}
  virtual void LTypRedoFree(int32_t&) {}
};

// The installed services; never null.
UndoServices& GetUndoServices();

// The wall chain's routines behind ChainGiveMembers and ChainTakeMembers.
struct WallChainRoutines {
  void (*give)(int32_t chain, int32_t members) = nullptr;
  int32_t (*take)(int32_t chain) = nullptr;
};
void SetWallChainRoutines(const WallChainRoutines& routines);
// Installs an implementation; null reinstalls the base. Returns the previous one.
UndoServices* SetUndoServices(UndoServices* services);
