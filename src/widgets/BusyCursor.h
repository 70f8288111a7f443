#pragma once

#include <QApplication>
#include <QCursor>

// The busy cursor for the length of a scope; restored also when the scope is left by an error.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The busy cursor switched on and off as a request starts and ends; never set twice, and given
// back when its owner goes.
class BusyCursorSwitch {
public:
    BusyCursorSwitch() = default;
    ~BusyCursorSwitch() { set(false); }
    BusyCursorSwitch(const BusyCursorSwitch&) = delete;
    BusyCursorSwitch& operator=(const BusyCursorSwitch&) = delete;

    void set(bool busy) {
        if (busy == m_busy)
            return;
        m_busy = busy;
        if (busy)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_busy = false;
};
