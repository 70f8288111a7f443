#pragma once

#include "editor/BandsForm.h"

// "Insert Mode": the mode list in four columns.
class ModesForm : public PickListForm {
    Q_OBJECT
public:
    explicit ModesForm(QWidget* parent = nullptr);
};
