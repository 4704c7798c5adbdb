/*
 * Checks a device model against its project: the model's structure data is written to a memory
 * stream, the project database is opened read-only on the link's path, and both, with the block
 * read, go to the database form of DeviceInvariantFailures.
 */
#include "tests/support/DeviceInvariants.h"

#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "projectdb/ProjectDatabase.h"
#include "platform/MemoryStream.h"

namespace testsupport {

std::string DeviceInvariantFailures(TDeviceInstanzTalvo& model, std::string_view readBlock)
{
    TEts2Cdi* link = model.MainForm ? model.MainForm->GetEts2Cdi() : nullptr;
    // Without a main window, a link or a project path there is nothing to compare, so the failure
    // text says so.
    if (!link || link->ProjectPath().empty())
        return "Das Modell hat kein Projekt\n";
    platform::TMemoryStream written;
    model.CopyStrukturDatenToDB(nullptr, &written);
    host::TProjectDatabase project(link->ProjectPath(), host::TProjectDatabase::TAccess::ReadOnly);
    return DeviceInvariantFailures(project.Sql(), model.EtsDeviceId, written.Bytes(), readBlock);
}

} // namespace testsupport
