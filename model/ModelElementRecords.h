#pragma once

#include "kernel/element_records.h"

// The kernel's element-record table of the model: every entry reads and
// makes the model's own records.
const ElementRecords& ModelElementRecords();
// Installs it as the table the kernel runs on (start-up).
void InstallModelElementRecords();
