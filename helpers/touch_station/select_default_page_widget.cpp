#include "helpers/touch_station/select_default_page_widget.h"

#include "helpers/touch_station/default_page_filter_models.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/page_model_coordinator.h"

#include "model/interface/page_meta_types.h"
#include "model/object_display_names.h"

#include "touch/station_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

using PageType = Touch::PageTemplateType;

constexpr int valueRole = Qt::UserRole;

// Keys of QVariants compare (the combo boxes look their rows up by key).
void registerKeyComparators()
{
    static const bool registered = [] {
        Touch::registerPageMetaTypes();
        return QMetaType::registerComparators<Touch::FixturePageKey>();
    }();
    Q_UNUSED(registered);
}

// Every owner of the tree, each before its children, children in row order.
void addOwners(const QAbstractItemModel& tree, const QModelIndex& parent, QStandardItemModel& items)
{
    for (int row = 0; row < tree.rowCount(parent); ++row) {
        const QModelIndex index = tree.index(row, 0, parent);
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(
                          Touch::fixturePageKeyFromVariant(index.data(FixturePageModel::KeyRole))),
                      valueRole);
        items.appendRow(item);
        addOwners(tree, index, items);
    }
}

int rowOfType(const QComboBox& box, PageType type)
{
    for (int row = 0; row < box.count(); ++row)
        if (Touch::pageTemplateTypeFromVariant(box.itemData(row, valueRole)) == type)
            return row;
    return -1;
}

} // namespace

SelectDefaultPageWidget::SelectDefaultPageWidget(PageModelCoordinator* coordinator, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_coordinator(coordinator),
      m_heading(new QLabel(this)), m_pageTypeItems(new QStandardItemModel(this)),
      m_pageTypeFilter(new PageTemplateFilterModel(this)),
      m_objectItems(new QStandardItemModel(this)), m_objectFilter(new ObjectFilterModel(this)),
      m_typeBox(new QComboBox(this)), m_objectBox(new QComboBox(this))
{
    registerKeyComparators();
    for (const PageType type :
         {PageType::Invalid, PageType::Tags, PageType::Schedule, PageType::Spaces,
          PageType::Welcome, PageType::Groups, PageType::SceneRecall, PageType::IntensityMaster,
          PageType::IntensityOverride, PageType::ColourTemperatureOverride,
          PageType::ColourOverride}) {
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(type), valueRole);
        m_pageTypeItems->appendRow(item);
    }
    if (const QAbstractItemModel* tree = coordinator->fixturePageModel())
        addOwners(*tree, QModelIndex(), *m_objectItems);
    m_pageTypeFilter->setSourceModel(m_pageTypeItems);
    m_objectFilter->setSourceModel(m_objectItems);
    m_typeBox->setModel(m_pageTypeFilter);
    m_objectBox->setModel(m_objectFilter);
    m_typeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_objectBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_heading, 0, 0, 1, 2);
    layout->addWidget(m_typeBox, 1, 0);
    layout->addWidget(m_objectBox, 1, 1);
    layout->setColumnStretch(2, 1);

    connect(m_typeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SelectDefaultPageWidget::onTypeChanged);
    connect(m_objectBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SelectDefaultPageWidget::onObjectChanged);
}

void SelectDefaultPageWidget::refresh()
{
    const PageSet pages = m_coordinator->currentPageSet;
    const PageIdentifier& page = pages.defaultPage;
    m_currentType = page.type;
    m_keysOfType = m_coordinator->keysShowingTemplate(m_currentType);
    {
        const QSignalBlocker blocker(m_typeBox);
        m_pageTypeFilter->setPageSet(pages);
        m_typeBox->setCurrentIndex(rowOfType(*m_typeBox, m_currentType));
    }
    {
        const QSignalBlocker blocker(m_objectBox);
        m_objectFilter->setPageSet(pages);
        m_objectBox->setCurrentIndex(
            page.isFixturePage ? m_objectBox->findData(QVariant::fromValue(page.key), valueRole)
                               : -1);
    }
    m_objectBox->setVisible(m_objectFilter->rowCount() > 0);
}

Touch::FixturePageKey SelectDefaultPageWidget::currentKey() const
{
    if (m_objectBox->currentIndex() < 0)
        return {};
    return Touch::fixturePageKeyFromVariant(m_objectBox->currentData(valueRole));
}

void SelectDefaultPageWidget::onTypeChanged()
{
    PageIdentifier page = m_coordinator->currentPageSet.defaultPage;
    const PageType type =
        m_typeBox->currentIndex() < 0
            ? PageType::Invalid
            : Touch::pageTemplateTypeFromVariant(m_typeBox->currentData(valueRole));
    if (type == PageType::Invalid) {
        page = PageIdentifier();
    } else if (Touch::isProjectTemplate(type)) {
        page = PageIdentifier(type, false);
    } else if (Touch::isFixtureTemplate(type)) {
        const Touch::FixturePageKey key = currentKey();
        const std::set<Touch::FixturePageKey> keys = m_coordinator->keysShowingTemplate(type);
        if (keys.count(key))
            page = PageIdentifier(type, true, key);
        else if (!keys.empty())
            page = PageIdentifier(type, true, *keys.begin());
    }
    m_coordinator->currentPageSet.defaultPage = page;
    m_coordinator->storeCurrentPageSet();
    refresh();
}

void SelectDefaultPageWidget::onObjectChanged()
{
    if (m_objectBox->currentIndex() < 0)
        return;
    m_coordinator->currentPageSet.defaultPage = PageIdentifier(m_currentType, true, currentKey());
    m_coordinator->storeCurrentPageSet();
    refresh();
}

void SelectDefaultPageWidget::retranslate()
{
    m_heading->setText(tr("What is the default page?"));
    for (int row = 0; row < m_pageTypeItems->rowCount(); ++row) {
        QStandardItem* item = m_pageTypeItems->item(row);
        const PageType type = Touch::pageTemplateTypeFromVariant(item->data(valueRole));
        item->setText(type == PageType::Invalid ? tr("Theme's default page")
                                                : Touch::pageTemplateTypeName(type));
    }
    for (int row = 0; row < m_objectItems->rowCount(); ++row) {
        QStandardItem* item = m_objectItems->item(row);
        const Touch::FixturePageKey key = Touch::fixturePageKeyFromVariant(item->data(valueRole));
        item->setText(key.kind == Touch::FixturePageKey::GroupOwner ? groupDisplayName(key.id)
                                                                    : spaceDisplayName(key.id));
    }
}
