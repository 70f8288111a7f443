#pragma once

#include <QDialog>

// "About Zelmora": the program's icon, version line, the maker's notice and the homepage link.
class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);
};
