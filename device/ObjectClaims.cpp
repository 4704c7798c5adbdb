#include "device/ObjectClaims.h"

#include "outside/datacore/DataBasis.h"

void TObjectClaims::Note(std::int16_t displayOrder, std::int32_t value, int positionBase, std::int32_t claimant)
{
    if (value != 0)
        claims_[displayOrder] = TClaim{claimant, value, positionBase};
}

const TObjectClaims::TClaim* TObjectClaims::Find(std::int16_t displayOrder) const
{
    const auto it = claims_.find(displayOrder);
    return it == claims_.end() ? nullptr : &it->second;
}

void TObjectClaims::NoteOwnObjects(const TDataBasis& object)
{
    for (const TDataBasis::TObjectRequest& request : object.GetOwnFacts().Objects)
        Note(request.DisplayOrder, request.Value, request.PositionBase, object.GetHandle());
}
