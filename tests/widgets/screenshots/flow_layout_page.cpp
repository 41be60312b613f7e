#include "flow_layout_page.h"

#include "zelkor_widgets/center_layout.h"
#include "zelkor_widgets/flow_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* createFlowLayoutPage()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);

    auto* heading = new QWidget;
    auto* centre = new CenterLayout(heading);
    centre->addWidget(new QLabel(QStringLiteral("Rows wrap like words")));
    column->addWidget(heading);

    auto* tags = new QWidget;
    auto* flow = new FlowLayout(tags, 0, 6, 6);
    const char* names[] = {"Lobby",    "North facade",
                           "Stair",    "Garden wall",
                           "Canopy",   "Level 2 corridor",
                           "Fountain", "Entrance arch",
                           "Roof",     "A very long name for one group of fixtures",
                           "Pier"};
    for (const char* name : names)
        flow->insertWidget(-1, new QPushButton(QString::fromUtf8(name)));
    column->addWidget(tags);
    column->addStretch(1);

    const int width = 420;
    page->resize(width, column->totalHeightForWidth(width) + 40);
    return page;
}
