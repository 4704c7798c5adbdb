/*
 * Checks that the German process locale reaches Qt's file dialog and the C library, while the
 * character type stays a UTF-8 locale. The dialog test sets a file's modification time and opens a
 * modal OpenFileDialog. A zero-delay timer, run inside the dialog's own loop, reads the file's
 * date column and rejects the dialog. The C library test needs the time category to be the German
 * locale already and skips otherwise.
 */
#include "platform/ProcessLocale.h"
#include "platform/QtUiService.h"
#include "tests/support/TempDir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>

namespace {

// The text of the dialog's date column in the row of the file (awaited up to 10 s).
QString DateShown(QFileDialog& dialog, const QString& name)
{
    // The view is found by its object name; without it the empty text makes the caller's checks
    // fail.
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return {};
    QString shown;
    // An empty text tells the caller that the row did not come.
    (void)QTest::qWaitFor(
        [&] {
            const QAbstractItemModel* model = view->model();
            // The model fills in the background, so each poll rescans every row under the view's
            // root; column 0 holds the name and column 3 the date text.
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view->rootIndex());
                if (index.data().toString() == name)
                    shown = index.siblingAtColumn(3).data().toString();
            }
            // qWaitFor stops once a date text was found, or after 10000 ms.
            return !shown.isEmpty();
        },
        10000);
    return shown;
}

TEST(GermanDates, TheFileDialogShowsTheDateOfAFileAsInGermany)
{
    testsupport::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Vorlage.bu18"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // A December date: its month reads "Dec" in the C locale.
    const QDateTime december(QDate(2026, 12, 11), QTime(9, 30));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Setting the time needs an open handle; day 11 and month 12 differ, so the prefix checked
        // below proves day-before-month order.
        ASSERT_TRUE(file.setFileTime(december, QFileDevice::FileModificationTime));
    }
    platform::TQtUiService service;
    platform::TScopedUiService scope(service);
    QString shown;
    // OpenFileDialog blocks in the dialog's own loop; this timer fires inside that loop, waits for
    // the dialog, reads the date and rejects it.
    QTimer::singleShot(0, [&shown] {
        (void)QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
                              10000);
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = DateShown(*dialog, QStringLiteral("Vorlage.bu18"));
            dialog->reject();
        }
    });
    platform::TFileDialogInfo info;
    info.InitialDir = dir.path().string() + "/";
    EXPECT_FALSE(platform::Ui().OpenFileDialog(info));
    const QLocale german(QLocale::German, QLocale::Germany);
    // The expected text is built from the modification time the file system actually stored.
    EXPECT_EQ(shown, german.toString(QFileInfo(path).lastModified(), QLocale::ShortFormat));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("11.12.26"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Dec"))) << shown.toStdString();
}

TEST(GermanDates, TheCLibraryNamesTheMonthInGermanAndKeepsTheDecimalPoint)
{
    if (std::setlocale(LC_TIME, nullptr) != std::string(platform::GermanLocale))
        GTEST_SKIP() << "the locale " << platform::GermanLocale << " is not installed (scripts/setup generates it)";
    std::tm december{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December; %B reads only the month.
    december.tm_year = 126;
    december.tm_mon = 11;
    december.tm_mday = 11;
    char month[64];
    ASSERT_GT(std::strftime(month, sizeof month, "%B", &december), 0u);
    EXPECT_STREQ(month, "Dezember");
    char number[32];
    // The number must still print with a point, not the German comma.
    std::snprintf(number, sizeof number, "%.1f", 22.5);
    EXPECT_STREQ(number, "22.5");
}

TEST(GermanDates, TheCharacterTypeStaysTheUsersUtf8Locale)
{
    // In every case shown, the first non-empty argument decides: a UTF-8 name in either spelling
    // is kept, while an ISO-8859-1 name, C, POSIX or all-empty input gives C.UTF-8.
    EXPECT_EQ(platform::CharacterTypeLocale("", "", "en_GB.UTF-8"), "en_GB.UTF-8");
    EXPECT_EQ(platform::CharacterTypeLocale("", "de_DE.utf8", "C"), "de_DE.utf8");
    EXPECT_EQ(platform::CharacterTypeLocale("fr_FR.UTF-8", "de_DE.UTF-8", ""), "fr_FR.UTF-8");
    EXPECT_EQ(platform::CharacterTypeLocale("", "", "de_DE.ISO-8859-1"), "C.UTF-8");
    EXPECT_EQ(platform::CharacterTypeLocale("", "", "C"), "C.UTF-8");
    EXPECT_EQ(platform::CharacterTypeLocale("POSIX", "", ""), "C.UTF-8");
    EXPECT_EQ(platform::CharacterTypeLocale("", "", ""), "C.UTF-8");
}

} // namespace
