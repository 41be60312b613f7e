#include "commands/offset_background_element_position_command.h"

#include "model/background_element.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

OffsetBackgroundElementPositionCommand::OffsetBackgroundElementPositionCommand(
    const bitvector& elementIds, const QPointF& offset, QUndoCommand* parent)
    : ExchangeCommand(QCoreApplication::translate("QObject", "Set Background Image Position"),
                      parent)
{
    for (auto bit = elementIds.find_first(); bit != bitvector::npos;
         bit = elementIds.find_next(bit)) {
        const auto id = std::uint32_t(bit);
        if (const auto element = Archive::ConstObjectPtr<BackgroundElement>::find(id))
            stored()[id] = element->getPosition() + offset;
    }
}

OffsetBackgroundElementPositionCommand::~OffsetBackgroundElementPositionCommand() = default;

bool OffsetBackgroundElementPositionCommand::prepare()
{
    return !stored().empty();
}

void OffsetBackgroundElementPositionCommand::exchange(std::map<std::uint32_t, QPointF>& positions,
                                                      TimelineBuilder::OperationsMap&)
{
    for (auto& [id, position] : positions) {
        auto element = Archive::ObjectPtr<BackgroundElement>::edit(id);
        if (!element)
            continue;
        const QPointF former = element->getPosition();
        element->setPosition(position);
        position = former;
    }
}
