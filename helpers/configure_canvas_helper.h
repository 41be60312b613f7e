// The guided task "Configure Canvas": the user sets the canvas unit, size and grid and manages
// the canvas background images. The helper owns the background model and the property model of
// the image being edited, creates the pages and steers the flow between the two overview pages
// and the run of pages that adds or re-edits one image. Every project edit made meanwhile becomes
// one undo step "Configure Canvas"; Cancel reverts them. Opened by the helper launch actions.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class BackgroundElementPropertyModel;
class BrowseForCanvasImageHelperPage;
class CanvasBackgroundsHelperPage;
class CanvasPropertiesHelperPage;
class CanvasPropertyModel;
class EditBackgroundElementScene;
class ProjectBackgroundElementModel;
class SetImageClipRectHelperPage;
class SetImageScaleHelperPage;
class TovikAppEngine;

class ConfigureCanvasHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds {
        PropertiesPageId = 0,
        BackgroundsPageId = 1,
        BrowsePageId = 2,
        ScalePageId = 3,
        ClipPageId = 4,
    };

    ConfigureCanvasHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ConfigureCanvasHelper() override;

    void retranslate() override;
    void styleChanged() override;
    void onNext(HelperPageId current) override;
    bool canFinish() override;
    bool canCancel() override;

    CanvasPropertiesHelperPage* propertiesPage() const { return m_propertiesPage; }
    CanvasBackgroundsHelperPage* backgroundsPage() const { return m_backgroundsPage; }
    BrowseForCanvasImageHelperPage* browsePage() const { return m_browsePage; }
    SetImageScaleHelperPage* scalePage() const { return m_scalePage; }
    SetImageClipRectHelperPage* clipPage() const { return m_clipPage; }
    EditBackgroundElementScene* editScene() const { return m_editScene; }
    ProjectBackgroundElementModel* backgroundModel() const { return m_backgroundModel; }
    BackgroundElementPropertyModel* propertyModel() const { return m_propertyModel; }

private:
    void createPages();
    void onEditStarted();
    void onConfigureBackgrounds();
    void onPageChanged(HelperPageId id);
    // The id of the current page; -1 without one.
    HelperPageId currentPageId() const;

    CanvasPropertyModel* m_canvasModel;
    BackgroundElementPropertyModel* m_propertyModel;
    ProjectBackgroundElementModel* m_backgroundModel;
    EditBackgroundElementScene* m_editScene = nullptr;
    CanvasPropertiesHelperPage* m_propertiesPage = nullptr;
    CanvasBackgroundsHelperPage* m_backgroundsPage = nullptr;
    BrowseForCanvasImageHelperPage* m_browsePage = nullptr;
    SetImageScaleHelperPage* m_scalePage = nullptr;
    SetImageClipRectHelperPage* m_clipPage = nullptr;
};
