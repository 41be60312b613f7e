#include "property_models/fixture_sampler_property_model.h"

#include "commands/reset_fixture_sampler_geometry_command.h"
#include "commands/set_fixture_sampler_angle_command.h"
#include "commands/set_fixture_sampler_column_count_command.h"
#include "commands/set_fixture_sampler_row_count_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "plan/fixture_sampler_editor.h"

#include "widgets/theme_icons.h"

#include "appengine/fixture_sampler_editor_access.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"

#include "model/fixture_sampler_cache.h"

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"

#include <QAction>
#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace {

constexpr std::size_t samplerCapacity = 1830;

// A count of one 16-bit grid side; nothing for anything else.
std::optional<std::uint16_t> gridCount(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number) || number < 1 || number >= 65536)
        return std::nullopt;
    return std::uint16_t(number);
}

template <class T> QVariant samplerCellValue(const CommonValue<T>& cell)
{
    return cell.hasValue() ? QVariant(cell.value()) : QVariant();
}

} // namespace

FixtureSamplerPropertyModel::FixtureSamplerPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine), m_targets(samplerCapacity),
      m_bestFit(new QAction(this))
{
    m_bestFit->setEnabled(false);
    connect(m_bestFit, &QAction::triggered, this, [this] { resetGeometry(); });
    retranslate();
    setIcons();
}

FixtureSamplerPropertyModel::~FixtureSamplerPropertyModel() = default;

std::vector<int> FixtureSamplerPropertyModel::propertyIds() const
{
    return {Rows, Columns, Angle};
}

QVariant FixtureSamplerPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case Rows:
        return samplerCellValue(m_rows);
    case Columns:
        return samplerCellValue(m_columns);
    case Angle:
        return samplerCellValue(m_angle);
    default:
        return QVariant();
    }
}

bool FixtureSamplerPropertyModel::setValue(int propertyId, const QVariant& value)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    if (!manager)
        return false;
    switch (propertyId) {
    case Rows:
    case Columns: {
        const auto count = gridCount(value);
        if (!count || m_targets.count() != 1)
            return false;
        const auto sampler = Archive::ObjectId(m_targets.find_first());
        if (propertyId == Rows) {
            auto command = std::make_unique<SetFixtureSamplerRowCountCommand>(sampler, *count);
            return manager->push(command);
        }
        auto command = std::make_unique<SetFixtureSamplerColumnCountCommand>(sampler, *count);
        return manager->push(command);
    }
    case Angle: {
        bool ok = false;
        const double degrees = value.toDouble(&ok);
        if (!value.isValid() || !ok || !std::isfinite(degrees))
            return false;
        double wrapped = std::fmod(degrees, 360.0);
        if (wrapped < 0)
            wrapped += 360.0;
        // -0.0 and a remainder that rounds up to 360 both mean 0.
        if (wrapped >= 360.0 || wrapped == 0.0)
            wrapped = 0.0;
        auto command = std::make_unique<SetFixtureSamplerAngleCommand>(m_targets, wrapped);
        return manager->push(command);
    }
    default:
        return false;
    }
}

QAction* FixtureSamplerPropertyModel::action(int actionId) const
{
    if (actionId == BestFit)
        return m_bestFit;
    if (actionId != Commit && actionId != Cancel)
        return nullptr;
    // The editor's own actions, handed out: it may be created after this model.
    const auto* editor =
        m_engine.serviceAs<FixtureSamplerEditor>(FixtureSamplerEditorAccess::member);
    if (!editor)
        return nullptr;
    return actionId == Commit ? editor->commitAction() : editor->cancelAction();
}

void FixtureSamplerPropertyModel::retranslate()
{
    StyleHooks::setActionText(
        m_bestFit, QCoreApplication::translate("FixtureSamplerPropertyModel", "Best fit"),
        QCoreApplication::translate("FixtureSamplerPropertyModel",
                                    "Reset to default grid, fitting the fixtures"));
}

void FixtureSamplerPropertyModel::setIcons()
{
    m_bestFit->setIcon(createThemeIcon(
        QStringLiteral("reset"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void FixtureSamplerPropertyModel::setSampler(int samplerId)
{
    if (samplerId >= int(samplerCapacity) || samplerId < -1)
        return;
    m_targets.reset();
    if (samplerId != -1)
        m_targets.set(std::size_t(samplerId));
    refresh();
}

void FixtureSamplerPropertyModel::onFixtureSamplersChanged(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.changes)
        return;
    for (const Archive::ArrayObjectChange& change : *signal.changes)
        if (change.objectId < m_targets.size() && m_targets.test(change.objectId)) {
            refresh();
            return;
        }
}

void FixtureSamplerPropertyModel::clear()
{
    m_targets.reset();
}

void FixtureSamplerPropertyModel::refresh()
{
    CommonValue<unsigned> rows;
    CommonValue<unsigned> columns;
    CommonValue<double> angle;
    for (auto bit = m_targets.find_first(); bit != bitvector::npos;
         bit = m_targets.find_next(bit)) {
        const auto id = std::uint32_t(bit);
        if (!Archive::ConstObjectPtr<FixtureSampler>::find(id))
            continue;
        const FixtureSampler::Grid grid = FixtureSamplerCache::getGrid(id);
        rows.add(grid.rows);
        columns.add(grid.columns);
        angle.add(FixtureSamplerCache::getGeometry(id).angle);
    }
    const auto update = [this](auto& stored, const auto& fresh, int id) {
        // A NaN never equals itself, so it always counts as a change.
        if (stored == fresh && !(fresh.hasValue() && !(fresh.value() == fresh.value())))
            return;
        stored = fresh;
        emitValueChanged(id);
        emitFlagsChanged(id);
    };
    update(m_rows, rows, Rows);
    update(m_columns, columns, Columns);
    update(m_angle, angle, Angle);
    m_bestFit->setEnabled(m_targets.any());
}

void FixtureSamplerPropertyModel::resetGeometry()
{
    if (TovikUndoManager* manager = engineUndoManager(m_engine)) {
        auto command = std::make_unique<ResetFixtureSamplerGeometryCommand>(m_targets);
        manager->push(command);
    }
}
