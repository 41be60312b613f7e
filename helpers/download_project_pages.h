// The download-project helper's pages: the controller list (a click on a controller with a
// project chooses it), the save path with the project suffix and the overwrite question, the
// transfer's progress, the failure with its reason, and the success with "Open the project".
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/util/helper/helper_file_browser_page.h"
#include "widgets/util/helper/helper_progress_page.h"

class DownloadProjectControllerProxyModel;
class DownloadProjectHelperModel;
class QCheckBox;
class QListView;
class TovikAppEngine;
class TovikHeaderLabel;
class TovikTitleLabel;

// The description line of a listed controller.
class DownloadProjectControllerItemDelegate : public AbstractTovikItemDelegate
{
    Q_OBJECT

public:
    using AbstractTovikItemDelegate::AbstractTovikItemDelegate;

    static QString descriptionText(const QModelIndex& index, const QString& title);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};

class DownloadProjectControllerPage : public HelperPage
{
    Q_OBJECT

public:
    DownloadProjectControllerPage(QWidget* helper, TovikAppEngine& engine,
                                  DownloadProjectHelperModel& model);
    ~DownloadProjectControllerPage() override;

    void retranslate() override;
    QString titleText() const;
    QListView* view() const { return m_view; }
    DownloadProjectControllerProxyModel* proxy() const { return m_proxy; }
    // Chooses the row's controller when the row is enabled.
    void choose(const QModelIndex& index);

signals:
    void activated();

private:
    void updateTitle();

    DownloadProjectHelperModel& m_model;
    TovikTitleLabel* m_title;
    QListView* m_view;
    DownloadProjectControllerProxyModel* m_proxy;
};

class DownloadProjectSavePathPage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    DownloadProjectSavePathPage(QWidget* helper, DownloadProjectHelperModel& model);

    static QString settingsKey();
    // The path with the project suffix appended unless it ends in exactly that suffix.
    static QString withProjectSuffix(const QString& path);

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

private:
    DownloadProjectHelperModel& m_model;
};

class DownloadProjectProgressPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DownloadProjectProgressPage(QWidget* helper, DownloadProjectHelperModel& model);
};

class DownloadProjectFailedPage : public HelperPage
{
    Q_OBJECT

public:
    DownloadProjectFailedPage(QWidget* helper, DownloadProjectHelperModel& model);

    void retranslate() override;
    void enter() override;
    QString descriptionText() const;

private:
    DownloadProjectHelperModel& m_model;
    TovikHeaderLabel* m_header;
};

class DownloadProjectSucceededPage : public HelperPage
{
    Q_OBJECT

public:
    DownloadProjectSucceededPage(QWidget* helper, DownloadProjectHelperModel& model);

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    QCheckBox* openBox() const { return m_open; }

private:
    DownloadProjectHelperModel& m_model;
    TovikHeaderLabel* m_header;
    QCheckBox* m_open;
};
