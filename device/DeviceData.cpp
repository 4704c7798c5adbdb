#include "device/DeviceData.h"

#include "device/HeldGuard.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/EibHandle.h"

TDeviceData::TDeviceData() : guard_(std::make_unique<THeldGuard>()) {}

TDeviceData::~TDeviceData() = default;

void TDeviceData::RemoveRecord(const TDatenStruktur& record)
{
    const std::int32_t system = record.System;
    const std::int32_t parent = record.Parent;
    const std::int32_t handle = record.Handle;
    guard_->RemovingRecord(record);
    records_.Remove(system, parent, handle);
}

bool TDeviceData::AddObject(TDataBasis& object)
{
    if (objects_.Find(object.GetHandle()) != &object)
        guard_->AddingObject(object);
    return objects_.Register(&object);
}

bool TDeviceData::RemoveObject(TDataBasis& object)
{
    if (objects_.Find(object.GetHandle()) != &object)
        return false;
    guard_->RemovingObject(object);
    if (&object == device_)
        device_ = nullptr;
    return objects_.Remove(&object);
}

void TDeviceData::Clear()
{
    ClearLoadTimeTables();
    device_ = nullptr;
    guard_->Cleared();
    objects_.Clear();
    records_.Clear();
    heldSettings_.Clear();
    secondRecordPlaces_.clear();
}

void TDeviceData::ClearAll()
{
    Clear();
    eibHandle_.reset();
    setAsideLines_.clear();
}

void TDeviceData::ClearLoadTimeTables()
{
    handleMap_.clear();
    typMap_ = {};
    loadTimeArena_.release();
}
