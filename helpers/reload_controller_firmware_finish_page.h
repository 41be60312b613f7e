// The last page of the controller's firmware reload: the upload's result and, when the
// controller came back with a version other than the one this software matches, both versions
// with Retry. Retry is offered only while the controller is online; what it does is the
// helper's next handling.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QString>

class NodeWatcher;
class QLabel;
class QWidget;
class TovikHeaderLabel;

class ReloadControllerFirmwareFinishPage : public HelperPage
{
    Q_OBJECT

public:
    ReloadControllerFirmwareFinishPage(QWidget* helper, NodeWatcher& watcher);
    ~ReloadControllerFirmwareFinishPage() override;

    // Stores the code (0 success, 1 timed out, 2 connection failed, 3 remote error, 5
    // cancelled), reads the node's version, offers Finish only after a success that left
    // matching firmware, else Retry and Cancel, and refreshes the texts.
    void setResult(int code);
    int result() const { return m_result; }
    void updateTexts();

    bool isValid() const override;
    void retranslate() override;

    TovikHeaderLabel* header() const { return m_header; }
    const QString& titleText() const { return m_titleText; }
    const QString& descriptionText() const { return m_descriptionText; }
    QWidget* versionRow() const { return m_versionRow; }
    QLabel* nodeVersionLabel() const { return m_nodeVersion; }
    QLabel* expectedVersionLabel() const { return m_expectedVersion; }

private:
    void setTitle(const QString& text);
    void setDescription(const QString& text);

    NodeWatcher& m_watcher;
    int m_result = 3;
    TovikHeaderLabel* m_header;
    QWidget* m_versionRow;
    QLabel* m_modelName;
    QLabel* m_nodeVersion;
    QLabel* m_applicationName;
    QLabel* m_expectedVersion;
    QString m_titleText;
    QString m_descriptionText;
};
