// "Configure pages": the spaces and groups with the fixture page templates and options of the
// selected ones. Its edits go to its own undo stack, which the application's undo acts on while
// the page is current; they reach the coordinator when the page is left with Back or Next.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QUndoStack>

class FixturePagePropertyModel;
class FixturePagePropertyWidget;
class PageModelCoordinator;
class SelectFixturePageWidget;
class SpaceGroupCache;
class SpaceMetaData;
class TovikHeaderLabel;
class TovikUndoManager;

class ConfigureFixturePagesPage : public HelperPage
{
    Q_OBJECT
public:
    ConfigureFixturePagesPage(QWidget* helper, PageModelCoordinator* coordinator,
                              const SpaceMetaData* spaceMetaData, const SpaceGroupCache& groups,
                              TovikUndoManager* undoManager);
    ~ConfigureFixturePagesPage() override;

    SelectFixturePageWidget* fixturePageSelector() const { return m_fixturePageSelector; }
    FixturePagePropertyWidget* propertyWidget() const { return m_propertyWidget; }
    FixturePagePropertyModel* propertyModel() const { return m_propertyModel; }
    QUndoStack& pageUndoStack() { return m_pageUndoStack; }

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

private:
    PageModelCoordinator* m_coordinator;
    QUndoStack m_pageUndoStack;
    TovikUndoManager* m_undoManager;
    FixturePagePropertyModel* m_propertyModel;
    SelectFixturePageWidget* m_fixturePageSelector;
    FixturePagePropertyWidget* m_propertyWidget;
    TovikHeaderLabel* m_header;
};
