#include "widgets/gallery/style_helper.h"

#include "widgets/gallery/card_test_item_delegate.h"
#include "widgets/gallery/style_helper_page.h"
#include "widgets/gallery/test_non_blocking_overlay_dialog.h"

#include "widgets/card_button.h"
#include "widgets/card_label.h"
#include "widgets/information_popup_button.h"
#include "widgets/overlay_dialog_variant_promise.h"
#include "widgets/future_variant.h"
#include "widgets/password_widget.h"
#include "widgets/read_only_combo_box.h"
#include "widgets/standard_item_rows.h"
#include "widgets/switch_control.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_progress_bar.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_style.h"
#include "widgets/util/helper/helper_menu_page.h"
#include "widgets/walkthrough_tool_tip.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGradient>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const char* const addIconFile = "vlrn:/icons/add.svg";

QLabel* sectionLabel(const QString& text)
{
    return new QLabel(text);
}

QVBoxLayout* columnLayout(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QFormLayout* formLayout()
{
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

// The palette of a styled button, or the widget's own when the application style is another.
QPalette stylePalette(const QWidget* widget, bool accept)
{
    if (const auto* style = qobject_cast<const TovikStyle*>(widget->style()))
        return accept ? style->acceptButtonPalette() : style->destructiveButtonPalette();
    return widget->palette();
}

} // namespace

QList<QColor> StyleHelper::colourTable()
{
    return {QColor(0xee, 0x1c, 0x25), QColor(0xf5, 0x82, 0x25), QColor(0xfe, 0xf1, 0x02),
            QColor(0x70, 0xbe, 0x44), QColor(0x03, 0xa4, 0x5e), QColor(0x00, 0xac, 0xac),
            QColor(0x04, 0x65, 0xb2), QColor(0x21, 0x40, 0x9a), QColor(0x59, 0x2f, 0x93),
            QColor(0xa3, 0x21, 0x8e)};
}

StyleHelper::StyleHelper(QWidget* parent) : HelperWidget(parent)
{
    setTitle(tr("Widget Gallery"));
    createMenuPage();
    createButtonsPage();
    createInputsPage();
    createItemViewsPage();
    createBarsPage();
    createContainersPage();
    createWalkthroughPage();
    createOverlaysPage();
    styleChanged();
}

StyleHelper::~StyleHelper() = default;

QSize StyleHelper::contentSizeHint() const
{
    return QSize(400, 400);
}

QString StyleHelper::finishButtonText() const
{
    return tr("Close");
}

StyleHelperPage* StyleHelper::demoPage(int id) const
{
    return id >= ButtonsPage && id <= OverlaysPage ? m_pages.value(id - ButtonsPage) : nullptr;
}

StyleHelperPage* StyleHelper::newDemoPage(int id, const QString& title)
{
    auto* page = new StyleHelperPage(this);
    page->setTitle(title);
    page->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
    addPage(id, page);
    m_pages.push_back(page);
    return page;
}

void StyleHelper::createMenuPage()
{
    auto* menu = new HelperMenuPage(this);
    menu->setTitle(tr("Menu"));
    menu->setButtonMask(HelperNavigation::Finish);
    menu->setOptions({
        {tr("Buttons"),
         tr("Push buttons, tool buttons, toolbars, checkboxes, radio buttons, switches and cards"), 1,
         ButtonsPage},
        {tr("Inputs"), tr("Line edits, spinboxes and comboboxes"), 1, InputsPage},
        {tr("Item views"), tr("Lists, trees and cards"), 1, ItemViewsPage},
        {tr("Bars"), tr("Scroll bars and progress bars"), 1, BarsPage},
        {tr("Containers"), tr("Tab widgets"), 1, ContainersPage},
        {tr("Walkthroughs"), tr("The walkthrough tooltip"), 1, WalkthroughPage},
        {tr("Overlays"), tr("Modal overlay widgets"), 1, OverlaysPage},
    });
    connect(menu, &HelperMenuPage::activated, this,
            [this](const QVariant& value) { showPage(static_cast<HelperPageId>(value.toUInt())); });
    addPage(MenuPage, menu);
}

void StyleHelper::createButtonsPage()
{
    StyleHelperPage* page = newDemoPage(ButtonsPage, tr("Buttons"));
    QVBoxLayout* layout = columnLayout(page->contentWidget());

    layout->addWidget(sectionLabel(tr("Push buttons")));
    auto* pushRow = new QHBoxLayout;
    pushRow->setContentsMargins(0, 0, 0, 0);
    auto* button = page->create<QPushButton>();
    button->setText(tr("Button"));
    page->setFocusProxy(button);
    pushRow->addWidget(button);
    auto* iconButton = page->create<QPushButton>();
    iconButton->setText(tr("Icon Button"));
    iconButton->setIcon(QIcon(QString::fromLatin1(addIconFile)));
    pushRow->addWidget(iconButton);
    auto* disabled = page->create<QPushButton>();
    disabled->setText(tr("Disabled"));
    disabled->setEnabled(false);
    pushRow->addWidget(disabled);
    auto* confirm = page->create<QPushButton>();
    confirm->setText(tr("Confirm"));
    confirm->setPalette(stylePalette(this, true));
    pushRow->addWidget(confirm);
    auto* cancel = page->create<QPushButton>();
    cancel->setText(tr("Cancel"));
    cancel->setPalette(stylePalette(this, false));
    pushRow->addWidget(cancel);
    pushRow->addStretch();
    layout->addLayout(pushRow);

    layout->addWidget(sectionLabel(tr("Tool buttons")));
    auto* toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(0, 0, 0, 0);
    const auto addTool = [&](const QString& text) {
        auto* tool = page->create<QToolButton>();
        tool->setText(text);
        toolRow->addWidget(tool);
        return tool;
    };
    addTool(tr("Button"));
    addTool(tr("Toggle Button"))->setCheckable(true);
    addTool(tr("Icon Button"))->setIcon(QIcon(QString::fromLatin1(addIconFile)));
    addTool(tr("Disabled"))->setEnabled(false);
    addTool(tr("Auto-Raise Button"))->setAutoRaise(true);
    toolRow->addStretch();
    layout->addLayout(toolRow);

    layout->addWidget(sectionLabel(tr("Toolbar")));
    auto* toolBar = page->create<QToolBar>();
    toolBar->addAction(tr("Action"));
    toolBar->addAction(tr("Toggle Action"))->setCheckable(true);
    toolBar->addSeparator();
    toolBar->addAction(QIcon(QString::fromLatin1(addIconFile)), tr("Icon Action"));
    toolBar->addAction(tr("Disabled"))->setEnabled(false);
    layout->addWidget(toolBar);

    layout->addWidget(sectionLabel(tr("Information popup buttons")));
    auto* popupRow = new QHBoxLayout;
    popupRow->setContentsMargins(0, 0, 0, 0);
    auto* popupColumn = new QVBoxLayout;
    popupColumn->setContentsMargins(0, 0, 0, 0);
    QString longText = tr("Here is some information that goes on");
    for (int i = 0; i < 44; ++i)
        longText += tr(" and on");
    longText += QLatin1Char('.');
    for (const QString& text : {tr("Here is some information."),
                                tr("Here is some information\nwith two lines."), longText,
                                QString()}) {
        auto* popup = page->create<InformationPopupButton>();
        popup->setInformation(text);
        popupColumn->addWidget(popup);
    }
    popupRow->addLayout(popupColumn);
    popupRow->addStretch();
    layout->addLayout(popupRow);

    layout->addWidget(sectionLabel(tr("Checkboxes")));
    const auto addCheck = [&](const QString& text, bool enabled, bool tristate,
                              Qt::CheckState state) {
        auto* box = page->create<QCheckBox>();
        box->setText(text);
        box->setEnabled(enabled);
        box->setTristate(tristate);
        box->setCheckState(state);
        layout->addWidget(box);
    };
    addCheck(tr("Enabled"), true, false, Qt::Unchecked);
    addCheck(tr("Tristate"), true, true, Qt::PartiallyChecked);
    addCheck(tr("Disabled Unchecked"), false, false, Qt::Unchecked);
    addCheck(tr("Disabled Checked"), false, false, Qt::Checked);
    addCheck(tr("Disabled Partially Checked"), false, true, Qt::PartiallyChecked);

    layout->addWidget(sectionLabel(tr("Radio buttons")));
    m_radioGroup = new QButtonGroup(this);
    m_radioGroup->setExclusive(true);
    int choice = 0;
    for (const QString& text : {tr("Choice 1"), tr("Choice 2"), tr("Choice 3")}) {
        auto* radio = page->create<QRadioButton>();
        radio->setText(text);
        radio->setChecked(choice == 0);
        radio->setEnabled(choice != 2);
        m_radioGroup->addButton(radio);
        layout->addWidget(radio);
        ++choice;
    }

    layout->addWidget(sectionLabel(tr("Segmented controls")));
    const QStringList three = {tr("A segment"), tr("TBD"), tr("Third thing here")};
    auto* first = page->create<TovikSegmentedControl>();
    for (const QString& text : three)
        first->addItem(text);
    first->setItemEnabled(2, false);
    layout->addWidget(first, 0, Qt::AlignLeft);
    auto* second = page->create<TovikSegmentedControl>();
    for (const QString& text : three)
        second->addItem(text);
    second->setCurrentIndex(0);
    second->setEnabled(false);
    layout->addWidget(second, 0, Qt::AlignLeft);
    auto* stretched = page->create<TovikSegmentedControl>();
    for (const QString& text : {tr("Stretched"), tr("as far as"), tr("possible")})
        stretched->addItem(text);
    layout->addWidget(stretched);
    m_iconSegments = page->create<TovikSegmentedControl>();
    for (int i = 0; i < 3; ++i)
        m_iconSegments->addIconItem(QIcon());
    m_iconSegments->setIconSize(QSize(16, 16));
    layout->addWidget(m_iconSegments, 0, Qt::AlignLeft);
    m_disabledIconSegments = page->create<TovikSegmentedControl>();
    for (int i = 0; i < 3; ++i)
        m_disabledIconSegments->addIconItem(QIcon());
    m_disabledIconSegments->setCurrentIndex(0);
    m_disabledIconSegments->setEnabled(false);
    m_disabledIconSegments->setIconSize(QSize(16, 16));
    layout->addWidget(m_disabledIconSegments, 0, Qt::AlignLeft);
    m_textAndIconSegments = page->create<TovikSegmentedControl>();
    for (const QString& text : {tr("Add"), tr("Edit"), tr("Delete")})
        m_textAndIconSegments->addItem(text);
    m_textAndIconSegments->setItemEnabled(2, false);
    m_textAndIconSegments->setIconSize(QSize(16, 16));
    layout->addWidget(m_textAndIconSegments, 0, Qt::AlignLeft);

    layout->addWidget(sectionLabel(tr("Switches")));
    layout->addWidget(page->create<SwitchControl>());
    auto* offSwitch = page->create<SwitchControl>();
    offSwitch->setEnabled(false);
    layout->addWidget(offSwitch);
    auto* onSwitch = page->create<SwitchControl>();
    onSwitch->setChecked(true);
    onSwitch->setEnabled(false);
    layout->addWidget(onSwitch);

    layout->addWidget(sectionLabel(tr("Cards")));
    auto* card = page->create<CardButton>();
    card->setText(tr("Card button"));
    layout->addWidget(card);
    auto* detailed = page->create<CardButton>();
    detailed->setText(tr("Card button"));
    detailed->cardStyle().detail = tr("Detailed card button text");
    detailed->cardStyle().options.setFlag(CardStyle::ShowDetailedText,
                                          !detailed->cardStyle().detail.isEmpty());
    detailed->update();
    layout->addWidget(detailed);
    auto* compact = page->create<CardButton>();
    compact->setText(tr("Compact card button"));
    compact->cardStyle().size = CardStyle::Compact;
    compact->updateGeometry();
    layout->addWidget(compact);
    auto* label = page->create<CardLabel>();
    label->setText(tr("Card label"));
    layout->addWidget(label);
    layout->addStretch();
}

void StyleHelper::createInputsPage()
{
    StyleHelperPage* page = newDemoPage(InputsPage, tr("Input Widgets"));
    QVBoxLayout* layout = columnLayout(page->contentWidget());

    layout->addWidget(sectionLabel(tr("Line edits")));
    QFormLayout* lines = formLayout();
    auto* normal = page->create<QLineEdit>();
    normal->setText(tr("Text entry"));
    page->setFocusProxy(normal);
    lines->addRow(tr("Normal"), normal);
    auto* disabled = page->create<QLineEdit>();
    disabled->setText(tr("Disabled"));
    disabled->setEnabled(false);
    lines->addRow(tr("Disabled"), disabled);
    auto* placeholder = page->create<QLineEdit>();
    placeholder->setPlaceholderText(tr("Placeholder"));
    lines->addRow(tr("Placeholder"), placeholder);
    auto* password = page->create<PasswordWidget>();
    password->widget()->setText(QStringLiteral("sample"));
    connect(password, &PasswordWidget::returnPressed, password,
            [password] { password->widget()->selectAll(); });
    lines->addRow(tr("Password"), password);
    auto* clearable = page->create<QLineEdit>();
    clearable->setText(tr("Clearable"));
    clearable->setClearButtonEnabled(true);
    lines->addRow(tr("Clearable"), clearable);
    layout->addLayout(lines);

    layout->addWidget(sectionLabel(tr("Spinboxes")));
    QFormLayout* spins = formLayout();
    const auto addSpin = [&](const QString& label, int minimum, int maximum) {
        auto* spin = page->create<QSpinBox>();
        spin->setRange(minimum, maximum);
        spins->addRow(label, spin);
        return spin;
    };
    addSpin(tr("Normal"), INT_MIN, INT_MAX);
    addSpin(tr("Disabled"), INT_MIN, INT_MAX)->setEnabled(false);
    addSpin(tr("With Units"), 0, 100)->setSuffix(QStringLiteral("%"));
    addSpin(tr("No Buttons"), INT_MIN, INT_MAX)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addLayout(spins);

    layout->addWidget(sectionLabel(tr("Comboboxes")));
    m_colourModel = new QStandardItemModel(this);
    const int swatch = style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const QColor& colour : colourTable()) {
        auto* item = new QStandardItem(colour.name());
        item->setData(colourSwatchIcon(style(), colour, swatch), Qt::DecorationRole);
        m_colourModel->appendRow(item);
    }
    QFormLayout* combos = formLayout();
    const auto addCombo = [&](const QString& label, QComboBox* combo) {
        combo->setModel(m_colourModel);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combos->addRow(label, combo);
        return combo;
    };
    addCombo(tr("Normal"), page->create<QComboBox>());
    addCombo(tr("Disabled"), page->create<QComboBox>())->setEnabled(false);
    addCombo(tr("Editable"), page->create<QComboBox>())->setEditable(true);
    addCombo(tr("Read-only"), page->create<ReadOnlyComboBox>());
    layout->addLayout(combos);
    layout->addStretch();
}

QStandardItem* StyleHelper::createCardItem(const QString& text, const QString& detailedText,
                                           const QColor& colour, QStandardItem* parent)
{
    auto* item = new QStandardItem(text);
    item->setData(detailedText + tr("\n(with an optional extra line)"), Qt::UserRole);
    item->setData(colour, CardTestItemDelegate::ColourRole);
    item->setData(false, CardTestItemDelegate::OnRole);
    if (parent)
        appendStandardItemRow(parent, item);
    return item;
}

void StyleHelper::refreshDecorations()
{
    for (int k = 1; k < 10; ++k) {
        const int r = std::rand();
        QPixmap pixmap(100, 100);
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(),
                         QBrush(QGradient(static_cast<QGradient::Preset>(r % 180 + 1))));
        painter.end();
        const QIcon icon(pixmap);
        if (k < m_listItems.size())
            m_listItems[k]->setData(icon, Qt::DecorationRole);
        if (k < m_treeItems.size())
            m_treeItems[k]->setData(icon, Qt::DecorationRole);
    }
}

void StyleHelper::repaintViews()
{
    m_listView->viewport()->update();
    m_treeView->viewport()->update();
}

void StyleHelper::refreshCardSizeHints()
{
    for (int row = 0; row < m_listModel->rowCount(); ++row) {
        emit m_cardDelegate->sizeHintChanged(m_listModel->index(row, 0));
        const QModelIndex top = m_treeModel->index(row, 0);
        if (top.isValid())
            emit m_cardDelegate->sizeHintChanged(top);
    }
    repaintViews();
}

void StyleHelper::createItemViewsPage()
{
    StyleHelperPage* page = newDemoPage(ItemViewsPage, tr("Item Views"));
    m_listView = new QListView;
    m_treeView = new QTreeView;
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_listView),
                                    static_cast<QAbstractItemView*>(m_treeView)}) {
        view->setAttribute(Qt::WA_MouseTracking);
        view->setFrameStyle(0);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    m_treeView->setHeaderHidden(true);
    m_listModel = new QStandardItemModel(m_listView);
    m_treeModel = new QStandardItemModel(m_treeView);

    QString text = tr("Some text");
    QString detailed = tr("Some detailed text");
    const QList<QColor> colours = colourTable();
    for (int i = 0; i < 10; ++i) {
        QStandardItem* listItem = createCardItem(text, detailed, colours[i]);
        m_listModel->appendRow(listItem);
        m_listItems.push_back(listItem);
        QStandardItem* parent = i == 0 ? m_treeModel->invisibleRootItem() : m_treeItems.back();
        m_treeItems.push_back(createCardItem(text, detailed, colours[i], parent));
        const QString longer = i == 0 ? tr(" getting longer") : tr(" and longer");
        text += longer;
        detailed += longer;
    }
    refreshDecorations();
    m_listView->setModel(m_listModel);
    m_treeView->setModel(m_treeModel);
    m_cardDelegate = new CardTestItemDelegate(this);
    m_listView->setItemDelegate(m_cardDelegate);
    m_treeView->setItemDelegate(m_cardDelegate);

    auto* options = new QVBoxLayout;
    options->setContentsMargins(0, 0, 0, 0);
    CardStyle* card = &m_cardDelegate->itemTemplate;
    const auto addOption = [&](const QString& label, std::function<void(bool)> change) {
        auto* box = new QCheckBox(label);
        connect(box, &QCheckBox::toggled, this, std::move(change));
        options->addWidget(box);
        return box;
    };
    addOption(tr("Show Detailed Text"), [this, card](bool on) {
        card->options.setFlag(CardStyle::ShowDetailedText, on);
        refreshCardSizeHints();
    });
    addOption(tr("Single Line Detailed Text"), [this, card](bool on) {
        card->options.setFlag(CardStyle::SingleLineDetailedText, on);
        refreshCardSizeHints();
    });
    addOption(tr("Show Left Colour Tag"), [this](bool on) {
        m_cardDelegate->setShowLeftColourTag(on);
        repaintViews();
    });
    addOption(tr("Show Right Colour Tag"), [this](bool on) {
        m_cardDelegate->setShowRightColourTag(on);
        repaintViews();
    });
    addOption(tr("Show Decoration"), [this, card](bool on) {
        card->options.setFlag(CardStyle::ShowDecoration, on);
        repaintViews();
    });
    addOption(tr("Show Hotspot"), [this, card](bool on) {
        card->options.setFlag(CardStyle::ShowHotspot, on);
        repaintViews();
    });
    addOption(tr("Show Actions"), [this](bool on) {
        m_cardDelegate->setShowActions(on);
        repaintViews();
    });
    addOption(tr("Show Arrow"), [this, card](bool on) {
        card->options.setFlag(CardStyle::ShowArrow, on);
        repaintViews();
    });
    QCheckBox* enabled = addOption(tr("Enabled"), [this](bool on) {
        for (int row = 0; row < m_listModel->rowCount(); ++row)
            m_listModel->item(row, 0)->setEnabled(on);
    });
    enabled->setChecked(true);

    auto* sizes = new QComboBox;
    auto* sizeModel = new QStandardItemModel(sizes);
    const QStringList names = {tr("Chip"), tr("Compact"), tr("Normal"), tr("Large"),
                               tr("Vertical")};
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QStandardItem(names[i]);
        item->setData(i, Qt::UserRole);
        sizeModel->appendRow(item);
    }
    sizes->setModel(sizeModel);
    sizes->setCurrentIndex(sizes->findData(2, Qt::UserRole));
    connect(sizes, QOverload<int>::of(&QComboBox::activated), this, [this, sizes, card](int row) {
        card->size = static_cast<CardStyle::Size>(sizes->itemData(row, Qt::UserRole).toInt());
        m_listView->reset();
        m_treeView->reset();
    });
    options->addWidget(sizes, 0, Qt::AlignLeft);
    auto* refresh = new QPushButton(tr("Refresh Decorations"));
    connect(refresh, &QPushButton::clicked, this, [this] { refreshDecorations(); });
    options->addWidget(refresh, 0, Qt::AlignLeft);
    options->addStretch();

    auto* tabs = new QTabWidget;
    tabs->addTab(m_listView, tr("List"));
    tabs->addTab(m_treeView, tr("Tree"));
    auto* layout = new QHBoxLayout(page->contentWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(options);
    layout->addWidget(tabs, 1);
}

void StyleHelper::createBarsPage()
{
    StyleHelperPage* page = newDemoPage(BarsPage, tr("Bar Widgets"));
    QVBoxLayout* layout = columnLayout(page->contentWidget());
    layout->addWidget(sectionLabel(tr("Scroll Bars")));
    auto* scroll = page->create<QScrollArea>();
    scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto* inner = new QWidget;
    inner->setFixedSize(1000, 1000);
    scroll->setWidget(inner);
    layout->addWidget(scroll);

    layout->addWidget(sectionLabel(tr("Progress Bars")));
    auto* bars = new QVBoxLayout;
    for (int maximum : {500, 500, 0}) {
        auto* bar = page->create<TovikProgressBar>();
        bar->setRange(0, maximum);
        bars->addWidget(bar);
        m_progressBars.push_back(bar);
    }
    m_progressBars[0]->setTextVisible(false);
    layout->addLayout(bars);
    layout->addStretch();

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(10);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        ++m_progressCount;
        m_progressBars[0]->setValue(m_progressCount % 500);
        m_progressBars[1]->setValue(m_progressCount % 500);
        m_progressBars[2]->setValue(m_progressCount);
    });
    m_progressTimer->start();
}

void StyleHelper::createContainersPage()
{
    StyleHelperPage* page = newDemoPage(ContainersPage, tr("Containers"));
    QVBoxLayout* layout = columnLayout(page->contentWidget());
    layout->addWidget(sectionLabel(tr("Tab widget")));
    auto* tabs = page->create<QTabWidget>();
    tabs->addTab(page->create<QPushButton>(), tr("Tab 1"));
    tabs->addTab(page->create<QSpinBox>(), tr("Tab 2"));
    tabs->addTab(page->create<QLineEdit>(), tr("Tab 3"));
    layout->addWidget(tabs);
    layout->addStretch();
}

void StyleHelper::createWalkthroughPage()
{
    StyleHelperPage* page = newDemoPage(WalkthroughPage, tr("Walkthrough"));
    QVBoxLayout* layout = columnLayout(page->contentWidget());
    auto* tip = new WalkthroughToolTip;
    auto* title = page->create<QLineEdit>();
    auto* text = page->create<QLineEdit>();
    auto* description = page->create<QLineEdit>();
    const std::pair<QLineEdit*, QString> edits[] = {
        {title, tr("Walkthrough title")},
        {text, tr("Walkthrough step text")},
        {description, tr("Walkthrough step description text")}};
    for (const auto& [edit, initial] : edits) {
        edit->setText(initial);
        edit->setPlaceholderText(initial);
        layout->addWidget(edit);
    }
    connect(title, &QLineEdit::textChanged, tip, &WalkthroughToolTip::setWalkthroughTitle);
    connect(text, &QLineEdit::textChanged, tip, &WalkthroughToolTip::setStepTitle);
    connect(description, &QLineEdit::textChanged, tip, &WalkthroughToolTip::setStepText);
    auto* steps = page->create<QSpinBox>();
    steps->setRange(1, 10);
    steps->setValue(5);
    connect(steps, QOverload<int>::of(&QSpinBox::valueChanged), tip,
            [tip](int value) { tip->setProgress(0, static_cast<quint64>(value)); });
    layout->addWidget(steps, 0, Qt::AlignLeft);
    auto* navigation = page->create<QCheckBox>();
    navigation->setText(tr("Show navigation"));
    connect(navigation, &QCheckBox::toggled, tip, &WalkthroughToolTip::setNavigationEnabled);
    layout->addWidget(navigation, 0, Qt::AlignLeft);
    tip->setWalkthroughTitle(title->text());
    tip->setStepTitle(text->text());
    tip->setStepText(description->text());
    tip->setProgress(0, static_cast<quint64>(steps->value()));
    tip->setNavigationEnabled(navigation->isChecked());
    layout->addWidget(tip, 0, Qt::AlignCenter);
    layout->addStretch();
}

void StyleHelper::createOverlaysPage()
{
    StyleHelperPage* page = newDemoPage(OverlaysPage, tr("Overlays"));
    auto* grid = new QGridLayout(page->contentWidget());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    m_nonBlockingDialog = new TestNonBlockingOverlayDialog(this);
    m_nonBlockingDialog->hide();
    auto* nonBlocking = new QPushButton(tr("Show non-blocking overlay dialog"));
    connect(nonBlocking, &QPushButton::clicked, m_nonBlockingDialog, &QWidget::show);
    grid->addWidget(nonBlocking, 0, 0);

    auto* future = new QPushButton(tr("Show non-blocking overlay dialog for future"));
    connect(future, &QPushButton::clicked, this, [this] { showFutureDialog(); });
    grid->addWidget(future, 1, 0);

    m_messageBox = new TovikMessageOverlayDialog(this);
    m_messageBox->setTitle(tr("This is a blocking message overlay dialog"));
    m_messageBox->setText(tr("Press any button."));
    m_messageBox->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                                     QDialogButtonBox::Cancel);
    m_messageBox->hide();
    auto* blocking = new QPushButton(tr("Show blocking message box"));
    connect(blocking, &QPushButton::clicked, this, [this] { showMessageBox(); });
    grid->addWidget(blocking, 2, 0);
    m_messageBoxResult = new QLabel(tr("Message box not shown yet"));
    grid->addWidget(m_messageBoxResult, 2, 1);

    m_customMessageBox = new TovikMessageOverlayDialog(this);
    m_customMessageBox->setTitle(tr("This is a blocking custom message overlay dialog"));
    m_customMessageBox->setText(tr("Press any button."));
    m_customMessageBox->addButton(QStringLiteral("1"), QDialogButtonBox::AcceptRole, 1);
    m_customMessageBox->addButton(QStringLiteral("2"), QDialogButtonBox::AcceptRole);
    m_customMessageBox->addButton(QDialogButtonBox::Cancel);
    m_customMessageBox->hide();
    auto* custom = new QPushButton(tr("Show blocking custom message box"));
    connect(custom, &QPushButton::clicked, this, [this] { showCustomMessageBox(); });
    grid->addWidget(custom, 3, 0);
    m_customMessageBoxResult = new QLabel(tr("Message box not shown yet"));
    grid->addWidget(m_customMessageBoxResult, 3, 1);
}

void StyleHelper::showFutureDialog()
{
    auto* dialog = new TestNonBlockingOverlayDialog(this);
    dialog->show();
    auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog);
    FutureVariant* future = promise->future();
    promise.reset();
    if (future)
        QTimer::singleShot(3000, future, [future] { delete future; });
}

void StyleHelper::showMessageBox()
{
    const QVariant result = m_messageBox->exec();
    if (!result.isValid()) {
        m_messageBoxResult->setText(tr("No result"));
        return;
    }
    const int button = result.canConvert<QDialogButtonBox::StandardButton>()
                           ? static_cast<int>(result.value<QDialogButtonBox::StandardButton>())
                           : 0;
    switch (button) {
    case QDialogButtonBox::Yes:
        m_messageBoxResult->setText(tr("Yes"));
        break;
    case QDialogButtonBox::No:
        m_messageBoxResult->setText(tr("No"));
        break;
    case QDialogButtonBox::Cancel:
        m_messageBoxResult->setText(tr("Cancel"));
        break;
    default:
        m_messageBoxResult->setText(tr("Unknown result"));
        break;
    }
}

void StyleHelper::showCustomMessageBox()
{
    const QVariant result = m_customMessageBox->exec();
    if (result.userType() == QMetaType::Int)
        m_customMessageBoxResult->setText(QString::number(result.toInt()));
    else if (result.canConvert<QDialogButtonBox::StandardButton>())
        m_customMessageBoxResult->setText(tr("Standard button pressed"));
    else if (result.canConvert<QAbstractButton*>() && result.value<QAbstractButton*>())
        m_customMessageBoxResult->setText(
            tr("Custom button pressed: %1").arg(result.value<QAbstractButton*>()->text()));
    else
        m_customMessageBoxResult->setText(tr("No result"));
}

void StyleHelper::styleChanged()
{
    m_cardDelegate->createActionIcons();
    const QPalette palette = this->palette();
    const QIcon icons[] = {tintedThemeIcon(themeIconPath(QStringLiteral("add")), palette, 16),
                           tintedThemeIcon(themeIconPath(QStringLiteral("edit")), palette, 16),
                           tintedThemeIcon(themeIconPath(QStringLiteral("delete")), palette, 16)};
    for (TovikSegmentedControl* control :
         {m_iconSegments, m_disabledIconSegments, m_textAndIconSegments})
        for (int i = 0; i < 3; ++i)
            control->setItemIcon(i, icons[i]);
}
