/*
 * Builds and runs the options dialog with three pages: the grid's look, general options, and the
 * device's hardware and download settings. Construction reads the optional device's ETS info for
 * its type number and the per-type settings key. It then builds the widgets, connects them, and
 * lets FormCreate fill them from the settings file, the device and the shared data module. Several
 * handlers write grid colours, line width, auto-size and column width straight into the data
 * module so the main window can preview them. FormCreate keeps the starting values, and Cancel
 * restores them. Ok applies the device text, character set, settings file, ETS data and device
 * flags, and marks the edit changed when the device itself changed.
 */
#include "dialogs/options/DlgOptionen.h"

#include "device/DataModuleWindowServices.h"
#include "device/InitSettingKey.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "climalib/ReglerFunktion.h"
#include "device/DeviceInstanz.h"
#include "device/SharedTextConstants.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "dialogs/options/OptionSettings.h"
#include "dialogs/options/OptionWidgets.h"
#include "dialogs/options/OptionsMessages.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/scenefunc/SzenenFunktion.h"
#include "platform/FileIo.h"
#include "platform/Cp1252.h"
#include "platform/SystemColors.h"
#include "platform/UiService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using platform::ToQString;

namespace {

// The four grid colours. Every panel, label, colour and kept-colour array here uses the order
// common, cell, title, read-only, and the row numbers passed to PnlColorDblClick index them in
// that order.
inline constexpr int ColorRows = 4;

std::string FolderOf(const std::string& path)
{
    // The trailing separator is kept: "dir/app.exe" gives "dir/". A bare file name gives "", so
    // the folders built from it become relative.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// 0x00BBGGRR of a chosen colour.
TColor ToTColor(const QColor& color)
{
    // The alpha is dropped. Red 0x12, green 0x34 and blue 0x56 give 0x00563412.
    return static_cast<TColor>((static_cast<unsigned>(color.blue()) << 16) | (static_cast<unsigned>(color.green()) << 8)
                               | static_cast<unsigned>(color.red()));
}

bool FileExists(const std::string& path)
{
    // An empty path counts as missing without asking the file system.
    return !path.empty() && platform::IsFile(path);
}

} // namespace

TDlgOptionen::TDlgOptionen(QWidget* owner, TEts2Cdi* link, TDeviceInstanz* device)
    : QDialog(owner), fLink(link), fDevice(device)
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (fDevice != nullptr) {
        // On a throw, fDeviceEtsInfo keeps its default state, and the type-number text and key
        // suffix below come from that.
        try {
            fDeviceEtsInfo = fDevice->GetDeviceEtsInfo();
        } catch (const std::exception&) {
            // Already reported by the device model; the dialog works without the type number.
        }
    }
    // Without a device the type number is empty, and the key suffix is whatever InitSetting::Word
    // makes of an empty string.
    fTypeNumberText = fDevice != nullptr ? fDeviceEtsInfo.TypeNumberText : std::string();
    fKeySuffix = InitSetting::Word(fTypeNumberText);
    // Without a data module the firmware and device-language folders stay empty.
    if (DM != nullptr) {
        const std::string dataFolder = FolderOf(DM->LongExeName) + DIR_PRODUCT + "/";
        fFirmwareFolder = dataFolder + DIR_FIRMWARE + "/";
        fDeviceLanguageFolder = dataFolder + DIR_DEVICE_LANGUAGE + "/";
    }
    // The widgets must exist before ConnectHandlers connects them. FormCreate runs after the
    // connections, so a box whose state it changes also runs its toggled handler.
    BuildForm();
    ConnectHandlers();
    FormCreate();
}

TDlgOptionen::~TDlgOptionen() = default;

std::int32_t TDlgOptionen::DeviceTextLcid() const
{
    // 0 when there is no device.
    return fDevice != nullptr ? fDevice->BlockRead().Marks.DeviceTextLcid : 0;
}

platform::HWND TDlgOptionen::MainWindow()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    // Handle 0 when there is no data module.
    return DM != nullptr ? DM->MainWindowHandle : 0;
}

// --- The form ---

void TDlgOptionen::BuildForm()
{
    setObjectName(QStringLiteral("DlgOptionen"));
    PageControl = new QTabWidget(this);
    TabSheetGrid = BuildPageGrid();
    TabSheetOption = BuildPageOption();
    TabSheetCompDown = BuildPageHardware();
    // The tabs start without titles. LadeTexte sets them later by looking each page up with
    // indexOf.
    PageControl->addTab(TabSheetGrid, QString());
    PageControl->addTab(TabSheetOption, QString());
    PageControl->addTab(TabSheetCompDown, QString());

    BtnOk = new QPushButton(this);
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(this);
    BtnHelp = new QPushButton(this);
    // The Help button is created disabled and nothing here enables it.
    BtnHelp->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
}

QWidget* TDlgOptionen::BuildPageGrid()
{
    auto* page = new QWidget;
    GBCols = new QGroupBox(page);
    CBGridAutoSize = new QCheckBox(GBCols);
    LabelGridColDefSize = new QLabel(GBCols);
    EditGridColDefSize = new QLineEdit(GBCols);
    EditGridColDefSize->setMaximumWidth(60);
    auto* cols = new QGridLayout(GBCols);
    cols->addWidget(CBGridAutoSize, 0, 0, 1, 2);
    cols->addWidget(LabelGridColDefSize, 1, 0);
    cols->addWidget(EditGridColDefSize, 1, 1);
    cols->setColumnStretch(2, 1);

    GBColor = new QGroupBox(page);
    auto* colors = new QGridLayout(GBColor);
    // The tables hold pointers to the member pointers, so the loop can create each panel and label
    // straight into its member.
    TColorPanel** panels[ColorRows] = {&PnlColorGridCommon, &PnlColorGridCell, &PnlColorGridTitle,
                                       &PnlColorGridCellReadOnly};
    TClickLabel** labels[ColorRows] = {&LabelColorGridCommon, &LabelColorGridCell, &LabelColorGridTitle,
                                       &LabelColorGridCellReadOnly};
    for (int row = 0; row < ColorRows; ++row) {
        *panels[row] = new TColorPanel(GBColor);
        *labels[row] = new TClickLabel(GBColor);
        colors->addWidget(*panels[row], row, 0);
        colors->addWidget(*labels[row], row, 1);
    }
    CBGridLine = new QCheckBox(GBColor);
    ButtonColorPreview = new QPushButton(GBColor);
    colors->addWidget(CBGridLine, ColorRows, 0, 1, 2);
    colors->addWidget(ButtonColorPreview, ColorRows + 1, 0, 1, 2, Qt::AlignLeft);
    colors->setColumnStretch(1, 1);

    GroupBoxCell = new QGroupBox(page);
    CheckBoxAutoCell = new QCheckBox(GroupBoxCell);
    LabelAutoCellRow = new QLabel(GroupBoxCell);
    EditAutoCellRow = new QLineEdit(GroupBoxCell);
    EditAutoCellRow->setMaximumWidth(60);
    auto* cell = new QGridLayout(GroupBoxCell);
    cell->addWidget(CheckBoxAutoCell, 0, 0, 1, 2);
    cell->addWidget(LabelAutoCellRow, 1, 0);
    cell->addWidget(EditAutoCellRow, 1, 1);
    cell->setColumnStretch(2, 1);

    GBGlobalParameter = new QGroupBox(page);
    CBShowGlobalParameterTag = new QCheckBox(GBGlobalParameter);
    (new QVBoxLayout(GBGlobalParameter))->addWidget(CBShowGlobalParameterTag);

    auto* layout = new QGridLayout(page);
    layout->addWidget(GBCols, 0, 0);
    layout->addWidget(GroupBoxCell, 1, 0);
    layout->addWidget(GBGlobalParameter, 2, 0);
    layout->addWidget(GBColor, 0, 1, 3, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TDlgOptionen::BuildPageOption()
{
    auto* page = new QWidget;
    CBAutoSave = new QCheckBox(page);
    UpDownAutoSave = new QSpinBox(page);
    // QSpinBox clamps any later setValue to this range. That is how GetRegData keeps a stored
    // minute count in range.
    UpDownAutoSave->setRange(AutoSaveMinutesMin, AutoSaveMinutesMax);
    LabelMinuten = new QLabel(page);
    LabelDBCheck = new QLabel(page);
    ButtonDBCheck = new QPushButton(page);

    GBInit = new QGroupBox(page);
    RBInitNone = new QRadioButton(GBInit);
    RBInitAsk = new QRadioButton(GBInit);
    RBInitFile = new QRadioButton(GBInit);
    // This is the starting choice. FormCreate checks the button that matches the stored mode.
    RBInitNone->setChecked(true);
    EditInitFile = new QLineEdit(GBInit);
    BtnInitFile = new QPushButton(GBInit);
    BtnInitFile->setFixedWidth(32);
    auto* init = new QGridLayout(GBInit);
    init->addWidget(RBInitNone, 0, 0, 1, 2);
    init->addWidget(RBInitAsk, 1, 0, 1, 2);
    init->addWidget(RBInitFile, 2, 0, 1, 2);
    init->addWidget(EditInitFile, 3, 0);
    init->addWidget(BtnInitFile, 3, 1);

    CBAskOverwrite = new QCheckBox(page);
    CBNoSystemFiles = new QCheckBox(page);
    CBShowDlgAbfrName = new QCheckBox(page);
    // These three boxes are never shown, but they still carry their stored values from GetRegData
    // to SetRegData.
    for (QCheckBox* hidden : {CBAskOverwrite, CBNoSystemFiles, CBShowDlgAbfrName})
        hidden->setVisible(false);

    auto* layout = new QGridLayout(page);
    layout->addWidget(CBAutoSave, 0, 0);
    layout->addWidget(UpDownAutoSave, 0, 1);
    layout->addWidget(LabelMinuten, 0, 2);
    layout->addWidget(LabelDBCheck, 1, 0);
    layout->addWidget(ButtonDBCheck, 1, 1, 1, 2);
    layout->addWidget(GBInit, 2, 0, 1, 4);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TDlgOptionen::BuildPageHardware()
{
    auto* page = new QWidget;
    GroupBoxFirmware = new QGroupBox(page);
    LabelIdUserFirm = new QLabel(GroupBoxFirmware);
    CbxIdUserFirm = new QComboBox(GroupBoxFirmware);
    CbxIdUserFirm->setMinimumWidth(160);
    LabelFileUserFirm = new QLabel(GroupBoxFirmware);
    PanelFileUserFirm = new QLabel(GroupBoxFirmware);
    PanelFileUserFirm->setFrameShape(QFrame::StyledPanel);
    PanelFileUserFirm->setFrameShadow(QFrame::Sunken);
    PanelFileUserFirm->setMinimumWidth(160);
    auto* firmware = new QGridLayout(GroupBoxFirmware);
    firmware->addWidget(LabelIdUserFirm, 0, 0);
    firmware->addWidget(CbxIdUserFirm, 0, 1);
    firmware->addWidget(LabelFileUserFirm, 1, 0);
    firmware->addWidget(PanelFileUserFirm, 1, 1);
    firmware->setColumnStretch(1, 1);

    GroupBoxDeviceLanguage = new QGroupBox(page);
    CbxDeviceLanguageName = new QComboBox(GroupBoxDeviceLanguage);
    // The filter lets a focus-in on the language box call CbxDeviceLanguageNameEnter. The box has
    // no signal for that.
    CbxDeviceLanguageName->installEventFilter(this);
    (new QVBoxLayout(GroupBoxDeviceLanguage))->addWidget(CbxDeviceLanguageName);

    GroupBoxDownload = new QGroupBox(page);
    LabelRepeat = new QLabel(GroupBoxDownload);
    EditRepeat = new QLineEdit(QStringLiteral("EditRepeat"), GroupBoxDownload);
    EditRepeat->setMaximumWidth(80);
    CheckBoxShowFwUpgradeMessage = new QCheckBox(GroupBoxDownload);
    CheckBoxAllTransfer = new QCheckBox(GroupBoxDownload);
    CheckBoxKeepUserParameter = new QCheckBox(GroupBoxDownload);
    CheckBoxKeepScenesParameter = new QCheckBox(GroupBoxDownload);
    auto* download = new QGridLayout(GroupBoxDownload);
    download->addWidget(LabelRepeat, 0, 0);
    download->addWidget(EditRepeat, 0, 1, Qt::AlignLeft);
    download->addWidget(CheckBoxShowFwUpgradeMessage, 1, 0, 1, 2);
    download->addWidget(CheckBoxAllTransfer, 2, 0, 1, 2);
    download->addWidget(CheckBoxKeepUserParameter, 3, 0, 1, 2);
    download->addWidget(CheckBoxKeepScenesParameter, 4, 0, 1, 2);
    download->setColumnStretch(1, 1);

    ButtonDefault = new QPushButton(page);
    auto* layout = new QGridLayout(page);
    layout->addWidget(GroupBoxFirmware, 0, 0);
    layout->addWidget(GroupBoxDeviceLanguage, 1, 0);
    layout->addWidget(GroupBoxDownload, 0, 1, 2, 1);
    layout->addWidget(ButtonDefault, 2, 1, Qt::AlignRight);
    layout->setRowStretch(3, 1);
    return page;
}

void TDlgOptionen::ConnectHandlers()
{
    // Ok always closes with IDOK after BtnOkClick, whatever BtnOkClick did or left undone.
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        BtnOkClick();
        done(platform::IDOK);
    });
    // Cancel, Escape and closing the window all go through reject, so the kept grid values are
    // restored in every case.
    connect(BtnCancel, &QPushButton::clicked, this, &TDlgOptionen::reject);
    TColorPanel* panels[ColorRows] = {PnlColorGridCommon, PnlColorGridCell, PnlColorGridTitle,
                                      PnlColorGridCellReadOnly};
    TClickLabel* labels[ColorRows] = {LabelColorGridCommon, LabelColorGridCell, LabelColorGridTitle,
                                      LabelColorGridCellReadOnly};
    for (int row = 0; row < ColorRows; ++row) {
        // A double-click on a colour panel and a single click on its label both open the colour
        // chooser for the same row.
        connect(panels[row], &TColorPanel::doubleClicked, this, [this, row] { PnlColorDblClick(row); });
        connect(labels[row], &TClickLabel::clicked, this, [this, row] { PnlColorDblClick(row); });
    }
    connect(ButtonColorPreview, &QPushButton::clicked, this, &TDlgOptionen::ButtonColorPreviewClick);
    connect(CBGridLine, &QCheckBox::toggled, this, &TDlgOptionen::CBGridLineClick);
    connect(CBGridAutoSize, &QCheckBox::toggled, this, &TDlgOptionen::CBGridAutoSizeClick);
    connect(CheckBoxAutoCell, &QCheckBox::toggled, this, &TDlgOptionen::CheckBoxAutoCellClick);
    connect(CBShowGlobalParameterTag, &QCheckBox::toggled, this, &TDlgOptionen::CBShowGlobalParameterTagClick);
    connect(CBAutoSave, &QCheckBox::toggled, this, &TDlgOptionen::CBAutoSaveClick);
    // The minutes are only kept here. They reach the data module on Ok.
    connect(UpDownAutoSave, &QSpinBox::valueChanged, this, [this](int minutes) { fAutoSaveMinuten = minutes; });
    // toggled fires for the button losing its check as well as for the one gaining it. RBInitClick
    // ignores the call with false.
    connect(RBInitNone, &QRadioButton::toggled, this, [this](bool on) { RBInitClick(imKeine, on); });
    connect(RBInitAsk, &QRadioButton::toggled, this, [this](bool on) { RBInitClick(imBenutzerFragen, on); });
    connect(RBInitFile, &QRadioButton::toggled, this, [this](bool on) { RBInitClick(imDatei, on); });
    connect(EditInitFile, &QLineEdit::textChanged, this, &TDlgOptionen::EditInitFileChange);
    connect(BtnInitFile, &QPushButton::clicked, this, &TDlgOptionen::BtnInitFileClick);
    connect(ButtonDBCheck, &QPushButton::clicked, this, &TDlgOptionen::ButtonDBCheckClick);
    // activated fires only on the user's choice, not on index changes made by code.
    connect(CbxIdUserFirm, &QComboBox::activated, this, &TDlgOptionen::CbxIdUserFirmChange);
    connect(CbxDeviceLanguageName, &QComboBox::activated, this, &TDlgOptionen::CbxDeviceLanguageNameChange);
    connect(ButtonDefault, &QPushButton::clicked, this, &TDlgOptionen::ButtonDefaultClick);
    for (QLineEdit* edit : {EditGridColDefSize, EditAutoCellRow, EditRepeat})
        edit->installEventFilter(this);
}

bool TDlgOptionen::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-in is handled for the column-width edit and the language box. Focus-out is handled for
    // the three number edits.
    if (event->type() == QEvent::FocusIn) {
        if (watched == EditGridColDefSize)
            EditGridColDefSizeEnter();
        else if (watched == CbxDeviceLanguageName)
            CbxDeviceLanguageNameEnter();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == EditGridColDefSize)
            EditGridColDefSizeExit();
        else if (watched == EditAutoCellRow)
            EditAutoCellRowExit();
        else if (watched == EditRepeat)
            EditRepeatExit();
    }
    // Every event is passed on, so the watched widgets still receive their focus changes.
    return QDialog::eventFilter(watched, event);
}

void TDlgOptionen::FormCreate()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    // Without a data module the form keeps the states it was built with.
    if (DM == nullptr)
        return;
    // GetRegData must come first: it sets fInitModus and the data module's grid values that the
    // code below reads.
    GetRegData();
    GetEtsRegData();
    GetSystemFlags();
    LadeTexte();

    ShowColors();
    // The handler is called directly because setChecked emits toggled only on a change. It writes
    // the width back as 0 or 1, so a stored width of 3 becomes 1 before it is kept.
    CBGridLine->setChecked(DM->GridLineWidth > 0);
    CBGridLineClick();
    // The kept values are taken after GetRegData has written the settings file's auto-size and
    // column width into the data module. Cancel therefore restores those.
    fKeptColors[0] = DM->GridColorCommon;
    fKeptColors[1] = DM->GridColorCell;
    fKeptColors[2] = DM->GridColorTitle;
    fKeptColors[3] = DM->GridColorCellReadOnly;
    fKeptGridLines = DM->GridLineWidth;
    fKeptGridAutoSize = DM->fGridAutoSize;
    fKeptColDefSize = DM->GridColDefWidth;

    // The global-parameter group is shown only when the data module enables global parameters.
    GBGlobalParameter->setVisible(false);
    CBShowGlobalParameterTag->setVisible(false);
    if (DM->fEnableGlobalParameter) {
        GBGlobalParameter->setVisible(true);
        CBShowGlobalParameterTag->setVisible(true);
        CBShowGlobalParameterTag->setChecked(DM->fShowGlobalParameterTag);
        CBShowGlobalParameterTagClick();
    }

    if (fInitModus == imKeine)
        RBInitNone->setChecked(true);
    else if (fInitModus == imBenutzerFragen)
        RBInitAsk->setChecked(true);
    else if (fInitModus == imDatei)
        RBInitFile->setChecked(true);
    // RBInitNone is already checked from the build, so checking it again emits nothing. The edit
    // and button states are therefore set here and not by RBInitClick. For any other mode value,
    // none of these changes is made.
    if (fInitModus == imKeine || fInitModus == imBenutzerFragen || fInitModus == imDatei) {
        EditInitFile->setEnabled(fInitModus == imDatei);
        BtnInitFile->setEnabled(fInitModus == imDatei);
    }

    if (fDevice != nullptr) {
        TDataBasis* own = fDevice->GetDevice();
        TDataBasis* regler = fDevice->GetPointerFromDatenTyp(own, static_cast<std::int16_t>(DT_REGLER_FUNKTION));
        TDataBasis* szenen = fDevice->GetPointerFromDatenTyp(own, static_cast<std::int16_t>(DT_SZENEN_FUNKTION));
        // Each keep box is enabled only when the device has an object of the matching type, a
        // regulation function or a scene function.
        CheckBoxKeepUserParameter->setEnabled(dynamic_cast<TReglerFunktion*>(regler) != nullptr);
        CheckBoxKeepScenesParameter->setEnabled(dynamic_cast<TSzenenFunktion*>(szenen) != nullptr);
    }
}

void TDlgOptionen::LadeTexte()
{
    setWindowTitle(ToQString(Spredit::Text9074));
    BtnOk->setText(ToQString(Spredit::Text9011));
    BtnCancel->setText(ToQString(Spredit::Text9008));
    BtnHelp->setText(ToQString(Spredit::Text9012));
    PageControl->setTabText(PageControl->indexOf(TabSheetGrid), ToQString(Spredit::Text9088));
    PageControl->setTabText(PageControl->indexOf(TabSheetOption), ToQString(Spredit::Text9089));
    PageControl->setTabText(PageControl->indexOf(TabSheetCompDown), ToQString(Sprsysfunc::Text11065));

    GBCols->setTitle(ToQString(Spredit::Text9086));
    CBGridAutoSize->setText(ToQString(Spredit::Text9085));
    LabelGridColDefSize->setText(ToQString(Spredit::Text9084));
    GBColor->setTitle(ToQString(Spredit::Text9078));
    LabelColorGridCommon->setText(ToQString(Spredit::Text9081));
    LabelColorGridCell->setText(ToQString(Spredit::Text9079));
    LabelColorGridTitle->setText(ToQString(Spredit::Text9082));
    LabelColorGridCellReadOnly->setText(ToQString(Spredit::Text9080));
    CBGridLine->setText(ToQString(Spredit::Text9087));
    ButtonColorPreview->setText(ToQString(Spredit::Text9083));
    GroupBoxCell->setTitle(ToQString(Spredit::Text9003));
    CheckBoxAutoCell->setText(ToQString(Spredit::Text9004));
    LabelAutoCellRow->setText(ToQString(Spredit::Text9005));
    GBGlobalParameter->setTitle(ToQString(Spredit::Text9290));
    CBShowGlobalParameterTag->setText(ToQString(Spredit::Text9291));

    CBAutoSave->setText(ToQString(Spredit::Text9076));
    LabelMinuten->setText(ToQString(Spredit::Text9073));
    LabelDBCheck->setText(ToQString(Spredit::Text9075));
    ButtonDBCheck->setText(ToQString(Spredit::Text9239));
    GBInit->setTitle(ToQString(Sprsysfunc::Text11061));
    RBInitNone->setText(ToQString(Sprsysfunc::Text11062));
    RBInitAsk->setText(ToQString(Sprsysfunc::Text11063));
    RBInitFile->setText(ToQString(Sprsysfunc::Text11064));
    BtnInitFile->setText(QStringLiteral("..."));

    GroupBoxFirmware->setTitle(ToQString(Sprsysfunc::Text11043));
    LabelIdUserFirm->setText(ToQString(Sprsysfunc::Text11067));
    LabelFileUserFirm->setText(ToQString(Sprsysfunc::Text11066));
    GroupBoxDeviceLanguage->setTitle(ToQString(Sprsysfunc::Text11047));
    GroupBoxDownload->setTitle(ToQString(Sprsysfunc::Text11068));
    LabelRepeat->setText(ToQString(Sprsysfunc::Text11070));
    CheckBoxShowFwUpgradeMessage->setText(ToQString(Sprsysfunc::Text11080));
    CheckBoxAllTransfer->setText(ToQString(Sprsysfunc::Text11069));
    CheckBoxKeepUserParameter->setText(ToQString(Sprsysfunc::Text11081));
    CheckBoxKeepScenesParameter->setText(ToQString(Sprsysfunc::Text11114));
    ButtonDefault->setText(ToQString(Spredit::Text9036));
}

// --- Settings file ---

void TDlgOptionen::GetRegData()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    // fStored keeps the values read, together with the grid look, and is handed to
    // WriteOptionSettings on Ok.
    const TOptionSettings values = ReadOptionSettings(DM->IniFileName, fTypeNumberText);
    fStored = {values, ReadGridLook(DM->IniFileName)};
    CBAskOverwrite->setChecked(values.AskOverwrite);
    CBNoSystemFiles->setChecked(values.NoSysFile);
    CBAutoSave->setChecked(values.AutoSave);
    CBShowDlgAbfrName->setChecked(values.ShowDlgAbfrName);

    DM->fGridAutoSize = values.GridAutoSize;
    CBGridAutoSize->setChecked(values.GridAutoSize);
    DM->GridColDefWidth = values.GridColDefSize;
    EditGridColDefSize->setText(QString::number(values.GridColDefSize));
    // Called directly so that the enabled state of the column-width edit follows the box even when
    // setChecked did not toggle it.
    CBGridAutoSizeClick();

    DM->fTableAutoCellActivate = values.TableAutoCellActivate;
    CheckBoxAutoCell->setChecked(values.TableAutoCellActivate);
    CheckBoxAutoCellClick();
    DM->TableAutoCellActivateRow = values.TabelAutoCellActivateRowNumber;
    // The row is stored counting from 0 and shown counting from 1: a stored 0 shows as "1".
    // SetRegData subtracts the one again.
    EditAutoCellRow->setText(QString::number(values.TabelAutoCellActivateRowNumber + 1));

    fInitModus = values.Modus;
    fInitFile = values.InitFileCreate;
    EditInitFile->setText(ToQString(values.InitFileCreate));
    fInitFileUser = values.InitFileCreateUser;

    fAutoSave = values.AutoSave;
    CBAutoSave->setChecked(values.AutoSave);
    UpDownAutoSave->setValue(values.AutoSaveMinuten);
    // Read back from the spin box, so a stored value outside its range is kept clamped.
    fAutoSaveMinuten = UpDownAutoSave->value();

    fShowGlobalParameterTag = values.ShowGlobalParameterTag;
    CBShowGlobalParameterTag->setChecked(values.ShowGlobalParameterTag);
    PageControl->setCurrentIndex(PageFromStored(values.DlgOptRegKarte));
}

void TDlgOptionen::SetRegData()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    TOptionSettings values;
    values.AskOverwrite = CBAskOverwrite->isChecked();
    values.NoSysFile = CBNoSystemFiles->isChecked();
    values.ShowDlgAbfrName = CBShowDlgAbfrName->isChecked();
    values.GridAutoSize = DM->fGridAutoSize;
    values.GridColDefSize = DM->GridColDefWidth;
    DM->fTableAutoCellActivate = CheckBoxAutoCell->isChecked();
    values.TableAutoCellActivate = DM->fTableAutoCellActivate;
    // The text goes through AutoCellRowFromText and then loses one: "3" is stored as row 2.
    DM->TableAutoCellActivateRow = AutoCellRowFromText(platform::FromQString(EditAutoCellRow->text())) - 1;
    values.TabelAutoCellActivateRowNumber = DM->TableAutoCellActivateRow;
    // TGridLook takes the colours as common, title, cell, read-only, which is not the ColorRows
    // order.
    const TGridLook look{DM->GridColorCommon, DM->GridColorTitle, DM->GridColorCell, DM->GridColorCellReadOnly,
                         DM->GridLineWidth};

    // DecideInitFile picks the stored mode and whether the file path is written. When it reports
    // the file missing, the path is shown in a warning first.
    const TInitDecision init = DecideInitFile(fInitModus, FileExists(fInitFile));
    if (init.FileMissing)
        platform::MessageBox(Sprsysfunc::Text11059 + Spredit::Text9137 + "\n" + fInitFile + "\n" + Spredit::Text9032,
                             Spredit::Text9099, platform::MB_ICONEXCLAMATION | platform::MB_OK);
    values.Modus = init.Mode;
    values.InitFileCreate = fInitFile;

    values.AutoSave = fAutoSave;
    values.AutoSaveMinuten = fAutoSaveMinuten;
    values.ShowGlobalParameterTag = fShowGlobalParameterTag;
    const int page = PageControl->currentIndex();
    // Any page other than Optionen or Hardware is stored as PageTabelle.
    values.DlgOptRegKarte = page == PageOptionen || page == PageHardware ? page : PageTabelle;
    WriteOptionSettings(DM->IniFileName, fTypeNumberText, values, look, init.WriteFile, fStored);
}

// --- Device flags ---

void TDlgOptionen::GetSystemFlags()
{
    auto* talvo = dynamic_cast<TDeviceInstanzTalvo*>(fDevice);
    // Only this device kind has system flags. For any other device the download boxes keep their
    // built states.
    if (talvo == nullptr)
        return;
    bool flags[6] = {};
    // Six flags are read, but only the first three are shown.
    talvo->GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    fShownFlags = {flags[0], flags[1], flags[2]};
    const TFlagBoxes boxes = BoxesFromFlags(fShownFlags);
    CheckBoxAllTransfer->setChecked(boxes.AllTransfer);
    CheckBoxKeepUserParameter->setChecked(boxes.KeepUserParameter);
    CheckBoxKeepScenesParameter->setChecked(boxes.KeepScenesParameter);
}

bool TDlgOptionen::SetSystemFlags()
{
    auto* talvo = dynamic_cast<TDeviceInstanzTalvo*>(fDevice);
    if (talvo == nullptr)
        return false;
    bool flags[6] = {};
    // The flags are read again so the last three go back unchanged.
    talvo->GetSystemFlags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    const TShownFlags shown = FlagsFromBoxes({CheckBoxAllTransfer->isChecked(), CheckBoxKeepUserParameter->isChecked(),
                                              CheckBoxKeepScenesParameter->isChecked()});
    // When the boxes match the device, nothing is written and false keeps the edit from being
    // marked changed.
    if (shown == TShownFlags{flags[0], flags[1], flags[2]})
        return false;
    talvo->SetSystemFlags(shown.DownloadAll, shown.UserDeviceParam, shown.Szenenfunktion, flags[3], flags[4], flags[5]);
    return true;
}

// --- OK and Cancel ---

void TDlgOptionen::BtnOkClick()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM == nullptr)
        return;
    // An empty box (no entry matched the stored language) changes nothing.
    const std::string language = platform::FromQString(CbxDeviceLanguageName->currentText());
    // The device text and character set are changed before any setting is written. Their results
    // decide the modified mark below.
    fDeviceTextChanged = ChangeDeviceText(language);
    const bool characterSetChanged = ChangeCharacterSet(language);

    DM->GridLineWidth = CBGridLine->isChecked() ? 1 : 0;
    // The main window reloads colours and sizes from the data module, now holding the dialog's
    // values.
    platform::SendMessage(MainWindow(), options::WM_USER_LOADCOLOR, 0, 0);
    platform::SendMessage(MainWindow(), options::WM_USER_LOADSIZE, 0, 0);
    // Brings the dialog back to the front once the main window has handled the messages sent to
    // it.
    raise();

    SetRegData();
    SetEtsRegData();
    const bool flagsChanged = SetSystemFlags();
    // The device's texts, character set or switches changed: the edit is marked changed.
    if (fDeviceTextChanged || characterSetChanged || flagsChanged)
        platform::SendMessage(MainWindow(), WM_USER_SETMODIFIED, 0, 0);

    DM->fAutoSave = fAutoSave;
    DM->AutoSaveMinutes = fAutoSaveMinuten;
    // The timer is restarted with the new flag and minute count.
    DM->StartTimerAutoSave(fAutoSave);
    // The old value is compared before it is overwritten, so the views are refreshed only when the
    // tag's visibility really changed. The refresh is posted, not sent.
    if (DM->fShowGlobalParameterTag != fShowGlobalParameterTag)
        platform::PostMessage(MainWindow(), WM_USER_UPDATEALLVIEWS, static_cast<platform::WPARAM>(-1),
                              static_cast<platform::LPARAM>(-1));
    DM->fShowGlobalParameterTag = fShowGlobalParameterTag;
}

void TDlgOptionen::BtnCancelClick()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM == nullptr)
        return;
    // All grid values written by the preview handlers are set back to what FormCreate kept, and
    // the main window reloads its colours.
    DM->GridColorCommon = fKeptColors[0];
    DM->GridColorCell = fKeptColors[1];
    DM->GridColorTitle = fKeptColors[2];
    DM->GridColorCellReadOnly = fKeptColors[3];
    DM->GridLineWidth = fKeptGridLines;
    DM->fGridAutoSize = fKeptGridAutoSize;
    DM->GridColDefWidth = fKeptColDefSize;
    platform::SendMessage(MainWindow(), options::WM_USER_LOADCOLOR, 0, 0);
}

void TDlgOptionen::reject()
{
    BtnCancelClick();
    done(platform::IDCANCEL);
}

// --- Page "Tabelle" ---

TColor* TDlgOptionen::GridColor(int row) const
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    // row must be 0 to 3. PnlColorDblClick checks it, and ShowColors stays within the range.
    TColor* colors[ColorRows] = {&DM->GridColorCommon, &DM->GridColorCell, &DM->GridColorTitle,
                                 &DM->GridColorCellReadOnly};
    return colors[row];
}

TColorPanel* TDlgOptionen::ColorPanel(int row) const
{
    TColorPanel* panels[ColorRows] = {PnlColorGridCommon, PnlColorGridCell, PnlColorGridTitle,
                                      PnlColorGridCellReadOnly};
    return panels[row];
}

void TDlgOptionen::ShowColors()
{
    for (int row = 0; row < ColorRows; ++row)
        ColorPanel(row)->SetColor(platform::ToQColor(*GridColor(row), palette()));
}

void TDlgOptionen::PnlColorDblClick(int row)
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM == nullptr || row < 0 || row >= ColorRows)
        return;
    QColor color = platform::ToQColor(*GridColor(row), palette());
    // Light yellow (0x00E1FFFF) and the tooltip background as the custom colours.
    const std::vector<QColor> custom{QColor(0xFF, 0xFF, 0xE1), platform::ToQColor(clInfoBk, palette())};
    // A cancelled chooser leaves both the data module and the panel untouched.
    if (!platform::Ui().ChooseColor(color, custom))
        return;
    *GridColor(row) = ToTColor(color);
    ColorPanel(row)->SetColor(color);
}

void TDlgOptionen::ButtonColorPreviewClick()
{
    // The main window redraws with the colours now in the data module. The dialog is then raised
    // and activated again so it stays in use.
    platform::SendMessage(MainWindow(), options::WM_USER_LOADCOLOR, 0, 0);
    raise();
    activateWindow();
}

void TDlgOptionen::CBGridLineClick()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM != nullptr)
        DM->GridLineWidth = CBGridLine->isChecked() ? 1 : 0;
}

void TDlgOptionen::CBGridAutoSizeClick()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM != nullptr)
        DM->fGridAutoSize = CBGridAutoSize->isChecked();
    // The fixed column width is editable only while auto-size is off.
    EditGridColDefSize->setEnabled(!CBGridAutoSize->isChecked());
    LabelGridColDefSize->setEnabled(!CBGridAutoSize->isChecked());
}

void TDlgOptionen::EditGridColDefSizeEnter()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM != nullptr)
        fColDefSizeOnEnter = DM->GridColDefWidth;
}

void TDlgOptionen::EditGridColDefSizeExit()
{
    TDataModuleWindowServices* const DM = CurrentDataModule();
    if (DM == nullptr)
        return;
    // "abc" leaves the width as it was when the edit got focus. The edit's text is not corrected.
    DM->GridColDefWidth =
        ColumnWidthFromText(platform::FromQString(EditGridColDefSize->text())).value_or(fColDefSizeOnEnter);
}

void TDlgOptionen::CheckBoxAutoCellClick()
{
    // The row edit is usable only while automatic cell activation is on.
    EditAutoCellRow->setEnabled(CheckBoxAutoCell->isChecked());
    LabelAutoCellRow->setEnabled(CheckBoxAutoCell->isChecked());
}

void TDlgOptionen::EditAutoCellRowExit()
{
    // The text is replaced by the number AutoCellRowFromText makes of it, so the field shows the
    // row SetRegData will store.
    EditAutoCellRow->setText(QString::number(AutoCellRowFromText(platform::FromQString(EditAutoCellRow->text()))));
}

void TDlgOptionen::CBShowGlobalParameterTagClick()
{
    // The value is kept here and reaches the data module on Ok.
    fShowGlobalParameterTag = CBShowGlobalParameterTag->isChecked();
}

// --- Page "Optionen" ---

void TDlgOptionen::CBAutoSaveClick()
{
    // The value is kept here and reaches the data module on Ok.
    fAutoSave = CBAutoSave->isChecked();
}

void TDlgOptionen::RBInitClick(std::int32_t mode, bool checked)
{
    // Only the call for the newly checked button changes the mode.
    if (!checked)
        return;
    fInitModus = mode;
    EditInitFile->setEnabled(mode == imDatei);
    BtnInitFile->setEnabled(mode == imDatei);
}

void TDlgOptionen::EditInitFileChange()
{
    // Each change of the text updates the path that SetRegData checks and writes.
    fInitFile = platform::FromQString(EditInitFile->text());
}

void TDlgOptionen::BtnInitFileClick()
{
    auto* talvo = dynamic_cast<TDeviceInstanzTalvo*>(fDevice);
    // Only a missing device stops the file dialog. A device of another kind gives an empty name in
    // the filter.
    if (fDevice == nullptr)
        return;
    const std::string name = talvo != nullptr ? talvo->GetDeviceName() : std::string();
    platform::TFileDialogInfo info;
    // With suffix "abc" and name "Dev", the filter starts "Dev (*.abc)|*.abc|", followed by
    // Text11071.
    info.Filter = name + " (*." + fKeySuffix + ")|*." + fKeySuffix + "|" + Sprsysfunc::Text11071;
    info.DefaultExt = fKeySuffix;
    info.FileName = fInitFileUser;
    info.Title = fTypeNumberText + ":" + Sprsysfunc::Text11072;
    // A cancelled file dialog keeps the current path.
    if (!platform::Ui().OpenFileDialog(info))
        return;
    fInitFile = info.FileName;
    // setText also fires textChanged, so EditInitFileChange stores the same path again.
    EditInitFile->setText(ToQString(info.FileName));
}

void TDlgOptionen::ButtonDBCheckClick()
{
    platform::SendMessage(MainWindow(), options::WM_USER_ETSOBJEKTCHECK, 0, 0);
}

// --- Page "Hardware" ---

void TDlgOptionen::EditRepeatExit()
{
    const std::optional<std::int32_t> number = WholeNumber(platform::FromQString(EditRepeat->text()));
    // Text that is no whole number is replaced by fMaxRepeat: "x" shows fMaxRepeat, and "5" stays
    // "5".
    EditRepeat->setText(QString::number(number.value_or(fMaxRepeat)));
}
