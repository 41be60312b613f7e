#include "helpers/configure_canvas_property_widget.h"

#include "plan/background_element_model.h"
#include "property_models/canvas_property_model.h"
#include "widgets/card_button.h"
#include "widgets/switch_control.h"
#include "widgets/util/helper/helper_page.h"
#include "zelkor_core/length_unit.h"
#include "zelkor_widgets/enum_combo.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The canvas lengths the three boxes accept, in millimetres.
constexpr double minimumCanvasLength = 1;
constexpr double maximumCanvasLength = 81920;
constexpr int lengthUnitCount = 6;

} // namespace

ConfigureCanvasPropertyWidget::ConfigureCanvasPropertyWidget(
    CanvasPropertyModel* canvasModel, BackgroundElementModel* backgroundModel, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent),
      m_backgroundModel(backgroundModel), m_unitsLabel(new QLabel(this)),
      m_backgroundsLabel(new QLabel(this)), m_sizeLabel(new QLabel(this)),
      m_gridLabel(new QLabel(this)), m_spacingLabel(new QLabel(this)), m_units(new QComboBox(this)),
      m_backgroundCard(new CardButton(this)), m_clearCard(new CardButton(this)),
      m_width(makeLengthBox(canvasModel, "canvasWidthBox")),
      m_times(new QLabel(QStringLiteral("×"), this)),
      m_height(makeLengthBox(canvasModel, "canvasHeightBox")), m_fit(new ZelkorToolButton(this)),
      m_grid(new SwitchControl(this)), m_spacing(makeLengthBox(canvasModel, "gridSpacingBox"))
{
    m_units->setObjectName(QStringLiteral("unitsCombo"));
    m_backgroundCard->setObjectName(QStringLiteral("backgroundCard"));
    m_clearCard->setObjectName(QStringLiteral("clearBackgroundCard"));
    m_fit->setObjectName(QStringLiteral("fitToBackgroundButton"));
    m_grid->setObjectName(QStringLiteral("gridSwitch"));
    m_spacingLabel->setObjectName(QStringLiteral("gridSpacingLabel"));
    bindings.push_back(std::make_unique<EnumCombo<Zelkor::LengthUnit, lengthUnitCount>>(
        m_units, &Zelkor::unitName));

    m_backgroundCard->cardStyle().size = CardStyle::Compact;
    m_backgroundCard->cardStyle().options |= CardStyle::ShowArrow;
    m_clearCard->cardStyle().size = CardStyle::Compact;
    buildLayout();

    if (m_backgroundModel) {
        m_clearCard->setDefaultAction(m_backgroundModel->clearAction());
        updateBackgroundAction();
        connect(m_backgroundModel, &BackgroundElementModel::elementsChanged, this,
                &ConfigureCanvasPropertyWidget::updateBackgroundAction);
    }
    connectEditors();
    setModel(canvasModel);
    // The action of property 0 fits the canvas to its background images.
    if (canvasModel)
        m_fit->setDefaultAction(canvasModel->action(CanvasPropertyModel::Units));
}

LengthSpinBox* ConfigureCanvasPropertyWidget::makeLengthBox(CanvasPropertyModel* canvasModel,
                                                            const char* name)
{
    auto* box = new LengthSpinBox(canvasModel ? canvasModel->lengthStrategy() : nullptr, this);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimumCanvasLength, maximumCanvasLength);
    // A helper takes an unhandled Return as Finish: the box keeps it for its own length.
    box->widget()->installEventFilter(this);
    if (auto* edit = box->widget()->findChild<QLineEdit*>())
        edit->installEventFilter(this);
    return box;
}

bool ConfigureCanvasPropertyWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (LengthSpinBox* box : {m_width, m_height, m_spacing}) {
                QAbstractSpinBox* spin = box ? box->widget() : nullptr;
                if (spin && (watched == spin || watched->parent() == spin)) {
                    spin->interpretText();
                    event->accept();
                    return true;
                }
            }
        }
    }
    return TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::eventFilter(watched, event);
}

void ConfigureCanvasPropertyWidget::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_unitsLabel);
    layout->addWidget(m_units, 0, Qt::AlignLeft);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_backgroundsLabel);
    auto* cards = new QVBoxLayout();
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    cards->addWidget(m_backgroundCard);
    cards->addWidget(m_clearCard);
    layout->addLayout(cards, 1);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_sizeLabel);
    auto* size = new QHBoxLayout();
    size->setContentsMargins(0, 0, 0, 0);
    size->setAlignment(Qt::AlignLeft);
    size->addWidget(m_width);
    size->addWidget(m_times);
    size->addWidget(m_height);
    size->addWidget(m_fit);
    size->addStretch();
    layout->addLayout(size);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_gridLabel);
    layout->addWidget(m_grid, 0, Qt::AlignLeft);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_spacingLabel);
    layout->addWidget(m_spacing, 0, Qt::AlignLeft);
    layout->addStretch();

    setTabOrder(m_units, m_backgroundCard);
    setTabOrder(m_backgroundCard, m_clearCard);
    setTabOrder(m_clearCard, m_width);
    setTabOrder(m_width, m_height);
    setTabOrder(m_height, m_fit);
    setTabOrder(m_fit, m_grid);
    setTabOrder(m_grid, m_spacing);
    setFocusProxy(m_units);
}

void ConfigureCanvasPropertyWidget::connectEditors()
{
    connect(m_units, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(CanvasPropertyModel::Units, m_units->itemData(index));
    });
    // Lengths are stored in whole millimetres: the fraction is cut off.
    const auto sendLength = [this](int propertyId) {
        return [this, propertyId](double millimetres) {
            setPropertyValue(propertyId, unsigned(std::trunc(millimetres)));
        };
    };
    connect(m_width, &LengthSpinBox::valueChanged, this, sendLength(CanvasPropertyModel::Width));
    connect(m_height, &LengthSpinBox::valueChanged, this, sendLength(CanvasPropertyModel::Height));
    connect(m_spacing, &LengthSpinBox::valueChanged, this,
            sendLength(CanvasPropertyModel::GridSpacing));
    connect(m_grid, &SwitchControl::toggled, this, [this](bool on) {
        setPropertyValue(CanvasPropertyModel::GridVisible, on);
        if (on)
            m_spacing->setFocus(Qt::OtherFocusReason);
    });
}

void ConfigureCanvasPropertyWidget::updateBackgroundAction()
{
    if (!m_backgroundModel)
        return;
    QAction* action = m_backgroundModel->count() == 0 ? m_backgroundModel->addAction()
                                                      : m_backgroundModel->configureAction();
    if (m_backgroundCard->defaultAction() == action)
        return;
    if (QAction* previous = m_backgroundCard->defaultAction())
        m_backgroundCard->removeAction(previous);
    m_backgroundCard->setDefaultAction(action);
}

void ConfigureCanvasPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case CanvasPropertyModel::Units: {
        const QSignalBlocker blocker(m_units);
        m_units->setCurrentIndex(value.isNull() ? -1 : unitIndex(value));
        break;
    }
    case CanvasPropertyModel::Width:
        setLengthValue(m_width, value);
        break;
    case CanvasPropertyModel::Height:
        setLengthValue(m_height, value);
        break;
    case CanvasPropertyModel::GridSpacing:
        setLengthValue(m_spacing, value);
        break;
    case CanvasPropertyModel::GridVisible:
        if (!value.isNull()) {
            const QSignalBlocker blocker(m_grid);
            m_grid->setChecked(value.toBool());
        }
        break;
    default:
        break;
    }
}

int ConfigureCanvasPropertyWidget::unitIndex(const QVariant& value) const
{
    // Item data and value may hold the unit or its number; they compare as units.
    const Zelkor::LengthUnit unit = Zelkor::lengthUnitFromVariant(value);
    for (int i = 0; i < m_units->count(); ++i) {
        if (Zelkor::lengthUnitFromVariant(m_units->itemData(i, Qt::UserRole)) == unit)
            return i;
    }
    return -1;
}

void ConfigureCanvasPropertyWidget::setEditorFlags(int propertyId,
                                                   AbstractPropertyModel::Flags flags)
{
    if (propertyId != CanvasPropertyModel::GridSpacing)
        return;
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    m_spacingLabel->setVisible(visible);
    m_spacing->setVisible(visible);
}

void ConfigureCanvasPropertyWidget::retranslate()
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("QWidget", source);
    };
    m_unitsLabel->setText(text("What units are you working in?"));
    m_backgroundsLabel->setText(text("Background images"));
    m_sizeLabel->setText(text("What is the width and height of the canvas?"));
    m_gridLabel->setText(text("Do you want to display grid lines?"));
    m_spacingLabel->setText(text("What is the spacing between the grid lines?"));
}
