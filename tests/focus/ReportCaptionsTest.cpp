// The printed report of the demo device as a person reads it from the PDF file: every caption
// whole, each value on the line of its caption.

#include "tests/focus/FocusTour.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <string>

namespace {

using tour::TTour;

// The longest caption of the controller's rows.
const QString LongCaption = QStringLiteral("Zyklisches Senden der Solltemperatur (0..255) * 1 min; 0 = inaktiv");
const QChar Ellipsis(0x2026);

QString RunTool(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " (poppler-utils) is missing: run scripts/setup";
    QProcess process;
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportCaptions : public ::testing::Test {
protected:
    // The device printed into a PDF file through the printer dialog; its pages as pdftotext
    // lays them out.
    QStringList PrintedPages()
    {
        const std::string pdf = program_.tour.File("printed.pdf");
        program_.tour.Ui().AnswerPrintToFile(pdf);
        EXPECT_TRUE(program_.tour.Trigger("APrint"));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf))) << "nothing printed";
        pdf_ = QString::fromStdString(pdf);
        return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")})
            .split(QChar(u'\f'));
    }

    focustest::TFocusTour program_;
    QString pdf_;
};

TEST_F(ReportCaptions, NoCaptionIsCutAndValuesStayBesideTheirCaptions)
{
    const QStringList pages = PrintedPages();
    int cut = 0;
    int page = -1;
    QString captionLine;
    for (int index = 0; index < pages.size(); ++index)
        for (const QString& line : pages[index].split(QLatin1Char('\n'))) {
            if (line.contains(Ellipsis)) {
                ++cut;
                ADD_FAILURE() << "cut: " << line.trimmed().toStdString();
            }
            if (line.contains(LongCaption) && page < 0) {
                page = index;
                captionLine = line;
            }
        }
    EXPECT_EQ(cut, 0);
    ASSERT_GE(page, 0) << "the long caption is not printed whole on one line";
    const QString value = captionLine.mid(captionLine.indexOf(LongCaption) + LongCaption.size()).trimmed();
    EXPECT_FALSE(value.isEmpty()) << "no value beside the caption: " << captionLine.toStdString();
    // A short caption in a column of its own width stays on one line with its value.
    const QRegularExpression shortRow(QStringLiteral("Raumtemperatur-Schaltuhr +Aus"));
    EXPECT_TRUE(pages.join(QString()).contains(shortRow)) << "the time switch's row is broken apart";

    // The page for a person to look at, at 100 dpi.
    const QString folder = QStringLiteral(FOCUS_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString number = QString::number(page + 1);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), number,
             QStringLiteral("-l"), number, QStringLiteral("-singlefile"), pdf_,
             folder + QStringLiteral("/report_long_captions")});
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/report_long_captions.png")));
}

} // namespace
