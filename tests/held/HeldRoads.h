#pragma once

// The running program on the demo device with one function whose settings are held as read: the
// stored block's first record of its settings damaged (a Bool that reads as none), the edit
// opened again and the backup offered declined. What the model, the block and the project hold
// of it, for a road to leave unchanged.

#include "tests/focus/FocusTour.h"
#include "tests/support/BlockLines.h"

#include "records/DatenStruktur.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TDataBasis;

namespace heldtest {

// The device the roads edit.
constexpr std::int32_t EditedDevice = 1;
constexpr std::size_t NextColumn = 5;
constexpr std::size_t Param4Column = 9;
// In place of a link column: the function's own line is damaged.
constexpr std::size_t OwnLine = 0;

using testsupport::BlockLines;
using testsupport::JoinedBlock;
using testsupport::RecordOfLine;

// What a road must leave as it was.
struct TState {
    std::string Model;   // every registered object with its record and chain, as the store has them
    std::string Project; // the device's objects and links in the project
    bool operator==(const TState&) const = default;
};

class THeldRoad {
public:
    THeldRoad();

    // Holds the settings of the first function of that type: the record its link column names is
    // damaged in the stored block, after edit changes the line first (e.g. a switching time).
    // prepare runs on the open device before. The damage is a Bool that reads as none unless
    // damage is given.
    void Hold(int typ, std::size_t link, const std::function<void()>& prepare = {},
              const std::function<void(std::string&)>& edit = {}, const std::function<void(std::string&)>& damage = {});

    TState State();
    // The end of the edit: the held function's lines are stored as they were read.
    void ExpectBlockAsRead();

    // A click on the object's node in the tree.
    void ClickNode(TDataBasis* object);
    // The value of the grid row whose caption is that one chosen through its editor.
    void Choose(const std::string& caption, const QString& choice);
    // The texts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxes();
    // Answers the windows shown modally: boxes are noted and closed with OK, a dialog goes to the
    // handler (its answer closes it).
    void OnDialog(std::function<int(QWidget&)> handler);

    std::string Stored();
    TDataBasis* Owner();

    focustest::TFocusTour person;
    tour::TTour& tour = person.tour;
    std::int32_t owner = 0;
    std::string damaged;      // the damaged line
    std::string storedBefore; // the block as stored before the held open
    std::vector<std::string> boxes;
    bool answerYes = false; // a question is answered Yes, else No
    // Changes the block's lines besides the damage, before Hold stores them.
    std::function<void(std::vector<std::string>&)> alsoStored;
    // Which function of the type Hold holds: the first (0), the second (1), …
    std::size_t heldNth = 0;
    // Whether the damage holds the function (its data object with its settings held as read);
    // false: the damaged line is set aside, and the function has no data object.
    bool holds = true;
};

// The line with the field of that column (0: Handle) replaced by value.
std::string WithField(const std::string& line, std::size_t column, const std::string& value);

// Model and project as they were.
void ExpectState(const TState& now, const TState& before);

// The object numbers that more than one active object of the device has in the project, with
// their counts; empty when each has one owner.
std::string NumbersOwnedTwice(THeldRoad& road);

// The refusal of a change of the function, as the boxes and hints give it.
bool NamesRefusal(const std::string& text, const std::string& function);

} // namespace heldtest
