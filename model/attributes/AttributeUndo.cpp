#include "model/attributes/AttributeUndo.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kAttColour = 2, kAttLineType = 3;

void Draw(int32_t obj, int32_t mode) { Services().ZEIGELEM(obj, mode); }

bool IsFormattedText(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  return e.cls == FormText3D::kObjClass && e.type == FormText3D::kTypeCode;
}

}  // namespace

void FLTTAUSCH(int32_t& list) {
  int32_t swapped = 0;
  while (list != 0) {
    int32_t colour = 0, lineType = 0, obj = 0;
    list = LISPOP(list, colour);
    list = LISPOP(list, lineType);
    list = LISPOP(list, obj);
    Draw(obj, 0);
    if (IsFormattedText(obj)) {
      // The handles of the colour blobs change places.
      ObjRef r(obj, 0);
      FormText3D text(&r);
      const int32_t current = text.text.hColours;
      text.text.hColours = colour;
      text.Update();
      Draw(obj, 1);
      swapped = LISPUSH(LISPUSH(LISPUSH(swapped, obj), 0), current);
      continue;
    }
    const int32_t currentColour = GETATT(obj, kAttColour);
    const int32_t currentLineType = GETATT(obj, kAttLineType);
    PUTATT(obj, kAttColour, colour);
    PUTATT(obj, kAttLineType, lineType);
    Draw(obj, 1);
    swapped = LISPUSH(LISPUSH(LISPUSH(swapped, obj), currentLineType), currentColour);
  }
  list = swapped;
}

void FLTFREI(int32_t& list) {
  while (list != 0) {
    int32_t first = 0, second = 0, obj = 0;
    list = LISPOP(list, first);
    list = LISPOP(list, second);
    list = LISPOP(list, obj);
    // A formatted text's step holds a colour blob that nothing else does.
    if (IsFormattedText(obj)) MEMLOESB(first);
  }
}
