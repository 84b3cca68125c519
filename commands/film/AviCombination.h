#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the dialog "AVI-Dateien: Schnitt" works on, kept between its
// openings: the source folder, the destination folder and the pieces of
// the new film (full paths, at most 100, in film order).
class AviCombination {
 public:
  static constexpr std::size_t kMaxPieces = 100;
  static AviCombination& Current();

  // The titles (names without ".avi", any case) of the films of the source
  // folder, sorted.
  std::vector<std::string> SourceTitles() const;
  // The title of the source folder as the next piece; false at 100 pieces.
  bool Add(const std::string& title);
  // Piece s one place up or down, or removed; nothing for a piece that
  // cannot move.
  void Up(std::size_t s);
  void Down(std::size_t s);
  void Remove(std::size_t s);
  // Writes the pieces one after the other into "<destination>/<name>"
  // (".avi" added unless the name ends in it): the message id (0 success,
  // the pieces emptied then; 10089 no name; 10213 a piece is the
  // destination; 10001 an existing file the user keeps; else RtAvi's) and
  // the path it names in text.
  int32_t Combine(const std::string& name, std::string& text, bool (*confirmOverwrite)(const std::string& path));

  std::string sourceFolder;
  std::string destinationFolder;
  std::vector<std::string> pieces;
};
