#include "styled_widget_sheet.h"

#include "widgets/object_view_widget.h"
#include "widgets/read_only_combo_box.h"
#include "widgets/switch_control.h"
#include "widgets/top_level_tile_widget.h"
#include "widgets/tovik_progress_bar.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_tab_widget.h"
#include "widgets/vertical_label.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QWidget* switchRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    for (const bool on : {false, true}) {
        for (const bool enabled : {true, false}) {
            auto* control = new SwitchControl;
            control->setChecked(on);
            control->setEnabled(enabled);
            layout->addWidget(control);
        }
    }
    layout->addStretch(1);
    return row;
}

QWidget* segmentColumn()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* onOff = new TovikSegmentedControl;
    onOff->addItem(QStringLiteral("On"));
    onOff->addItem(QStringLiteral("Off"));
    onOff->setCurrentIndex(0);
    auto* modes = new TovikSegmentedControl;
    for (const char* text : {"Scenes", "Timelines", "Presets"})
        modes->addItem(QString::fromLatin1(text));
    modes->setCurrentIndex(1);
    modes->setHoveredIndex(2);
    auto* disabled = new TovikSegmentedControl;
    disabled->addItem(QStringLiteral("Left"));
    disabled->addItem(QStringLiteral("Right"));
    disabled->setCurrentIndex(1);
    disabled->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(onOff), static_cast<QWidget*>(modes),
                             static_cast<QWidget*>(disabled)})
        layout->addWidget(control, 0, Qt::AlignLeft);
    return column;
}

QWidget* tabs()
{
    auto* widget = new TovikTabWidget;
    for (const char* text : {"Fixtures", "Scenes", "Stations"}) {
        auto* page = new QLabel(QStringLiteral("%1 library").arg(QString::fromLatin1(text)));
        widget->addTab(page, QString::fromLatin1(text));
    }
    widget->addAction(new QAction(QStringLiteral("Sort"), widget));
    widget->setMinimumSize(320, 120);
    return widget;
}

QWidget* objectView(QStandardItemModel* model, const QString& title)
{
    ObjectViewWidget* view = ObjectViewWidget::createListView(nullptr);
    view->setTitle(title);
    view->setEmptyTitle(QStringLiteral("No tags yet"));
    view->setEmptyDescription(QStringLiteral("Tags group fixtures for triggers."));
    view->action(ObjectViewWidget::Edit)->setVisible(true);
    view->action(ObjectViewWidget::Delete)->setVisible(true);
    view->action(ObjectViewWidget::Delete)->setEnabled(true);
    view->action(ObjectViewWidget::Settings)->setVisible(true);
    view->setModel(model);
    view->setMinimumSize(260, 160);
    return view;
}

} // namespace

QWidget* createStyledWidgetSheet()
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(switchRow(), 0, 0);
    grid->addWidget(segmentColumn(), 1, 0);
    grid->addWidget(tabs(), 2, 0);

    auto* empty = new QStandardItemModel(sheet);
    auto* filled = new QStandardItemModel(sheet);
    for (const char* text : {"Stage left", "Stage right", "Foyer"})
        filled->appendRow(new QStandardItem(QString::fromLatin1(text)));
    grid->addWidget(objectView(empty, QStringLiteral("Tags")), 0, 1, 2, 1);
    grid->addWidget(objectView(filled, QStringLiteral("Tags")), 2, 1);

    auto* tile = new TopLevelTileWidget;
    auto* tileLayout = new QHBoxLayout(tile);
    auto* caption = new VerticalLabel;
    caption->setText(QStringLiteral("Intensity"));
    tileLayout->addWidget(caption);
    auto* tileColumn = new QVBoxLayout;
    auto* progress = new TovikProgressBar;
    progress->setValue(40);
    auto* combo = new ReadOnlyComboBox;
    combo->addItems({QStringLiteral("Colour, then position")});
    tileColumn->addWidget(progress);
    tileColumn->addWidget(combo);
    tileLayout->addLayout(tileColumn);
    grid->addWidget(tile, 3, 0, 1, 2);
    return sheet;
}
