// The canvas helper's image page: the user names the image file of the background image being
// added or re-edited. Next hands the path to the background property model (which loads the
// image size and clips to the whole image) and remembers it for the next time.
#pragma once

#include "widgets/util/helper/helper_file_browser_page.h"

#include <QPointer>

class BackgroundElementPropertyModel;

class BrowseForCanvasImageHelperPage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    BrowseForCanvasImageHelperPage(QWidget* helper, BackgroundElementPropertyModel* model);

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    // Also valid on the file of a re-edited image that is gone while the project keeps a copy.
    bool isValid() const override;

    static QString settingsKey();

private:
    QPointer<BackgroundElementPropertyModel> m_model;
};
