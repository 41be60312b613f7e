#include "helpers/touch_station/fixture_page_property_widget.h"

#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/fixture_page_template_property_id.h"

#include "touch/station_texts.h"

#include "widgets/line_widget.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_segmented_control.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using PageType = Touch::PageTemplateType;

QLabel* wrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

QString descriptionOf(PageType type)
{
    switch (type) {
    case PageType::SceneRecall:
        return FixturePagePropertyWidget::tr(
            "Shows the state of the scenes in the space and allows them to be activated manually.");
    case PageType::IntensityMaster:
        return FixturePagePropertyWidget::tr(
            "Allows the overall light level in a space to be mastered.");
    case PageType::IntensityOverride:
        return FixturePagePropertyWidget::tr("Override the intensity of intensity-only fixtures.");
    case PageType::ColourTemperatureOverride:
        return FixturePagePropertyWidget::tr(
            "Override the CCT and intensity of tunable white fixtures.");
    case PageType::ColourOverride:
        return FixturePagePropertyWidget::tr(
            "Override the colour and intensity of colour fixtures.");
    default:
        return {};
    }
}

QString optionText(PageType type, Touch::PageTemplateOption flag)
{
    if (type == PageType::SceneRecall)
        return flag == Touch::FirstOption ? FixturePagePropertyWidget::tr("Show Intensity Master")
                                          : FixturePagePropertyWidget::tr("Show Off Scene");
    return flag == Touch::FirstOption ? FixturePagePropertyWidget::tr("Include Child Spaces")
                                      : FixturePagePropertyWidget::tr("Always Show Master");
}

} // namespace

FixturePagePropertyWidget::FixturePagePropertyWidget(FixturePagePropertyModel* model,
                                                     QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent),
      m_scrollArea(new SemiScrollArea(Qt::Vertical, this))
{
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spaceHeading = new QLabel(inner);
    m_spaceHeading->setFont(headingFont());
    m_spaceDescription = wrappedLabel(inner);
    m_overrideHeading = new QLabel(inner);
    m_overrideHeading->setFont(headingFont());
    m_overrideDescription = wrappedLabel(inner);

    layout->addWidget(m_spaceHeading);
    layout->addWidget(m_spaceDescription);
    addRow(PageType::SceneRecall, inner);
    addRow(PageType::IntensityMaster, inner);
    layout->addSpacing(10);
    layout->addWidget(new LineWidget(Qt::Horizontal, inner));
    layout->addSpacing(10);
    layout->addWidget(m_overrideHeading);
    layout->addWidget(m_overrideDescription);
    addRow(PageType::IntensityOverride, inner);
    addRow(PageType::ColourTemperatureOverride, inner);
    addRow(PageType::ColourOverride, inner);
    layout->addStretch(1);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFillViewport(true);
    m_scrollArea->setWidget(inner);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scrollArea);

    // The rows in type order, in each the switch and then its boxes in flag order.
    QWidget* previous = nullptr;
    for (const auto& [type, row] : m_rows) {
        std::vector<QWidget*> chain{row.switchControl};
        for (const auto& [flag, check] : row.checks)
            chain.push_back(check);
        for (QWidget* widget : chain) {
            if (previous)
                setTabOrder(previous, widget);
            previous = widget;
        }
    }
    setModel(model);
}

void FixturePagePropertyWidget::addRow(PageType type, QWidget* parent)
{
    Row& row = m_rows[type];
    row.title = new QLabel(parent);
    row.title->setFont(headingFont());
    // A long template name wraps, so that the editor does not squeeze the tree beside it.
    row.title->setWordWrap(true);
    row.description = wrappedLabel(parent);
    row.description->setFont(detailFont());
    row.switchControl = new TovikSegmentedControl(parent);
    row.switchControl->addItem(QString(), false);
    row.switchControl->addItem(QString(), true);
    row.options = new QWidget(parent);
    auto* optionsLayout = new QVBoxLayout(row.options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    const int templateId = int(fixturePageTemplatePropertyId(type));
    for (const Touch::PageTemplateOption flag : Touch::pageTemplateOptions(type)) {
        auto* check = new QCheckBox(row.options);
        optionsLayout->addWidget(check);
        row.checks[flag] = check;
        const int optionId = int(fixturePageTemplatePropertyId(type, flag));
        connect(check, &QCheckBox::stateChanged, this,
                [this, optionId](int state) { setPropertyValue(optionId, state == Qt::Checked); });
    }
    connect(row.switchControl, &SegmentedControl::currentIndexChanged, this,
            [this, templateId, control = row.switchControl](int index) {
                if (index >= 0)
                    setPropertyValue(templateId, control->itemData(index));
            });

    auto* titleLine = new QHBoxLayout;
    titleLine->addWidget(row.title);
    titleLine->addWidget(row.switchControl);
    titleLine->addStretch(1);
    auto* layout = static_cast<QVBoxLayout*>(parent->layout());
    layout->addLayout(titleLine);
    layout->addWidget(row.description);
    layout->addWidget(row.options);
}

FixturePagePropertyWidget::Row* FixturePagePropertyWidget::rowOf(int propertyId, QCheckBox** check)
{
    *check = nullptr;
    if (propertyId < 0)
        return nullptr;
    const auto [type, flag] = splitFixturePageTemplatePropertyId(std::uint32_t(propertyId));
    const auto row = m_rows.find(type);
    if (row == m_rows.end())
        return nullptr;
    if (flag) {
        const auto found = row->second.checks.find(*flag);
        if (found == row->second.checks.end())
            return nullptr;
        *check = found->second;
    }
    return &row->second;
}

void FixturePagePropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    QCheckBox* check = nullptr;
    Row* row = rowOf(propertyId, &check);
    if (!row)
        return;
    if (check) {
        setCheckBoxValue(check, value);
        return;
    }
    setSegmentValue(row->switchControl, value);
    row->options->setEnabled(value.isValid() && value.toBool());
}

void FixturePagePropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    QCheckBox* check = nullptr;
    Row* row = rowOf(propertyId, &check);
    if (!row)
        return;
    const bool enabled = flags.testFlag(AbstractPropertyModel::Enabled);
    if (check) {
        check->setEnabled(enabled);
        return;
    }
    row->title->setEnabled(enabled);
    row->description->setEnabled(enabled);
    row->switchControl->setEnabled(enabled);
}

void FixturePagePropertyWidget::retranslate()
{
    m_spaceHeading->setText(tr("Space Controls"));
    m_spaceDescription->setText(
        tr("These controls affect the output of fixtures related to their parent space."));
    m_overrideHeading->setText(tr("Override Controls"));
    m_overrideDescription->setText(
        tr("These controls override the output of the selected types of fixtures."));
    for (auto& [type, row] : m_rows) {
        row.title->setText(Touch::pageTemplateTypeName(type));
        row.description->setText(descriptionOf(type));
        row.switchControl->setItemText(0, tr("Off"));
        row.switchControl->setItemText(1, tr("On"));
        for (auto& [flag, check] : row.checks)
            check->setText(optionText(type, flag));
    }
}
