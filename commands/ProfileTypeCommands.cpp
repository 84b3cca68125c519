#include "commands/ProfileTypeCommands.h"

#include <utility>

#include "commands/VisitorSetAttribs.h"
#include "model/AoProfil.h"
#include "model/ObjRef.h"

namespace {

constexpr int32_t kNewTemplate = 1610;
constexpr int32_t kChoiceTemplate = 1612;
constexpr int32_t kCancel = 2;
constexpr int32_t kPickProfiles = 26;
constexpr int32_t kPromptProfile = 13190;  // "Definiere Profil zur Übernahme"

ProfileTypeDialogHost* g_host = nullptr;

}  // namespace

ProfileTypeDialogHost* SetProfileTypeDialogHost(ProfileTypeDialogHost* host) { return std::exchange(g_host, host); }

int32_t Cmd_EING_PROF_1_TYP::Start(GraphikInput&, int32_t, int32_t) {
  if (g_host) g_host->Run(kNewTemplate);
  return 0;
}

bool Cmd_EING_PROF_1_TYP::Available() const { return g_host != nullptr; }

Cmd_EING_PROF_2_TYP::Cmd_EING_PROF_2_TYP() : Cmd_DLG_UEBERNAHME(kPickProfiles, kPromptProfile) {}

int32_t Cmd_EING_PROF_2_TYP::RunDialog() { return g_host ? g_host->Run(kChoiceTemplate) : kCancel; }

int32_t Cmd_EING_PROF_2_TYP::TakeOver(int32_t element) {
  if (element <= 0) return 0;
  ObjRef r(element, 0);
  if (r.objClass != Ao::Profil::kObjClass || r.typeCode != Ao::Profil::kTypeCode) return 0;
  Ao::Profil profile(&r);
  TakeOverProfileParameters(profile);
  return 1;
}

bool Cmd_EING_PROF_2_TYP::Available() const { return g_host != nullptr; }
