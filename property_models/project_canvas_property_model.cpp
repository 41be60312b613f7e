#include "property_models/project_canvas_property_model.h"

#include "commands/fit_layout_to_background_command.h"
#include "commands/set_layout_background_colour_command.h"
#include "commands/set_layout_grid_colour_command.h"
#include "commands/set_layout_grid_spacing_command.h"
#include "commands/set_layout_grid_subdivisions_command.h"
#include "commands/set_layout_grid_visible_command.h"
#include "commands/set_layout_height_command.h"
#include "commands/set_layout_width_command.h"
#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/style_engine_services.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_length_strategy.h"

#include "appengine/layout_content_bounds.h"
#include "appengine/style_hooks.h"

#include "model/project_properties.h"

#include "archive/object_change_signal.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalBlocker>

#include <climits>
#include <cmath>

namespace {

constexpr std::uint32_t projectLayoutId = 0;

using UnitsCommand = SetPropertyCommand<ProjectProperties, Zelkor::LengthUnit, Zelkor::LengthUnit>;

// An edge rounded up to a side length; an edge beyond the int range gives the largest, which
// the size commands refuse.
int edgeLength(double edge)
{
    const double rounded = std::ceil(edge);
    if (std::isnan(rounded) || rounded <= 0)
        return 0;
    return rounded >= double(INT_MAX) ? INT_MAX : int(rounded);
}

} // namespace

ProjectCanvasPropertyModel::ProjectCanvasPropertyModel(TovikAppEngine& engine, QObject* parent)
    : CanvasPropertyModel(parent), m_engine(engine), m_showGrid(new QAction(this))
{
    m_showGrid->setCheckable(true);
    connect(m_showGrid, &QAction::toggled, this, [this](bool on) { setGridVisible(on); });
    ProjectCanvasPropertyModel::retranslate();
}

ProjectCanvasPropertyModel::~ProjectCanvasPropertyModel() = default;

QAction* ProjectCanvasPropertyModel::action(int actionId) const
{
    return actionId == 1 ? m_showGrid : CanvasPropertyModel::action(actionId);
}

void ProjectCanvasPropertyModel::retranslate()
{
    StyleHooks::setActionText(
        m_showGrid, QCoreApplication::translate("ProjectCanvasPropertyModel", "Show grid"),
        QCoreApplication::translate("ProjectCanvasPropertyModel",
                                    "Toggle grid lines on the canvas"));
    CanvasPropertyModel::retranslate();
}

std::shared_ptr<Zelkor::LengthStrategy> ProjectCanvasPropertyModel::lengthStrategy() const
{
    // The engine owns the strategy and outlives this model: the handle shares no ownership.
    TovikLengthStrategy* strategy = engineLengthStrategy(m_engine);
    if (!strategy)
        return nullptr;
    return std::shared_ptr<Zelkor::LengthStrategy>(std::shared_ptr<void>(), strategy);
}

std::uint32_t ProjectCanvasPropertyModel::layoutId() const
{
    return m_layout ? m_layout->id : Archive::INVALID_OBJECT;
}

template <class Command>
bool ProjectCanvasPropertyModel::pushCommand(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    if (!manager)
        return false;
    return manager->push(command);
}

bool ProjectCanvasPropertyModel::setUnits(Zelkor::LengthUnit units)
{
    if (!m_layout)
        return false;
    return pushCommand(std::make_unique<UnitsCommand>(
        ProjectProperties::singletonId, units, &ProjectProperties::getPlanUnits,
        QCoreApplication::translate("ProjectCanvasPropertyModel", "Set Units"),
        &ProjectProperties::setPlanUnits, false));
}

bool ProjectCanvasPropertyModel::setWidth(unsigned width)
{
    if (!m_layout)
        return false;
    return pushCommand(
        std::make_unique<SetLayoutWidthCommand>(layoutId(), width, &fitSizeToContents));
}

bool ProjectCanvasPropertyModel::setHeight(unsigned height)
{
    if (!m_layout)
        return false;
    return pushCommand(
        std::make_unique<SetLayoutHeightCommand>(layoutId(), height, &fitSizeToContents));
}

bool ProjectCanvasPropertyModel::setSize(const QSize&)
{
    return false;
}

bool ProjectCanvasPropertyModel::setBackgroundColour(unsigned colour)
{
    return m_layout &&
           pushCommand(std::make_unique<SetLayoutBackgroundColourCommand>(layoutId(), colour));
}

bool ProjectCanvasPropertyModel::setGridVisible(bool visible)
{
    const bool pushed =
        m_layout && pushCommand(std::make_unique<SetLayoutGridVisibleCommand>(layoutId(), visible));
    // A refused toggle leaves the action showing what the layout holds.
    if (!pushed) {
        const QSignalBlocker blocker(m_showGrid);
        m_showGrid->setChecked(isGridVisible());
    }
    return pushed;
}

bool ProjectCanvasPropertyModel::setGridColour(unsigned colour)
{
    return m_layout &&
           pushCommand(std::make_unique<SetLayoutGridColourCommand>(layoutId(), colour));
}

bool ProjectCanvasPropertyModel::setGridSpacing(unsigned spacing)
{
    return m_layout &&
           pushCommand(std::make_unique<SetLayoutGridSpacingCommand>(layoutId(), spacing));
}

bool ProjectCanvasPropertyModel::setGridSubdivisions(unsigned subdivisions)
{
    return m_layout && pushCommand(std::make_unique<SetLayoutGridSubdivisionsCommand>(
                           layoutId(), subdivisions));
}

void ProjectCanvasPropertyModel::fitToBackground()
{
    if (m_layout)
        pushCommand(std::make_unique<FitLayoutToBackgroundCommand>(layoutId()));
}

void ProjectCanvasPropertyModel::setIcons()
{
    m_showGrid->setIcon(
        createThemeIcon(u"show_grid", {{QIcon::Normal, QIcon::On}, {QIcon::Normal, QIcon::Off}}));
}

void ProjectCanvasPropertyModel::activate()
{
    m_layout = Archive::ConstObjectPtr<Layout>::find(projectLayoutId);
    if (const auto properties =
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId))
        CanvasPropertyModel::setUnits(properties->getPlanUnits());
    refresh();
}

void ProjectCanvasPropertyModel::deactivate()
{
    m_layout = Archive::ConstObjectPtr<Layout>();
}

void ProjectCanvasPropertyModel::onLayoutsChanged()
{
    m_layout = Archive::ConstObjectPtr<Layout>::find(projectLayoutId);
    refresh();
}

void ProjectCanvasPropertyModel::onProjectPropertiesChanged(
    const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.newVersion);
    if (properties)
        CanvasPropertyModel::setUnits(properties->getPlanUnits());
}

void ProjectCanvasPropertyModel::refresh()
{
    if (!m_layout)
        return;
    const Layout& layout = *m_layout;
    // The base setters store and emit only what changed.
    CanvasPropertyModel::setSize(layout.getSize());
    CanvasPropertyModel::setBackgroundColour(layout.getBackgroundColour());
    CanvasPropertyModel::setGridVisible(layout.isGridVisible());
    CanvasPropertyModel::setGridColour(layout.getGridColour());
    CanvasPropertyModel::setGridSpacing(layout.getGridSpacing());
    CanvasPropertyModel::setGridSubdivisions(layout.getGridSubdivisions());
    fitToBackgroundAction()->setVisible(!layout.getBackgroundElementIds().empty());
    const QSignalBlocker blocker(m_showGrid);
    m_showGrid->setChecked(layout.isGridVisible());
}

void ProjectCanvasPropertyModel::fitSizeToContents(std::uint32_t layoutId, QSize& size)
{
    const QRectF bounds = computeLayoutContentBounds(layoutId);
    size.setWidth(std::max(size.width(), edgeLength(bounds.x() + bounds.width())));
    size.setHeight(std::max(size.height(), edgeLength(bounds.y() + bounds.height())));
}
