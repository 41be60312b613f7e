#include "helpers/configure_tags/components/tag_set_colour_component.h"

#include "helpers/configure_tags/components/box_layout_builder.h"

#include "commands/set_property_command.h"
#include "widgets/colour_popover_handler.h"

#include "model/tag_set.h"

TagSetColourComponent::TagSetColourComponent() : m_handler(std::make_unique<ColourPopoverHandler>())
{
    connect(m_handler.get(), &ColourPopoverHandler::colourChanged, this,
            [this](QRgb argb) { commit(argb); });
}

TagSetColourComponent::~TagSetColourComponent() = default;

QWidget* TagSetColourComponent::createEditor()
{
    QWidget* button = m_handler->button();
    QWidget* editor = BoxLayoutBuilder(1).addWidget(button).takeWidget();
    editor->setFocusProxy(button);
    return editor;
}

QVariant TagSetColourComponent::value() const
{
    return QVariant(unsigned(m_handler->colour()));
}

void TagSetColourComponent::setValue(const QVariant& value)
{
    bool ok = false;
    const unsigned argb = value.toUInt(&ok);
    m_handler->setColour(ok ? argb : 0u);
}

void TagSetColourComponent::retranslate()
{
    setLabelText(tr("Colour"));
}

void TagSetColourComponent::commit(unsigned argb)
{
    if (objectId() < 0)
        return;
    pushCommand(std::make_unique<SetPropertyCommand<TagSet, unsigned, unsigned>>(
        objectId(), argb, &TagSet::getColour, tr("Set tag colour"), &TagSet::setColour, true));
}
