#pragma once

#include <cstdint>

#include "commands/VisFilter.h"

// The selection filters whose answers are plain kind tests: each is one row
// of the table in VisFilterKinds.cpp (the kinds it enters, its colour and
// part answers, how a window selection collects, which element of a pick it
// hands on), and a name here.
namespace VisFilter1 {

enum class KindRule : uint8_t {
  Punkt,
  Schnittpunkt,
  BEMA_EING,
  BEMA_EING_BK1,
  MK_Schnitt,
  ClipBrd,
  BIBL_INB,
  BIBL_INB_ATTR,
  TEXT_LOES,
  TEXT_Uebernahme,
  VOLL,
  Netz,
  Profil,
  ProfilPunkt,
  ProfilUebernahme,
  FPfad,
  VGrd,
  VPORT_NEUP,
  LSCH_SCHN,
  TRIM_VERS2,
  TRIM_WEND,
  Count,
};

struct KindRow;

class KindFilter : public VisFilter {
 public:
  KindFilter(KindRule rule, VisitorSnap* owner);
  int32_t AcceptObject(ObjRef* ref) override;
  int32_t AcceptColour(int32_t colour, int32_t lineType) override;
  int32_t AcceptPart(int32_t partKind) override;
  void Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) override;
  int32_t ChooseElement(VSnapInfo* result) override;

 private:
  const KindRow& m_row;
};

template <KindRule R>
class RuledFilter : public KindFilter {
 public:
  explicit RuledFilter(VisitorSnap* owner) : KindFilter(R, owner) {}
};

using Punkt = RuledFilter<KindRule::Punkt>;
using Schnittpunkt = RuledFilter<KindRule::Schnittpunkt>;
using BEMA_EING = RuledFilter<KindRule::BEMA_EING>;
using BEMA_EING_BK1 = RuledFilter<KindRule::BEMA_EING_BK1>;
using MK_Schnitt = RuledFilter<KindRule::MK_Schnitt>;
using ClipBrd = RuledFilter<KindRule::ClipBrd>;
using BIBL_INB = RuledFilter<KindRule::BIBL_INB>;
using BIBL_INB_ATTR = RuledFilter<KindRule::BIBL_INB_ATTR>;
using TEXT_LOES = RuledFilter<KindRule::TEXT_LOES>;
using TEXT_Uebernahme = RuledFilter<KindRule::TEXT_Uebernahme>;
using VOLL = RuledFilter<KindRule::VOLL>;
using Netz = RuledFilter<KindRule::Netz>;
using Profil = RuledFilter<KindRule::Profil>;
using ProfilPunkt = RuledFilter<KindRule::ProfilPunkt>;
using ProfilUebernahme = RuledFilter<KindRule::ProfilUebernahme>;
using FPfad = RuledFilter<KindRule::FPfad>;
using VGrd = RuledFilter<KindRule::VGrd>;
using VPORT_NEUP = RuledFilter<KindRule::VPORT_NEUP>;
using LSCH_SCHN = RuledFilter<KindRule::LSCH_SCHN>;
using TRIM_VERS2 = RuledFilter<KindRule::TRIM_VERS2>;
using TRIM_WEND = RuledFilter<KindRule::TRIM_WEND>;

}  // namespace VisFilter1
