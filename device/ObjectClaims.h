#pragma once

#include <cstdint>
#include <map>
#include <string>

class TDataBasis;

// The communication objects one or more functions ask for, by object number (display order),
// gathered while their creation runs with nothing made: which data object asks for each number
// with a value, and the first function that already holds objects of a number asked for.
class TObjectClaims {
public:
    // Whether a request also asks which function holds the number's objects now (a read of the
    // project each); without, only the requests are noted.
    enum class THolders { Asked, NotAsked };
    explicit TObjectClaims(THolders holders = THolders::Asked) : holders_(holders) {}
    bool AsksHolders() const { return holders_ == THolders::Asked; }

    struct TClaim {
        std::int32_t Claimant = 0; // handle of the data object that asks
        std::int32_t Value = 0;
        int PositionBase = 0;
    };

    // A request of the creation; holder is the function that holds the number's objects when
    // another function does, else none.
    void Note(std::int16_t displayOrder, std::int32_t value, int positionBase, std::int32_t claimant,
              const TDataBasis* holder);
    // The requests the data object states for its current values (GetOwnFacts), as its own.
    void NoteOwnObjects(TDataBasis& object);
    // The claim of the number (a request with a value); none when no one asked for it.
    const TClaim* Find(std::int16_t displayOrder) const;
    // Every claim, by number.
    const std::map<std::int16_t, TClaim>& All() const { return claims_; }
    // The function that holds a number asked for; empty when none does.
    const std::string& HolderName() const { return holderName_; }
    std::int32_t HolderHandle() const { return holderHandle_; }
    std::int16_t HeldNumber() const { return heldNumber_; }

private:
    std::map<std::int16_t, TClaim> claims_;
    std::string holderName_;
    std::int32_t holderHandle_ = 0;
    std::int16_t heldNumber_ = 0;
    THolders holders_;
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
