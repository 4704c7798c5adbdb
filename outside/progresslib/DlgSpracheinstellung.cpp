/*
 * Lets the user pick a language from a list and stores its extension in the settings file. The
 * dialog fills the list from the record, selects the stored language, and enables OK only while an
 * item is selected. Selected reads the extension back from the chosen item's data.
 * StartDlgSpracheinstellung reads the current value, runs the dialog modally, and writes and
 * reports only a real change.
 */
#include "outside/progresslib/DlgSpracheinstellung.h"

#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/UiService.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ToQString;

namespace {
constexpr char SectionSprache[] = "Sprache";
constexpr char KeyCurrent[] = "Current";
} // namespace

TDlgSpracheinstellung::TDlgSpracheinstellung(const RecDlgDprache& record, const std::string& current, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(ToQString(record.Caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(record.Prompt), this));
    // std::map iterates in key order, so the list is sorted by extension, not by display name.
    for (const auto& [extension, name] : record.Languages) {
        if (extension.empty())
            continue; // nothing the settings could store
        // A language without a display name is listed by its extension. The extension itself is
        // kept in the item's UserRole data, so Selected returns it whatever text is shown.
        auto* item = new QListWidgetItem(ToQString(name.empty() ? extension : name), list_);
        item->setData(Qt::UserRole, ToQString(extension));
        // Selecting the stored language up front lets OK start enabled. If no entry matches the
        // stored value, nothing is selected and OK starts disabled.
        if (extension == current)
            list_->setCurrentItem(item);
    }
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(ToQString(record.OkButton), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(ToQString(record.CancelButton), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, [this] { done(platform::IDOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(platform::IDCANCEL); });
    // OK only with a language chosen.
    ok->setEnabled(!list_->selectedItems().isEmpty());
    // The same check runs on every selection change. The button is the connection's context, so
    // the lambda stops being called once the button is destroyed.
    connect(list_, &QListWidget::itemSelectionChanged, ok,
            [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); });
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

std::string TDlgSpracheinstellung::Selected() const
{
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // Only the first selected item counts.
    return chosen.isEmpty() ? std::string() : platform::FromQString(chosen.front()->data(Qt::UserRole).toString());
}

bool StartDlgSpracheinstellung(const RecDlgDprache& record)
{
    // A missing key yields an empty current value. No list entry can match it, because entries
    // with empty extensions are skipped.
    const std::string current =
        platform::GetPrivateProfileString(SectionSprache, KeyCurrent, "", 1024, record.SettingsFile);
    TDlgSpracheinstellung dialog(record, current);
    if (platform::Ui().ShowModal(dialog) != platform::IDOK)
        return false;
    const std::string chosen = dialog.Selected();
    // Choosing the stored language again skips both the write and the restart message.
    if (chosen.empty() || chosen == current)
        return false;
    if (!platform::WritePrivateProfileString(SectionSprache, KeyCurrent, chosen, record.SettingsFile)) {
        platform::MessageBox(record.WriteFailedText, record.ErrorCaption, platform::MB_ICONERROR);
        return false;
    }
    // The success message joins the changed and restart texts on two lines under the dialog's own
    // caption.
    platform::MessageBox(record.ChangedText + "\n" + record.RestartText, record.Caption, platform::MB_ICONINFORMATION);
    return true;
}
