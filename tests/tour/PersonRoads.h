#pragma once

// What the tests of the roads that write share: the project's rows a road writes, the host's own
// writes and events as a real host makes them, and a person's clicks, cell settings and keys on
// the demo device the tour shows.

#include "tests/tour/Tour.h"

#include "app/AutomationInput.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/ProjectDatabase.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace tour {

// The demo device the roads take, one of its objects and a group address of the project.
inline constexpr std::int32_t RoadDevice = 1;
inline constexpr std::int32_t RoadObjectNumber = 57;
inline constexpr std::int32_t RoadSubGroup = 2;

// What the tables hold, row by row, in the order of their rows.
std::string ProjectRows(const std::string& path, std::span<const char* const> tables);

// The host's own writes, which a test's refusal plan (table refusal_plan, when there is one) does
// not refuse and does not count.
class HostWrites {
public:
    explicit HostWrites(const std::string& path);
    ~HostWrites();
    HostWrites(const HostWrites&) = delete;
    HostWrites& operator=(const HostWrites&) = delete;
    host::TSqlDatabase& Sql() { return project_.Sql(); }

private:
    host::TProjectDatabase project_;
    int refused_ = 0;
    int seen_ = 0;
    bool planned_ = false;
};

// From now on the project logs every write of RoadDevice's "DeviceId" parameter (its changed mark
// for the host is two of them) and of its block, in their order; the log begins empty.
void LogMarkAndBlock(const std::string& path);
// The writes logged since LogMarkAndBlock: "DeviceId=value" and "block", separated by blanks.
std::string SeenMarkAndBlock(const std::string& path);

// The project's id of the device's object RoadObjectNumber.
std::int32_t DeviceObjectId(TTour& tour);
// The host's own link or unlink of the object, before its event; answers the link as it stood.
host::TLinkState HostChangesLink(TTour& tour, std::int32_t object, bool link);
// The host's event of its link or unlink of the object to RoadSubGroup; its result.
int RaiseLinkEvent(TTour& tour, bool link);
// As a real host links or unlinks: its own link first, then the event; a link the editor does
// not take is taken back.
void HostLinks(TTour& tour, bool link);
// The host's own rows of a device it makes (a copy of RoadDevice or one anew); the new id.
std::optional<std::int32_t> HostAddsDevice(TTour& tour, bool copy);
// The host's event of the device made; a device the editor does not take goes again.
void RaiseMadeEvent(TTour& tour, std::int32_t made, bool copy);
// As a real host makes a device: its rows first, then the event.
void HostMakes(TTour& tour, bool copy);

// Answers every modal window with Ja and keeps the text of each box shown.
void AnswerYesKeepingBoxes(TTour& tour, std::vector<std::string>& boxes);
void EndEdit(TTour& tour);
// The window fills the main window, which is active, as a person works with it.
void Show(TTour& tour);
// A value of the device's own grid set, as a function's switch.
void SwitchOn(TTour& tour, const char* assignment);
// Device 2 edited once, so that it has a block to copy into; RoadDevice edited again.
void SecondDeviceEdited(TTour& tour);
// The global-parameter wizard started from the set-points.
void GlobalParameterWizard(TTour& tour);
// The wizard's answer: every parameter marked, every device chosen, the report confirmed.
int AllIntoEveryDevice(QWidget& shown);

// A person's clicks on captions, cell settings and keys.
class Person {
public:
    explicit Person(TTour& tour);
    void Click(const std::string& caption);
    void Set(const std::string& assignment);
    // Every branch of the tree open, as Ctrl+A in the tree does.
    void ExpandAll();
    void Key(const std::string& key);

private:
    TTour& tour_;
    TAutomationInput input_;
};

// The key's function chosen in its grid.
void KeyFunction(TTour& tour, const char* key, const char* function);
// One key copied and pasted onto another in the tree, with the keys a person uses.
void PasteKeyOnto(TTour& tour, const char* from, const char* onto);
// A time typed into a switching-time dialog's time field (after Ctrl+A) and taken with Enter;
// false when the dialog has no time field.
bool TypeSwitchingTime(QWidget& dialog, const QString& time);

} // namespace tour
