#pragma once

#include <cstdint>
#include <map>

class TDataBasis;

// The communication objects one or more functions ask for, by object number (display order),
// as they state them with nothing made: which data object asks for each number with a value.
class TObjectClaims {
public:
    struct TClaim {
        std::int32_t Claimant = 0; // handle of the data object that asks
        std::int32_t Value = 0;
        int PositionBase = 0;
    };

    // A request; one with the value 0 asks for nothing.
    void Note(std::int16_t displayOrder, std::int32_t value, int positionBase, std::int32_t claimant);
    // The requests the data object states for its current values (GetOwnFacts), as its own.
    void NoteOwnObjects(const TDataBasis& object);
    // The claim of the number (a request with a value); none when no one asked for it.
    const TClaim* Find(std::int16_t displayOrder) const;
    // Every claim, by number.
    const std::map<std::int16_t, TClaim>& All() const { return claims_; }

private:
    std::map<std::int16_t, TClaim> claims_;
};

// Points a slot of the device model at a claims table for the life of a scope.
template <class T>
class TClaimsScope {
public:
    TClaimsScope(T*& slot, T* claims) : slot_(slot), before_(slot) { slot_ = claims; }
    ~TClaimsScope() { slot_ = before_; }
    TClaimsScope(const TClaimsScope&) = delete;
    TClaimsScope& operator=(const TClaimsScope&) = delete;

private:
    T*& slot_;
    T* before_;
};
