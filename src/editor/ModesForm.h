#pragma once

#include "BandsForm.h"

// "Insert Mode": the mode list in four columns.
class ModesForm : public PickListForm {
    Q_OBJECT
public:
    explicit ModesForm(QWidget* parent = nullptr);

    // Lets the operator pick one of the modes over the parent's window; empty on Cancel.
    static QString pick(QWidget* parent, const QStringList& modes);
};
