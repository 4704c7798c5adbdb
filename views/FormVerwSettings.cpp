// The configuration window's settings (section "Window" and its quick-help switches) and the
// expanded nodes kept for the device's data block.

#include "views/FormVerw.h"

#include "device/DataModuleWindowServices.h"
#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"
#include "views/FDockMeld.h"
#include "views/FormVerwRules.h"
#include "views/TreeWidthFit.h"

#include <QMdiSubWindow>
#include <QSplitter>

// Reads the window's size, stored tree width, state and quick-help switches from the data module's
// ini file, with defaults of 10/10/300/620 for top, left, height and width; without a current data
// module nothing is read and the window keeps its present state.
void TFormVerw::GetRegData()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    LOG_FKT_START("TFormVerw::GetRegData");
    if (!DM)
        return;
    const TMyRegistry settings = TDataModuleServices::SettingsStore();
    const std::string& file = DM->IniFileName;
    std::int32_t top = 10;
    std::int32_t left = 10;
    std::int32_t height = 300;
    std::int32_t width = 620;
    settings.ReadIniInteger(file, SECTION_WINDOW, KEY_VERWTOP, 10, top);
    settings.ReadIniInteger(file, SECTION_WINDOW, KEY_VERWLEFT, 10, left);
    settings.ReadIniInteger(file, SECTION_WINDOW, KEY_VERWHEIGHT, 300, height);
    settings.ReadIniInteger(file, SECTION_WINDOW, KEY_VERWWIDTH, 620, width);
    // Without a stored width the tree fits its names; a stored one leaves the grid at least half.
    settings.ReadIniInteger(file, SECTION_WINDOW, KEY_TREEWIDTH, 200, storedTreeWidth_);
    // Only a width actually present in the file is handed on, and it is raised to at least 1, so a
    // stored 0 or a negative value still counts as a restored width; an absent key leaves
    // storedTreeWidth_ at 200 but lets Fit size the tree by itself.
    if (settings.IniValueExists(file, SECTION_WINDOW, KEY_TREEWIDTH))
        treeWidthFit_->SetRestoredWidth(std::max(storedTreeWidth_, 1));
    settings.ReadIniInteger(file, SECTION_WINDOW, KEY_VERWSTATE, 0, storedState_);
    // Each window opens 10 pixels further down and right than the one made before it.
    storedGeometry_ = QRect(left + 10 * WindowNumber, top + 10 * WindowNumber, width, height);
    // Only the size is applied here; the position, shifted per window (left 10 and WindowNumber 3
    // give x = 40), is only kept in storedGeometry_.
    resize(width, height);
    treeWidthFit_->Fit();

    bool showQuickHelp = false;
    settings.ReadIniBool(file, SECTION_OPTIONS, KEY_SHOWQUICKHELP, false, showQuickHelp);
    settings.ReadIniBool(file, SECTION_OPTIONS, KEY_SHOWQUICKHELPINDEX, false, quickHelpIndex_);
    quickHelpFile_ = DM->QuickHelpFileName;
    // The pane is created after quickHelpFile_ and quickHelpIndex_ are set, and only when the
    // stored switch is true.
    if (showQuickHelp)
        CreateMeldeFenster();
}

// Opens an edit of the current data module's ini file, writes through the overload below and
// saves; without a data module nothing is opened or saved.
void TFormVerw::SetRegData()
{
    const TDataModuleWindowServices* const DM = CurrentDataModule();
    if (!DM)
        return;
    platform::TIniFileEdit settingsFile(DM->IniFileName);
    SetRegData(settingsFile);
    settingsFile.Save();
}

void TFormVerw::SetRegData(platform::TIniFileEdit& settingsFile)
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    LOG_FKT_START("TFormVerw::SetRegData");
    if (!DM)
        return;
    const TMyRegistry settings(settingsFile);
    const std::string& file = DM->IniFileName;
    const QMdiSubWindow* sub = SubWindow();
    int state = 0;
    // The state is stored as 2 for maximized, 1 for minimized and 0 otherwise, the same numbers
    // GetRegData reads back into storedState_.
    if (sub && sub->isMaximized())
        state = 2;
    else if (sub && sub->isMinimized())
        state = 1;
    // Geometry is written only in the normal state, so closing while maximized or minimized keeps
    // the last normal frame in the file.
    if (state == 0) {
        const QRect frame = sub ? sub->geometry() : geometry();
        settings.WriteIniInteger(file, SECTION_WINDOW, KEY_VERWTOP, frame.top());
        settings.WriteIniInteger(file, SECTION_WINDOW, KEY_VERWLEFT, frame.left());
        settings.WriteIniInteger(file, SECTION_WINDOW, KEY_VERWHEIGHT, frame.height());
        settings.WriteIniInteger(file, SECTION_WINDOW, KEY_VERWWIDTH, frame.width());
    }
    settings.WriteIniInteger(file, SECTION_WINDOW, KEY_VERWSTATE, state);
    // The splitter's first size is the tree's width; when the splitter reports no sizes, the
    // tree's own width is written instead.
    settings.WriteIniInteger(file, SECTION_WINDOW, KEY_TREEWIDTH, Splitter1->sizes().value(0, Tree->width()));
    // Open means the pane exists and its host was not hidden when editing ended.
    settings.WriteIniBool(file, SECTION_OPTIONS, KEY_SHOWQUICKHELP, HasMeldeFenster());
    settings.WriteIniBool(file, SECTION_OPTIONS, KEY_SHOWQUICKHELPINDEX, quickHelpIndex_);
}

void TFormVerw::GetListExpandedTreeNodes(std::vector<std::string>& lines)
{
    LOG_FKT_START("TFormVerw::GetListExpandedTreeNodes");
    const TDataBasis* selected = GetSelData();
    lines =
        views::ExpandedNodeLines(expandedNodes_, selected ? std::optional<int>(selected->GetHandle()) : std::nullopt);
}

void TFormVerw::SetListExpandedTreeNodes(const std::vector<std::string>& lines)
{
    LOG_FKT_START("TFormVerw::SetListExpandedTreeNodes");
    // An empty list leaves the handles already kept untouched rather than clearing them.
    if (lines.empty())
        return;
    expandedNodes_ = views::ParseExpandedNodeLines(lines);
}

// Replaces the kept handles as given, without parsing or reordering, and even when the list is
// empty.
void TFormVerw::SetListExpandedTreeNodes(const std::list<int>& handles)
{
    LOG_FKT_START("TFormVerw::SetListExpandedTreeNodes");
    expandedNodes_ = handles;
}
