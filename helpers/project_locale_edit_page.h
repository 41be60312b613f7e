// The helper page on which the user picks the date format and the 12-hour clock that the
// project and its touch devices show. It edits a LocalePropertyModel of its own, reloaded from
// the project each time the page is entered; the helper's Commit stores the model's value as one
// "Set Locale" undo step.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "scheduling/locale_data.h"

class LocalePropertyModel;
class QComboBox;
class QLabel;
class SwitchControl;
class TovikAppEngine;
class TovikHeaderLabel;

class ProjectLocaleEditPage : public HelperPage
{
    Q_OBJECT

public:
    ProjectLocaleEditPage(QWidget* helper, TovikAppEngine& engine);

    void retranslate() override;
    void enter() override;

    LocalePropertyModel* model() const { return m_model; }
    // The locale as edited on the page.
    LocaleData localeData() const;
    // Pushes the "Set Locale" command with the edited locale on the engine's undo manager;
    // false when nothing differs from the stored locale (no undo step is left then).
    bool commit();

    QComboBox* dateFormatBox() const { return m_dateFormat; }
    SwitchControl* clockSwitch() const { return m_clock; }

private:
    void refresh();

    TovikAppEngine& m_engine;
    LocalePropertyModel* m_model;
    TovikHeaderLabel* m_header;
    QLabel* m_dateFormatLabel;
    QComboBox* m_dateFormat;
    QLabel* m_clockLabel;
    SwitchControl* m_clock;
};
