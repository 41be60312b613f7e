// What one zone of a touch station's Welcome page shows: a box of zone modes beside the editor of
// the mode's value (a text, an image file, the space of a scenes panel or the tag set of a tags
// panel). It only reports changes; the welcome step passes its settings to the coordinator.
#pragma once

#include "model/interface/welcome_page_zone_settings.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <map>

class FilePathWidget;
class PageModelCoordinator;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

class WelcomeZoneEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The tags panel mode is offered only when the coordinator's tag set list has rows now.
    explicit WelcomeZoneEditWidget(PageModelCoordinator* coordinator, QWidget* parent = nullptr);

    Touch::WelcomePageZoneSettings zoneSettings() const;
    // Shows the settings without reporting them.
    void setZoneSettings(const Touch::WelcomePageZoneSettings& settings);
    // Takes the text-and-time mode away; Text replaces it when it was current.
    void removeTextAndTime();

    // The page of a mode: 0 for Nothing and any unknown mode.
    static int pageOfMode(int mode);

    QComboBox* modeBox() const { return m_modeBox; }
    QStackedWidget* pages() const { return m_pages; }
    QLineEdit* textEdit() const { return m_textEdit; }
    FilePathWidget* imagePath() const { return m_imagePath; }
    QComboBox* spaceBox() const { return m_spaceBox; }
    QComboBox* tagSetBox() const { return m_tagSetBox; }

    void retranslate() override;

signals:
    void zoneSettingsChanged();

private:
    Touch::WelcomePageZoneMode currentMode() const;
    void showPageOfCurrentMode();

    QComboBox* m_modeBox;
    QStackedWidget* m_pages;
    QLineEdit* m_textEdit;
    FilePathWidget* m_imagePath;
    QComboBox* m_spaceBox;
    QComboBox* m_tagSetBox;
    QLabel* m_spaceLabel;
    std::map<int, QWidget*> m_pageWidgets;
};
