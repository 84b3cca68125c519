#pragma once

#include "io/film/RtAvi.h"

#include <wx/dialog.h>

class wxRadioButton;
class wxSlider;
class wxStaticText;

// "Videokomprimierung": the compressor of a film being made, asked when its
// stream is created: "Unkomprimiert" (the frames' own rows) or "Motion JPEG"
// with its quality from 0 to 100 (100 the best; only Motion JPEG has one).
// Return takes the choice (OK is the default button), Escape cancels.
class AviCompressionDialog : public wxDialog {
 public:
  AviCompressionDialog(wxWindow* parent, AviCompressor compressor, int quality);

  AviCompressor Compressor() const;
  // 0 to 100.
  int Quality() const;
  wxRadioButton* MotionJpegButton() const { return m_jpeg; }
  wxSlider* QualitySlider() const { return m_quality; }

 private:
  void EnableQuality();
  wxRadioButton* m_plain = nullptr;
  wxRadioButton* m_jpeg = nullptr;
  wxSlider* m_quality = nullptr;
  wxStaticText* m_label = nullptr;
};

// The quality of the dialog (0 to 100) as the Motion JPEG quantiser scale
// (31 to 2).
int MotionJpegScaleOfQuality(int quality);

// The program's compressor choice: the dialog over the main window, its
// last answer offered again for the next film of the run.
class WxAviCompressorChoice : public AviCompressorChoice {
 public:
  bool Choose(AviCompressor& compressor) override;
  int MotionJpegQuality() const override { return MotionJpegScaleOfQuality(m_quality); }

 private:
  AviCompressor m_compressor = AviCompressor::Uncompressed;
  int m_quality = 100;
};
