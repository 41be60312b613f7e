// The helper page on which a location is typed or checked: a title over a
// LocationPropertyWidget bound to the helper's LocationPropertyModel. The page is valid once
// both coordinates are set, so that an incomplete custom location cannot be finished. Used by
// the set-location and new-project helpers.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QPointer>

class LocationPropertyModel;
class LocationPropertyWidget;
class TovikAppEngine;
class TovikTitleLabel;

class LocationPropertiesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    LocationPropertiesHelperPage(QWidget* helper, TovikAppEngine& engine,
                                 LocationPropertyModel* model);

    LocationPropertyWidget* propertyWidget() const { return m_widget; }

    bool isValid() const override;
    void retranslate() override;

private:
    TovikTitleLabel* m_title;
    LocationPropertyWidget* m_widget;
    QPointer<LocationPropertyModel> m_model;
};
