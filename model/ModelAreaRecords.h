#pragma once

// Hands the model's area elements to the kernel's element modules: the area
// entries of the kernel's record table (create, read, update and switch an
// area) become PUTFLCH2, GETFLCH2, UPDFLCH and EINAUSFLCH; the other entries
// stay as they are installed.
void InstallModelAreaRecords();
