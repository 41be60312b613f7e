#include "property_models/panels/fixture_order_shortcut_widget.h"

#include "plan/fixture_order_editor.h"
#include "plan/order_pattern.h"

#include "widgets/theme_fonts.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_segmented_control.h"

#include "zelkor_core/corner.h"
#include "zelkor_widgets/popover_widget.h"

#include <QEvent>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int shortcutIconSize = 24;
// The corners top left, top right, bottom left and bottom right as edge sums.
constexpr int shortcutCorners[] = {3, 9, 6, 12};
const char* const cornerIconNames[] = {"start_corner_top_left", "start_corner_top_right",
                                       "start_corner_bottom_left", "start_corner_bottom_right"};
// Raster along rows and columns first, then the snakes.
constexpr int shortcutScanOrders[] = {RasterAlongRows, RasterAlongColumns, SnakeAlongRows,
                                      SnakeAlongColumns};

} // namespace

FixtureOrderShortcutWidget::FixtureOrderShortcutWidget(FixtureOrderEditor* editor, QWidget* parent)
    : TranslatableWidget(parent), m_editor(editor), m_titleLabel(new QLabel(this)),
      m_cornerLabel(new QLabel(this)), m_directionLabel(new QLabel(this)),
      m_numberLabel(new QLabel(this)), m_cornerControl(new TovikSegmentedControl(this)),
      m_directionControl(new TovikSegmentedControl(this)), m_firstNumberSpinBox(new QSpinBox(this)),
      m_commitButton(new QToolButton(this))
{
    // The direction items carry scan orders, which queued signals and saved states name.
    registerScanOrderMetaType();
    m_titleLabel->setFont(headingFont());
    for (const int corner : shortcutCorners)
        m_cornerControl->addIconItem(QIcon(), QVariant::fromValue(Zelkor::Edge(corner)));
    for (const int order : shortcutScanOrders)
        m_directionControl->addIconItem(QIcon(), QVariant::fromValue(ScanOrder(order)));
    m_cornerControl->setCurrentIndex(0);
    m_directionControl->setCurrentIndex(0);
    m_firstNumberSpinBox->setRange(1, 2000);
    const int toolBarIcon = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    m_commitButton->setIconSize(QSize(toolBarIcon, toolBarIcon));
    m_commitButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_cornerLabel);
    layout->addWidget(m_cornerControl, 0, Qt::AlignLeft);
    layout->addWidget(m_directionLabel);
    layout->addWidget(m_directionControl, 0, Qt::AlignLeft);
    layout->addWidget(m_numberLabel);
    layout->addWidget(m_firstNumberSpinBox, 0, Qt::AlignLeft);
    layout->addWidget(m_commitButton, 0, Qt::AlignRight);

    connect(m_cornerControl, &SegmentedControl::currentIndexChanged, this,
            &FixtureOrderShortcutWidget::updateDirectionIcons);
    connect(m_commitButton, &QToolButton::clicked, this, &FixtureOrderShortcutWidget::commit);
    updateIcons();
}

FixtureOrderShortcutWidget::~FixtureOrderShortcutWidget() = default;

std::array<QString, 4> FixtureOrderShortcutWidget::directionIconNamesFor(int corner)
{
    const bool left = corner & Zelkor::LeftEdge;
    const bool top = corner & Zelkor::TopEdge;
    // A snake from the top left or the bottom right turns back first.
    const bool back = left == top;
    return {left ? QStringLiteral("scan_order_right") : QStringLiteral("scan_order_left"),
            top ? QStringLiteral("scan_order_down") : QStringLiteral("scan_order_up"),
            back ? QStringLiteral("scan_order_right_left")
                 : QStringLiteral("scan_order_left_right"),
            back ? QStringLiteral("scan_order_down_up") : QStringLiteral("scan_order_up_down")};
}

void FixtureOrderShortcutWidget::updateIcons()
{
    for (int index = 0; index < m_cornerControl->count(); ++index)
        m_cornerControl->setItemIcon(
            index, tintedThemeIcon(themeIconPath(QLatin1String(cornerIconNames[index])), palette(),
                                   shortcutIconSize));
    updateDirectionIcons();
    m_commitButton->setIcon(QIcon(themeIconPath(QStringLiteral("commit"))));
}

void FixtureOrderShortcutWidget::updateDirectionIcons()
{
    const QVariant corner = m_cornerControl->currentData();
    const int edges = corner.isValid() ? int(corner.value<Zelkor::Edge>()) : shortcutCorners[0];
    m_directionIconNames = directionIconNamesFor(edges);
    for (int index = 0; index < m_directionControl->count(); ++index)
        m_directionControl->setItemIcon(index,
                                        tintedThemeIcon(themeIconPath(m_directionIconNames[index]),
                                                        palette(), shortcutIconSize));
}

void FixtureOrderShortcutWidget::commit()
{
    const QVariant corner = m_cornerControl->currentData();
    const QVariant order = m_directionControl->currentData();
    if (m_editor && corner.isValid() && order.isValid())
        m_editor->applyScanOrder(corner.value<Zelkor::Edge>(), order.value<ScanOrder>(),
                                 m_firstNumberSpinBox->value());
    PopoverWidget::closePopoverContaining(this);
}

void FixtureOrderShortcutWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    TranslatableWidget::changeEvent(event);
}

void FixtureOrderShortcutWidget::showEvent(QShowEvent* event)
{
    // Every opening starts from the first number.
    m_cornerControl->setFocus();
    m_firstNumberSpinBox->setValue(1);
    TranslatableWidget::showEvent(event);
}

void FixtureOrderShortcutWidget::retranslate()
{
    m_titleLabel->setText(tr("Set the effect order based on their positions"));
    m_cornerLabel->setText(tr("Select the start corner"));
    m_directionLabel->setText(tr("Select the direction"));
    m_numberLabel->setText(tr("Set the first number"));
    m_commitButton->setText(tr("Commit"));
    m_commitButton->setToolTip(tr("Commit the effect order"));
}
