#pragma once

#include "climalib/ReglerFunktionZeilen.h"

class TReglerFunktion;

// The system rows of each stage of the controller function: its tags, captions, system and
// control parameters, for its grid and its global parameters.
namespace ReglerAnlagen {

TReglerFunktionZeilen::TAnlage Heizen(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage Kuehlen(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage Grundheizen(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage Zusatzheizen(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage Grundkuehlen(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage Zusatzkuehlen(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage HeizenRk2(const TReglerFunktion& r);
TReglerFunktionZeilen::TAnlage KuehlenRk2(const TReglerFunktion& r);

} // namespace ReglerAnlagen
