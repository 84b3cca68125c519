#pragma once

#include <cstddef>

// One block held back from the start so that running out of memory can
// still be told and survived once: the allocation-failure handler frees it
// with the warning "Low memory!" and lets the allocation try again; when it
// is gone the handler warns "Not enough memory!" and the allocation fails.
void InstallMemoryReserve(std::size_t bytes = 1000000);
// Frees the reserve if it is still held and removes the handler.
void ReleaseMemoryReserve();
bool MemoryReserveHeld();
// The handler itself (COrvApp::NewHandler): returns to retry, throws
// std::bad_alloc to fail.
void MemoryReserveNewHandler();
