#pragma once

#include <functional>
#include <map>
#include <string>

class OrvFile;

// The project archive: the saved drawing and the texture maps its model uses
// are copied into one new folder, beside a contents file
// "<drawing name>.txt" (UTF-16 with byte-order mark, section [CONTENTS],
// "source path=name in the folder") through which the missing-file lookup
// finds the copies again. Reports its outcome itself.
void ArchiveProject(OrvFile& document);

// The files the model refers to that travel with it: source path -> name in
// the archive. The program installs the model's walk (the texture maps of
// the materials); without one nothing is added.
using ArchiveCollector = std::function<void(std::map<std::string, std::string>& files)>;
void SetArchiveCollector(ArchiveCollector collector);

// The archive name of the drawing: its file name with the extension ".3D"
// and every '=' as '_'.
std::string ArchiveDrawingName(const std::string& drawingPath);
