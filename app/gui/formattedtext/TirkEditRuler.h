#pragma once

#include <array>
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "graphics/formattedtext/RichFormats.h"
#include "graphics/formattedtext/TextEngine.h"

class TirkEditView;

// The editor's horizontal ruler above the text: a scale from the text's
// left edge to the page end in the measuring unit, markers for the first
// line, the left and the right indent and the tab stops of the selected
// paragraphs, and marks for the default tab stops. Dragging a marker, or
// clicking on free ruler space (left: a left tab, right button: a right
// tab, middle: a centre tab), writes the paragraph format back.
//
// Positions are the control's lengths from the text's left edge; the view's
// zoom ratio (percent x 72 / 12700) makes 2540 of them an inch at 100 %.
class TirkEditRulerBar : public wxPanel {
 public:
  class CRulerItem {
   public:
    CRulerItem() = default;
    virtual ~CRulerItem() = default;
    virtual bool HitTest(const wxPoint& point) const;
    virtual void Draw(wxDC& dc);
    virtual void SetPosition(int32_t twips);
    virtual void DragTo(int32_t twips, bool onRuler);
    virtual void SetTop(int32_t pixels) { top = pixels; }
    virtual void SetAlignment(int32_t value) { alignment = value; }
    virtual int32_t GetAlignment() const { return alignment; }
    virtual void SetOwner(TirkEditRulerBar* ruler) { owner = ruler; }
    virtual void SetLimits(int32_t minimum, int32_t maximum) {
      minPos = minimum;
      maxPos = maximum;
    }
    void SetTracking(bool on);
    // The marker's rectangle in drawing coordinates.
    wxRect Rect() const;
    void SetPicture(const wxBitmap& picture);

    wxBitmap image;
    int32_t width = 0, height = 0;
    int32_t top = 0;
    int32_t position = 0;
    int32_t alignment = 6;
    bool tracking = false;
    TirkEditRulerBar* owner = nullptr;
    int32_t minPos = 0, maxPos = 0;

   protected:
    void InvalidateAt();
    void ShowTrackLine();
  };

  class CComboRulerItem : public CRulerItem {
   public:
    bool HitTest(const wxPoint& point) const override;
    void Draw(wxDC& dc) override;
    void SetPosition(int32_t twips) override;
    void DragTo(int32_t twips, bool onRuler) override;
    void SetTop(int32_t pixels) override;
    void SetAlignment(int32_t value) override;
    void SetOwner(TirkEditRulerBar* ruler) override;
    void SetLimits(int32_t minimum, int32_t maximum) override;

    CRulerItem upper;
    CRulerItem* linkedItem = nullptr;
    mutable bool linked = true;
  };

  class CTabRulerItem : public CRulerItem {
   public:
    CTabRulerItem();
    bool HitTest(const wxPoint& point) const override;
    void Draw(wxDC& dc) override;
    void DragTo(int32_t twips, bool onRuler) override;
  };

  static constexpr int kTabs = 32;
  static constexpr int kTopInset = 4, kBottomInset = 6, kBodyHeight = 17;

  TirkEditRulerBar();
  bool Create(wxWindow* parent, long style, int id);

  // The idle refresh from the view (nothing while a marker is dragged).
  void Refresh(TirkEditView* view);
  using wxPanel::Refresh;

  // Pixels of a position, and the twips of a client x (not snapped).
  int PixelX(int32_t twips) const;
  int32_t TwipsAt(int clientX) const;
  int32_t Snap(int32_t twips) const;
  // The drawing origin in client coordinates.
  wxPoint Origin() const { return wxPoint(leftInset - scrollX, kTopInset); }
  // Text width and page end, from the text's left edge.
  int32_t TextWidth() const { return pageWidth - pageMargins[0] - pageMargins[2]; }
  int32_t PageEnd() const { return pageWidth - pageMargins[0]; }

  // The mouse as the ruler takes it (client coordinates; button 1, 2 or 4).
  void StartDrag(const wxPoint& point, int button);
  void TrackMouse(const wxPoint& point);
  void FinishDrag();
  void FillParaFormat(RichParaFormat& format);

  TirkEditUnit unit;
  CRulerItem* dragItem = nullptr;
  CComboRulerItem leftIndentMarker;
  CRulerItem firstLineMarker;
  CRulerItem rightIndentMarker;
  std::array<CTabRulerItem, kTabs> tabMarkers;
  int32_t pageWidth = 0, pageHeight = 0;
  int32_t pageMargins[4] = {0, 0, 0, 0};
  int32_t logPixelsX = 96;
  int32_t scrollX = 0;
  int32_t zoomNum = 0, zoomDen = 0;
  double zoom = 1.0;
  int32_t leftInset = 0;

 private:
  void OnPaint(wxPaintEvent& e);
  void DrawScaleFrame(wxDC& dc);
  void OnMouse(wxMouseEvent& e);
  bool m_captured = false;
};

// The marker pictures, drawn from their pixel rows.
wxBitmap RulerPicture(int id);
