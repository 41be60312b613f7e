// The dialog in which the user sets the application's preferences: theme, language, default fade
// time of scenes and, when the build has a release feed, whether to be told about beta releases.
// Every edit is stored at once (the application follows the store's change signal), so the only
// button is "Close" and there is nothing to undo or revert.
#pragma once

#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class NaturalTimeEditWidget;
class PreferencesPropertyModel;
class QComboBox;
class QLabel;
class SwitchControl;
class TovikAppEngine;
class TovikTitleLabel;

// The editors of the preferences, bound to a preferences property model over the engine's store.
class PreferencesPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    PreferencesPropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;

    QComboBox* themeCombo() const { return m_themeCombo; }
    QComboBox* languageCombo() const { return m_languageCombo; }
    NaturalTimeEditWidget* fadeTimeEdit() const { return m_fadeTimeEdit; }
    SwitchControl* betaSwitch() const { return m_betaSwitch; }
    QLabel* betaLabel() const { return m_betaLabel; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    PreferencesPropertyModel* m_model;
    QLabel* m_themeLabel;
    QComboBox* m_themeCombo;
    QLabel* m_languageLabel;
    QComboBox* m_languageCombo;
    QLabel* m_fadeTimeLabel;
    NaturalTimeEditWidget* m_fadeTimeEdit;
    QLabel* m_betaLabel;
    SwitchControl* m_betaSwitch;
};

class PreferencesPage : public HelperPage
{
    Q_OBJECT

public:
    PreferencesPage(QWidget* helper, TovikAppEngine& engine);

    void retranslate() override;

    PreferencesPropertyWidget* propertyWidget() const { return m_widget; }

private:
    TovikTitleLabel* m_title;
    PreferencesPropertyWidget* m_widget;
};

class PreferencesHelper : public HelperWidget
{
    Q_OBJECT

public:
    PreferencesHelper(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    QString finishButtonText() const override;

    PreferencesPage* preferencesPage() const { return m_page; }

private:
    PreferencesPage* m_page;
};
