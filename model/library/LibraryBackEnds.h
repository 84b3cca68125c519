#pragma once

#include <cstdint>
#include <string>

// The kernel back-ends of the library commands: placing a symbol, editing
// the attribute values of placed symbols, dissolving and exchanging them,
// and the steps of making a new symbol (its attribute texts, its frame and
// reference point, the writing). Every argument by reference.
//
// A placed symbol (Ao::BibQuad) refers to its definition (Ao::BibSym) and
// carries its own cuboid of eight corners, layer, colour, line type and
// attribute texts (attribute 19): copies of the definition's attribute
// definitions (its second list) under the placement, with the values asked
// when it was placed. Attribute definitions and texts are 3D texts with a
// name (Ao::ETxt: name, prompt, flags; the value is their text) or, for an
// attribute without a text of its own, attribute elements (Ao::Bat: name,
// prompt, value; the flags in its last field).

// What the back-ends reach above the model; the library commands install it.
struct LibraryBackEndHooks {
  // The attribute dialogs on the attribute table: 1 for OK, 0 for Cancel.
  int32_t (*defineAttributes)() = nullptr;
  int32_t (*askAttributeValues)(int32_t symbol) = nullptr;
  // Writes the new symbol into the library named on the bar; a message id.
  int32_t (*storeSymbol)(int32_t minimum, int32_t maximum, int32_t reference, int32_t elements,
                         int32_t attributes) = nullptr;
  // The height of the floor below a point (world coordinates): status 0, or
  // a message id when none is found.
  void (*floorHeight)(double x, double y, double z, double& floor, int32_t& status) = nullptr;
};
void SetLibraryBackEndHooks(const LibraryBackEndHooks& hooks);
const LibraryBackEndHooks& GetLibraryBackEndHooks();

// A placed symbol of the box [x1, x2] x [y1, y2] x [z1, z2] (corner order:
// the bottom x1y1, x2y1, x2y2, x1y2, then the top in the same order); matrix
// kind 3 turns x and y of the corners with the plane matrix (a11, a21, a12,
// a22, tx, ty as the first six values), kind 4 every corner with the 4 x 4
// kernel matrix, any other kind leaves them. With a symbol the placement
// receives copies of its attribute definitions under the placement. The
// first and seventh corner come back.
void BIBQNEU(const int32_t& layer, const int32_t& colour, const int32_t& lineType, const int32_t& symbol,
             const double& x1, const double& x2, const double& y1, const double& y2, const double& z1,
             const double& z2, const double* matrix, const int32_t& matrixKind, int32_t& first, int32_t& seventh,
             int32_t& obj);
// A bare cuboid (no symbol) around the extent of the list, each axis
// without extent widened by 0.1, on the layer of parameter 7.
void BIBQBOX(const int32_t& elements, const int32_t& attributes, int32_t& first, int32_t& seventh, int32_t& obj);

// Places the symbol at (x, y) (view coordinates; the height parameter 14,
// or with 959 at 2 in the top view the floor below the point), turned (the
// angle in radians), scaled and mirrored about the point; drawn and appended; the attribute
// values asked when it has attribute definitions. obj 0 on failure.
void BIBLEINF(const double& x, const double& y, const int32_t& symbol, const double& scaleX, const double& scaleY,
              const double& angle, const int32_t& mirror, int32_t& obj);
// The attribute-value dialog for the texts of the list; on OK a new list
// (copies with the values; old entries beyond the new ones copied behind),
// else 0.
void BIBLATTRNEU(const int32_t& symbol, const int32_t& texts, int32_t& newTexts);
// New attribute values for the placed symbols of the list (one undo step 8000).
void BIBLATTR(int32_t& list);
// Dissolves the placed symbols of the list into copies of their
// definitions' elements (undo steps 3100 in one block); marker list 4 emptied.
void BIBLLOES(int32_t& list);
void BIBLAUFL(const int32_t& placed, const int32_t& layer, const int32_t& external, int32_t& elements);
// Replaces the placed symbols of the list by placements of the symbol (one
// undo step 3300); marker list 4 emptied.
void BIBLTAUSCH(int32_t& list, const int32_t& symbol);
void BIBLTAUSCH1(const int32_t& placed, const int32_t& symbol, int32_t& replacement);

// Making a symbol.
void BIBLATTRAUSW(int32_t& elements, int32_t& texts);
void BIBLATTRDEF(int32_t& texts, int32_t& attributes);
void BIBLBOXNEU(const int32_t& elements, const int32_t& attributes, int32_t& box, int32_t& markerSlot);
void BIBLREFPKT(int32_t& markerSlot, const double& x, const double& y);
void BIBLERST(int32_t& elements, int32_t& attributes, int32_t& box, int32_t& markerSlot);
void BIBLABBR(int32_t& elements, int32_t& texts, int32_t& attributes, int32_t& box, int32_t& markerSlot);
void BIBLWAHLAUS();

// The attribute table from a list of attribute texts or definitions (name,
// prompt, value, flags, the text element), and a list like the template
// with the table's values (copies; names, prompts and flags from the table
// where the flag is set).
void AttrTableLoad(int32_t list, int32_t withDefinitions);
int32_t AttrListBuild(int32_t templateList, int32_t withDefinitions);
// The value an attribute text or definition carries (empty for others).
std::u16string AttributeValueOf(int32_t obj);
