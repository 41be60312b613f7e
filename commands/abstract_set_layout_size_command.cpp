#include "commands/abstract_set_layout_size_command.h"

#include "appengine/usage_tracker.h"
#include "operations/layout_operations.h"
#include "operations/pendax_operations.h"

#include "model/layout.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/app/app_user_interface.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr int controllerLayoutSizeLimit = 16384;

} // namespace

AbstractSetLayoutSizeCommand::AbstractSetLayoutSizeCommand(const QString& text,
                                                           SizeAdjuster adjuster,
                                                           QUndoCommand* parent)
    : ExchangeCommand(text, parent), m_adjuster(std::move(adjuster))
{
}

AbstractSetLayoutSizeCommand::~AbstractSetLayoutSizeCommand() = default;

int AbstractSetLayoutSizeCommand::sizeLimit(std::uint32_t layoutId)
{
    return UsageTracker::hasControllerEntry(layoutId) ? controllerLayoutSizeLimit
                                                      : PendaxOperations::maximumGrownLayoutSide;
}

int AbstractSetLayoutSizeCommand::shownSizeLimit(std::uint32_t layoutId)
{
    // An ordinary canvas names a tenth of its limit.
    return UsageTracker::hasControllerEntry(layoutId)
               ? controllerLayoutSizeLimit
               : PendaxOperations::maximumGrownLayoutSide / 10;
}

void AbstractSetLayoutSizeCommand::propose(std::uint32_t layoutId, const int* width,
                                           const int* height)
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return;
    const QSize current = layout->getSize();
    if ((width && *width == current.width()) || (height && *height == current.height()))
        return;
    QSize proposed(width ? *width : current.width(), height ? *height : current.height());
    m_adjuster(layoutId, proposed);
    if (proposed != current)
        stored()[layoutId] = proposed;
}

bool AbstractSetLayoutSizeCommand::prepare()
{
    if (stored().empty())
        return false;
    for (const auto& [layoutId, size] : stored()) {
        const int limit = sizeLimit(layoutId);
        if (size.width() <= limit && size.height() <= limit)
            continue;
        if (AppUserInterface* ui = PendaxOperations::userInterface()) {
            const int shown = shownSizeLimit(layoutId);
            ui->showMessage(
                AppUserInterface::Warning, text(),
                QCoreApplication::translate("QObject", "The new layout dimensions are too large."),
                QCoreApplication::translate("QObject", "The maximum layout dimensions are %1 x %2")
                    .arg(shown)
                    .arg(shown));
        }
        return false;
    }
    return true;
}

bool AbstractSetLayoutSizeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const AbstractSetLayoutSizeCommand*>(other);
    if (!command || other->id() != id() || !canMerge())
        return false;
    const PendingSizes& mine = stored();
    const PendingSizes& theirs = command->pendingSizes();
    if (mine.size() != theirs.size())
        return false;
    auto b = theirs.cbegin();
    for (auto a = mine.cbegin(); a != mine.cend(); ++a, ++b)
        if (a->first != b->first)
            return false;
    return true;
}

void AbstractSetLayoutSizeCommand::exchange(PendingSizes& sizes, TimelineBuilder::OperationsMap&)
{
    // The swap writes the size and the root space's outline and hands back the former size; a
    // layout without a root space keeps only its size.
    for (auto& [layoutId, size] : sizes)
        PendaxOperations::swapLayoutSize(layoutId, size);
}
