/*
 * Walks a model's child links from a start object and matches objects whose type equals the
 * walk's. Each call puts its start into path_ and takes it out on return, so path_ holds exactly
 * the current descent. A child already on it is not entered again, which stops link cycles.
 * Collect lists every match. Find stops at the first match.
 */
#include "device/DataObjectTypeWalk.h"

#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"

void TDataObjectTypeWalk::Collect(std::list<TDataBasis*>& out, TDataBasis* start, bool recursive)
{
    path_.insert(start);
    TDeviceInstanz::TIteratorPair children;
    model_.GetChildIteratorPair(start, children);
    for (auto it = children.first; it != children.second; ++it) {
        // A child link whose handle names no registered object is skipped.
        TDataBasis* child = model_.FindHandle(it->second.Handle);
        if (!child)
            continue;
        // A match is listed and still walked below, so matches nested under matches are found too.
        if (child->GetTyp() == datentyp_)
            out.push_back(child);
        if (recursive && !path_.count(child))
            Collect(out, child, recursive);
    }
    path_.erase(start);
}

TDataBasis* TDataObjectTypeWalk::Find(TDataBasis* start)
{
    path_.insert(start);
    TDeviceInstanz::TIteratorPair children;
    model_.GetChildIteratorPair(start, children);
    TDataBasis* found = nullptr;
    for (auto it = children.first; it != children.second && !found; ++it) {
        TDataBasis* child = model_.FindHandle(it->second.Handle);
        if (!child)
            continue;
        if (child->GetTyp() == datentyp_)
            found = child;
        else if (!path_.count(child))
            found = Find(child);
    }
    path_.erase(start);
    return found;
}
