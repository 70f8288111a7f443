#pragma once

// Keeps count of the objects of class T on the GUI thread that delete themselves when their work
// is done (a TQSL run, a network reply), for tests that hold no pointer to them. An object is
// noticed when it receives its first event while the watch exists; from then on the watch knows
// when it is destroyed. Once every object noticed has gone and the events already posted have
// been delivered, nothing of that work can report any more.
//
//     LiveObjects<TQSLRun> runs;
//     ... start a run, let it end ...
//     QTRY_COMPARE(runs.gone(), 1);

#include <QCoreApplication>
#include <QObject>
#include <QSet>

template <class T> class LiveObjects : public QObject {
public:
    LiveObjects() { QCoreApplication::instance()->installEventFilter(this); }
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // How many objects were noticed, how many of them have been destroyed since, how many live.
    int noticed() const { return m_noticed; }
    int gone() const { return m_noticed - int(m_alive.size()); }
    int alive() const { return int(m_alive.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (!m_alive.contains(watched) && qobject_cast<T*>(watched)) {
            ++m_noticed;
            m_alive.insert(watched);
            connect(watched, &QObject::destroyed, this,
                    [this, watched] { m_alive.remove(watched); });
        }
        return false;
    }

private:
    int m_noticed = 0;
    QSet<QObject*> m_alive;
};
