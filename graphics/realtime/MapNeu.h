#pragma once

#include <cstdint>
#include <string>

// The work of the dialog "Textur erstellen" (template 1677), which makes a
// texture file of a picture: the picture (parameter 5224), the texture file
// (5225), the tile's width and height in metres (5227, 5228) and the
// arrangement (5237). The dialog serves the values and the boxes.
class MapNeuHost {
 public:
  virtual ~MapNeuHost() = default;
  virtual std::string Text(int32_t id) = 0;
  virtual void SetText(int32_t id, const std::string& text) = 0;
  virtual double Number(int32_t id, double fallback) = 0;
  virtual int32_t Choice(int32_t id, int32_t fallback) = 0;
  // The file chosen (empty when cancelled), starting in the folder with the
  // file name (empty: none); the filter is written "Text|pattern|...||".
  virtual std::string ChoosePicture(const std::string& folder, const std::string& file,
                                    const std::string& filter) = 0;
  // The texture file to write, with the default extension ".map".
  virtual std::string ChooseTextureMap(const std::string& folder, const std::string& file,
                                       const std::string& filter) = 0;
  // Message 13489 for an existing file: true to overwrite it.
  virtual bool AskOverwrite(const std::string& path) = 0;
  virtual void ShowCreated(const std::string& text) = 0;
  // The pending message, when there is one.
  virtual void ShowPending() = 0;
};

// Button 4432 "Bitmap:": the picture chosen, and a texture file of its name
// proposed in the folder of the texture file so far (or the MAP folder).
void MapNeuChoosePicture(MapNeuHost& host);
// Button 4509 "Textur:".
void MapNeuChooseTextureMap(MapNeuHost& host);
// Button 4032 "Textur Erstellen": the texture file written, the result or
// the failure shown; the dialog stays open.
void MapNeuCreate(MapNeuHost& host);
