/*
 * Collects object-number requests into a map keyed by display order, and keeps the first holder
 * function that is seen.
 */
#include "device/ObjectClaims.h"

#include "outside/datacore/DataBasis.h"

void TObjectClaims::Note(std::int16_t displayOrder, std::int32_t value, int positionBase, std::int32_t claimant,
                         const TDataBasis* holder)
{
    // A zero value is no claim and never reaches the map.
    if (value == 0)
        return;
    // A later request for the same number replaces the earlier claim.
    claims_[displayOrder] = TClaim{claimant, value, positionBase};
    // The first holder with a non-empty name is kept; later holders leave its name, handle and
    // number as they were.
    if (holder && holderName_.empty()) {
        holderName_ = holder->GetName(false);
        holderHandle_ = holder->GetHandle();
        heldNumber_ = displayOrder;
    }
}

const TObjectClaims::TClaim* TObjectClaims::Find(std::int16_t displayOrder) const
{
    const auto it = claims_.find(displayOrder);
    return it == claims_.end() ? nullptr : &it->second;
}

void TObjectClaims::NoteOwnObjects(TDataBasis& object)
{
    for (const TDataBasis::TObjectRequest& request : object.GetOwnFacts().Objects)
        Note(request.DisplayOrder, request.Value, request.PositionBase, object.GetHandle(), nullptr);
}
