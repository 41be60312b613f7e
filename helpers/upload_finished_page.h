// The last page of an upload, of a project or of firmware: success, or the kind of failure with
// Retry, which is offered only while the device is online. What Retry does is the owning
// helper's next handling. The project upload's finish page derives from it for its own success
// text.
#pragma once

#include "widgets/util/helper/helper_page.h"

class NodeWatcher;
class TovikHeaderLabel;

class UploadFinishedPage : public HelperPage
{
    Q_OBJECT

public:
    UploadFinishedPage(QWidget* helper, NodeWatcher& watcher);
    ~UploadFinishedPage() override;

    // Stores the result, shows Next and Cancel after a failure or Finish after success, and
    // refreshes the texts.
    void setResult(int result);
    int result() const { return m_result; }

    bool isValid() const override;
    void retranslate() override;

    // The description after success; empty here.
    virtual QString successText() const;
    void updateSuccessText();

    TovikHeaderLabel* header() const { return m_header; }
    const QString& titleText() const { return m_titleText; }
    const QString& descriptionText() const { return m_descriptionText; }

protected:
    NodeWatcher& watcher() const { return m_watcher; }

private:
    void updateTexts();
    void setDescription(const QString& text);

    NodeWatcher& m_watcher;
    TovikHeaderLabel* m_header;
    int m_result = 3;
    QString m_titleText;
    QString m_descriptionText;
};
