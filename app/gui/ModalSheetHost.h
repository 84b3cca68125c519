#pragma once

class wxWindow;

// A host whose one service is a sheet shown modally over the program's
// frame: Host's RunSheet(Sheet&) opens Dialog(frame, sheet) and waits.
template <class Host, class Sheet, class Dialog>
class ModalSheetHost : public Host {
 public:
  explicit ModalSheetHost(wxWindow* frame) : m_frame(frame) {}
  void RunSheet(Sheet& sheet) override {
    Dialog dialog(m_frame, sheet);
    dialog.ShowModal();
  }

 private:
  wxWindow* m_frame;
};
