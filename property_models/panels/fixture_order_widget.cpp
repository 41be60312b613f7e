#include "property_models/panels/fixture_order_widget.h"

#include "property_models/panels/panel_editors.h"

#include "plan/fixture_order_editor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int orderNameId = 6;
constexpr int orderNumberId = 7;
constexpr int orderEffectOrderId = 20;

} // namespace

FixtureOrderWidget::FixtureOrderWidget(FixtureOrderEditor* editor,
                                       AbstractPropertyModel* fixtureModel, QWidget* parent)
    : PropertiesView(parent), m_editor(editor), m_nameCaption(new QLabel(this)),
      m_nameLabel(new QLabel(this)), m_numberCaption(new QLabel(this)),
      m_numberLabel(new QLabel(this)), m_effectOrderCaption(new QLabel(this)),
      m_effectOrderSpinBox(new QSpinBox(this))
{
    m_effectOrderSpinBox->setRange(1, 2000);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const auto& [caption, value] : {std::pair<QLabel*, QWidget*>{m_nameCaption, m_nameLabel},
                                         {m_numberCaption, m_numberLabel},
                                         {m_effectOrderCaption, m_effectOrderSpinBox}}) {
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);

    if (editor) {
        addAction(editor->commitAction(), false);
        addAction(editor->cancelAction(), false);
    }
    // The empty box of mixed orders sets nothing until a number is typed over it: passing
    // through it, a number typed and rubbed out again, or an arrow step from it (which starts
    // from the box's fallback number) leaves each fixture its own order.
    if (auto* edit = m_effectOrderSpinBox->findChild<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this,
                [this] { m_orderUntyped = m_effectOrderSpinBox->cleanText().isEmpty(); });
    connect(m_effectOrderSpinBox, &QSpinBox::editingFinished, this, [this] {
        if (m_orderUntyped) {
            if (m_fixtureModel)
                onValueChanged(orderEffectOrderId, m_fixtureModel->value(orderEffectOrderId));
            return;
        }
        if (m_editor)
            m_editor->setSelectionOrder(m_effectOrderSpinBox->value());
    });
    m_fixtureModel = fixtureModel;
    if (fixtureModel) {
        connect(fixtureModel, &AbstractPropertyModel::valueChanged, this,
                &FixtureOrderWidget::onValueChanged);
        connect(fixtureModel, &AbstractPropertyModel::flagsChanged, this,
                &FixtureOrderWidget::onFlagsChanged);
        for (const int id : {orderNameId, orderNumberId, orderEffectOrderId}) {
            onValueChanged(id, fixtureModel->value(id));
            onFlagsChanged(id, fixtureModel->flags(id));
        }
    }
}

FixtureOrderWidget::~FixtureOrderWidget() = default;

void FixtureOrderWidget::onValueChanged(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case orderNameId:
        m_nameLabel->setText(value.toString());
        break;
    case orderNumberId:
        if (value.isValid())
            m_numberLabel->setText(QString::number(value.toUInt()));
        else
            m_numberLabel->clear();
        break;
    case orderEffectOrderId: {
        const QSignalBlocker blocker(m_effectOrderSpinBox);
        m_orderUntyped = !PanelEditors::finiteNumber(value).isValid();
        if (!m_orderUntyped) {
            m_effectOrderSpinBox->setValue(value.toInt());
        } else {
            m_effectOrderSpinBox->setValue(m_effectOrderSpinBox->minimum());
            m_effectOrderSpinBox->clear();
        }
        break;
    }
    default:
        break;
    }
}

void FixtureOrderWidget::onFlagsChanged(int propertyId, AbstractPropertyModel::Flags flags)
{
    switch (propertyId) {
    case orderNameId:
        PanelEditors::followVisible(m_nameCaption, m_nameLabel, flags);
        break;
    case orderNumberId:
        PanelEditors::followVisible(m_numberCaption, m_numberLabel, flags);
        break;
    case orderEffectOrderId:
        PanelEditors::followVisible(m_effectOrderCaption, m_effectOrderSpinBox, flags);
        m_effectOrderSpinBox->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
        break;
    default:
        break;
    }
}

void FixtureOrderWidget::retranslate()
{
    m_nameCaption->setText(tr("Name"));
    m_numberCaption->setText(tr("Number"));
    m_effectOrderCaption->setText(tr("Effect order"));
}
