#pragma once

#include "kernel/element_records.h"

// The kernel's element-record table of the model: every entry reads and
// makes the model's own records; what reaches a subsystem not built yet goes
// to the least of it (model/RecordStandIns.h).
const ElementRecords& ModelElementRecords();
// Installs it as the table the kernel runs on (start-up).
void InstallModelElementRecords();
