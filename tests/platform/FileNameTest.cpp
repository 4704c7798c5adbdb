/*
 * Tests the conversion between program file names, which are code-page bytes from
 * platform::FromQString, and file-system names in the current C locale. QFile::encodeName and
 * decodeName serve as the reference throughout. Each parameterised fixture sets its locale through
 * ScopedLocale for the test's lifetime and skips when the locale is not installed.
 * FileNameInLocale checks every byte and the sample names. FileNameRoad writes a file, finds and
 * picks it in the program's open and save dialogs, and reads it back. Those dialogs block in their
 * own event loop, so the helpers act from QTimer callbacks, armed before each dialog call, that
 * poll for the modal QFileDialog and click or type as a person would. Two last tests cover a name
 * the code page cannot hold and the trace log's file name.
 */
#include "platform/FileName.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/QtUiService.h"
#include "platform/TraceLog.h"
#include "tests/platform/FileNameCases.h"
#include "tests/support/TempDir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <dirent.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace filenametest;

// The C library's locale set for the test's lifetime; the former one comes back.
class ScopedLocale {
public:
    // Copied into a std::string at once because the pointer setlocale returns may be overwritten
    // by the next setlocale call.
    explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        // setlocale returns null for a locale that is not installed and then leaves the current
        // one in place.
        held_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    // A copy would restore the former locale a second time, after another one may have been set.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool Held() const { return held_; }

private:
    std::string previous_;
    bool held_ = false;
};

// The names in the folder, as the file system holds their bytes.
std::vector<std::string> FileSystemEntries(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened yields an empty list. readdir gives no order, but the tests
    // compare against a single entry.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // d_name holds the raw bytes of the name, untouched by any conversion; that is what
            // the tests check.
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

std::string Bytes(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// Acts on the program's file dialog as soon as it runs; gives up (and closes whatever is modal)
// when none came up in time.
void WhenFileDialogShown(std::function<void(QFileDialog&)> act, QDeadlineTimer deadline = QDeadlineTimer(20000))
{
    // Polls every 10 ms. A miss re-arms the same wait with the same deadline, so the 20 s limit
    // covers all the retries together. The timer fires inside the modal loop of the dialog call
    // that follows the arming.
    QTimer::singleShot(10, [act = std::move(act), deadline]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            act(*dialog);
            return;
        }
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "awaited the file dialog for 20 s";
            // Closing the modal widget ends the blocking dialog call, so a missing dialog fails
            // the test instead of hanging it.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        WhenFileDialogShown(std::move(act), deadline);
    });
}

// True once the dialog's file list shows the name (awaited up to 10 s).
bool Lists(QFileDialog& dialog, const QString& name)
{
    // "treeView" is the object name of the file list in Qt's widget-based file dialog; without it
    // the name counts as not listed.
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return false;
    // The list fills after the dialog opens, so qWaitFor keeps processing events and rechecks for
    // up to 10 s.
    return QTest::qWaitFor(
        [&] {
            const QAbstractItemModel* model = view->model();
            // Compares the display text of column 0 under the shown folder with the name, exactly.
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                if (model->index(row, 0, view->rootIndex()).data().toString() == name)
                    return true;
            return false;
        },
        10000);
}

// The button that takes the dialog's choice (Open or Save).
QPushButton* AcceptButton(QFileDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (buttons == nullptr)
        return nullptr;
    // An open dialog has an Open button and a save dialog a Save button; whichever exists is
    // taken.
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    return open != nullptr ? open : buttons->button(QDialogButtonBox::Save);
}

// Clicks the name in the dialog's file list, then the button that takes it, as a person does.
void ClickListedAndAccept(QFileDialog& dialog, const QString& name)
{
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    QModelIndex listed;
    // If several rows match, the last one wins.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        if (model->index(row, 0, view->rootIndex()).data().toString() == name)
            listed = model->index(row, 0, view->rootIndex());
    ASSERT_TRUE(listed.isValid()) << "not listed: " << name.toStdString();
    // The row is scrolled into view first because the click goes to its on-screen rectangle.
    view->scrollTo(listed);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(listed).center());
    QPushButton* accept = AcceptButton(dialog);
    ASSERT_NE(accept, nullptr);
    // The button enables only once the selection has been processed, so the click waits for that.
    ASSERT_TRUE(QTest::qWaitFor([accept] { return accept->isEnabled(); }, 10000)) << "the button stays disabled";
    QTest::mouseClick(accept, Qt::LeftButton);
}

// Types the name into the dialog's name field as a person does and presses Enter.
void TypeAndAccept(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->clear();
    // Key by key, with the character each key gives (keyClicks knows ASCII only).
    for (const QChar c : name) {
        // For letters the upper-case code point equals the Qt key code; for other characters it is
        // only a code. What the line edit inserts comes from the text argument, which holds the
        // character itself.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        // Shift goes with upper-case letters only, as on a keyboard.
        const Qt::KeyboardModifiers modifiers = c.isLetter() && c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, edit, key, QString(c), modifiers);
        QTest::sendKeyEvent(QTest::Release, edit, key, QString(c), modifiers);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    // A dialog that did not take the name would wait for ever: it is cancelled and the test fails.
    QTimer::singleShot(10000, &dialog, [&dialog, edit] {
        if (!dialog.isVisible())
            return;
        const QPushButton* ok = AcceptButton(dialog);
        ADD_FAILURE() << "the dialog did not take the name " << edit->text().toStdString() << " (its button "
                      << (ok != nullptr && ok->isEnabled() ? "enabled" : "disabled") << ")";
        dialog.reject();
    });
}

// --- The conversion, in every locale the tests know -------------------------------------------

class FileNameInLocale : public testing::TestWithParam<const char*> {
protected:
    // A skip from SetUp also skips the test body; the locale stays set until the fixture is
    // destroyed.
    void SetUp() override
    {
        locale_.emplace(GetParam());
        if (!locale_->Held())
            GTEST_SKIP() << "the locale " << GetParam() << " is not installed (scripts/setup generates it)";
    }
    std::optional<ScopedLocale> locale_;
};

TEST_P(FileNameInLocale, EveryCodePageCharacterGoesOutAsTheLocaleEncodesItAndComesBack)
{
    // Byte 0 is left out because a file name cannot hold NUL; the x and y around the byte keep it
    // inside a name.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string name = std::string("x") + static_cast<char>(byte) + "y";
        const std::optional<std::string> encoded = platform::FileSystemName(name);
        ASSERT_TRUE(encoded) << "byte " << byte;
        // The reference is Qt's locale encoding of the Unicode reading of the same program bytes.
        EXPECT_EQ(*encoded, Bytes(QFile::encodeName(platform::ToQString(name)))) << "byte " << byte;
        EXPECT_EQ(platform::ProgramName(*encoded), name) << "byte " << byte;
        // The way back is also checked from the QString that Qt's decodeName makes of the encoded
        // bytes.
        EXPECT_EQ(platform::ProgramName(QFile::decodeName(QByteArray::fromStdString(*encoded))), name);
    }
    for (const TNameCase& name : Names()) {
        const std::string program = platform::FromQString(name.Unicode);
        EXPECT_EQ(platform::FileSystemName(program), Bytes(QFile::encodeName(name.Unicode))) << name.Label;
        EXPECT_EQ(platform::ProgramName(Bytes(QFile::encodeName(name.Unicode))), program) << name.Label;
    }
}

TEST_P(FileNameInLocale, ANameTheCodePageCannotHoldIsRefusedWithAMessageThatNamesIt)
{
    // The characters of this name lie outside the code page.
    const QString polish = QString::fromUtf8("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA.bu18"); // Lodz with its accents
    EXPECT_FALSE(platform::ProgramName(polish));
    // The same name is refused both as Unicode and as the locale's bytes.
    EXPECT_FALSE(platform::ProgramName(Bytes(QFile::encodeName(polish))));
    try {
        platform::ProgramNameOf(polish);
        ADD_FAILURE() << "no refusal";
    } catch (const platform::TFileNameError& refusal) {
        // The refusal's text, in program bytes, must contain a piece of the name, so the user can
        // tell which file it was.
        EXPECT_NE(refusal.Text().find("\xF3"
                                      "d"),
                  std::string::npos)
            << refusal.Text();
        // The message shown to the user ends with the whole Unicode name.
        EXPECT_TRUE(platform::UnusableNameMessage(polish).endsWith(polish));
    }
    // A byte that is no text in the locale's encoding (an old export's name) is no name either.
    EXPECT_FALSE(platform::ProgramName(std::string_view("Vorlage T\xFCr.bu18")));
    // std::string_view selects the overload that takes file-system bytes rather than a QString.
    EXPECT_THROW(platform::ProgramNameOf(std::string_view("T\xFCr")), platform::TFileNameError);
}

// gtest test names allow only letters, digits and underscores, so '.' and '-' become '_':
// "de_DE.UTF-8" becomes "de_DE_UTF_8".
INSTANTIATE_TEST_SUITE_P(Locales, FileNameInLocale, testing::Values("C.UTF-8", "de_DE.UTF-8", "C", "POSIX"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.' || c == '-')
                                     c = '_';
                             return name;
                         });

// --- The roads through the file system and the program's file dialog -----------------------------

struct TRoadCase {
    TNameCase Name;
    const char* Locale;
};

// Every sample name in each of three locales gives 7 × 3 = 21 cases.
std::vector<TRoadCase> Roads()
{
    std::vector<TRoadCase> cases;
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "C"})
        for (const TNameCase& name : Names())
            cases.push_back({name, locale});
    return cases;
}

class FileNameRoad : public testing::TestWithParam<TRoadCase> {
protected:
    void SetUp() override
    {
        locale_.emplace(GetParam().Locale);
        if (!locale_->Held())
            GTEST_SKIP() << "the locale " << GetParam().Locale << " is not installed (scripts/setup generates it)";
    }

    // The extension matches the dialogs' filter, so the file is listed.
    QString Unicode() const { return GetParam().Name.Unicode + QStringLiteral(".bu18"); }
    std::string Program() const { return platform::FromQString(Unicode()); }
    // The trailing slash lets a name be appended directly.
    std::string Folder() const { return dir_.path().string() + "/"; }

    testsupport::TempDir dir_;
    std::optional<ScopedLocale> locale_;
};

TEST_P(FileNameRoad, AWrittenFileHasTheLocalesNameIsListedByTheDialogAndReadsBackEqual)
{
    const std::string content = "Vorlage " + Program() + "\r\n";
    // Written under the program name; the check below reads the bytes that reached the disk.
    platform::WriteFileAtomically(Folder() + Program(), content);

    // On disk: the locale's encoding of the Unicode name, byte for byte, and nothing else.
    EXPECT_EQ(FileSystemEntries(Folder()), std::vector<std::string>{Bytes(QFile::encodeName(Unicode()))});
    EXPECT_TRUE(platform::IsFile(Folder() + Program()));
    EXPECT_EQ(platform::ReadWholeFile(Folder() + Program()), content);

    // The program's open dialog lists it; the name clicked there comes back as the program's name.
    platform::TQtUiService service;
    platform::TScopedUiService scope(service);
    bool listed = false;
    const QString typed = Unicode();
    // Armed before OpenFileDialog, because that call blocks until the dialog closes and the timer
    // has to act from inside it.
    WhenFileDialogShown([&listed, typed](QFileDialog& dialog) {
        listed = Lists(dialog, typed);
        ClickListedAndAccept(dialog, typed);
    });
    platform::TFileDialogInfo open;
    open.InitialDir = Folder();
    // The filter is given as a description and a pattern joined by '|'.
    open.Filter = "Vorlagen (*.bu18)|*.bu18";
    ASSERT_TRUE(platform::Ui().OpenFileDialog(open));
    EXPECT_TRUE(listed) << "the dialog did not list " << typed.toStdString();
    // The chosen file comes back as folder plus program name, not as the locale's bytes.
    EXPECT_EQ(open.FileName, Folder() + Program());
    EXPECT_EQ(platform::ReadWholeFile(open.FileName), content);

    // Saved again under the name chosen in the save dialog: the same file.
    WhenFileDialogShown([typed](QFileDialog& dialog) {
        if (Lists(dialog, typed))
            ClickListedAndAccept(dialog, typed);
    });
    platform::TFileDialogInfo save;
    save.InitialDir = Folder();
    save.Filter = "Vorlagen (*.bu18)|*.bu18";
    save.DefaultExt = "bu18";
    ASSERT_TRUE(platform::Ui().SaveFileDialog(save));
    EXPECT_EQ(save.FileName, Folder() + Program());
    platform::WriteFileAtomically(save.FileName, content + content);
    // Writing over the same name still leaves one entry only.
    EXPECT_EQ(FileSystemEntries(Folder()), std::vector<std::string>{Bytes(QFile::encodeName(Unicode()))});
    EXPECT_EQ(platform::ReadWholeFile(Folder() + Program()), content + content);
}

INSTANTIATE_TEST_SUITE_P(NamesAndLocales, FileNameRoad, testing::ValuesIn(Roads()),
                         [](const testing::TestParamInfo<TRoadCase>& info) {
                             std::string locale = info.param.Locale;
                             for (char& c : locale)
                                 if (c == '.' || c == '-')
                                     c = '_';
                             // Label and locale together, such as "Umlaut_de_DE_UTF_8".
                             return info.param.Name.Label + "_" + locale;
                         });

TEST(FileNameDialog, AFileWhoseNameTheCodePageCannotHoldIsRefusedAndNamed)
{
    testsupport::TempDir dir;
    const QString polish = QString::fromUtf8("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA.bu18");
    {
        // Created through Qt from the Unicode name, so it reaches the disk without the program's
        // conversion; the block closes it, leaving an empty file.
        QFile file(QString::fromStdString(dir.path().string()) + "/" + polish);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    platform::TQtUiService service;
    platform::TScopedUiService scope(service);
    QString warning;
    WhenFileDialogShown([&warning, polish](QFileDialog& dialog) {
        // The refusal comes up over the dialog; it is read and closed, and the dialog, open
        // again for another choice, cancelled.
        QTimer::singleShot(0, [&warning] {
            const bool shown = QTest::qWaitFor(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, 10000);
            if (shown) {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                warning = box->text();
                box->accept();
            }
            // After the refusal the dialog opens again; cancelling it makes OpenFileDialog return
            // false.
            WhenFileDialogShown([](QFileDialog& again) { again.reject(); });
        });
        TypeAndAccept(dialog, polish);
    });
    platform::TFileDialogInfo open;
    open.InitialDir = dir.path().string() + "/";
    EXPECT_FALSE(platform::Ui().OpenFileDialog(open));
    EXPECT_TRUE(warning.endsWith(polish)) << warning.toStdString();
    // A refused choice leaves the file name empty.
    EXPECT_EQ(open.FileName, "");
}

TEST(FileNameLog, TheTraceLogIsWrittenUnderTheLocalesNameOneWholeLineAnEntry)
{
    testsupport::TempDir dir;
    const QString name = QString::fromUtf8("Protokoll T\xC3\xBCr.log");
    platform::InitLogFkt(nullptr, 0, platform::LOG_MASK_ALL, false,
                         dir.path().string() + "/" + platform::FromQString(name));
    ASSERT_TRUE(platform::TTraceLog::IsOn());
    platform::LogFktStart("TFormMain::Import", platform::LOG_LEVEL_NORMAL, platform::LOG_MASK_ALL, "f.cpp", "7",
                          "Vorlage T\xFCr.bu18");
    platform::LogFktStart("TFormMain::Export", platform::LOG_LEVEL_NORMAL, platform::LOG_MASK_ALL, "f.cpp", "9", "");
    // Sync and close come before the read so every entry has reached the file.
    platform::SyncLogFkt();
    platform::CloseLogFkt();
    EXPECT_EQ(FileSystemEntries(dir.path().string()), std::vector<std::string>{Bytes(QFile::encodeName(name))});
    // Each entry is one line holding the number, the function, [file:line] and the text; an empty
    // text leaves nothing after the bracket.
    EXPECT_EQ(platform::ReadWholeFile(dir.path().string() + "/" + platform::FromQString(name)),
              "1024 TFormMain::Import [f.cpp:7] Vorlage T\xFCr.bu18\n1024 TFormMain::Export [f.cpp:9]\n");
}

} // namespace
