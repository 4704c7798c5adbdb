#pragma once

// What a product tells the generic device model about its blocks, records and functions: the
// model holds one (TDeviceInstanz::Product) and asks it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TDataBasis;
class TDeviceInstanz;
class TMainWindowServices;
class TUserRoad;
struct DAL_DEVICE;
class TDatenStruktur;
struct TRecordLines;
template <typename T>
class TDatenManager;

class TProductRules {
public:
    virtual ~TProductRules() = default;

    // The type of the record every data block of the device holds; 0: none asked for.
    virtual std::int16_t SystemRecordTyp() const = 0;
    // Whether the writer of blocks of that stored version (their Version key) writes every
    // section into each, as this version's writer does; false: a block needs only its Version
    // and DB sections.
    virtual bool WritesEverySection(const std::string& storedVersion) const = 0;
    // Why a block of that stored version (its Version key) is another product type's, or of a
    // version this program cannot read or convert, in plain words: no copy of this device,
    // whoever reads it; empty when it is of this device's type and a version it takes.
    virtual std::string OtherProductVersion(const std::string& storedVersion) const = 0;
    // A copy's records of that stored version numbered as its import numbers them (a
    // predecessor's objects renumbered); left as read where the import renumbers nothing.
    virtual void NumberAsImported(TDatenManager<TDatenStruktur>& records, const std::string& storedVersion) const = 0;
    // What makes whole records impossible as the result of an edit (records that contradict
    // each other or the device's objects in the project); empty when nothing does.
    virtual std::string RecordContradiction(const TRecordLines& records) const = 0;
    // The functions of the model built from a block whose settings make communication objects
    // the model lacks, asked of each function's own creation (nothing is made then); empty when
    // every function has its objects. A block that fails it is no edit's.
    virtual std::string FunctionsWithoutTheirObjects() const = 0;
    // Switches off, in the project, the device's objects of every parameter whose active objects
    // the model knows none of (what a device made anew no longer has); appends their names.
    virtual void SwitchOffUnknownObjects(std::vector<std::string>& names) const = 0;
    // A value the object read that its kind does not know, named for the box ("Param2 256"); empty
    // when it knows every one. Such a function is held as read.
    virtual std::string UnknownValueOf(const TDataBasis& object) const = 0;
    // The function with held settings that a change of the object's grid row touches (a switch
    // of the device touches the function it removes); none when the row may change.
    virtual TDataBasis* HeldFunctionOfRow(TDataBasis* object, int tag) const = 0;
    // The handles of the records whose settings an open of a block with that record section
    // would hold; a road that writes into such a block leaves them and what is below them alone.
    virtual std::set<std::int32_t> HeldOwnersOf(std::string_view recordSection) const = 0;
    // A second model of the device (its host record given) beside the asking one, of the same
    // kind, seeing the project through that window (TLinkOnlyWindow); none where the kind makes
    // none.
    virtual std::unique_ptr<TDeviceInstanz> MakeModelBeside(TMainWindowServices& window,
                                                            const DAL_DEVICE& device) const = 0;
    // Begins a road of the user's that changes the project; never none: a model that cannot be
    // rebuilt gives a road of the link alone.
    virtual std::unique_ptr<TUserRoad> BeginUserRoad() const = 0;
};
