/*
 * Rules behind the configuration window that take plain values and return results: which popup
 * actions a node type enables, which way the tree scrolls while dragging, the text of a sub-group
 * object line, the saved list of expanded nodes, and how Qt keys become virtual keys and window
 * commands. GroupsBelow additionally reads the ETS group-address model to pick the nodes one level
 * below a group. The window's key handling chains VirtualKeyOf, KeyCommandsFor and IsTypingKey;
 * its drag timer stops when AutoScrollDirection answers 0.
 */
#include "views/FormVerwRules.h"

#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/SorvGrpAdrMain.h"
#include "outside/addrlink/SorvGrpAdrMiddle.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "outside/hostdata/EtsGruppenAdressen.h"

#include <algorithm>
#include <charconv>

namespace views {
namespace {

constexpr int DtTsTaste = 6555;

// A key function is DtTsTaste or a type in one of the two inclusive ranges.
bool IsKeyFunction(int typ)
{
    return typ == DtTsTaste || (typ >= 6557 && typ <= 6567) || (typ >= 6587 && typ <= 6589);
}

} // namespace

// ETS object types only enable linking to a group address; key functions take the global-parameter
// switch; every other type also disables copy; fields not set keep their defaults.
TActionStates ActionStatesFor(int typ, bool globalParameterEnabled)
{
    TActionStates states;
    if (typ == DT_ETS_OBJEKT || typ == DT_ETS_OBJEKT_2) {
        states.LinkObjToGrpAddr = true;
    } else if (IsKeyFunction(typ)) {
        states.GlobalParameter = globalParameterEnabled;
    } else {
        states.DisableCopy = true;
        states.GlobalParameter = globalParameterEnabled;
    }
    return states;
}

// The caller passes the negated pixel size, e.g. fontHeight -12: band 17, half 6, so 2 (up) for
// top-11 < y < top+6 and 1 (down) for bottom-6 < y < bottom+11; in a short tree the down test
// wins; 0 elsewhere.
int AutoScrollDirection(int top, int bottom, int cursorY, int fontHeight)
{
    const int band = 5 - fontHeight;
    const int half = -fontHeight / 2;
    int direction = 0;
    if (top + half > cursorY && cursorY > top + half - band)
        direction = 2;
    if (bottom - half < cursorY && cursorY < bottom - half + band)
        direction = 1;
    return direction;
}

namespace {

// "01.01.001" as a person writes it: "1.1.1".
std::string WithoutLeadingZeros(const std::string& address)
{
    // Each dot-separated part loses its leading zeros and an all-zero part becomes "0"; an empty
    // part stays empty, so "1..2" stays "1..2", "1." stays "1." and "" gives "".
    std::string result;
    std::size_t start = 0;
    while (start <= address.size()) {
        std::size_t end = address.find('.', start);
        if (end == std::string::npos)
            end = address.size();
        std::string part = address.substr(start, end - start);
        const std::size_t digit = part.find_first_not_of('0');
        part = digit == std::string::npos ? (part.empty() ? part : "0") : part.substr(digit);
        result += (start == 0 ? "" : ".") + part;
        start = end + 1;
    }
    return result;
}

} // namespace

// E.g. "01.01.001", "Dimmer", 3, "Switch", "On/Off", "1 bit" give "1.1.1 Dimmer, 3: Switch -
// On/Off (1 bit)"; a separator appears only after non-empty text, and the number is always
// written.
std::string SubGroupObjectLine(const RecSubGroupObjekt& object)
{
    std::string line = WithoutLeadingZeros(object.PhysAdr);
    if (!object.DeviceName.empty())
        line += (line.empty() ? "" : " ") + object.DeviceName;
    line += (line.empty() ? "" : ", ") + std::to_string(object.ObjectNumber) + ":";
    if (!object.ObjectName.empty())
        line += " " + object.ObjectName;
    if (!object.FunctionText.empty())
        line += " - " + object.FunctionText;
    if (!object.SizeText.empty())
        line += " (" + object.SizeText + ")";
    return line;
}

// The selected handle comes first even when kept lacks it, then kept in order without it: kept {4,
// 7, 9} with 7 selected gives "7", "4", "9".
std::vector<std::string> ExpandedNodeLines(const std::list<int>& kept, std::optional<int> selected)
{
    std::vector<std::string> lines;
    if (selected)
        lines.push_back(std::to_string(*selected));
    for (const int handle : kept)
        if (!selected || handle != *selected)
            lines.push_back(std::to_string(handle));
    return lines;
}

// A line counts only when it is wholly an int: "-3" is taken, while "", " 12", "12x" and
// out-of-range numbers are skipped.
std::list<int> ParseExpandedNodeLines(const std::vector<std::string>& lines)
{
    std::list<int> handles;
    for (const std::string& line : lines) {
        int handle = 0;
        const char* end = line.data() + line.size();
        const auto [stop, error] = std::from_chars(line.data(), end, handle);
        if (error == std::errc() && stop == end && !line.empty())
            handles.push_back(handle);
    }
    return handles;
}

// Letters and digits give their ASCII codes, F1 to F24 consecutive codes from VK_F1, and Tab and
// Backtab both VK_TAB; an unmapped key gives 0, which RunKey drops.
int VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Minus:
        return 189;
    default:
        return 0;
    }
}

// The download flag is set apart from the command: with download key 'C', Ctrl+Alt+C gives both
// Copy and the download; Tab and F6 act whatever the modifiers, the letters only with Ctrl.
TKeyCommands KeyCommandsFor(int virtualKey, Qt::KeyboardModifiers shift, int downloadKey)
{
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    TKeyCommands commands;
    commands.DownloadRs232 = virtualKey == downloadKey && ctrl && shift.testFlag(Qt::AltModifier);
    const auto withCtrl = [ctrl](TKeyCommand command) { return ctrl ? command : TKeyCommand::None; };
    switch (virtualKey) {
    case VK_TAB:
        commands.Command = TKeyCommand::TabToGrid;
        break;
    case 'A':
        commands.Command = withCtrl(TKeyCommand::CollapseAll);
        break;
    case 'C':
        commands.Command = withCtrl(TKeyCommand::Copy);
        break;
    case 'E':
        commands.Command = withCtrl(TKeyCommand::ExpandAll);
        break;
    case 'N':
        commands.Command = withCtrl(TKeyCommand::NewWindow);
        break;
    case 'P':
        commands.Command = withCtrl(TKeyCommand::Print);
        break;
    case 'V':
        commands.Command = withCtrl(TKeyCommand::Paste);
        break;
    case VK_F1:
        commands.Command = ctrl ? TKeyCommand::QuickHelp : TKeyCommand::DeviceHelp;
        break;
    case VK_F6:
        commands.Command = TKeyCommand::SwitchFocus;
        break;
    default:
        break;
    }
    return commands;
}

// Shift is ignored; Ctrl alone counts only with A or E, the keys of the collapse and expand
// commands, so a focused editor keeps them; any other Ctrl, Alt or Meta combination is no typing.
bool IsTypingKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier)
        return qtKey == Qt::Key_A || qtKey == Qt::Key_E;
    if (held != Qt::NoModifier)
        return false;
    if (qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus)
        return true;
    return !text.isEmpty() && text.at(0).isPrint();
}

// Keys inside the range map in order onto F1 to F12: the third key of the range gives VK_F1 + 2;
// anything outside gives 0.
int SwitchVtFunctionKey(quint32 nativeKey)
{
    constexpr quint32 SwitchVt1 = 0x1008FE01; // XF86XK_Switch_VT_1
    constexpr quint32 SwitchVt12 = 0x1008FE0C;
    if (nativeKey < SwitchVt1 || nativeKey > SwitchVt12)
        return 0;
    return VK_F1 + static_cast<int>(nativeKey - SwitchVt1);
}

// For a main group it takes its middle groups that have nodes, or with two levels their sub groups
// that have nodes; for a middle group its sub groups with nodes; any other object gives an empty
// map.
TCtrlTree::TGrpAdrMap GroupsBelow(TDataBasis* object, TEtsGruppenAdressen& groups, const TGrpAdrNodeMap& nodes,
                                  bool threeLevels)
{
    TCtrlTree::TGrpAdrMap below;
    const auto take = [&](std::int32_t id) {
        if (const auto it = nodes.find(id); it != nodes.end())
            below.insert(*it);
    };
    const auto takeSubs = [&](TEtsMiddleGroup* middle) {
        for (TEtsSubGroup* sub = groups.GetSubGroupFirst(middle); sub; sub = groups.GetSubGroupNext(middle))
            take(sub->GetEtsId());
    };
    if (auto* main = dynamic_cast<TSorvGrpAdrMain*>(object)) {
        TEtsMainGroup* group = main->GetGroup();
        if (!group)
            return below;
        for (TEtsMiddleGroup* middle = groups.GetMiddleGroupFirst(group); middle;
             middle = groups.GetMiddleGroupNext(group)) {
            if (!nodes.count(middle->GetEtsId()))
                continue;
            if (threeLevels)
                take(middle->GetEtsId());
            else
                takeSubs(middle);
        }
    } else if (auto* middle = dynamic_cast<TSorvGrpAdrMiddle*>(object)) {
        if (middle->GetGroup())
            takeSubs(middle->GetGroup());
    }
    return below;
}

} // namespace views
