/*
 * Gives data objects a shared frame: fixed class constants, a value grid bound to the subclass's
 * ChangeValue, and writing into the own record.
 */
#include "outside/funcbase/ParameterObjekt.h"

#include "outside/funcbase/ValueRows.h"

TParameterObjekt::TParameterObjekt(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                   const std::string& name, std::int32_t handle, const TClassInfo& info)
    : TDataBasis(windowHandle, system, parent, name, handle), info_(info)
{
}

void TParameterObjekt::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool /*flag*/, int column, int row)
{
    if (!ValueRows::Begin(grid))
        return;
    AddRows(*grid);
    ValueRows::Bind(
        *grid, *this, GetEventGuard(), [this](int tag, int value) { return ChangeValue(tag, value); },
        [this](int tag) {
            EllipseClick(tag);
            // Answering false keeps ValueRows from marking the edit modified or refreshing the
            // views; an ellipsis that changes the object must do that itself.
            return false;
        });
    ValueRows::End(*this, column, row);
}

bool TParameterObjekt::StoreRecord()
{
    TDatenStruktur* record = Requests.GetOwnRecord();
    if (!record)
        return false;
    Write(*record);
    return true;
}
