// The strip under the plan view that tells the user which canvas mode is active and what to do
// next: the top mode state's actions as tool buttons, its title and its tip (shortened with an
// ellipsis when the strip is narrow). It follows the state stack of the mode machine and keeps
// the texts live while their state is on top; a tip too long for the room beside the title goes
// whole under the row where it fits there. A notice (why an action did not start) takes the
// tip's place for a few seconds. A title longer than two fifths of the strip (a long scene name)
// is shortened with an ellipsis and shown whole in its tool tip; with the tip under the row it
// takes all the room the buttons leave. Built once by the main window.
#pragma once

#include "widgets/top_level_tile_widget.h"

#include <QMetaObject>

class ProppedUpToolBar;
class QHBoxLayout;
class QLabel;
class QTimer;
class TovikStateStack;

class StateToolBar : public TopLevelTileWidget
{
    Q_OBJECT
public:
    static constexpr int noticeMilliseconds = 8000;

    explicit StateToolBar(TovikStateStack& stateStack, QWidget* parent = nullptr);

    // Shows the text in place of the tip until the time is up or the mode changes.
    void showNotice(const QString& text);
    QString shownTip() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The buttons' row laid out anew (a button's text changed with the language, say): the
    // title and the tip are fitted again to the room the buttons leave.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onStateChanged();
    // The title takes the theme's button colour; a disabled title keeps the disabled colour.
    void updateTitlePalette();
    void endNotice();
    void setTitle(const QString& title);
    void showTitle();
    // The title shortened to the room the buttons leave, less the room kept for the tip (with
    // wholeRow, the tip being under the row, all of the room the buttons leave); whether the
    // shown title changed.
    bool fitTitle(int tipRoom, bool wholeRow = false);
    bool tipIsUnder() const;
    void setTip(const QString& tip);
    // The tip in the room the buttons and the title leave: on one line, else on two; where two
    // are too few, whole on up to three lines under the buttons and the title; else on two
    // beside them, the second shortened with an ellipsis (its tool tip then holds it whole).
    void showTip();
    // The tip in the row beside the title, or under the row (inset by the indent).
    void placeTip(bool under, int indent);

    TovikStateStack* m_stateStack;
    ProppedUpToolBar* m_toolBar;
    QHBoxLayout* m_row = nullptr;
    QLabel* m_titleLabel;
    QLabel* m_tipLabel;
    QMetaObject::Connection m_titleConnection;
    QMetaObject::Connection m_tipConnection;
    QTimer* m_noticeTimer;
    // The state's whole title and tip; the labels may show them shortened.
    QString m_title;
    QString m_tip;
};
