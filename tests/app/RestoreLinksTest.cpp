// The restore of a backup older than the stored block: links the host made since the last edit
// are never taken away unseen. Its question says that the backup is older and names every link the
// restore removes; Nein keeps them all.
#include "tests/app/EditedDeviceFixture.h"

#include "projectdb/DeviceDump.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/SqlStatement.h"

#include <QAction>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using frametest::EditedId;

constexpr int LinkEvents = 16;
constexpr char OlderNote[] = "Die Datensicherung ist \xE4lter als die Daten des Ger\xE4ts im Projekt.";
constexpr char RemovedNote[] = "Die Wiederherstellung entfernt diese Verkn\xFC"
                               "pfungen, die die Datensicherung nicht enth\xE4lt:";

class RestoreAfterLinks : public frametest::EditedDeviceFixture {
protected:
    // The links of the edited device as etshost's dump shows them.
    std::string Links() const
    {
        host::TProjectDatabase project(ProjectPath);
        std::ostringstream dump;
        host::DumpDevice(project.Sql(), EditedId, dump);
        const std::string text = dump.str();
        const std::size_t from = text.find("Links:");
        return from == std::string::npos ? std::string() : text.substr(from, text.find("Data block:") - from);
    }

    // As the host links after the last edit: each link made in its project, then the event that
    // reports it; the link events of that many pairs of object and group address.
    void LinkInTheHost(int count)
    {
        std::vector<std::pair<std::int32_t, std::int16_t>> objects; // device object id, number
        std::vector<std::int32_t> groups;
        {
            host::TProjectDatabase project(ProjectPath);
            host::TSqlStatement object(project.Sql(), "SELECT id, number FROM device_object "
                                                      "WHERE device_id = ?1 AND active = 1 ORDER BY number");
            object.Bind(1, EditedId);
            while (object.Step())
                objects.emplace_back(object.Int(0), static_cast<std::int16_t>(object.Int(1)));
            host::TSqlStatement group(project.Sql(), "SELECT id FROM sub_group ORDER BY id");
            while (group.Step())
                groups.push_back(group.Int(0));
        }
        int made = 0;
        for (const auto& [id, number] : objects)
            for (const std::int32_t group : groups) {
                if (made == count)
                    return;
                {
                    host::TProjectDatabase project(ProjectPath);
                    if (host::LinkObjectToSubGroup(project.Sql(), id, group, host::TSendingLink::WhenNoneYet)
                        != host::TLinkResult::Linked)
                        continue;
                }
                bool returnNow = false;
                std::int32_t result = -1;
                Main->OnCdiLinkObjToSubGroup(returnNow, result, EditedId, number, group);
                ASSERT_EQ(result, 1) << "object " << number << ", sub group " << group;
                ++made;
            }
        ASSERT_EQ(made, count) << "the device has too few objects and group addresses to link";
    }

    // The lines the restore's question names below its note of the links that go.
    std::vector<std::string> NamedLinks(const std::string& question) const
    {
        std::vector<std::string> lines;
        const std::size_t note = question.find(RemovedNote);
        if (note == std::string::npos)
            return lines;
        std::istringstream text(question.substr(note + std::string(RemovedNote).size() + 1));
        for (std::string line; std::getline(text, line) && !line.empty();)
            lines.push_back(line);
        return lines;
    }

    // The device edited and ended (its backup written with the block), then linked by the host
    // and opened again; the restore asked for.
    std::string AskRestore(int answer)
    {
        Open();
        Dm->ABeenden->trigger();
        EXPECT_EQ(Link->ReturnsToEts().back(), 1);
        LinkInTheHost(LinkEvents);
        Open();
        LinksBefore = Links();
        Ui.Answer({answer});
        const std::size_t from = Ui.boxes().size();
        Dm->ARestoreSaveCopy->trigger();
        return Ui.boxes().size() > from ? Ui.boxes()[from].text : std::string();
    }

    std::string LinksBefore;
};

TEST_F(RestoreAfterLinks, TheQuestionNamesEveryLinkThatGoesAndNeinKeepsThem)
{
    const std::string question = AskRestore(platform::IDNO);

    EXPECT_NE(question.find(OlderNote), std::string::npos) << question;
    EXPECT_EQ(NamedLinks(question).size(), static_cast<std::size_t>(LinkEvents)) << question;
    EXPECT_EQ(Links(), LinksBefore) << "Nein took links away";
}

TEST_F(RestoreAfterLinks, JaRemovesTheLinksTheQuestionNamed)
{
    const std::string question = AskRestore(platform::IDYES);

    const std::vector<std::string> named = NamedLinks(question);
    ASSERT_EQ(named.size(), static_cast<std::size_t>(LinkEvents)) << question;
    EXPECT_NE(Links(), LinksBefore) << "the restore took no link away";
}

// A backup written with the stored block is not older: nothing to say, nothing to name.
TEST_F(RestoreAfterLinks, ABackupAsNewAsTheBlockNamesNothing)
{
    Open();
    Dm->ABeenden->trigger();
    Open();
    Ui.Answer({platform::IDNO});
    const std::size_t from = Ui.boxes().size();
    Dm->ARestoreSaveCopy->trigger();
    ASSERT_GT(Ui.boxes().size(), from);
    EXPECT_EQ(Ui.boxes()[from].text.find(OlderNote), std::string::npos);
    EXPECT_EQ(Ui.boxes()[from].text.find(RemovedNote), std::string::npos);
}

} // namespace
