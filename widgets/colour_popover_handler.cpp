#include "widgets/colour_popover_handler.h"

#include "widgets/colour_picker_widget.h"
#include "zelkor_widgets/colour_button.h"

#include <QSignalBlocker>

namespace {

QRgb argbOfColour(const RGBData& colour)
{
    return QRgb(colour.level) << 24 | QRgb(colour.red) << 16 | QRgb(colour.green) << 8 |
           QRgb(colour.blue);
}

} // namespace

ColourPopoverHandler::ColourPopoverHandler(QObject* parent)
    : QObject(parent), m_button(new ColourButton)
{
    qRegisterMetaType<QRgb>("QRgb");
    connect(m_button.data(), &QAbstractButton::clicked, this, &ColourPopoverHandler::showPopover);
}

ColourPopoverHandler::~ColourPopoverHandler()
{
    delete m_button.data();
}

QRgb ColourPopoverHandler::colour() const
{
    return m_button ? argbOfColour(m_button->colour()) : 0;
}

void ColourPopoverHandler::setColour(QRgb argb)
{
    if (!m_button)
        return;
    const RGBData colour(std::uint8_t(qRed(argb)), std::uint8_t(qGreen(argb)),
                         std::uint8_t(qBlue(argb)), std::uint8_t(qAlpha(argb)), 128,
                         RGBData::AllChannels);
    {
        const QSignalBlocker blocker(m_button.data());
        m_button->setColour(colour);
    }
    auto* picker = qobject_cast<ColourPickerWidget*>(PopoverWidget::contentWidget(m_popover));
    if (picker && picker->colour() != colour) {
        const QSignalBlocker blocker(picker);
        picker->setColour(colour);
    }
}

void ColourPopoverHandler::showPopover()
{
    if (!m_button)
        return;
    // The shared picker may outlive this handler: its callbacks check that the handler is alive.
    const QPointer<ColourPopoverHandler> self(this);
    const auto report = [self](const RGBData& colour) {
        if (self)
            emit self->colourChanged(argbOfColour(colour));
    };
    m_popover = ColourPickerWidget::show(m_button, m_edge, report, report, m_showTemperature,
                                         m_showAlpha);
}
