/*
 * Creates the data module's commands, gives them captions from the text tables and runs their
 * handlers. CreateActions makes each QAction through ActionList1, stores it in its member field
 * and connects its trigger to a member handler. While the main window exists, that handler runs
 * inside FormMain->RunGuarded, so an exception ends in the window's failure message. Most handlers
 * only forward to the main window and do nothing while FormMain is null; the rest read or set the
 * data module's own state. LadeTexte and OnShortCut use the fields CreateActions fills, so
 * CreateActions runs before them.
 */
#include "app/DataModule.h"

#include "app/FormMain.h"
#include "app/ProgressLibRecords.h"
#include "dialogs/options/OptionsDialogFactory.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>

namespace {

// The key of a key press as a key sequence: the key with its modifiers.
QKeySequence KeyOf(const QKeyEvent& key)
{
    // Only Shift, Control, Alt and Meta are kept, and other flags such as the keypad modifier are
    // dropped. This is why the plus key of the number pad compares equal to AExpand's Key_Plus
    // shortcut.
    const auto modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
}

} // namespace

void TDM::CreateActions()
{
    // Registers one command. The name is passed as both the first and the third argument of
    // ActionList1.Add, and the new action is written through the reference, so later code reaches
    // it by its field. The shortcut defaults to an empty key sequence, which means none.
    auto add = [this](QAction*& member, const char* name, const char* category, void (TDM::*handler)(),
                      const QKeySequence& shortcut = {}) {
        member = ActionList1.Add(name, category, name, shortcut);
        connect(member, &QAction::triggered, this, [this, handler] {
            // FormMain is tested at each trigger, not when connecting. A handler fired while it is
            // null still runs, only without the guard.
            if (FormMain != nullptr)
                FormMain->RunGuarded("QAction", [this, handler] { (this->*handler)(); });
            else
                (this->*handler)();
        });
    };
    // Handlers are bound as member-function pointers. APrint, ADeviceHelp, AQuickHelp,
    // ACollapseAll, AExpandAll, AExpand, AProjektierungsfenster and ACollapse are the only
    // commands given a shortcut here.
    add(APrint, "APrint", "Datei", &TDM::APrintExecute, QKeySequence(Qt::CTRL | Qt::Key_P));
    add(AImport, "AImport", "Datei", &TDM::AImportExecute);
    add(AExport, "AExport", "Datei", &TDM::AExportExecute);
    add(ABeenden, "ABeenden", "Datei", &TDM::ABeendenExecute);
    add(AVerwerfen, "AVerwerfen", "Datei", &TDM::AVerwerfenExecute);
    add(APrintPreview, "APrintPreview", "Datei", &TDM::APrintPreviewExecute);
    add(ARestoreSaveCopy, "ARestoreSaveCopy", "Datei", &TDM::ARestoreSaveCopyExecute);
    add(AOption, "AOption", "Einstellung", &TDM::AOptionExecute);
    add(ASprache, "ASprache", "Einstellung", &TDM::ASpracheExecute);
    add(ADeviceHelp, "ADeviceHelp", "Hilfe", &TDM::A_DeviceHelpExecute, QKeySequence(Qt::Key_F1));
    add(AQuickHelp, "AQuickHelp", "Hilfe", &TDM::AQuickHelpExecute, QKeySequence(Qt::CTRL | Qt::Key_F1));
    add(AAbout, "AAbout", "Hilfe", &TDM::AAboutExecute);
    add(ACollapseAll, "ACollapseAll", "Projektierung", &TDM::ACollapseAllExecute, QKeySequence(Qt::CTRL | Qt::Key_E));
    add(AExpandAll, "AExpandAll", "Projektierung", &TDM::AExpandAllExecute, QKeySequence(Qt::CTRL | Qt::Key_A));
    add(ACopy, "ACopy", "Projektierung", &TDM::ACopyExecute);
    add(APaste, "APaste", "Projektierung", &TDM::APasteExecute);
    add(AExpand, "AExpand", "Projektierung", &TDM::AExpandExecute, QKeySequence(Qt::Key_Plus));
    add(ADefault, "ADefault", "Projektierung", &TDM::ADefaultExecute);
    add(AProjektierungsfenster, "AProjektierungsfenster", "Projektierung", &TDM::AProjektierungsfensterExecute,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(AUeberlappend, "AUeberlappend", "Fenster", &TDM::AUeberlappendExecute);
    add(ANebeneinander, "ANebeneinander", "Fenster", &TDM::ANebeneinanderExecute);
    add(AUebereinander, "AUebereinander", "Fenster", &TDM::AUebereinanderExecute);
    add(ASymbole, "ASymbole", "Fenster", &TDM::ASymboleExecute);
    add(APreview, "APreview", "Projektierung", &TDM::APreviewExecute);
    add(ACollapse, "ACollapse", "Projektierung", &TDM::ACollapseExecute, QKeySequence(Qt::Key_Minus));
    add(AVollzugriff, "AVollzugriff", "Projektierung", &TDM::AVollzugriffExecute);
    add(ALinkObjToGrpAddr, "ALinkObjToGrpAddr", "Projektierung", &TDM::ALinkObjToGrpAddrExecute);
    add(ARaumtempSchaltuhrEditor, "ARaumtempSchaltuhrEditor", "SchaltuhrEditoren",
        &TDM::ARaumtempSchaltuhrEditorExecute);
    add(ASchaltuhrEditoren, "ASchaltuhrEditoren", "SchaltuhrEditoren", &TDM::ASchaltuhrEditorenExecute);
    add(ASchaltuhrEditor, "ASchaltuhrEditor", "SchaltuhrEditoren", &TDM::ASchaltuhrEditorExecute);
    add(AAutoSave, "AAutoSave", "Datei", &TDM::AAutoSaveExecute);
    add(AZeichensatz, "AZeichensatz", "Projektierung", &TDM::AZeichensatzExecute);
    add(ASearchCommObject, "ASearchCommObject", "Projektierung", &TDM::ASearchCommObjectExecute);
    add(APreviewAlwaysOnTop, "APreviewAlwaysOnTop", "Preview", &TDM::APreviewAlwaysOnTopExecute);
    add(APreviewShowDisplayOnly, "APreviewShowDisplayOnly", "Preview", &TDM::APreviewShowDisplayOnlyExecute);
    add(APreviewSmall, "APreviewSmall", "Preview", &TDM::APreviewSmallExecute);
    add(ADownloadRs232Start, "ADownloadRs232Start", "Inbetriebnahme", &TDM::ADownloadRs232StartExecute);
    add(ADownloadRs232Options, "ADownloadRs232Options", "Inbetriebnahme", &TDM::ADownloadRs232OptionsExecute);
    add(ADownloadRs232OptionsStart, "ADownloadRs232OptionsStart", "Inbetriebnahme",
        &TDM::ADownloadRs232OptionsStartExecute);
    add(APrintFile, "APrintFile", "Datei", &TDM::APrintFileExecute);
    add(AGlobalParameter, "AGlobalParameter", "Projektierung", &TDM::AGlobalParameterExecute);
    add(AReconstructDevice, "AReconstructDevice", "Rekonstruktion", &TDM::AReconstructDeviceExecute);
    add(AReadDeviceImage, "AReadDeviceImage", "Rekonstruktion", &TDM::AReadDeviceImageExecute);
    add(AReconstructDeviceImage, "AReconstructDeviceImage", "Rekonstruktion", &TDM::AReconstructDeviceImageExecute);
    add(ARecoDataPrintToFile, "ARecoDataPrintToFile", "Rekonstruktion", &TDM::ARecoDataPrintToFileExecute);

    // The states of the form.
    AVerwerfen->setVisible(false);
    // Device help starts disabled and hidden, and a disabled action does not fire, so its F1
    // shortcut does nothing until something enables it.
    ADeviceHelp->setEnabled(false);
    ADeviceHelp->setVisible(false);
    ACopy->setEnabled(false);
    ACopy->setVisible(false);
    APaste->setEnabled(false);
    APaste->setVisible(false);
    ASymbole->setVisible(false);
    // Qt flips a checkable action's check mark before it emits triggered, so AVollzugriffExecute
    // and APreviewAlwaysOnTopExecute read the new state.
    AVollzugriff->setCheckable(true);
    APreviewAlwaysOnTop->setCheckable(true);
    APreviewShowDisplayOnly->setCheckable(true);
    APrintFile->setVisible(false);
    AGlobalParameter->setVisible(false);
    // AReconstructDevice stays disabled until the main window's SetUpRebuildMenu enables it, which
    // happens only when rebuilding is allowed.
    AReconstructDevice->setEnabled(false);
    // The commands act on the main window from wherever the focus is in it.
    for (QAction* action : ActionList1.Actions())
        action->setShortcutContext(Qt::WindowShortcut);
}

void TDM::LadeTexte()
{
    LOG_FKT_START("TDM::LadeTexte");
    using namespace Spredit;
    // Each pair binds an action to the address of its text, so every call reads the strings'
    // current values. APreview and the three preview options take their text from Sprsysfunc, the
    // rest from Spredit. The three Rs232 download commands and the four reconstruction commands
    // are not listed, so their text is left as it is.
    const std::pair<QAction*, const std::string*> captions[] = {
        {APrint, &Text9200},
        {AImport, &Text9193},
        {AExport, &Text9188},
        {ABeenden, &Text9179},
        {AVerwerfen, &Text9216},
        {APrintPreview, &Text9207},
        {ARestoreSaveCopy, &Text9205},
        {AOption, &Text9196},
        {ASprache, &Text9209},
        {ADeviceHelp, &Text9192},
        {AQuickHelp, &Text9203},
        {AAbout, &Text9176},
        {ACollapseAll, &Text9180},
        {AExpandAll, &Text9187},
        {ACopy, &Text9181},
        {APaste, &Text9197},
        {AExpand, &Text9199},
        {ADefault, &Text9204},
        {AProjektierungsfenster, &Text9202},
        {AUeberlappend, &Text9214},
        {ANebeneinander, &Text9195},
        {AUebereinander, &Text9213},
        {ASymbole, &Text9177},
        {APreview, &Sprsysfunc::Text11041},
        {ACollapse, &Text9198},
        {AVollzugriff, &Text9217},
        {ALinkObjToGrpAddr, &Text9194},
        {ARaumtempSchaltuhrEditor, &Text9191},
        {ASchaltuhrEditoren, &Text9211},
        {ASchaltuhrEditor, &Text9206},
        {AAutoSave, &Text9210},
        {AZeichensatz, &Text9251},
        {ASearchCommObject, &Text9252},
        {APreviewAlwaysOnTop, &Sprsysfunc::Text11048},
        {APreviewShowDisplayOnly, &Sprsysfunc::Text11049},
        {APreviewSmall, &Sprsysfunc::Text11050},
        {APrintFile, &Text9287},
        {AGlobalParameter, &Text9294},
    };
    // TFormMain::LadeTexte reads ASchaltuhrEditoren's text back from the action as its menu title.
    // It therefore shows whatever this method last set.
    for (const auto& [action, text] : captions)
        action->setText(platform::ToQString(*text));
}

void TDM::OnShortCut(const QKeyEvent& key, bool& handled)
{
    LOG_FKT_START("TDM::OnShortCut");
    // handled is always overwritten. It becomes true only when ActionList1 recognises the masked
    // key sequence as a command's shortcut.
    handled = ActionList1.IsShortCut(KeyOf(key));
}

void TDM::SetHighAccess(bool value)
{
    LOG_FKT_START("TDM::SetHighAccess");
    // Nothing happens without a main window or when the value is unchanged. The equality test also
    // keeps setChecked below from feeding back, since setChecked does not emit triggered.
    if (FormMain == nullptr || value == fHighAccess)
        return;
    fHighAccess = value;
    AVollzugriff->setChecked(value);
    // Every project form is rebuilt after the new level has been stored.
    FormMain->BuildAllProjectForms();
}

void TDM::UpdateSprache()
{
    // Language selection is enabled only when HasProgramLanguages finds languages for the ini
    // file. The main window calls this each time its MEinstellung menu is about to show.
    ASprache->setEnabled(HasProgramLanguages(IniFileName));
}

void TDM::EnableDruckeInDatei()
{
    LOG_FKT_START("TDM::EnableDruckeInDatei");
    // CreateActions hides printing to a file; this call is what makes it visible.
    APrintFile->setVisible(true);
}

// --- Handlers that forward to the main window ---

#define FORWARD(handler, call)                                                                                         \
    void TDM::handler()                                                                                                \
    {                                                                                                                  \
        LOG_FKT_START("TDM::" #handler);                                                                               \
        if (FormMain != nullptr)                                                                                       \
            FormMain->call;                                                                                            \
    }

// Each FORWARD line defines one handler that logs its own name and calls the given main window
// method, doing nothing while FormMain is null. ABeenden and AVerwerfen both call ApplCloseOrHide
// and differ only in the first two flags. ABeenden's set of flags is the same one closeEvent uses
// when the user closes the main window.
FORWARD(APrintExecute, Drucken())
FORWARD(AImportExecute, Import())
FORWARD(AExportExecute, Export())
FORWARD(ABeendenExecute, ApplCloseOrHide(false, false, true, true, true))
FORWARD(AVerwerfenExecute, ApplCloseOrHide(true, true, true, true, true))
FORWARD(APrintPreviewExecute, SeitenVorschau())
FORWARD(ARestoreSaveCopyExecute, RestoreSaveCopy())
FORWARD(AQuickHelpExecute, StartQuickHelp())
FORWARD(ACollapseAllExecute, TreeCollapseAll())
FORWARD(AExpandAllExecute, TreeExpandAll())
FORWARD(ACopyExecute, Kopieren())
FORWARD(APasteExecute, Einfuegen())
FORWARD(AExpandExecute, TreeExpand())
FORWARD(ADefaultExecute, ResetAktDevInst())
FORWARD(AProjektierungsfensterExecute, CreateFormVerw())
FORWARD(AUeberlappendExecute, Cascade())
FORWARD(ANebeneinanderExecute, TileVertical())
FORWARD(AUebereinanderExecute, TileHorizontal())
FORWARD(ASymboleExecute, ArrangeIcons())
FORWARD(APreviewExecute, OpenPreview(false))
FORWARD(ACollapseExecute, TreeCollapse())
FORWARD(ALinkObjToGrpAddrExecute, CreateDlgLinkToGrpAddr())
FORWARD(ARaumtempSchaltuhrEditorExecute, ShowDlgRaumtempSchaltuhr())
FORWARD(ASchaltuhrEditorExecute, ShowDlgSchaltuhr())
FORWARD(AZeichensatzExecute, OpenCharTab())
FORWARD(ASearchCommObjectExecute, JumpToObject())
FORWARD(ADownloadRs232StartExecute, DownloadRs232Start())
FORWARD(ADownloadRs232OptionsExecute, DownloadRs232Options())
FORWARD(APrintFileExecute, DruckeInDatei())
FORWARD(AGlobalParameterExecute, CreateDlgGlobalParameter())
FORWARD(AReconstructDeviceExecute, ReconstructDevice())
FORWARD(AReadDeviceImageExecute, ReadDeviceImage(true, ""))
FORWARD(AReconstructDeviceImageExecute, ReconstructDeviceImage(true, "", 0))
FORWARD(ARecoDataPrintToFileExecute, RecoDataPrintToFile())

#undef FORWARD

void TDM::AAutoSaveExecute()
{
    LOG_FKT_START("TDM::AAutoSaveExecute");
    if (FormMain == nullptr)
        return;
    FormMain->AutoSave();
}

void TDM::ADownloadRs232OptionsStartExecute()
{
    LOG_FKT_START("TDM::ADownloadRs232OptionsStartExecute");
    // The download starts only when DownloadRs232Options returns true; a false result ends the
    // command without a download.
    if (FormMain != nullptr && FormMain->DownloadRs232Options())
        FormMain->DownloadRs232Start();
}

// --- Handlers that do more ---

void TDM::AAboutExecute()
{
    LOG_FKT_START("TDM::AAboutExecute");
    // The about dialog is built from this data module and needs no main window.
    StartDlgInfoEx(0, MakeRecDlgInfoEx(*this));
}

void TDM::AOptionExecute()
{
    LOG_FKT_START("TDM::AOptionExecute");
    // Options need a main window, its host link from GetEts2Cdi and a current device instance. If
    // any of these is missing, the command does nothing.
    if (FormMain == nullptr || FormMain->GetEts2Cdi() == nullptr || FormMain->AktDevInst == nullptr)
        return;
    const TOptionsDialogFactory* factory = FormMain->GetFactories().Options;
    if (factory == nullptr)
        return;
    // The factory may yield no dialog, and then nothing is shown; otherwise the dialog is shown
    // modally through the UI service.
    if (auto dialog = factory->Create(FormMain, FormMain->AktDevInst, FormMain->GetEts2Cdi()))
        platform::Ui().ShowModal(*dialog);
}

void TDM::ASpracheExecute()
{
    LOG_FKT_START("TDM::ASpracheExecute");
    RecDlgDprache record = MakeRecDlgDprache(IniFileName);
    record.Mode = 1;
    // fLanguageChanged is set only when the language dialog returns true, and this file never
    // clears it.
    if (StartDlgSpracheinstellung(record))
        fLanguageChanged = true;
}

void TDM::A_DeviceHelpExecute()
{
    LOG_FKT_START("TDM::A_DeviceHelpExecute");
    platform::Ui().ShellOpen(HelpFileName, "");
}

void TDM::AVollzugriffExecute()
{
    LOG_FKT_START("TDM::AVollzugriffExecute");
    // The check mark, already toggled by Qt, is the requested level. SetHighAccess ignores it when
    // it equals the current one.
    SetHighAccess(AVollzugriff->isChecked());
}

void TDM::APreviewAlwaysOnTopExecute()
{
    LOG_FKT_START("TDM::APreviewAlwaysOnTopExecute");
    // The check state selects PreviewZOrder: -1 when checked and -2 when not. The preview is then
    // reopened.
    PreviewZOrder = APreviewAlwaysOnTop->isChecked() ? -1 : -2;
    if (FormMain != nullptr)
        FormMain->OpenPreview(false);
}

void TDM::APreviewShowDisplayOnlyExecute()
{
    LOG_FKT_START("TDM::APreviewShowDisplayOnlyExecute");
    if (FormMain != nullptr)
        FormMain->OpenPreview(true);
}

void TDM::APreviewSmallExecute()
{
    LOG_FKT_START("TDM::APreviewSmallExecute");
    // The small preview always forces display-only on, then reopens the preview the same way
    // APreviewShowDisplayOnly does.
    APreviewShowDisplayOnly->setChecked(true);
    if (FormMain != nullptr)
        FormMain->OpenPreview(true);
}

void TDM::ASchaltuhrEditorenExecute()
{
    LOG_FKT_START("TDM::ASchaltuhrEditorenExecute");
    if (FormMain == nullptr)
        return;
    // This runs each time the MSchaltuhrEditoren menu is about to show, because the main window
    // triggers this action then. The two editor entries are enabled from NeedDlgRaumtempSchaltuhr
    // and NeedDlgSchaltuhr at that moment.
    ARaumtempSchaltuhrEditor->setEnabled(FormMain->NeedDlgRaumtempSchaltuhr());
    ASchaltuhrEditor->setEnabled(FormMain->NeedDlgSchaltuhr());
}
