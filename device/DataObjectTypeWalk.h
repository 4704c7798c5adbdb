#pragma once

#include <cstdint>
#include <list>
#include <set>

class TDataBasis;
class TDeviceInstanz;

// One walk over the registered data objects of a model below a start, by their type: children in
// the order they are filed; an object on the current path is listed but not walked again.
class TDataObjectTypeWalk {
public:
    TDataObjectTypeWalk(TDeviceInstanz& model, std::int16_t datentyp) : model_(model), datentyp_(datentyp) {}

    // Appends the objects of the type below start, parents before their descendants when
    // recursive.
    void Collect(std::list<TDataBasis*>& out, TDataBasis* start, bool recursive);
    // The first object of the type below start, depth first; none when there is none.
    TDataBasis* Find(TDataBasis* start);

private:
    TDeviceInstanz& model_;
    const std::int16_t datentyp_;
    std::set<const TDataBasis*> path_;
};
