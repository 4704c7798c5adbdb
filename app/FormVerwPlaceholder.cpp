/*
 * Builds the placeholder configuration window. The constructor sets a caption from a text and the
 * window number, puts a centred label in a vertical layout and gives the window a starting size.
 * SetDeviceInstanz then fills the label with the device's name, and the factory makes a new window
 * on each call.
 */
#include "app/FormVerwPlaceholder.h"

#include "texts/Spredit.h"
#include "device/DeviceInstanz.h"
#include "platform/Cp1252.h"

#include <QLabel>
#include <QVBoxLayout>

TFormVerwPlaceholder::TFormVerwPlaceholder(QWidget* owner, int windowNumber)
    : TFormVerwBase(owner), Number(windowNumber), Text(new QLabel(this))
{
    std::string caption = Spredit::Text9246;
    // Window 0 keeps the bare caption; window 2 gets ":2" after it.
    if (windowNumber > 0)
        caption += ":" + std::to_string(windowNumber);
    setWindowTitle(platform::ToQString(caption));
    auto* layout = new QVBoxLayout(this);
    Text->setAlignment(Qt::AlignCenter);
    layout->addWidget(Text);
    resize(400, 260);
}

void TFormVerwPlaceholder::SetDeviceInstanz(TDeviceInstanz* device)
{
    std::string name;
    try {
        if (device != nullptr)
            name = device->GetDeviceName();
    } catch (const std::exception&) {
        // A device without its type parameter has no name to show.
    }
    Text->setText(platform::ToQString(name));
}

TFormVerwBase* TFormVerwPlaceholderFactory::Create(QWidget* owner, int windowNumber) const
{
    return new TFormVerwPlaceholder(owner, windowNumber);
}
