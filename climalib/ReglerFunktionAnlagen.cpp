/*
 * Builds, for each heating or cooling stage of the controller function, the description of its
 * system rows: five grid tags, five captions, whether it cools, the chosen system value and the
 * parameter set. Each public function fixes its tags at compile time and picks a caption set. It
 * passes both, with the function's members, to Anlage. Anlage maps index 0 to the system row and
 * indices 1 to 4 to proportional band, reset time, upper and lower hysteresis limit. The grid code
 * hands the results to its stage rows.
 */
#include "climalib/ReglerFunktionAnlagen.h"

#include "climalib/ReglerFunktion.h"
#include "texts/Sprclimalib.h"

#include <array>

using namespace Sprclimalib;

namespace {

using F = TReglerFunktion;
using TAnlage = TReglerFunktionZeilen::TAnlage;

// The rows of a system in the order system, proportional band, reset time, upper and lower
// hysteresis limit: their tags and their captions.
using TTags = std::array<int, 5>;
using TTexte = std::array<const std::string*, 5>;

// The captions of the heating and the cooling rows of one or two circuits.
TTexte TexteHeizen()
{
    // Single-circuit heating and the second circuit's heating share these captions; only their
    // tags tell the rows apart.
    return {&Text14042, &Text14123, &Text14124, &Text14125, &Text14126};
}

TTexte TexteKuehlen()
{
    // Shared in the same way by cooling and the second circuit's cooling.
    return {&Text14122, &Text14127, &Text14128, &Text14129, &Text14130};
}

// Index i of tags and texte must describe the same row, so reordering one array without the other
// pairs a caption with the wrong field. Every caption pointer is dereferenced, so none may be
// null.
TAnlage Anlage(bool kuehlen, const TTags& tags, const TTexte& texte, int systemWert, const TRegelparameter& satz)
{
    // C++ requires designated initializers in declaration order, so reordering TAnlage's members
    // means reordering this list too.
    return {.Kuehlen = kuehlen,
            .TagSystem = tags[0],
            .System = *texte[0],
            .SystemWert = systemWert,
            .Satz = satz,
            .TagProportionalbereich = tags[1],
            .Proportionalbereich = *texte[1],
            .TagNachstellzeit = tags[2],
            .Nachstellzeit = *texte[2],
            .TagOben = tags[3],
            .Oben = *texte[3],
            .TagUnten = tags[4],
            .Unten = *texte[4]};
}

} // namespace

namespace ReglerAnlagen {

TAnlage Heizen(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtHeizung, F::tagProportionalbereichHeizen, F::tagNachstellzeitHeizen,
                         F::tagObereHysteresegrenzeHeizen, F::tagUntereHysteresegrenzeHeizen};
    return Anlage(false, tags, TexteHeizen(), r.ArtHeizung, r.RegelparameterHeizen);
}

TAnlage Kuehlen(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtKuehlung, F::tagProportionalbereichKuehlen, F::tagNachstellzeitKuehlen,
                         F::tagObereHysteresegrenzeKuehlen, F::tagUntereHysteresegrenzeKuehlen};
    return Anlage(true, tags, TexteKuehlen(), r.ArtKuehlung, r.RegelparameterKuehlen);
}

TAnlage Grundheizen(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtGrundheizung, F::tagProportionalbereichGrundheizen, F::tagNachstellzeitGrundheizen,
                         F::tagObereHysteresegrenzeGrundheizen, F::tagUntereHysteresegrenzeGrundheizen};
    const TTexte texte{&Text14135, &Text14136, &Text14137, &Text14138, &Text14139};
    // The base stage reuses ArtHeizung and RegelparameterHeizen from single-stage heating, so both
    // kinds of row edit the same values under different tags. SpinMember maps both tag sets onto
    // that one set.
    return Anlage(false, tags, texte, r.ArtHeizung, r.RegelparameterHeizen);
}

TAnlage Zusatzheizen(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtZusatzheizung, F::tagProportionalbereichZusatzheizen, F::tagNachstellzeitZusatzheizen,
                         F::tagObereHysteresegrenzeZusatzheizen, F::tagUntereHysteresegrenzeZusatzheizen};
    const TTexte texte{&Text14141, &Text14142, &Text14143, &Text14144, &Text14145};
    return Anlage(false, tags, texte, r.ArtZusatzheizung, r.RegelparameterZusatzheizen);
}

TAnlage Grundkuehlen(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtGrundkuehlung, F::tagProportionalbereichGrundkuehlen, F::tagNachstellzeitGrundkuehlen,
                         F::tagObereHysteresegrenzeGrundkuehlen, F::tagUntereHysteresegrenzeGrundkuehlen};
    const TTexte texte{&Text14147, &Text14148, &Text14149, &Text14150, &Text14151};
    // Base cooling shares ArtKuehlung and RegelparameterKuehlen with single-stage cooling, just as
    // base heating does with heating.
    return Anlage(true, tags, texte, r.ArtKuehlung, r.RegelparameterKuehlen);
}

TAnlage Zusatzkuehlen(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtZusatzkuehlung, F::tagProportionalbereichZusatzkuehlen,
                         F::tagNachstellzeitZusatzkuehlen, F::tagObereHysteresegrenzeZusatzkuehlen,
                         F::tagUntereHysteresegrenzeZusatzkuehlen};
    const TTexte texte{&Text14153, &Text14154, &Text14155, &Text14156, &Text14157};
    return Anlage(true, tags, texte, r.ArtZusatzkuehlung, r.RegelparameterZusatzkuehlen);
}

TAnlage HeizenRk2(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtHeizungRk2, F::tagProportionalbereichHeizenRk2, F::tagNachstellzeitHeizenRk2,
                         F::tagObereHysteresegrenzeHeizenRk2, F::tagUntereHysteresegrenzeHeizenRk2};
    // Same captions as Heizen; the Rk2 tags and members keep the second circuit's values apart
    // from the first.
    return Anlage(false, tags, TexteHeizen(), r.ArtHeizungRk2, r.RegelparameterHeizenRk2);
}

TAnlage KuehlenRk2(const TReglerFunktion& r)
{
    constexpr TTags tags{F::tagArtKuehlungRk2, F::tagProportionalbereichKuehlenRk2, F::tagNachstellzeitKuehlenRk2,
                         F::tagObereHysteresegrenzeKuehlenRk2, F::tagUntereHysteresegrenzeKuehlenRk2};
    return Anlage(true, tags, TexteKuehlen(), r.ArtKuehlungRk2, r.RegelparameterKuehlenRk2);
}

} // namespace ReglerAnlagen
