/*
 * Holds the lock settings of the keys, which are three small choices, and moves them between the
 * record and the property grid. Write and InitFromDB copy the fields to and from Param2 to Param5
 * after the base record fields. AddRows offers each choice as a combo box, and ChangeValue routes
 * the edited tag to its field.
 */
#include "outside/keyplan/TsSperrverhalten.h"

#include "texts/Sprlkextmodults.h"

namespace {

const TParameterObjekt::TClassInfo SperrverhaltenInfo{TTsSperrverhalten::Typ, 8, 12180};

} // namespace

TTsSperrverhalten::TTsSperrverhalten(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                     const std::string& name, std::int32_t keys, std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, SperrverhaltenInfo), AnzahlTasten(keys)
{
}

TTsSperrverhalten::~TTsSperrverhalten() = default;

void TTsSperrverhalten::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    // The key count is stored but neither shown nor edited here; it comes from the constructor or
    // from the record.
    record.Param2 = AnzahlTasten;
    record.Param3 = Tastensperre;
    record.Param4 = VerhaltenSperren;
    record.Param5 = VerhaltenEntsperren;
}

void TTsSperrverhalten::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    AnzahlTasten = record.Param2;
    Tastensperre = record.Param3;
    VerhaltenSperren = record.Param4;
    VerhaltenEntsperren = record.Param5;
}

bool TTsSperrverhalten::CreateObjects()
{
    return true;
}

bool TTsSperrverhalten::DeleteObjects()
{
    return true;
}

void TTsSperrverhalten::AddRows(TDrawGridSE& grid)
{
    using namespace Sprlkextmodults;
    // The key-lock row offers two values, 0 and 1. The two behaviour rows offer three values, 0 to
    // 2, and share the same option texts.
    AddRowComboBox(&grid, Text12188, tagTastensperre, {{Text12189, 0}, {Text12190, 1}}, Tastensperre, 0, false);
    AddRowComboBox(&grid, Text12182, tagVerhaltenSperren, {{Text12184, 0}, {Text12185, 1}, {Text12186, 2}},
                   VerhaltenSperren, 0, false);
    AddRowComboBox(&grid, Text12183, tagVerhaltenEntsperren, {{Text12184, 0}, {Text12185, 1}, {Text12186, 2}},
                   VerhaltenEntsperren, 0, false);
}

bool TTsSperrverhalten::ChangeValue(int tag, int value)
{
    // Values go to Change unchecked, so only the combo boxes limit them to their listed choices.
    // Any other tag returns false and leaves every field as it is.
    switch (tag) {
    case tagTastensperre:
        return Change(Tastensperre, value);
    case tagVerhaltenSperren:
        return Change(VerhaltenSperren, value);
    case tagVerhaltenEntsperren:
        return Change(VerhaltenEntsperren, value);
    default:
        return false;
    }
}
