#include "kernel/kernel_state.h"

KernelGeneral CALLG{};
KernelConstants CKONST{};
KernelDrawingFile CDATEI{};
KernelCommand CBEFEHL{};
KernelMacro CMAKRO{};
