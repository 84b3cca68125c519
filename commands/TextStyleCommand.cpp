#include "commands/TextStyleCommand.h"

namespace {

constexpr int32_t kPromptElement = 13311;  // "Definiere Element zur Übernahme"
constexpr int32_t kCancel = 2;

TextStyleDialogHost* g_host = nullptr;

}  // namespace

TextStyleDialogHost* SetTextStyleDialogHost(TextStyleDialogHost* host) {
  TextStyleDialogHost* previous = g_host;
  g_host = host;
  return previous;
}

Cmd_DLG_TEXT_STIL::Cmd_DLG_TEXT_STIL(int32_t id)
    : Cmd_DLG_UEBERNAHME(1, kPromptElement), m_withChecks(id == 1629 ? 1 : 0) {}

bool Cmd_DLG_TEXT_STIL::Available() const { return g_host != nullptr; }

int32_t Cmd_DLG_TEXT_STIL::RunDialog() { return g_host ? g_host->Run(m_withChecks) : kCancel; }

int32_t Cmd_DLG_TEXT_STIL::TakeOver(int32_t) { return 0; }
