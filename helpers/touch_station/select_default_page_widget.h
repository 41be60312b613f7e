// The "What is the default page?" selector of the station settings step: a box of the page types
// the station shows and, for a fixture page, a box of the spaces and groups that show it. Every
// choice goes straight into the coordinator's current page set.
#pragma once

#include "model/interface/fixture_page_key.h"
#include "model/interface/touch_types.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <set>

class ObjectFilterModel;
class PageModelCoordinator;
class PageTemplateFilterModel;
class QComboBox;
class QLabel;
class QStandardItemModel;

class SelectDefaultPageWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The object list is read once, here, from the coordinator's fixture page tree.
    explicit SelectDefaultPageWidget(PageModelCoordinator* coordinator, QWidget* parent = nullptr);

    // Shows the current page set's default page; the settings step calls it when entered.
    void refresh();

    QComboBox* typeBox() const { return m_typeBox; }
    QComboBox* objectBox() const { return m_objectBox; }
    QLabel* heading() const { return m_heading; }
    Touch::PageTemplateType currentType() const { return m_currentType; }

    void retranslate() override;

private:
    void onTypeChanged();
    void onObjectChanged();
    // The key of the object box's current row; a key without an object when there is none.
    Touch::FixturePageKey currentKey() const;

    PageModelCoordinator* m_coordinator;
    QLabel* m_heading;
    QStandardItemModel* m_pageTypeItems;
    PageTemplateFilterModel* m_pageTypeFilter;
    QStandardItemModel* m_objectItems;
    ObjectFilterModel* m_objectFilter;
    QComboBox* m_typeBox;
    QComboBox* m_objectBox;
    Touch::PageTemplateType m_currentType = Touch::PageTemplateType::Invalid;
    std::set<Touch::FixturePageKey> m_keysOfType;
};
