#include "plan/array_creation_widget.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/circular_array_creation_property_widget.h"
#include "plan/rectangular_array_creation_property_widget.h"

#include "widgets/tovik_segmented_control.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "commands/fixture_array.h"

#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

ArrayCreationWidget::ArrayCreationWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_shapeSwitch(new TovikSegmentedControl(this)),
      m_stack(new QStackedWidget(this)),
      m_rectangle(new RectangularArrayCreationPropertyWidget(engine)),
      m_circle(new CircularArrayCreationPropertyWidget(engine)), m_engine(engine)
{
    connectModel();
    m_shapeSwitch->addIconItem(QIcon(), QVariant(int(FixtureArray::Rectangle)));
    m_shapeSwitch->addIconItem(QIcon(), QVariant(int(FixtureArray::Circle)));
    connect(m_shapeSwitch, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (ArrayCreationToolModelAccess* model = ArrayCreationToolModelAccess::of(m_engine))
            model->propertyModel().setValue(
                FixtureArray::ShapeKey,
                QVariant::fromValue(FixtureArray::Shape(m_shapeSwitch->itemData(index).toInt())));
    });
    m_stack->addWidget(m_rectangle);
    m_stack->addWidget(m_circle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    connectStates();
    if (FixtureArrayPainterState* state = engine.stateMachine().fixtureArrayPainter()) {
        addAction(state->commitAction(), true);
        addAction(state->cancelAction(), true);
    }
    auto* switchAction = new QWidgetAction(this);
    switchAction->setDefaultWidget(m_shapeSwitch);
    addAction(switchAction, false);
    updateIcons();
    ArrayCreationToolModelAccess* model = ArrayCreationToolModelAccess::of(engine);
    showShape(model ? model->propertyModel().value(FixtureArray::ShapeKey).toInt() : 0);
}

ArrayCreationWidget::~ArrayCreationWidget() = default;

void ArrayCreationWidget::connectModel()
{
    ArrayCreationToolModelAccess* access = ArrayCreationToolModelAccess::of(m_engine);
    if (!access)
        return;
    AbstractPropertyModel& model = access->propertyModel();
    connect(&model, &AbstractPropertyModel::valueChanged, this,
            [this](int key, const QVariant& value) {
                if (key == FixtureArray::ShapeKey &&
                    m_shapeSwitch->currentData().toInt() != value.toInt())
                    showShape(value.toInt());
            });
    connect(&model, &AbstractPropertyModel::flagsChanged, this,
            [this](int key, AbstractPropertyModel::Flags flags) {
                if (key == FixtureArray::ShapeKey)
                    m_shapeSwitch->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
            });
}

void ArrayCreationWidget::connectStates()
{
    TovikStateMachine& machine = m_engine.stateMachine();
    if (ZelkorState* rectangle = machine.rectangularFixtureArrayPainter())
        connect(rectangle, &QState::entered, this, [this] { showShape(FixtureArray::Rectangle); });
    if (ZelkorState* circle = machine.circularFixtureArrayPainter())
        connect(circle, &QState::entered, this, [this] { showShape(FixtureArray::Circle); });
}

void ArrayCreationWidget::showShape(int shape)
{
    const QSignalBlocker blocker(m_shapeSwitch);
    m_shapeSwitch->setCurrentIndex(m_shapeSwitch->findData(QVariant(shape)));
    if (shape >= 0 && shape < m_stack->count())
        m_stack->setCurrentIndex(shape);
}

void ArrayCreationWidget::updateIcons()
{
    m_rectangle->updateIcons();
    m_circle->updateIcons();
    for (int i = 0; i < m_shapeSwitch->count(); ++i)
        m_shapeSwitch->setItemIcon(i, shapeIcon(palette(), m_shapeSwitch->itemData(i).toInt()));
}

void ArrayCreationWidget::retranslate()
{
    for (int i = 0; i < m_shapeSwitch->count(); ++i)
        m_shapeSwitch->setItemToolTip(i, shapeName(m_shapeSwitch->itemData(i).toInt()));
}

bool ArrayCreationWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        updateIcons();
    return PropertiesView::event(event);
}
