#include "app/FormMain.h"

#include "app/ClipboardBlock.h"
#include "texts/Spredit.h"
#include "product/DeviceInstanzTalvo.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

// Copy and paste of the selected function over the clipboard.

void TFormMain::Kopieren()
{
    LOG_FKT_START("TFormMain::Kopieren");
    TDataBasis* selected = FormVerw != nullptr ? FormVerw->GetSelData() : nullptr;
    if (selected == nullptr || AktDevInst == nullptr)
        return;
    std::vector<std::string> lines;
    if (!AktDevInst->GetCopyData(selected, lines))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        DisplayLastError("OpenClipboard");
        return;
    }
    // Setting data replaces every format: the others are carried over, so that they stay.
    auto mime = std::make_unique<QMimeData>();
    if (const QMimeData* present = clipboard->mimeData())
        for (const QString& format : present->formats())
            mime->setData(format, present->data(format));
    mime->setData(ClipboardFormatOf(AktDevInst->GetVersion()), ClipboardBlockOf(lines));
    clipboard->setMimeData(mime.release());
}

void TFormMain::Einfuegen()
{
    LOG_FKT_START("TFormMain::Einfuegen");
    TDataBasis* selected = FormVerw != nullptr ? FormVerw->GetSelData() : nullptr;
    if (AktDevInst == nullptr || selected == nullptr)
        return;
    // A held key, or one below it, is refused once, before the road: nothing of it is pasted.
    if (AktDevInst->HeldFunctions().RefuseHeldChange(selected, true))
        return;
    std::vector<std::string> lines;
    if (const QClipboard* clipboard = QGuiApplication::clipboard()) {
        const QString format = ClipboardFormatOf(AktDevInst->GetVersion());
        const QMimeData* present = clipboard->mimeData();
        if (present != nullptr && present->hasFormat(format))
            lines = ClipboardLinesOf(present->data(format));
    }
    const std::vector<TFormVerwBase*> windows = ListFormVerw;
    for (TFormVerwBase* window : windows) {
        window->DeleteZellenKomponente();
        window->TreeBeginUpdate();
        window->SetTreeSorted(false);
    }
    // The paste's project writes are one road; its box comes once the project is free again.
    bool pasted = false;
    {
        const std::unique_ptr<TUserRoad> road = AktDevInst->Product().BeginUserRoad();
        pasted = AktDevInst->Einfuegen(selected, lines);
        // Writes that did not reach the project are taken back: the road has said so itself.
        if (pasted && road->Commit())
            KeptDataChange();
        else if (pasted)
            LOG_FKT_START_TEXT("TFormMain::Paste", platform::LOG_LEVEL_NORMAL, "the paste's writes were taken back");
    }
    if (!pasted)
        ShowMessageBox(Spredit::Text9124, Spredit::Text9048, platform::MB_ICONERROR);
    for (TFormVerwBase* window : windows) {
        window->TreeEndUpdate();
        window->SortTreeByText();
        window->UpdateTreeNamesAndIcon();
        window->AktualisiereAnsicht(nullptr, 0, 0);
    }
}
