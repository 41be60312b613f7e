// The log viewer's pages: the start page, whose header is the controller's readiness text and
// which is valid for a local, usable controller of the matching firmware on the correct
// network; and the log page, which streams the log while it is current and shows the rendered
// document under a tool bar with the clear action.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_page.h"

class ControllerLogViewerHelperModel;
class QPlainTextEdit;
class QToolBar;
class TovikHeaderLabel;
class TovikTitleLabel;

class ControllerLogViewerStartPage : public HelperPage
{
    Q_OBJECT

public:
    ControllerLogViewerStartPage(QWidget* helper, ControllerLogViewerHelperModel& model);
    ~ControllerLogViewerStartPage() override;

    bool isValid() const override;
    void retranslate() override;
    TovikHeaderLabel* header() const { return m_header; }

private:
    void updateStatus();

    ControllerLogViewerHelperModel& m_model;
    DeviceReadinessChain m_chain;
    TovikHeaderLabel* m_header;
};

class ControllerLogViewerPage : public HelperPage
{
    Q_OBJECT

public:
    ControllerLogViewerPage(QWidget* helper, ControllerLogViewerHelperModel& model);
    ~ControllerLogViewerPage() override;

    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    QString titleText() const;
    QToolBar* toolBar() const { return m_toolBar; }
    QPlainTextEdit* textView() const { return m_view; }

private:
    void updateTitle();
    void updateVisibility();

    ControllerLogViewerHelperModel& m_model;
    TovikTitleLabel* m_title;
    QToolBar* m_toolBar;
    QPlainTextEdit* m_view;
};
