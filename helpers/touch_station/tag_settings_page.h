// "Choose options for the Tags page": how the stations show tag sets (Popover or Paginated) and
// which tag sets their Tags page lists.
#pragma once

#include "widgets/util/helper/helper_page.h"

class QAbstractItemModel;
class QLabel;
class TagSetViewWidget;
class TouchStationPropertyModel;
class TovikSegmentedControl;
class TovikTitleLabel;

class TagSettingsPage : public HelperPage
{
    Q_OBJECT
public:
    TagSettingsPage(QWidget* helper, TouchStationPropertyModel* propertyModel,
                    QAbstractItemModel* checkableTagSets);

    TovikSegmentedControl* modeSelector() const { return m_modeSelector; }
    TagSetViewWidget* tagSetView() const { return m_tagSetView; }
    void retranslate() override;

private:
    void showMode();

    TovikTitleLabel* m_titleLabel;
    QLabel* m_modeLabel;
    TovikSegmentedControl* m_modeSelector;
    TagSetViewWidget* m_tagSetView;
    TouchStationPropertyModel* m_propertyModel;
};
