// Page 3 of the assign-controller helper, shown when the chosen controller cannot carry the
// project's patched channels: the project's universes with check boxes and their used channels,
// and how many channels must still go. Ticks only mark universes in the helper's model; the
// assignment unpatches them when the helper finishes. Finish waits until the rest fits.
#pragma once

#include "widgets/util/helper/helper_page.h"

class AssignControllerHelperModel;
class CheckableUniverseModel;
class QLabel;
class QListView;
class TovikAppEngine;
class TovikHeaderLabel;
class TovikUniverseSortModel;
class ValidatePatchUniverseItemDelegate;

class ValidatePatchHelperPage : public HelperPage
{
    Q_OBJECT

public:
    ValidatePatchHelperPage(QWidget* helper, TovikAppEngine& engine,
                            AssignControllerHelperModel& model);
    ~ValidatePatchHelperPage() override;

    bool isValid() const override;
    void enter() override;
    void retranslate() override;

    void updateDescription();
    void updateExcessLabel();

    QListView* listView() const { return m_list; }
    QLabel* excessLabel() const { return m_excess; }
    TovikHeaderLabel* header() const { return m_header; }
    CheckableUniverseModel* universeModel() const { return m_universes; }
    TovikUniverseSortModel* sortModel() const { return m_sorted; }

private:
    void onExcessChanged();

    AssignControllerHelperModel& m_model;
    TovikHeaderLabel* m_header;
    QLabel* m_excess;
    CheckableUniverseModel* m_universes;
    TovikUniverseSortModel* m_sorted;
    ValidatePatchUniverseItemDelegate* m_delegate;
    QListView* m_list;
};
