#include "app/gui/film/AviCompressionDialog.h"

#include "app/gui/MainWindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>

AviCompressionDialog::AviCompressionDialog(wxWindow* parent, AviCompressor compressor, int quality)
    : wxDialog(parent, wxID_ANY, "Videokomprimierung") {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, "Komprimierungsprogramm:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_plain = new wxRadioButton(this, wxID_ANY, "&Unkomprimiert", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_jpeg = new wxRadioButton(this, wxID_ANY, "&Motion JPEG");
  (compressor == AviCompressor::MotionJpeg ? m_jpeg : m_plain)->SetValue(true);
  column->Add(m_plain, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  column->Add(m_jpeg, 0, wxALL, 10);
  m_label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Komprimierungsqualität:"));
  column->Add(m_label, 0, wxLEFT | wxRIGHT, 10);
  m_quality = new wxSlider(this, wxID_ANY, std::clamp(quality, 0, 100), 0, 100, wxDefaultPosition, wxSize(260, -1),
                           wxSL_HORIZONTAL | wxSL_LABELS);
  column->Add(m_quality, 0, wxEXPAND | wxALL, 10);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(column);
  for (wxRadioButton* button : {m_plain, m_jpeg})
    button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableQuality(); });
  EnableQuality();
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
  CentreOnParent();
}

AviCompressor AviCompressionDialog::Compressor() const {
  return m_jpeg->GetValue() ? AviCompressor::MotionJpeg : AviCompressor::Uncompressed;
}

int AviCompressionDialog::Quality() const { return m_quality->GetValue(); }

void AviCompressionDialog::EnableQuality() {
  const bool jpeg = Compressor() == AviCompressor::MotionJpeg;
  m_label->Enable(jpeg);
  m_quality->Enable(jpeg);
}

int MotionJpegScaleOfQuality(int quality) {
  const int q = std::clamp(quality, 0, 100);
  return 31 - (29 * q + 50) / 100;
}

bool WxAviCompressorChoice::Choose(AviCompressor& compressor) {
  AviCompressionDialog dialog(MainWindow(), m_compressor, m_quality);
  if (dialog.ShowModal() != wxID_OK) return false;
  m_compressor = compressor = dialog.Compressor();
  m_quality = dialog.Quality();
  return true;
}
