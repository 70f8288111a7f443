#pragma once

#include <QDialog>

// "About Zelmora": the program's icon, version line, the maker's notice and the homepage link.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
