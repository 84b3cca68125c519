#pragma once

#include <cstdint>

#include "commands/Cmd_DLG_UEBERNAHME.h"
#include "commands/Command.h"

// The profile type dialog as the profile commands see it: the GUI shows it
// with template 1610 ("Profil Neu": the type and name a new profile is
// saved under) or 1612 ("Profil Auswahl": an existing profile and the
// settings of profiles to be made); the result is the closing button's id
// (1 OK, 2 Abbrechen, 4033 Übernehmen).
class ProfileTypeDialogHost {
 public:
  virtual ~ProfileTypeDialogHost() = default;
  virtual int32_t Run(int32_t templateId) = 0;
};
ProfileTypeDialogHost* SetProfileTypeDialogHost(ProfileTypeDialogHost* host);

// Commands 1610 and 1611, the "Typ:" and "Bez:" buttons of the bar that
// saves a new profile: the dialog "Profil Neu"; the command ends with it.
class Cmd_EING_PROF_1_TYP : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  bool Available() const override;
};

// Commands 1612 and 1613, the buttons of the bars that make profiles: the
// dialog "Profil Auswahl"; "Übernehmen" asks for a profile element and
// takes its type, name, rotations, scales, pens and line types over.
class Cmd_EING_PROF_2_TYP : public Cmd_DLG_UEBERNAHME {
 public:
  Cmd_EING_PROF_2_TYP();
  int32_t RunDialog() override;
  int32_t TakeOver(int32_t element) override;
  bool Available() const override;
};
