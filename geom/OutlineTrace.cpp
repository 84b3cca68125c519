#include "geom/OutlineTrace.h"

#include "geom/Punkt3D.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

namespace umriss {

namespace {

using P = UmrissPunkt;

bool Gleich(const P& a, const P& b) { return XYGLEICH(a.x, a.y, b.x, b.y) != 0; }
bool Exakt(const P& a, const P& b) { return a.x == b.x && a.y == b.y; }
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
double Abstand(const P& a, const P& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Unit direction from a to b; the zero vector for a zero length.
P Richtung(const P& a, const P& b) {
  const double l = Abstand(a, b);
  if (l == 0.0) return {};
  return {(b.x - a.x) / l, (b.y - a.y) / l};
}

// Signed distances of p from the line a->b, measured from a and from b,
// positive to the right.
void Abstaende(const P& p, const P& a, const P& b, double l, double& s1, double& s2) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  s1 = (dy * (p.x - a.x) - dx * (p.y - a.y)) / l;
  s2 = (dy * (p.x - b.x) - dx * (p.y - b.y)) / l;
}

// Not strictly on one side: on the line within tolerance.
bool AufGerade(const P& p, const P& a, const P& b) {
  const double l = Abstand(a, b);
  if (l == 0.0) return Gleich(p, a);
  double s1 = 0.0, s2 = 0.0;
  Abstaende(p, a, b, l, s1, s2);
  return !(!IsZero(s1) && !IsZero(s2) && ((s1 > 0) == (s2 > 0)));
}

bool ZwischenTol(double v, double a, double b) {
  return (v >= std::min(a, b) && v <= std::max(a, b)) || NearlyEqual(v, a) || NearlyEqual(v, b);
}

bool InBereichTol(const P& p, const P& a, const P& b) {
  return ZwischenTol(p.x, a.x, b.x) && ZwischenTol(p.y, a.y, b.y);
}

bool InBereichExakt(const P& p, const P& a, const P& b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// The foot of the perpendicular from p on e when it lies within e's ranges,
// else e's end nearer to it by the foot's parameter.
P AufElementBringen(const P& p, const UmrissElement& e) {
  const double dx = e.end.x - e.start.x;
  const double dy = e.end.y - e.start.y;
  const double ll = dx * dx + dy * dy;
  if (ll == 0.0) return e.start;
  const double s = ((p.x - e.start.x) * dx + (p.y - e.start.y) * dy) / ll;
  const P foot{e.start.x + s * dx, e.start.y + s * dy};
  if (InBereichExakt(foot, e.start, e.end)) return foot;
  return s < 0.5 ? e.start : e.end;
}

int Seite(const P& p, const UmrissElement& e) { return SeiteStreng(p, e.start, e.end); }

UmrissElement Linie(const P& a, const P& b) {
  UmrissElement e;
  e.kind = 1;
  e.start = a;
  e.end = b;
  return e;
}

} // namespace

int SeiteStreng(const P& p, const P& a, const P& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double c1 = Cross(dx, dy, p.x - a.x, p.y - a.y);
  const double c2 = Cross(dx, dy, p.x - b.x, p.y - b.y);
  if (c1 < 0 && c2 < 0) return 1;
  if (c1 > 0 && c2 > 0) return -1;
  return 0;
}

int SeiteTol(const P& p, const P& a, const P& b) {
  const double l = Abstand(a, b);
  if (l == 0.0) return Gleich(p, a) ? 0 : -1;
  double s1 = 0.0, s2 = 0.0;
  Abstaende(p, a, b, l, s1, s2);
  if (IsZero(s1) || IsZero(s2)) return 0;
  if (s1 > 0 && s2 > 0) return 1;
  if (s1 < 0 && s2 < 0) return -1;
  return 0;
}

bool PunktInStreckenBox(const P& p, const P& a, const P& b) { return InBereichExakt(p, a, b); }

bool PunktAufStrecke(const P& p, const P& a, const P& b) {
  if (!AufGerade(p, a, b)) return false;
  return InBereichTol(p, a, b);
}

bool GleicheRichtung(const UmrissElement& s, const UmrissElement& t) {
  const P us = Richtung(s.start, s.end);
  const P ut = Richtung(t.start, t.end);
  if (!IsZero(Cross(us.x, us.y, ut.x, ut.y))) return false;
  const double sx = s.end.x - s.start.x, tx = t.end.x - t.start.x;
  const double sy = s.end.y - s.start.y, ty = t.end.y - t.start.y;
  const bool xGleich = IsZero(sx) || (sx > 0) == (tx > 0);
  const bool yGleich = IsZero(sy) || (sy > 0) == (ty > 0);
  return xGleich && yGleich;
}

double ParameterAufElement(const UmrissElement& e, const P& p) {
  const double l = Abstand(e.start, e.end);
  if (l == 0.0) return 0.0;
  if (Gleich(p, e.start)) return 0.0;
  if (Gleich(p, e.end)) return 1.0;
  const double t = Abstand(e.start, p) / l;
  const double dot = (p.x - e.start.x) * (e.end.x - e.start.x) + (p.y - e.start.y) * (e.end.y - e.start.y);
  return dot < 0 ? -t : t;
}

double AbstandMitVorzeichen(const UmrissElement& e, const P& p) {
  const double d = Abstand(e.start, p);
  const double dot = (p.x - e.start.x) * (e.end.x - e.start.x) + (p.y - e.start.y) * (e.end.y - e.start.y);
  return dot < 0 && !Gleich(p, e.start) ? -d : d;
}

void ElementUmkehren(UmrissElement& e) {
  std::swap(e.start, e.end);
  if (e.kind == 2) std::swap(e.inner1, e.inner2);
}

int SchnittGeraden(const UmrissElement& s, const UmrissElement& t, P& p, double& ts, double& tt) {
  auto kleiner = [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  P a1 = s.start, a2 = s.end, b1 = t.start, b2 = t.end;
  if (kleiner(a2, a1)) std::swap(a1, a2);
  if (kleiner(b2, b1)) std::swap(b1, b2);
  if (Exakt(a1, a2) || Exakt(b1, b2)) return 0;
  if (kleiner(b1, a1) || (Exakt(a1, b1) && kleiner(b2, a2))) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  }
  const double dax = a2.x - a1.x, day = a2.y - a1.y;
  const double dbx = b2.x - b1.x, dby = b2.y - b1.y;
  const double n = Cross(dax, day, dbx, dby);
  if (n == 0.0) return 0;
  const double u = Cross(b1.x - a1.x, b1.y - a1.y, dbx, dby) / n;
  p = {a1.x + u * dax, a1.y + u * day};
  ts = ParameterAufElement(s, p);
  tt = ParameterAufElement(t, p);
  return 1;
}

namespace {

struct Treffpunkt {
  P p;
  double t = 0.0;
  int art = 1; // 3 crossing, 1 touching
};

int SchnittEndpunkte(const UmrissElement& e, const UmrissElement& x, int umkehr, Treffpunkt out[2]) {
  int n = 0;
  if (umkehr != 0 && (Gleich(x.start, e.start) || Gleich(x.end, e.start))) out[n++] = {e.start, 0.0, 1};
  if (Gleich(x.start, e.end) || Gleich(x.end, e.end)) out[n++] = {e.end, 1.0, 1};
  return n;
}

int SchnittElemente(const UmrissElement& e, const UmrissElement& x, int umkehr, Treffpunkt& m) {
  const int sxs = Seite(x.start, e);
  const int sxe = Seite(x.end, e);
  if (sxs * sxe == -1 && Seite(e.start, x) * Seite(e.end, x) == -1) {
    P p;
    double ts = 0.0, tt = 0.0;
    if (SchnittGeraden(e, x, p, ts, tt) && !Gleich(p, e.start) && !Gleich(p, e.end)) {
      m = {p, ParameterAufElement(e, p), 3};
      return 1;
    }
  }
  bool gefunden = false;
  P p;
  double tp = 0.0;
  if (umkehr != 0 && PunktAufStrecke(e.start, x.start, x.end)) {
    p = AufElementBringen(e.start, x);
    gefunden = true;
  }
  if (!gefunden && PunktAufStrecke(e.end, x.start, x.end)) {
    p = AufElementBringen(e.end, x);
    gefunden = true;
  }
  if (gefunden) tp = ParameterAufElement(e, p);
  const bool halbLinks = (sxs == -1 && sxe != 1) || (sxe == -1 && sxs != 1);
  if (!halbLinks) {
    for (const P& ende : {x.start, x.end}) {
      if (!PunktAufStrecke(ende, e.start, e.end)) continue;
      const double t = ParameterAufElement(e, ende);
      if (umkehr == 0 && IsZero(t)) continue;
      if (!gefunden || t < tp) {
        p = ende;
        tp = t;
        gefunden = true;
      }
    }
  }
  if (!gefunden) return 0;
  int art = 1;
  if (sxs * sxe == -1 && Seite(p, e) != -1 && !Gleich(p, e.start) && !Gleich(p, e.end)) {
    p = AufElementBringen(p, e);
    art = 3;
  }
  const double t = ParameterAufElement(e, p);
  if (umkehr == 0 && IsZero(t)) return 0;
  m = {p, t, art};
  return 1;
}

// The part of x from m running to its end `ende` (true: x's end), keeping a
// curve's inner points in walking order.
UmrissElement Teil(const UmrissElement& x, const P& m, bool zumEnde) {
  UmrissElement k = x;
  if (!zumEnde) ElementUmkehren(k);
  k.start = m;
  return k;
}

bool FortsetzungBilden(const UmrissElement& e, const UmrissElement& x, Treffpunkt& m, int umkehr,
                       UmrissElement& k) {
  if (m.art == 3) {
    P ziel;
    if (Seite(x.start, e) == 1)
      ziel = x.start;
    else if (Seite(x.end, e) == 1)
      ziel = x.end;
    else if (Seite(x.start, e) != -1)
      ziel = x.start;
    else
      ziel = x.end;
    k = Linie(m.p, ziel);
  } else {
    const int rS = SeiteTol(x.start, e.start, e.end);
    const int rE = SeiteTol(x.end, e.start, e.end);
    auto verweigert = [&](const P& andereEnde) {
      if (Seite(andereEnde, e) != -1) return false;
      if (Gleich(m.p, e.start) && SeiteTol(e.end, x.start, x.end) == 0 && !Gleich(m.p, e.end)) return true;
      return !Gleich(m.p, e.start) && SeiteTol(e.start, x.start, x.end) == 0;
    };
    if (rE == 1) {
      if (verweigert(x.start)) return false;
      k = Teil(x, m.p, true);
    } else if (rS == 1) {
      if (verweigert(x.end)) return false;
      k = Teil(x, m.p, false);
    } else if (rE == -1 && rS == 0) {
      if (Seite(x.start, e) != 1 || Gleich(x.start, m.p)) return false;
      k = Teil(x, m.p, false);
    } else if (rS == -1) {
      if (rE != 0 || Seite(x.end, e) != 1 || Gleich(x.end, m.p)) return false;
      k = Teil(x, m.p, true);
    } else {
      const double dS = AbstandMitVorzeichen(e, x.start);
      const double dE = AbstandMitVorzeichen(e, x.end);
      const bool exaktAufGerade = Seite(x.start, e) == 0 && Seite(x.end, e) == 0;
      if (umkehr != 0 && dS >= 0 && dE >= 0) {
        const P ziel = dE > dS ? x.end : x.start;
        if (!exaktAufGerade) {
          k = Linie(m.p, ziel);
        } else {
          const bool endeInBox = PunktInStreckenBox(x.end, e.start, e.end);
          const bool mInBereich = InBereichExakt(m.p, e.start, e.end);
          if ((endeInBox && mInBereich) || dE < dS || (endeInBox && dE > dS && !mInBereich)) return false;
          k = Linie(e.end, ziel);
          m.t = 1.0;
          if (Gleich(k.start, k.end)) return false;
          return Seite(k.end, e) != -1;
        }
      } else if (exaktAufGerade) {
        // Backwards from where the walk came from: only of use after a turn.
        if (umkehr == 0) return false;
        k = Linie(AufElementBringen(e.start, x), dE < dS ? x.end : x.start);
        m.t = 0.0;
        if (Gleich(k.start, k.end)) return false;
        return Seite(k.end, e) != -1;
      } else {
        k = Linie(m.p, dE > dS ? x.end : x.start);
      }
      if (Gleich(k.start, k.end)) return false;
    }
  }
  if (Seite(k.end, e) == -1) return false;
  m.t = ParameterAufElement(e, m.p);
  return true;
}

// ---------------------------------------------------------------------------
// The outline point list over the caller's arrays.

class Liste {
public:
  Liste(UmrissQuelle& src, double* x, double* y, int32_t* code, int32_t capacity)
      : src_(src), x_(x), y_(y), code_(code), capacity_(capacity) {}

  int32_t count = 0;

  P Pkt(int i) const { return {x_[i], y_[i]}; }
  int32_t Code(int i) const { return code_[i]; }

  // Start of the element before index n; false when none or inconsistent.
  bool LetztesElement(int& n) const {
    if (n <= 0) return false;
    if (n == 1) {
      if (code_[0] != 1) return false;
      n = 0;
      return true;
    }
    if (code_[n - 1] != 2) {
      n -= 1;
      return true;
    }
    if (n >= 4 && code_[n - 2] == 2 && code_[n - 3] == 2 && code_[n - 4] == 10) {
      n -= 4;
      return true;
    }
    return false;
  }

  int Laenge(int i) const { return code_[i] == 10 ? 4 : 1; }

  // Element starting at i in working form; a line ends at the next entry
  // (the first one for the last element).
  UmrissElement ElementLesen(int i) const {
    UmrissElement e;
    e.start = Pkt(i);
    if (code_[i] == 10) {
      e.kind = 2;
      e.inner1 = Pkt(i + 1);
      e.inner2 = Pkt(i + 2);
      e.end = Pkt(i + 3);
    } else {
      e.kind = 1;
      e.end = i + 1 < count ? Pkt(i + 1) : Pkt(0);
    }
    return e;
  }

  bool Schreiben(const UmrissElement& e, int& index) {
    if (e.kind == 2) {
      if (index >= capacity_ - 4) return false;
      Setzen(index, e.start, 10);
      Setzen(index + 1, e.inner1, 2);
      Setzen(index + 2, e.inner2, 2);
      Setzen(index + 3, e.end, 2);
      index += 4;
    } else {
      if (index >= capacity_ - 1) return false;
      Setzen(index, e.start, 1);
      index += 1;
    }
    return true;
  }

  int32_t Anhaengen(const UmrissElement& e, bool ohneWiederholung) {
    const uint32_t c = static_cast<uint32_t>(count);
    if (appends_ == -1 || sum_ > UINT32_MAX - c) {
      appends_ = 1;
      sum_ = c;
      stall_ = 0;
    } else {
      appends_ += 1;
      sum_ += c;
    }
    const double mean = static_cast<double>(sum_) / static_cast<double>(static_cast<uint32_t>(appends_));
    if (std::fabs(mean - lastMean_) < 2.0) {
      if (++stall_ > 100) return kUmrissNichtBerechenbar;
    } else {
      stall_ = 0;
      lastMean_ = mean;
    }
    if (count >= capacity_) return kUmrissVoll;
    if (!ohneWiederholung && Wiederholung()) return kUmrissNichtBerechenbar;

    int ziel = count;
    if (count > 0) {
      int k1 = count;
      if (!LetztesElement(k1)) return kUmrissVoll;
      int k2 = k1;
      const bool zwei = k1 > 0;
      if (zwei && !LetztesElement(k2)) return kUmrissVoll;
      if (Gleich(Pkt(k1), e.start)) {
        ziel = k1;
      } else if (zwei && Gleich(Pkt(k2), e.start)) {
        ziel = k2;
      } else if (zwei && code_[k2] == 1 && AufGerade(e.start, Pkt(k2), Pkt(k1))) {
        ziel = k1;
      }
    }
    count = ziel;
    if (!Schreiben(e, ziel)) {
      Zeigen();
      return kUmrissVoll;
    }
    count = ziel;
    Zeigen();
    return 0;
  }

  // The element completed last (before the last entry group) equals an
  // earlier one.
  bool Wiederholung() const {
    int k1 = count;
    if (!LetztesElement(k1)) return false;
    int k2 = k1;
    if (!LetztesElement(k2)) return false;
    UmrissElement c = ElementLesen(k2);
    if (c.kind == 1) c.end = Pkt(k1);
    for (int j = 0; j < k2; j += Laenge(j)) {
      UmrissElement e = ElementLesen(j);
      if (e.kind != c.kind || !Gleich(e.start, c.start) || !Gleich(e.end, c.end)) continue;
      if (e.kind == 2 && (!Gleich(e.inner1, c.inner1) || !Gleich(e.inner2, c.inner2))) continue;
      return true;
    }
    return false;
  }

  void ErstesEntfernen() {
    const int n = Laenge(0);
    for (int i = n; i < count; ++i) Setzen(i - n, Pkt(i), code_[i]);
    count -= n;
  }

  // Clean-up passes of the closed outline.
  void Glaetten() {
    if (count < 3) return;
    int k1 = count;
    int k2 = 0;
    if (LetztesElement(k1) && k1 > 0 && (k2 = k1, LetztesElement(k2)) && k2 > 0 && code_[0] == 1 &&
        code_[k1] == 1 && code_[k2] == 1 && Gleich(Pkt(1), Pkt(k2))) {
      const P a = Pkt(k2), b = Pkt(k1), s = Pkt(0);
      if (SeiteTol(s, a, b) == 0 && InBereichTol(s, a, b)) {
        count = k2;
        ErstesEntfernen();
      }
    }
    for (;;) {
      int k1 = count;
      if (!LetztesElement(k1) || k1 == 0) break;
      const UmrissElement erst = ElementLesen(0);
      const UmrissElement letzt = ElementLesen(k1);
      if (erst.kind != letzt.kind || !Gleich(letzt.start, erst.end)) break;
      if (erst.kind == 2 && (!Gleich(erst.inner1, letzt.inner2) || !Gleich(erst.inner2, letzt.inner1))) break;
      count = k1;
      ErstesEntfernen();
    }
    while (count >= 3) {
      int k1 = count;
      if (!LetztesElement(k1) || k1 == 0) break;
      const UmrissElement erst = ElementLesen(0);
      const UmrissElement letzt = ElementLesen(k1);
      const P s = Pkt(0);
      if (erst.kind == 1 && letzt.kind == 2) {
        if (!(SeiteTol(erst.end, letzt.start, s) == 0 && InBereichTol(erst.end, letzt.start, s))) break;
        code_[k1] = 1;
        count = k1 + 1;
        ErstesEntfernen();
      } else {
        if (!(SeiteTol(letzt.start, s, erst.end) == 0 && InBereichTol(letzt.start, s, erst.end))) break;
        ErstesEntfernen();
      }
    }
    Zeigen();
  }

  void NahtVereinen() {
    if (count < 4) return;
    int k1 = count;
    if (!LetztesElement(k1) || k1 == 0) return;
    const UmrissElement erst = ElementLesen(0);
    const UmrissElement letzt = ElementLesen(k1);
    if (erst.kind != letzt.kind) return;
    if (!AufGerade(Pkt(0), letzt.start, erst.end)) return;
    x_[0] = letzt.start.x;
    y_[0] = letzt.start.y;
    count = k1;
    Zeigen();
  }

  void LeerPruefen() {
    bool leer = count == 2 && code_[0] == 1;
    if (count == 8 && code_[0] == 10 && code_[4] == 10)
      leer = Gleich(Pkt(1), Pkt(6)) && Gleich(Pkt(2), Pkt(5));
    if (leer) {
      count = 0;
      Zeigen();
    }
  }

  void Bereinigen() {
    const bool linieDannKurve = count > 1 && code_[0] == 1 && code_[1] == 10;
    const P zweiter = count > 1 ? Pkt(1) : P{};
    const P heim = Pkt(0);
    bool erstesWeg = false;
    int w = 0;
    int r = 0;
    while (r < count) {
      if (code_[r] != 10) {
        Setzen(w++, Pkt(r), 1);
        r += 1;
        continue;
      }
      const P a = Pkt(r), i1 = Pkt(r + 1), i2 = Pkt(r + 2), ende = Pkt(r + 3);
      const bool letzte = r + 4 >= count;
      int weiter = 4;
      bool alsKurve = false;
      if (!letzte) {
        if (Gleich(ende, Pkt(r + 4))) {
          alsKurve = true;
        } else if (r + 5 < count && Gleich(ende, Pkt(r + 5)) && SeiteTol(Pkt(r + 4), a, ende) == 0 &&
                   InBereichTol(Pkt(r + 4), a, ende)) {
          alsKurve = true;
          weiter = 5;
        }
      } else if (Gleich(ende, heim)) {
        alsKurve = true;
      } else if (linieDannKurve && Gleich(ende, zweiter)) {
        alsKurve = true;
        erstesWeg = true;
      }
      Setzen(w++, a, alsKurve ? 10 : 1);
      if (alsKurve) {
        Setzen(w++, i1, 2);
        Setzen(w++, i2, 2);
      }
      r += weiter;
    }
    count = w;
    if (erstesWeg) {
      for (int i = 1; i < count; ++i) Setzen(i - 1, Pkt(i), code_[i]);
      count -= 1;
    }
  }

  // The display in XOR shows the list's elements: what was drawn is drawn
  // once more (removing it), then the current elements are drawn.
  void Zeigen() {
    for (const auto& s : shown_) src_.XorLinie(s[0], s[1], s[2], s[3], 6, 6);
    shown_.clear();
    for (int i = 0; i < count; i += Laenge(i)) {
      if (code_[i] == 10 && i + 3 < count) {
        for (int j = 0; j < 3; ++j) shown_.push_back({x_[i + j], y_[i + j], x_[i + j + 1], y_[i + j + 1]});
      } else {
        const int n = i + 1 < count ? i + 1 : 0;
        shown_.push_back({x_[i], y_[i], x_[n], y_[n]});
      }
    }
    for (const auto& s : shown_) src_.XorLinie(s[0], s[1], s[2], s[3], 6, 6);
  }

  void AnzeigeLoeschen() {
    for (const auto& s : shown_) src_.XorLinie(s[0], s[1], s[2], s[3], 6, 6);
    shown_.clear();
  }

  void Abschliessen(const P& ersatz) {
    if (capacity_ <= 0) return;
    const int i = std::min(count, capacity_ - 1);
    const P p = count > 0 ? Pkt(0) : ersatz;
    Setzen(i, p, -1);
  }

private:
  void Setzen(int i, const P& p, int32_t c) {
    x_[i] = p.x;
    y_[i] = p.y;
    code_[i] = c;
  }

  UmrissQuelle& src_;
  double* x_;
  double* y_;
  int32_t* code_;
  int32_t capacity_;
  int32_t stall_ = 0;
  uint32_t sum_ = 0;
  int32_t appends_ = 0;
  double lastMean_ = 0.0;
  std::vector<std::array<double, 4>> shown_;
};

// Next element of the source whose box meets the box of the current
// element's start and the search end (all elements without a current one).
bool NaechstesElement(UmrissQuelle& src, UmrissElement& x, const UmrissElement* cur, const P& suchEnde,
                      int32_t& cursor) {
  if (cursor < 0) cursor = 0;
  int32_t kind = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  if (cur != nullptr) {
    kind = cur->kind == 2 ? 10 : 1;
    x1 = cur->start.x;
    y1 = cur->start.y;
    x2 = suchEnde.x;
    y2 = suchEnde.y;
  }
  src.Element(cursor, kind, x1, y1, x2, y2, x3, y3, x4, y4);
  if (cursor < 0) return false;
  if (kind == 1) {
    x = Linie({x1, y1}, {x2, y2});
    return true;
  }
  if (kind == 10) {
    x.kind = 2;
    x.start = {x1, y1};
    x.end = {x2, y2};
    x.inner1 = {x3, y3};
    x.inner2 = {x4, y4};
    return true;
  }
  return false;
}

int32_t StartElementSuchen(UmrissQuelle& src, const P& q, UmrissElement& out) {
  double best = DBL_MAX;
  out.kind = 0;
  int32_t cursor = 0;
  bool mitBox = false;
  UmrissElement box;
  box.kind = 1;
  for (;;) {
    UmrissElement x;
    if (mitBox) {
      box.start = {q.x - best, q.y - best};
      box.end = {q.x + best, q.y + best};
    }
    if (!NaechstesElement(src, x, mitBox ? &box : nullptr, box.end, cursor)) break;
    const P a = x.start, b = x.end;
    const double l = Abstand(a, b);
    int seite = 0;
    if (l > 0) {
      double s1 = 0.0, s2 = 0.0;
      Abstaende(q, a, b, l, s1, s2);
      if (!IsZero(s1) && !IsZero(s2) && (s1 > 0) == (s2 > 0)) seite = s1 > 0 ? 1 : -1;
    } else if (!Gleich(q, a)) {
      seite = -1;
    }
    bool besser = false;
    if (seite == 0) {
      if (ZwischenTol(q.x, a.x, b.x) && ZwischenTol(q.y, a.y, b.y)) return kUmrissAufElement;
      const double dA = Abstand(q, a), dB = Abstand(q, b);
      if (dB > dA && dA < best) {
        out = x;
        best = dA;
        besser = true;
      } else if (dB < dA && dB < best) {
        out = x;
        ElementUmkehren(out);
        best = dB;
        besser = true;
      }
    } else {
      const P u = Richtung(a, b);
      P f;
      double d = 0.0;
      if ((q.x - b.x) * u.x + (q.y - b.y) * u.y < 0) {
        const double w = (q.x - a.x) * u.x + (q.y - a.y) * u.y;
        if (w > 0) {
          f = {a.x + w * u.x, a.y + w * u.y};
          d = std::hypot(q.x - f.x, q.y - f.y);
        } else {
          f = a;
          d = Abstand(q, a);
        }
      } else {
        f = b;
        d = Abstand(q, b);
      }
      if (d < best) {
        const P t = seite == 1 ? b : a;
        if (!Gleich(f, t)) {
          out = Linie(f, t);
          best = d;
          besser = true;
        }
      }
    }
    if (besser) mitBox = true;
  }
  if (cursor == -2) return kUmrissAbgebrochen;
  if (cursor >= 0) return kUmrissNichtBerechenbar;
  return out.kind != 0 ? 0 : kUmrissKeinElement;
}

// Measure of a continuation: smaller is a sharper right turn.
double Mass(const UmrissElement& k, const UmrissElement& cur) {
  const P u = Richtung(cur.start, cur.end);
  const P v = Richtung(k.start, k.end);
  const double c = v.x * u.x + v.y * u.y;
  if (Seite(k.end, cur) == 1 || Seite(k.start, cur) == -1) return c;
  return c > 0 ? 2.0 - c : -2.0 - c;
}

bool Spreizen(const UmrissElement& x, const UmrissElement& y) {
  const int a = (Seite(x.start, y) == -1) + (Seite(x.end, y) == -1);
  const int b = (Seite(y.start, x) == -1) + (Seite(y.end, x) == -1);
  return a == 1 && b == 1;
}

} // namespace

} // namespace umriss

int32_t UmrissSuchen(UmrissQuelle& source, double qx, double qy, double* x, double* y, int32_t* code,
                     int32_t capacity, int32_t crossingMode) {
  using namespace umriss;
  const UmrissPunkt q{qx, qy};
  UmrissElement first;
  const int32_t rc0 = StartElementSuchen(source, q, first);
  if (rc0 != 0) {
    if (capacity > 0) {
      x[0] = qx;
      y[0] = qy;
      code[0] = -1;
    }
    return rc0;
  }
  Liste list(source, x, y, code, capacity);
  auto ende = [&](int32_t rc) {
    list.AnzeigeLoeschen();
    list.Abschliessen(q);
    return rc;
  };
  const UmrissPunkt s = first.start;
  UmrissElement cur = first;
  UmrissElement prevSrc = first;
  if (int32_t rc = list.Anhaengen(cur, false); rc != 0) return ende(rc);
  int umkehr = 0;
  bool stehend = false;

  for (;;) {
    double bestT = DBL_MAX;
    UmrissPunkt suchEnde = cur.end;
    bool schliessen = false;
    bool hatBest = false;
    UmrissElement b, bSrc;

    if (PunktAufStrecke(s, cur.start, cur.end)) {
      const UmrissPunkt uc = Richtung(cur.start, cur.end), uf = Richtung(first.start, first.end);
      const bool gesperrt =
          cur.kind == first.kind && IsZero(Cross(uc.x, uc.y, uf.x, uf.y)) && !GleicheRichtung(cur, first);
      if (!gesperrt) {
        const double e = ParameterAufElement(cur, s);
        if (!(e < 0 && !IsZero(e)) && (e <= 1 || NearlyEqual(e, 1.0)) && list.count >= 3) {
          bestT = e;
          schliessen = true;
        }
      }
    }

    int32_t cursor = 0;
    UmrissElement xe;
    while (NaechstesElement(source, xe, &cur, suchEnde, cursor)) {
      if (Gleich(xe.start, xe.end)) continue;
      if (stehend && Exakt(xe.start, prevSrc.start) && Exakt(xe.end, prevSrc.end) && xe.kind == cur.kind) continue;
      Treffpunkt m[2];
      int n = 0;
      if (crossingMode == 1)
        n = SchnittElemente(cur, xe, umkehr, m[0]);
      else
        n = SchnittEndpunkte(cur, xe, umkehr, m);
      if (n == 0) continue;
      UmrissElement k;
      Treffpunkt mp = m[0];
      if (!FortsetzungBilden(cur, xe, mp, umkehr, k)) {
        if (n < 2) continue;
        mp = m[1];
        if (!FortsetzungBilden(cur, xe, mp, umkehr, k)) continue;
      }
      if (Gleich(k.start, k.end)) continue;
      const double t = mp.t;

      auto naeher = [&]() {
        if (!(bestT > t)) return;
        if (umkehr == 0 && (IsZero(t) || !stehend) && Gleich(k.start, cur.start)) return;
        b = k;
        bSrc = xe;
        bestT = t;
        suchEnde = k.start;
        hatBest = true;
      };
      const bool gleichstand =
          hatBest && ((stehend && NearlyEqual(t, bestT)) || Gleich(k.start, b.start));
      if (!gleichstand) {
        naeher();
        continue;
      }
      if (umkehr == 0 && IsZero(t)) {
        naeher();
        continue;
      }
      const double mk = Mass(k, cur), mb = Mass(b, cur);
      const bool spreizen = Spreizen(xe, bSrc);
      UmrissPunkt p;
      double tk = 0.0, tb = 0.0;
      const bool treffen = SchnittGeraden(k, b, p, tk, tb) != 0;
      bool gewinnt = false;
      if (mk == mb) {
        gewinnt = Seite(xe.start, bSrc) == 1 || Seite(bSrc.start, xe) == -1;
      } else if (mk < mb && spreizen) {
        gewinnt = true;
        if (treffen && tb >= 0 && !Gleich(p, k.start) && !Gleich(p, b.start))
          gewinnt = false;
        else if (treffen && tb >= 0 && tk >= 0 && Gleich(p, b.start) && !Gleich(p, k.start))
          k.start = p;
      } else if (mk < mb) {
        gewinnt = !(Seite(k.end, b) == -1 ||
                    (PunktAufStrecke(b.end, k.start, k.end) && !Gleich(b.end, k.start)));
      } else if (spreizen) {
        if (treffen && tb >= 0 && !Gleich(p, b.start) && !Gleich(p, k.start))
          gewinnt = true;
        else if (treffen && tb >= 0 && Gleich(p, k.start) && !Gleich(p, b.start))
          b.start = p;
      } else {
        if (!stehend && PunktAufStrecke(b.end, k.start, k.end))
          gewinnt = !(Seite(b.end, k) == 1 || Gleich(b.end, k.start));
        else
          gewinnt = PunktAufStrecke(k.end, b.start, b.end) && Seite(k.end, b) != -1;
      }
      if (gewinnt) {
        b = k;
        bSrc = xe;
      }
    }
    if (cursor == -2) return ende(kUmrissAbgebrochen);
    if (cursor >= 0) return ende(kUmrissNichtBerechenbar);

    if (hatBest) {
      if (int32_t rc = list.Anhaengen(b, umkehr != 0); rc != 0) return ende(rc);
      prevSrc = bSrc;
      if (Gleich(b.start, b.end)) {
        cur = Linie(b.end, b.start);
        if (int32_t rc = list.Anhaengen(cur, true); rc != 0) return ende(rc);
        stehend = true;
        umkehr = 1;
      } else {
        cur = b;
        stehend = false;
        umkehr = 0;
      }
      continue;
    }
    if (schliessen) break;
    if (umkehr == 11) return ende(kUmrissNichtBerechenbar);
    ElementUmkehren(cur);
    if (int32_t rc = list.Anhaengen(cur, true); rc != 0) return ende(rc);
    if (!stehend) ++umkehr;
    stehend = false;
  }

  // Finish: drop a last element that starts on the home point, close a last
  // curve that does not come home with a straight line, then clean up.
  int k = list.count;
  if (list.LetztesElement(k)) {
    if (list.Pkt(k).x == list.Pkt(0).x && list.Pkt(k).y == list.Pkt(0).y) list.count = k;
  }
  k = list.count;
  if (list.LetztesElement(k) && list.Code(k) == 10) {
    const UmrissPunkt e = list.Pkt(k + 3);
    if (!Exakt(e, list.Pkt(0)) && !(list.count > 1 && Exakt(e, list.Pkt(1)))) {
      code[k] = 1;
      list.count = k + 1;
    }
  }
  list.Glaetten();
  list.NahtVereinen();
  list.LeerPruefen();
  list.Bereinigen();
  if (list.count == 0) return ende(kUmrissNichtGeschlossen);
  return ende(0);
}
