// The page that sets a controller's clock: it shows the controller's clock beside the time the
// controller should show (and, when the controller keeps another time zone, what that time is
// here), and on Next or Finish sets the clock to now or to a date and time the user entered.
// A refused or unanswered commit keeps the page. The configure-controller and upload helpers
// show it with the controller's node editor, which they own.
#pragma once

#include "widgets/util/helper/helper_page.h"

class NodeEditor;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QTimer;
class TovikSubtitleLabel;
class TovikTitleLabel;

class SetNodeClockPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr int refreshMilliseconds = 1000;

    SetNodeClockPage(QWidget* helper, NodeEditor& controller);
    ~SetNodeClockPage() override;

    void retranslate() override;
    void enter() override;
    // Back and Cancel leave; Next and Finish commit and leave only when it succeeded; any other
    // reason keeps the page.
    bool leave(HelperLeaveReason reason) override;

    // The texts again from the controller's clock and this computer's.
    void refresh();

    QRadioButton* automaticButton() const { return m_automatic; }
    QRadioButton* manualButton() const { return m_manual; }
    QTimeEdit* timeEdit() const { return m_timeEdit; }
    QDateEdit* dateEdit() const { return m_dateEdit; }
    QLabel* currentClockLabel() const;
    QLabel* expectedClockLabel() const;
    QWidget* equivalenceLine() const { return m_equivalence; }
    QLabel* equivalenceLabel() const { return m_equivalenceLabel; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setManualVisible(bool manual);
    bool commit();

    NodeEditor& m_controller;
    TovikTitleLabel* m_title;
    QLabel* m_currentCaption;
    TovikSubtitleLabel* m_current;
    QLabel* m_expectedCaption;
    TovikSubtitleLabel* m_expected;
    QWidget* m_equivalence;
    QLabel* m_equivalenceLabel;
    QRadioButton* m_automatic;
    QRadioButton* m_manual;
    QLabel* m_timeCaption;
    QTimeEdit* m_timeEdit;
    QLabel* m_dateCaption;
    QDateEdit* m_dateEdit;
    QTimer* m_timer;
};
