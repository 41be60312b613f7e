// The RDM service of one runtime context, behind the `rdm` functions of module scripts. No RDM
// traffic reaches modules in this system: the functions answer nil.
#pragma once

#include <QObject>

class IoMRdm : public QObject
{
    Q_OBJECT

public:
    IoMRdm();
    ~IoMRdm() override;

    bool event(QEvent* event) override;
};
