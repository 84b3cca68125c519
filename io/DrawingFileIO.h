#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Opening and saving the document as a native drawing file by path.
//
// Saving writes a temporary file beside the target, flushes it to the disk
// and then puts it in the target's place by rename, so the previous file
// stays whole until the new one is complete.
//
// Opening reads into a fresh document. When the file fails, the document
// the program held before comes back (it was kept in a private temporary
// drawing for the length of the read) and the failure is returned.

struct DrawingFileResult {
  // 0: done. Else the BinFile::Error of the failure: a negative message id
  // (or a positive system error number) with the file offset and the value.
  int32_t code = 0;
  int32_t offset = 0;
  int32_t value = 0;
  explicit operator bool() const { return code == 0; }
};

DrawingFileResult SaveDrawingFile(const std::filesystem::path& path);
DrawingFileResult OpenDrawingFile(const std::filesystem::path& path);
// The read alone: the drawing at the path into the document as it stands
// (ResetDrawingDocument first gives a fresh one). A failed read leaves what
// it had read, for ResetDrawingDocument to clear.
DrawingFileResult ReadDrawingFile(const std::filesystem::path& path);
// Writes the listed elements as a drawing of their own (Zng3d::WriteBlock,
// the clipboard's copy) with the two boxes of its extent section; the file
// takes the path's place only once it is complete. 0, 90 when a kernel
// writer failed, 10090 when the stream failed, 10091 when no file could be
// made there.
int32_t WriteBlockFile(const std::filesystem::path& path, int32_t list, const double box1[6], const double box2[6]);
// Writes the point file of the quantities export: the body records of the
// body list, the text records of the text list and the final 0. The file
// takes the path's place only once it is complete; after a failure the
// previous file stays. 0, 10006 when both lists are empty (nothing is
// written), 10090 when a write failed, 10091 when no file could be made there.
int32_t WritePointFile(const std::filesystem::path& path, int32_t bodies, int32_t texts);
// Inserts the drawing at the path into the document, its elements moved by
// (x, y, z) (Zng3d::InsertDrawing): 0 done (one undo step), 1 refused
// because elements would land on locked layers (the warning was shown),
// -1 when the file failed (the failure in failure). The document is left
// as it was unless the insertion is done.
int32_t InsertDrawingFile(const std::filesystem::path& path, double x, double y, double z,
                          DrawingFileResult& failure);
// Shows a failed result as the drawing-file message with the path (operation
// 1 read, 2 write); nothing for success.
void ReportDrawingFileResult(int operation, const std::filesystem::path& path, const DrawingFileResult& result);

// The list's elements as a drawing file writes a library symbol's list,
// its records and points numbered from 1, line types by the document's
// numbers, fonts by their faces' names: two lists of the same form are
// alike in the document. Empty
// when it could not be written.
std::string ElementListFileForm(int32_t list);

// Empties the document for a new drawing: elements, layers, storeys and the
// tables the drawing file carries.
void ResetDrawingDocument();
