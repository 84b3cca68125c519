#pragma once

#include <string>
#include <string_view>

// The readable source of the material table file VOVU2D.MTS (its form is
// described at the head of resources/materials/VOVU2D.MTS.txt): one line
// per material, "material" with its quoted name and its drawing tokens.
namespace tirk::mtsgen {

// The file's bytes from the source: the header block ("MTS ", version 2, the
// record count) and one block of 1,024 bytes per material. False with a
// reason (and no bytes) when the source is not a material table.
bool MaterialTableFromSource(std::string_view source, std::string& bytes, std::string& error);

}  // namespace tirk::mtsgen
