// The helper page on which a city is picked from the built-in city list: a title, a search field
// that narrows the list as the user types (any part of "City, Country", regardless of case) and
// the list itself. Clicking a city, or Return on the current one, emits its location. The keys
// stay in the search field: Up and Down move the current row of the list, Return chooses it.
// Used by the set-location and new-project helpers.
#pragma once

#include "scheduling/location_data.h"

#include "widgets/util/helper/helper_page.h"

class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class SearchField;
class TovikAppEngine;
class TovikTitleLabel;

class ChooseCityHelperPage : public HelperPage
{
    Q_OBJECT

public:
    ChooseCityHelperPage(QWidget* helper, TovikAppEngine& engine);

    // The location of a row of the city list (or of a view over it): coordinates, UTC offset
    // (kept in 16 bits), rule name and the rules of that name; what a row does not give stays
    // at the default (unset coordinates, offset 0, no rules).
    static LocationData locationAt(const QModelIndex& index);

    void retranslate() override;

signals:
    void citySelected(LocationData data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCity(const QModelIndex& index);
    // Down (+1) or Up (-1) from the current row, or the first or last row without one.
    void moveCurrentRow(int step);

    TovikTitleLabel* m_title;
    SearchField* m_search;
    QListView* m_list;
    QSortFilterProxyModel* m_proxy;
};
