#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;

// A small modal list to pick one entry from, laid out in a fixed number of columns that fill
// top to bottom. A double click or Enter closes it with OK, Escape with Cancel. It opens with an
// entry selected, so that Enter alone takes it.
class PickListForm : public QDialog {
    Q_OBJECT
public:
    PickListForm(const QString& caption, int columns, bool borderless, QWidget* parent);

    void setEntries(const QStringList& entries);
    QStringList entries() const;
    QListWidget* list() const { return m_list; }
    int columns() const { return m_columns; }

    // The first selected entry; empty when nothing is selected.
    QString pickedEntry() const;
    // Runs the form modally, centred on its parent's window, with `current` selected (compared
    // without regard to letter case), or the first entry where the list does not hold it: the
    // picked entry on OK, else empty.
    QString choose(const QString& current = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToColumns();

    int m_columns;
    QListWidget* m_list;
};

// "Insert Band": the band table in two columns.
class BandsForm : public PickListForm {
    Q_OBJECT
public:
    explicit BandsForm(QWidget* parent = nullptr);
};
