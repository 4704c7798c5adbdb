/*
 * Builds the information box from a filled RecDlgInfoEx and shows it modally. The constructor
 * places an optional image beside a column with the title, the version line and up to four texts.
 * Below that come an optional module list and an OK button that ends the dialog with IDOK.
 * ShortVersion cuts the program version to the configured number of dot-separated parts for the
 * version line.
 */
#include "outside/progresslib/DlgInfoEx.h"

#include "platform/Cp1252.h"
#include "platform/UiService.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ToQString;

std::string ShortVersion(const std::string& version, int digits)
{
    std::string shown;
    std::string::size_type start = 0;
    for (int part = 0; part < digits && start <= version.size(); ++part) {
        const auto dot = version.find('.', start);
        if (part > 0)
            shown += '.';
        shown += version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return shown;
}

TDlgInfoEx::TDlgInfoEx(const RecDlgInfoEx& info, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString(info.Caption));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    // A missing or unreadable image file gives a null pixmap, and then no picture label is added,
    // so the texts take the whole row.
    QPixmap image(ToQString(info.ImageFile));
    if (!image.isNull()) {
        auto* picture = new QLabel(this);
        picture->setPixmap(image);
        head->addWidget(picture);
    }
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(ToQString(info.Title), this);
    QFont bold = title->font();
    bold.setBold(true);
    // The title uses the label's default font, made bold and four points larger.
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    texts->addWidget(title);
    if (info.ShowVersion)
        texts->addWidget(new QLabel(
            ToQString(info.VersionLabel + " " + ShortVersion(info.ProgramVersion, info.VersionDigits)), this));
    // Empty texts get no label, so unused lines leave no gaps.
    for (const std::string* line : {&info.Text1, &info.Text2, &info.Text3, &info.Text4})
        if (!line->empty())
            texts->addWidget(new QLabel(ToQString(*line), this));
    texts->addStretch();
    head->addLayout(texts, 1);
    layout->addLayout(head);

    if (info.ShowModules) {
        layout->addWidget(new QLabel(ToQString(info.ModulesCaption), this));
        auto* modules = new QListWidget(this);
        // Modules is split on newlines with empty lines dropped, and each remaining line becomes
        // one list entry.
        for (const QString& module : ToQString(info.Modules).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            modules->addItem(module);
        modules->setMinimumHeight(80);
        layout->addWidget(modules);
    }

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(ToQString(info.OkButton), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // The button ends the dialog with platform::IDOK as its result.
    connect(ok, &QPushButton::clicked, this, [this] { done(platform::IDOK); });
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void StartDlgInfoEx(int /*owner*/, const RecDlgInfoEx& info)
{
    // The owner argument is not used, so the dialog has no parent widget.
    TDlgInfoEx dialog(info);
    platform::Ui().ShowModal(dialog);
}
