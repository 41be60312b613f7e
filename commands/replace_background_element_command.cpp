#include "commands/replace_background_element_command.h"

#include "operations/background_element_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

#include <QtGlobal>

#include <stdexcept>

namespace {

// Reals agree within a relative 1e-12, or an absolute 1e-12 when one of them is 0 (as QPointF
// and QRectF compare); the element's own comparison takes the scale exactly.
bool scalesAgree(double a, double b)
{
    return (a == 0.0 || b == 0.0) ? qFuzzyIsNull(a - b) : qFuzzyCompare(a, b);
}

bool sameBackground(const BackgroundElement& a, const BackgroundElement& b)
{
    BackgroundElement scaled = b;
    if (scalesAgree(a.getScale(), b.getScale()))
        scaled.setScale(a.getScale());
    return a == scaled;
}

} // namespace

ReplaceBackgroundElementCommand::ReplaceBackgroundElementCommand(std::uint32_t elementId,
                                                                 const BackgroundElement& element,
                                                                 QUndoCommand* parent)
    : ExchangeCommand(QCoreApplication::translate("QObject", "Set Background"), parent),
      m_elementId(elementId)
{
    stored() = element;
}

ReplaceBackgroundElementCommand::~ReplaceBackgroundElementCommand() = default;

bool ReplaceBackgroundElementCommand::prepare()
{
    const auto current = Archive::ConstObjectPtr<BackgroundElement>::find(m_elementId);
    return current && !sameBackground(*current, stored());
}

void ReplaceBackgroundElementCommand::exchange(BackgroundElement& value,
                                               TimelineBuilder::OperationsMap&)
{
    auto element = Archive::ObjectPtr<BackgroundElement>::edit(m_elementId);
    if (!element)
        return;
    auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
        PendaxProjectResourceManager::fixedId);
    if (!resources)
        throw std::runtime_error("the project has no resource manager");
    const BackgroundElement former = *element;
    PendaxOperations::releaseBackgroundImageReference(*element, *resources);
    QUuid imageId = value.getImageId();
    if (imageId.isNull() && !value.getImageName().isEmpty())
        imageId = resources->addFile(value.getImageName());
    element->setImageId(imageId);
    element->setImageName(value.getImageName());
    element->setScale(value.getScale());
    element->setPosition(value.getPosition());
    element->setCropRect(value.getCropRect());
    element->setFlags(value.getFlags());
    PendaxOperations::addBackgroundImageReference(*element, *resources);
    value = former;
}
