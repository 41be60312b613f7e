#include "pendax_style_sheet.h"

#include "widgets/pendax_style.h"
#include "widgets/tovik_breadcrumb_delegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// A path of three items with separators, painted by the breadcrumb delegate.
class BreadcrumbRow : public QWidget
{
public:
    explicit BreadcrumbRow(QStringList items) : m_items(std::move(items))
    {
        setMinimumHeight(48);
        setMinimumWidth(420);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        int x = 0;
        const QSize separator = m_delegate.separatorSize(this);
        for (int i = 0; i < m_items.size(); ++i) {
            if (i > 0) {
                m_delegate.paintSeparator(&painter, QRect(x, 0, separator.width(), 44), this);
                x += separator.width();
            }
            const QSize size = m_delegate.itemSizeHint(m_items.at(i), QIcon(), this);
            const QStyle::State state =
                i == 1 ? QStyle::State_MouseOver : QStyle::State(QStyle::State_None);
            m_delegate.paintItem(&painter, QRect(QPoint(x, 0), size), m_items.at(i), QIcon(), i,
                                 state, this);
            x += size.width();
        }
    }

private:
    QStringList m_items;
    TovikBreadcrumbDelegate m_delegate;
};

QGroupBox* sheetGroup(const QString& title, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

QWidget* tabsAndCombos()
{
    auto* layout = new QVBoxLayout;
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel("First page"), "First");
    tabs->addTab(new QLabel("Second page"), "Second");
    tabs->addTab(new QLabel("Third page"), "Third");
    tabs->setTabsClosable(true);
    tabs->setFixedHeight(120);
    layout->addWidget(tabs);
    auto* combo = new QComboBox;
    combo->addItems({"Combo box", "Second"});
    layout->addWidget(combo);
    auto* same = new QComboBox;
    same->addItems({"Combo box", "Second"});
    layout->addWidget(same);
    auto* disabled = new QComboBox;
    disabled->addItem("Disabled");
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    auto* editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem("Editable");
    layout->addWidget(editable);
    auto* spin = new QSpinBox;
    spin->setSpecialValueText("Off");
    layout->addWidget(spin);
    layout->addStretch();
    return sheetGroup("Tabs and combo boxes", layout);
}

QWidget* progressAndChoices()
{
    auto* layout = new QVBoxLayout;
    for (int value : {0, 30, 100}) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 100);
        bar->setValue(value);
        layout->addWidget(bar);
    }
    auto* reversed = new QProgressBar;
    reversed->setRange(0, 100);
    reversed->setValue(30);
    reversed->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(reversed);
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    layout->addWidget(busy);
    auto* scroll = new QScrollBar(Qt::Horizontal);
    scroll->setRange(0, 100);
    scroll->setPageStep(50);
    layout->addWidget(scroll);
    auto* checked = new QCheckBox("Checked");
    checked->setChecked(true);
    layout->addWidget(checked);
    auto* partly = new QCheckBox("Partly");
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    layout->addWidget(partly);
    auto* radio = new QRadioButton("Radio");
    radio->setChecked(true);
    layout->addWidget(radio);
    auto* checkable = new QGroupBox("Checkable group");
    checkable->setCheckable(true);
    auto* inner = new QVBoxLayout(checkable);
    inner->addWidget(new QLabel("Contents"));
    layout->addWidget(checkable);
    layout->addStretch();
    return sheetGroup("Progress and choices", layout);
}

QWidget* messageIcons(const QStyle* style)
{
    auto* layout = new QHBoxLayout;
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
          QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion, QStyle::SP_ArrowLeft,
          QStyle::SP_ArrowRight, QStyle::SP_ToolBarHorizontalExtensionButton}) {
        auto* label = new QLabel;
        label->setPixmap(style->standardIcon(icon).pixmap(32, 32));
        layout->addWidget(label);
    }
    layout->addStretch();
    return sheetGroup("Message-box icons and arrows", layout);
}

} // namespace

QWidget* createPendaxStyleSheet()
{
    auto* page = new QWidget;
    auto* style = new PendaxStyle;
    auto* layout = new QVBoxLayout(page);
    auto* columns = new QHBoxLayout;
    columns->addWidget(tabsAndCombos());
    columns->addWidget(progressAndChoices());
    layout->addLayout(columns);
    layout->addWidget(messageIcons(style));

    // Everything above is drawn by the second style; the breadcrumb row keeps the application
    // style, whose cards it draws.
    const QList<QWidget*> children = page->findChildren<QWidget*>();
    std::vector<QWidget*> styled(children.begin(), children.end());
    styled.push_back(page);
    page->setPalette(style->standardPalette());
    for (QWidget* widget : styled)
        widget->setStyle(style);
    style->setParent(page);

    auto* breadcrumbs = new BreadcrumbRow({"Project", "Ground floor", "Lobby"});
    layout->addWidget(sheetGroup("Breadcrumb", new QHBoxLayout));
    layout->itemAt(layout->count() - 1)->widget()->layout()->addWidget(breadcrumbs);
    page->resize(760, 640);
    return page;
}
