// Adds a number of identical KiNET power supplies of one type from the built-in power-supply
// library: a type chosen from the library sorted by name and a quantity from 1 to 100. Finish
// ("Add") creates them with one KiNET universe per port in one undoable step.
#pragma once

#include "widgets/util/helper/helper_page.h"

class KinetPowerSupplyLibrarySortProxy;
class QComboBox;
class QLabel;
class QSpinBox;
class TovikAppEngine;
class TovikTitleLabel;

class AddKinetOutputsFromLibraryPage : public HelperPage
{
    Q_OBJECT

public:
    AddKinetOutputsFromLibraryPage(QWidget* helper, TovikAppEngine& engine);
    ~AddKinetOutputsFromLibraryPage() override;

    QComboBox* typeBox() const { return m_type; }
    QSpinBox* quantityBox() const { return m_quantity; }

    void retranslate() override;
    void enter() override;

    // Creates the chosen number of supplies of the chosen type; false when nothing was pushed.
    bool addSelected();

private:
    TovikAppEngine& m_engine;
    TovikTitleLabel* m_title;
    QLabel* m_typeLabel;
    QLabel* m_quantityLabel;
    KinetPowerSupplyLibrarySortProxy* m_library;
    QComboBox* m_type;
    QSpinBox* m_quantity;
};
