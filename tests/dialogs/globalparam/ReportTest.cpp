/*
 * Tests the status report of a finished run and the dialog that shows it. TGlobalParameterReport
 * fills a QTextDocument with a header block, the parameter table, and the chosen devices split
 * into changed and not changed, with the verdicts coloured. TDlgGlobalParameterStatus builds that
 * report when it is constructed, saves it as RTF or plain text depending on the chosen extension,
 * and prints it. The Report fixture adds three devices on top of RunFixture and passes pointers to
 * them as the chosen list.
 */
#include "dialogs/project/DlgGlobalParameterStatus.h"
#include "dialogs/project/GlobalParameterReport.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/RichText.h"
#include "tests/dialogs/globalparam/RunFixture.h"
#include "tests/support/PictureChecks.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace globalparamtest;
namespace fs = std::filesystem;
using testsupport::DarkPixels;
using testsupport::PixelsWhere;
using testsupport::PlaceIn;

SDeviceData Made(std::uint16_t address, const std::string& name, std::uint8_t status, const std::string& message)
{
    SDeviceData device;
    device.PhysAddress = address;
    device.Name = name;
    device.Status = status;
    device.Message = message;
    return device;
}

// One run's devices: one changed, two not (a long name among them).
class Report : public RunFixture {
protected:
    // One device per verdict: a gpsOk device, a gpsFehler device with a reason, and a
    // gpsKeineGleichartige device at address 0.
    Report()
        : devices_{Made(0x1102, "Tastsensor Wohnen", gpsOk, ""),
                   Made(0x1211, "Tastsensor Badezimmer oben links", gpsFehler,
                        "Unterer Temperaturwert 34,0 nicht unter oberem 30,0: nicht \xFC"
                        "bernommen"),
                   Made(0, "Kueche", gpsKeineGleichartige, "")}
    {
        // chosen_ holds pointers into devices_, so devices_ must not grow after this loop.
        for (SDeviceData& device : devices_)
            chosen_.push_back(&device);
    }
    std::unique_ptr<TDlgGlobalParameterStatus> Open()
    {
        // The report is filled in the constructor; WithoutDevicesTheButtonsStayOff reads it with
        // no further call.
        return std::make_unique<TDlgGlobalParameterStatus>(nullptr, &main_, &object_, chosen_, table_);
    }
    std::string Text(const QTextEdit& edit) { return platform::FromQString(edit.toPlainText()); }

    std::vector<SDeviceData> devices_;
    std::vector<SDeviceData*> chosen_;
    std::vector<std::string> table_{"+--+", "|ab|", "+--+"};
};

TEST_F(Report, PlainTextOfARun)
{
    QTextDocument document;
    TGlobalParameterReportHeader header{"2026-12-11 01:02:03", "Talvo Demo", "Flur", "Eingang\r\nunten", "1.2", "SX"};
    TGlobalParameterReport(document).Fill(header, "Raumtemperaturmessung", table_, chosen_);
    // Worked example of the address format: 0x1102 splits into 1, 1 and 0x02, giving 01.01.002,
    // and 0x1211 gives 01.02.017. Address 0 prints as -.-.-. The line break in the description
    // becomes a space. gpsKeineGleichartige lands among the devices not changed, with a fixed text
    // instead of a message.
    const std::string expected = "Globale Parameter\n"
                                 "\n"
                                 "2026-12-11 01:02:03\n"
                                 "\n"
                                 "Projekt: Talvo Demo\n"
                                 "Ger\xE4t: Flur\n"
                                 "Beschreibung: Eingang unten\n"
                                 "Version: 1.2\n"
                                 "SX\n"
                                 "\n"
                                 "\n"
                                 "Raumtemperaturmessung\n"
                                 "\n"
                                 "+--+\n|ab|\n+--+\n"
                                 "\n"
                                 "\n"
                                 "Erfolgreich ge\xE4nderte Produkte:\n"
                                 "01.01.002 Tastsensor Wohnen     Ok  \n"
                                 "\n"
                                 "\n"
                                 "Nicht ge\xE4nderte Produkte:\n"
                                 "01.02.017 Tastsensor Badezimmer oben links  Fehler  Unterer Temperaturwert 34,0 "
                                 "nicht unter oberem 30,0: nicht \xFC"
                                 "bernommen\n"
                                 "-.-.- Kueche                Keine gleichartige Parametrierung gefunden!  \n";
    EXPECT_EQ(platform::FromQString(document.toPlainText()), expected);
}

TEST_F(Report, NoChangedDeviceShowsDashesAndTheColoursAreGreenAndRed)
{
    QTextDocument document;
    TGlobalParameterReport(document).Fill({}, "F", {}, {chosen_[1]});
    const QString text = document.toPlainText();
    // An empty changed section prints "---", and an empty description prints "-".
    EXPECT_TRUE(text.contains(QStringLiteral("Produkte:\n---\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("bernommen\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Beschreibung: -\n")));

    QTextDocument both;
    TGlobalParameterReport(both).Fill({}, "F", {}, chosen_);
    // The cursor is placed one character into the word because QTextCursor::charFormat reports the
    // format of the character before the cursor.
    auto colourOf = [&both](const QString& word) {
        QTextCursor cursor(&both);
        cursor.setPosition(both.toPlainText().indexOf(word) + 1);
        return cursor.charFormat().foreground().color();
    };
    // Ok is drawn in dark green, Fehler in pure red, and device names stay black.
    EXPECT_EQ(colourOf(QStringLiteral("Ok  ")), QColor(0, 0x80, 0));
    EXPECT_EQ(colourOf(QStringLiteral("Fehler")), QColor(0xFF, 0, 0));
    EXPECT_EQ(colourOf(QStringLiteral("Tastsensor Wohnen")), QColor(Qt::black));
}

struct VersionCase {
    const char* version;
    int parts;
    const char* text;
};

class FormatedVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(FormatedVersion, Parts)
{
    // "alt" must be overwritten in every case, including those that give an empty string.
    std::string text = "alt";
    GetFormatedVersion(GetParam().version, GetParam().parts, text);
    EXPECT_EQ(text, GetParam().text);
}

// The first parts dot-separated numbers are kept, and a missing part is filled with 0, so "3" with
// 2 parts gives "3.0". An empty version, 0 parts, 5 parts or a non-numeric version gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(GlobalParam, FormatedVersion,
                         ::testing::Values(VersionCase{"2.1.0.14", 2, "2.1"}, VersionCase{"3", 2, "3.0"},
                                           VersionCase{"2.1.0.14", 4, "2.1.0.14"}, VersionCase{"", 2, ""},
                                           VersionCase{"2.1", 0, ""}, VersionCase{"2.1", 5, ""},
                                           VersionCase{"x", 2, ""}));

TEST_F(Report, TheDialogShowsTheReportAndAlwaysAnswersOne)
{
    auto dialog = Open();
    const std::string text = Text(*dialog->RichEdit);
    // rfind from position 0 returns 0 only when the text starts with the title.
    EXPECT_EQ(text.rfind("Globale Parameter\n", 0), 0u);
    EXPECT_NE(text.find("Projekt: Talvo Demo"), std::string::npos);
    EXPECT_NE(text.find(device_->GetVersion()), std::string::npos);
    EXPECT_TRUE(dialog->BtnSaveAs->isEnabled());
    EXPECT_TRUE(dialog->BtnPrint->isEnabled());
    dialog->show();
    dialog->close();
    // Closing through the close box also gives result 1, as ShowModal does.
    EXPECT_EQ(dialog->result(), 1) << "the close box";
    EXPECT_EQ(dialog->ShowModal(), 1);
}

TEST_F(Report, WithoutDevicesTheButtonsStayOff)
{
    chosen_.clear();
    auto dialog = Open();
    // With no chosen device the report stays empty, and there is nothing to save or print.
    EXPECT_TRUE(dialog->RichEdit->toPlainText().isEmpty());
    EXPECT_FALSE(dialog->BtnSaveAs->isEnabled());
    EXPECT_FALSE(dialog->BtnPrint->isEnabled());
}

struct SaveCase {
    const char* name;
    const char* chosen;
    const char* written;
    bool plainText;
};

class Saving : public Report, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Saving, TheExtensionTellsTheKind)
{
    auto dialog = Open();
    const std::string folder = project_.Folder();
    ui_.AnswerFile(folder + GetParam().chosen);
    dialog->BtnSaveAs->click();
    ASSERT_EQ(ui_.fileDialogs().size(), 1u);
    // The RTF filter, the second entry, is preselected, and the default name sits in the main
    // window's folder.
    EXPECT_EQ(ui_.fileDialogs()[0].FilterIndex, 2);
    EXPECT_EQ(ui_.fileDialogs()[0].Filter,
              "Alle Dateien (*.*)|*.*|RTF-Dateien (*.rtf)|*.rtf|Text-Dateien (*.txt)|*.txt");
    EXPECT_EQ(ui_.fileDialogs()[0].FileName, main_.Folder + "GlobalParameterStatus.rtf");
    const std::string path = folder + GetParam().written;
    ASSERT_TRUE(fs::exists(path));
    const std::string saved = platform::ReadWholeFile(path);
    QTextDocument read;
    platform::ReadRtf(saved, read);
    EXPECT_EQ(read.toPlainText(), dialog->RichEdit->toPlainText());
    // Only a .txt extension, in any letter case, writes plain text. No extension or another
    // extension writes RTF and appends .rtf. Both kinds must read back to the shown text.
    EXPECT_EQ(saved.rfind("{\\rtf", 0) == 0, !GetParam().plainText);
    if (GetParam().plainText) {
        // Plain text is written with CRLF line ends.
        EXPECT_NE(saved.find("Produkte:\r\n"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(GlobalParam, Saving,
                         ::testing::Values(SaveCase{"Rtf", "bericht.rtf", "bericht.rtf", false},
                                           SaveCase{"Txt", "bericht.txt", "bericht.txt", true},
                                           SaveCase{"TxtInCapitals", "bericht.TXT", "bericht.TXT", true},
                                           SaveCase{"NoExtension", "bericht", "bericht.rtf", false},
                                           SaveCase{"OtherExtension", "bericht.doc", "bericht.rtf", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Report, AFileThatCannotBeWrittenIsTold)
{
    auto dialog = Open();
    // The folder "fehlt" is not created, so the write fails. The user gets a Hinweis box that
    // names the path, and no file is left behind.
    const std::string path = project_.Folder() + "fehlt/bericht.rtf";
    ui_.AnswerFile(path);
    dialog->BtnSaveAs->click();
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "Fehler beim Schreiben der Datei.\n" + path);
    EXPECT_EQ(ui_.boxes()[0].caption, "Hinweis");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(Report, PrintsToAPdfWithTheWideLeftMargin)
{
    auto dialog = Open();
    dialog->BtnPrint->click();
    EXPECT_EQ(dialog->Printer(), nullptr) << "cancelled set-up: nothing printed";

    const std::string pdf = ScreenshotFolder() + "/gp_report.pdf";
    fs::create_directories(ScreenshotFolder());
    fs::remove(pdf);
    // The set-up answer now accepts and sends the output to a PDF file instead of a real printer.
    ui_.OnPrinterSetup([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    dialog->BtnPrint->click();
    ASSERT_NE(dialog->Printer(), nullptr);
    const QMarginsF margins = dialog->Printer()->pageLayout().margins(QPageLayout::Inch);
    // The left margin is 1 inch, twice the 0.5 inch of the other three.
    EXPECT_DOUBLE_EQ(margins.left(), 2 * margins.top());
    EXPECT_DOUBLE_EQ(margins.top(), 0.5);
    EXPECT_DOUBLE_EQ(margins.right(), 0.5);
    EXPECT_DOUBLE_EQ(margins.bottom(), 0.5);
    EXPECT_EQ(dialog->Printer()->docName(), QStringLiteral("Status \"Globale Parameter\""));
    // Printing goes through a second edit whose text must match the shown report.
    EXPECT_EQ(dialog->RichEditDrucken->toPlainText(), dialog->RichEdit->toPlainText());
    // More than 1000 bytes shows that pages were actually written, not just an empty file.
    EXPECT_GT(fs::file_size(pdf), 1000u);
}

TEST_F(Report, Screenshot)
{
    auto dialog = Open();
    dialog->show();
    const QPixmap picture = SaveScreenshot(*dialog, "gp_report.png");
    // The report's text is drawn, its verdicts in green and red.
    const QRect report = PlaceIn(picture, *dialog, *dialog->RichEdit->viewport());
    EXPECT_GT(DarkPixels(picture, report), 500) << "the report's text is not drawn";
    // The channel margins of 50 and 80 keep grey, antialiased text edges from counting as green or
    // red.
    const auto green = [](const QColor& c) { return c.green() > c.red() + 50 && c.green() > c.blue() + 50; };
    const auto red = [](const QColor& c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; };
    EXPECT_GT(PixelsWhere(picture, report, green), 10) << "no verdict is drawn in green";
    EXPECT_GT(PixelsWhere(picture, report, red), 10) << "no verdict is drawn in red";
    EXPECT_GT(DarkPixels(picture, PlaceIn(picture, *dialog, *dialog->BtnPrint)), 10) << "the buttons are not drawn";
}

} // namespace
