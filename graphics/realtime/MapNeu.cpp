#include "graphics/realtime/MapNeu.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "graphics/realtime/AMipKonvert.h"
#include "resources/StringTable.h"

#include <filesystem>

namespace {

constexpr int32_t kParPicture = 5224;
constexpr int32_t kParMap = 5225;
constexpr int32_t kParTileWidth = 5227;
constexpr int32_t kParTileHeight = 5228;
constexpr int32_t kParArrangement = 5237;
constexpr int kSlotPictures = 44;  // BMI
constexpr int kSlotMaps = 45;      // MAP
constexpr int kFilterPictures = 13034;
constexpr int kFilterMaps = 13035;
constexpr int kMsgMissing = 10095;
constexpr int kMsgCreated = 13570;

// The folder and the file name to start a file dialog with.
void StartOf(const std::string& current, int slot, std::string& folder, std::string& file) {
  if (current.empty()) {
    folder = GetPfad(slot);
    file.clear();
    return;
  }
  const std::filesystem::path p(current);
  folder = p.parent_path().string();
  file = p.filename().string();
}

// The table's text with each "%s" replaced by the next of the two values.
std::string Fill(std::string_view format, const std::string& first, const std::string& second) {
  std::string out;
  int used = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && used < 2) {
      out += used++ == 0 ? first : second;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

void MapNeuChoosePicture(MapNeuHost& host) {
  std::string folder, file;
  StartOf(host.Text(kParPicture), kSlotPictures, folder, file);
  const std::string chosen = host.ChoosePicture(folder, file, std::string(tirk::res::Text(kFilterPictures)));
  if (chosen.empty()) return;
  host.SetText(kParPicture, chosen);
  const std::string map = host.Text(kParMap);
  const std::filesystem::path mapFolder =
      map.empty() ? std::filesystem::path(GetPfad(kSlotMaps)) : std::filesystem::path(map).parent_path();
  const std::string name = std::filesystem::path(chosen).stem().string() + ".map";
  host.SetText(kParMap, (mapFolder / name).string());
}

void MapNeuChooseTextureMap(MapNeuHost& host) {
  std::string folder, file;
  StartOf(host.Text(kParMap), kSlotMaps, folder, file);
  const std::string chosen = host.ChooseTextureMap(folder, file, std::string(tirk::res::Text(kFilterMaps)));
  if (!chosen.empty()) host.SetText(kParMap, chosen);
}

void MapNeuCreate(MapNeuHost& host) {
  const std::string picture = host.Text(kParPicture), map = host.Text(kParMap);
  ClearPendingError();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(picture, ec)) {
    SetPendingError(kMsgMissing, 0, picture);
  } else if (!std::filesystem::exists(map, ec) || host.AskOverwrite(map)) {
    if (AMipCreate(picture, map, host.Number(kParTileWidth, 1.0), host.Number(kParTileHeight, 1.0),
                   host.Choice(kParArrangement, 1)))
      host.ShowCreated(Fill(tirk::res::Text(kMsgCreated), picture, map));
  }
  host.ShowPending();
}
