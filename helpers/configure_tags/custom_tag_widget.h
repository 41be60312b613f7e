// The editor of a custom tag: name and number, then "Set as default" for any tag but the set's
// default one, which instead says that it is the default tag. The tag page answers the button.
#pragma once

#include "helpers/configure_tags/configure_tag_widget.h"

class QLabel;
class QPushButton;

class CustomTagWidget : public ConfigureTagWidget
{
    Q_OBJECT
public:
    explicit CustomTagWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Custom; }
    void retranslate() override;
    void setTag(std::int32_t tagId) override;
    void refresh(std::int32_t tagId) override;

    QPushButton* defaultButton() const { return m_defaultButton; }
    QLabel* defaultLabel() const { return m_defaultLabel; }

signals:
    void setAsDefault();

private:
    void updateDefaultLabel();

    QString m_displayName;
    QPushButton* m_defaultButton;
    QLabel* m_defaultLabel;
};
