#pragma once

#include <cstdint>

struct ZngDescriptor;

// A stored 2D drawing's descriptor made from the current view and given
// back to it.

// Builds a descriptor from the kernel's view state (windows, projection,
// matrices, depth limits), the current drawing window, the view kind, the
// parameters of the representation and the current storey, and stores it as
// a new blob; handle is its handle. Without noName the name is the path of
// slot 20 with the text of parameter 5021 and ".2D", upper-cased.
void MakeZngDescriptor(int32_t& handle, const int32_t& noName);
// Makes the descriptor's view current and its parameters (5066, 5059, 5811,
// 5809, 5810) the document's.
void ApplyZngDescriptor(const ZngDescriptor& d);
// Records the 2D drawing just saved: the active view's windows into the
// kernel, a descriptor of the current view added to the list by its name
// (ZNGBESCHRNEU and ZNGBESCHRADD are MakeZngDescriptor and
// InsertZngDescriptor).
void ZNGNEU();

// The stored 2D drawings of dialogs 1633 and 1634 over the kernel's
// descriptor list: a drawing's path is its descriptor's name, its state the
// descriptor's selection word (1 renewed by the next run).
void InstallStoredDrawingList();
