#pragma once

#include "tests/app/FrameFixture.h"

#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/DeviceProject.h"
#include "texts/Spredit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace frametest {

// The demo project's device a test edits, and the name a test's change gives it.
inline constexpr std::int32_t EditedId = 3;
inline const std::string EditedName = "Flur links";

// The frame with the device opened as the host's edit event opens it, and what a test of the edit
// reads back: the boxes since the opening, the block stored in the project, the backup copy.
class EditedDeviceFixture : public FrameFixture {
protected:
    // The host's edit event for the device: it is opened and shown, and the host takes returns.
    void Open()
    {
        if (!Templated) {
            testsupport::AddProductTemplate(ProjectPath);
            Templated = true;
        }
        if (!Main)
            Start();
        platform::WriteFileAtomically(Dm->CharSetFileName, testsupport::DeviceProject::CharSet());
        platform::WriteFileAtomically(Dm->DeviceTextFileName, testsupport::DeviceProject::DeviceText());
        Link->AnswerReturnToEts(true);
        FirstBox = Ui.boxes().size();
        ASSERT_TRUE(Main->OpenSorvVisible(EditedId));
        ASSERT_NE(Main->AktDevInst, nullptr);
        Backup = Main->AktDevInst->AutoSaveFile;
    }
    // A change the user made: the device's name, which every written block carries.
    void Change(const std::string& name = EditedName) { Main->AktDevInst->GetDevice()->SetName(name); }
    // Whether a box with the text came since the latest opening.
    bool BoxShown(const std::string& text) const
    {
        return std::any_of(Ui.boxes().begin() + static_cast<std::ptrdiff_t>(FirstBox), Ui.boxes().end(),
                           [&](const auto& box) { return box.text == text; });
    }
    // Whether the latest opening offered the restore of the backup.
    bool Offered() const { return BoxShown(Spredit::Text9042); }
    std::string StoredBlock() const
    {
        host::TProjectDatabase project(ProjectPath);
        return host::ReadDeviceBlob(project.Sql(), EditedId).value_or("");
    }
    std::string BackupBytes() const { return platform::ReadWholeFile(Backup); }
    // The project's block of the device replaced by those bytes.
    void StoreBlock(const std::string& bytes) const
    {
        host::TProjectDatabase project(ProjectPath);
        ASSERT_TRUE(host::WriteDeviceBlob(project.Sql(), EditedId, bytes));
    }
    // A line of the block's record section that no longer reads as a record: held as read.
    static std::string WithLineSetAside(std::string block)
    {
        const std::size_t end = block.find("</DB>");
        for (std::size_t line = block.find("<DB>\r\n") + 6; line < end; line = block.find("\r\n", line) + 2) {
            const std::size_t lineEnd = block.find("\r\n", line);
            const std::size_t field = block.find(",false,", line);
            if (block.compare(line, 2, "1,") != 0 && field < lineEnd) {
                block.replace(field, 7, ",tree,");
                return block;
            }
        }
        ADD_FAILURE() << "no line to set aside";
        return block;
    }

    std::string Backup;
    bool Templated = false;
    std::size_t FirstBox = 0;
};

} // namespace frametest
