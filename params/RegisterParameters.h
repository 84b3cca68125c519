#pragma once

#include "params/ParamRows.h"

#include <cstdint>
#include <memory>

class ParamDesc;

// Registers the descriptor of every parameter id, once at start-up before
// the first document exists; then binds the change callbacks.
void RegisterParameters();

// The command that F7 sends in parameter dialogs and pages (the take-over
// button "Übernehmen").
int32_t TakeOverCommandId();

// The descriptor of one row (with its settings-backed default read).
std::unique_ptr<ParamDesc> MakeParamDesc(const ParamRow& row);
