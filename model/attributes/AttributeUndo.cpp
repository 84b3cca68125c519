#include "model/attributes/AttributeUndo.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kAttColour = 2, kAttLineType = 3;

void Draw(int32_t obj, int32_t mode) { Services().ZEIGELEM(obj, mode); }

}  // namespace

void FLTTAUSCH(int32_t& list) {
  int32_t swapped = 0;
  while (list != 0) {
    int32_t colour = 0, lineType = 0, obj = 0;
    list = LISPOP(list, colour);
    list = LISPOP(list, lineType);
    list = LISPOP(list, obj);
    Draw(obj, 0);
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
  // Only the cells: the colour command changes no formatted texts.
  DELLIS(list);
}
