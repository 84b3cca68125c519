#pragma once

#include <cstdint>

// The attribute take-over of the parameter-group command leaves the id of the
// input command it switched to; when that command starts, it asks here once.
// 1 when the attributes of the picked element were copied into the current
// parameters, else 0.
int32_t ApplyPendingAttributes(int32_t commandId);
// Leaves a command id pending (0 clears it).
void SetPendingAttributeCommand(int32_t commandId);
