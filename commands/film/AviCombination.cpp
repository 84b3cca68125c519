#include "commands/film/AviCombination.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "io/film/RtAvi.h"

namespace {

constexpr int32_t kBadName = 10089;
constexpr int32_t kPieceIsDestination = 10213;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

AviCombination& AviCombination::Current() {
  static AviCombination combination;
  return combination;
}

std::vector<std::string> AviCombination::SourceTitles() const {
  std::vector<std::string> titles;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(sourceFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (it->is_regular_file(ec) && Lower(p.extension().string()) == ".avi") titles.push_back(p.stem().string());
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

bool AviCombination::Add(const std::string& title) {
  if (pieces.size() >= kMaxPieces || title.empty()) return false;
  // The film's own name, whatever the case of its extension.
  std::filesystem::path file = std::filesystem::path(sourceFolder) / (title + ".avi");
  std::error_code ec;
  for (std::filesystem::directory_iterator it(sourceFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().stem().string() == title && Lower(it->path().extension().string()) == ".avi") file = it->path();
  pieces.push_back(file.string());
  return true;
}

void AviCombination::Up(std::size_t s) {
  if (s > 0 && s < pieces.size()) std::swap(pieces[s], pieces[s - 1]);
}

void AviCombination::Down(std::size_t s) {
  if (s + 1 < pieces.size()) std::swap(pieces[s], pieces[s + 1]);
}

void AviCombination::Remove(std::size_t s) {
  if (s < pieces.size()) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(s));
}

int32_t AviCombination::Combine(const std::string& name, std::string& text,
                                bool (*confirmOverwrite)(const std::string& path)) {
  text.clear();
  if (pieces.empty()) return kAviCancelled;
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    text = name;
    return kBadName;
  }
  std::string file = name;
  if (Lower(std::filesystem::path(file).extension().string()) != ".avi") file += ".avi";
  const std::string path = (std::filesystem::path(destinationFolder) / file).string();
  for (const std::string& piece : pieces)
    if (Lower(piece) == Lower(path)) {
      text = path;
      return kPieceIsDestination;
    }
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && confirmOverwrite && !confirmOverwrite(path)) return kAviCancelled;
  int32_t message = 0, index = 0;
  {
    RtAvi film;
    std::vector<std::filesystem::path> sources(pieces.begin(), pieces.end());
    film.FileCombine(path, sources, static_cast<int32_t>(sources.size()), message, index);
    if (message == 0) message = film.FileClose();
  }
  text = index >= 0 && static_cast<std::size_t>(index) < pieces.size() ? pieces[static_cast<std::size_t>(index)] : path;
  if (message == 0) pieces.clear();
  return message;
}
