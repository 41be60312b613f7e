#include "helpers/choose_city_helper_page.h"

#include "helpers/location_list_models.h"

#include "scheduling/dst_rules.h"
#include "widgets/tovik_title_label.h"
#include "zelkor_widgets/input/search_field.h"

#include <QKeyEvent>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

enum CityRole {
    CityLatitudeRole = Qt::UserRole + 1,
    CityLongitudeRole,
    CityOffsetRole,
    CityRuleNameRole,
    CityRulesRole,
};

bool isCityReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isCityListKey(int key)
{
    return isCityReturnKey(key) || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

ChooseCityHelperPage::ChooseCityHelperPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)), m_search(new SearchField(this)),
      m_list(new QListView(this)), m_proxy(new QSortFilterProxyModel(this))
{
    QAbstractItemModel* cities = engineCityModel(engine);
    // Without the built-in list the page shows no city; a custom location is still possible.
    if (!cities)
        cities = new QStandardItemModel(this);
    // No sorting: the list keeps the order of the city model.
    m_proxy->setSourceModel(cities);
    m_proxy->setFilterRole(Qt::DisplayRole);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);

    connect(m_search, &QLineEdit::textChanged, m_proxy,
            &QSortFilterProxyModel::setFilterFixedString);
    setFocusProxy(m_search);
    m_search->installEventFilter(this);

    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // The list is for choosing: a double click activates the city, it never edits its name.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::ClickFocus);
    // Typing always goes to the search field.
    m_list->setFocusProxy(m_search);
    m_list->setModel(m_proxy);
    connect(m_list, &QAbstractItemView::clicked, this, &ChooseCityHelperPage::chooseCity);
    connect(m_list, &QAbstractItemView::activated, this, &ChooseCityHelperPage::chooseCity);
}

LocationData ChooseCityHelperPage::locationAt(const QModelIndex& index)
{
    LocationData data;
    if (!index.isValid())
        return data;
    // value<T>() of a role that gives nothing (or something else) is the default value.
    data.latitude = index.data(CityLatitudeRole).value<GeoCoord>();
    data.longitude = index.data(CityLongitudeRole).value<GeoCoord>();
    data.utcOffset = static_cast<std::int16_t>(index.data(CityOffsetRole).toInt());
    data.zoneText = index.data(CityRuleNameRole).toString();
    data.flag = !data.zoneText.isEmpty();
    const DstRules rules = index.data(CityRulesRole).value<DstRules>();
    data.daylightSavingStart = rules.start;
    data.daylightSavingEnd = rules.end;
    return data;
}

void ChooseCityHelperPage::retranslate()
{
    m_title->setText(tr("Choose a city"));
}

bool ChooseCityHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_search)
        return HelperPage::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The list keys reach the field as key presses, never a shortcut of the helper.
        if (isCityListKey(static_cast<QKeyEvent*>(event)->key())) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isCityReturnKey(key)) {
            // Consumed also without a current row, so that it does not reach Next or Finish.
            const QModelIndex current = m_list->currentIndex();
            if (current.isValid())
                chooseCity(current);
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveCurrentRow(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_list->viewport()->update();
        break;
    default:
        break;
    }
    return HelperPage::eventFilter(watched, event);
}

void ChooseCityHelperPage::chooseCity(const QModelIndex& index)
{
    if (index.isValid())
        emit citySelected(locationAt(index));
}

void ChooseCityHelperPage::moveCurrentRow(int step)
{
    const int rows = m_proxy->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = m_list->currentIndex();
    int row;
    if (current.isValid()) {
        row = current.row() + step;
        if (row < 0 || row >= rows)
            return;
    } else {
        row = step > 0 ? 0 : rows - 1;
    }
    const QModelIndex next = m_proxy->index(row, 0);
    m_list->setCurrentIndex(next);
    m_list->scrollTo(next);
}
