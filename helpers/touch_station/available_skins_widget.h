// The skins of one theme in the preview carousel. The skin page sets the stations' theme and
// skin; the user's steps through the carousel change the skin, which the page reads back.
#pragma once

#include "model/interface/touch_types.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

class PreviewStationWidget;
class ThemeLibraryModel;

class AvailableSkinsWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The library is not owned; without one the carousel stays disabled.
    explicit AvailableSkinsWidget(ThemeLibraryModel* library, QWidget* parent = nullptr);

    // A null id: the stations use different themes.
    void setThemeId(const QUuid& themeId);
    QUuid themeId() const { return m_themeId; }
    // 255: none, or the stations use different skins.
    void setSkin(Touch::SkinId skin);
    Touch::SkinId skin() const { return m_skin; }

    PreviewStationWidget* preview() const { return m_preview; }

    void retranslate() override;

private:
    void showSkin();
    void updatePlaceholder();

    QPointer<ThemeLibraryModel> m_library;
    PreviewStationWidget* m_preview;
    QUuid m_themeId;
    Touch::SkinId m_skin = Touch::noSkin;
    // Set while the widget itself moves the carousel, which then leaves the skin as stored.
    bool m_showing = false;
};
