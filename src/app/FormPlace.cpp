#include "app/FormPlace.h"

#include "app/SettingsStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QVariant>
#include <array>
#include <memory>

namespace {

// Windows' show states that leave a window minimised.
bool isMinimizedShowCmd(int showCmd) {
    return showCmd == 2 || showCmd == 6 || showCmd == 7;
}

// What a window placed in a maximised or minimised state remembers of its placement: the normal
// rectangle Qt recorded for it, and the frame rectangle that was meant. Qt records a rectangle set
// before the window is first shown with the frame's position, but one of a window that was
// shown normally with the client area's; only the first needs the stored rectangle back.
constexpr char kRecordedNormal[] = "zelmoraPlacedNormalGeometry";
constexpr char kPlacedFrame[] = "zelmoraPlacedFrameRect";

// Where the client area sits in the frame of the window in its normal state. A maximised window's
// frame has other margins (some window managers draw no border then), so the normal rectangle of
// a maximised window is turned into a frame with the margins it had when it was last normal.
constexpr char kNormalFrameOffset[] = "zelmoraNormalFrameOffset";

class NormalFrameOffsetKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show: {
            auto* window = static_cast<QWidget*>(watched);
            const Qt::WindowStates placed =
                Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
            if (window->isVisible() && !(window->windowState() & placed))
                window->setProperty(kNormalFrameOffset, window->geometry().topLeft() -
                                                            window->frameGeometry().topLeft());
            break;
        }
        default:
            break;
        }
        return false;
    }
};

void keepNormalFrameOffset(QWidget& window) {
    const QString name = QString::fromLatin1(kNormalFrameOffset);
    if (window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* keeper = new NormalFrameOffsetKeeper(&window);
    keeper->setObjectName(name);
    window.installEventFilter(keeper);
}

// Placement coordinates count from the top left of the primary screen's work area.
QPoint workAreaOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

std::unique_ptr<QSettings> openStore(const FormPlace& place) {
    if (place.useRegistry)
        return place.root.isEmpty() ? nullptr : openUserSettings(place.root);
    if (place.iniFileName.isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(place.iniFileName, QSettings::IniFormat);
}

} // namespace

QString WindowPlacement::toText() const {
    QString text;
    for (int number : {flags, showCmd, minX, minY, maxX, maxY, left, top, right, bottom})
        text += QString::number(number) + u' ';
    return text;
}

WindowPlacement WindowPlacement::fromText(const QString& text) {
    const QString rest = text + u' ';
    std::array<int, 10> numbers{0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    qsizetype pos = 0;
    for (int& number : numbers) {
        const qsizetype blank = rest.indexOf(u' ', pos);
        if (blank < 0)
            break;
        bool ok = false;
        number = QStringView(rest).sliced(pos, blank - pos).toInt(&ok, 10);
        if (!ok)
            return WindowPlacement();
        pos = blank + 1;
    }
    const auto [f, s, minX, minY, maxX, maxY, l, t, r, b] = numbers;
    return WindowPlacement{f, s, minX, minY, maxX, maxY, l, t, r, b};
}

FormPlace::FormPlace(QWidget* owner) : m_owner(owner) {
    if (owner) {
        identifier = owner->objectName();
        section = owner->objectName();
    }
}

QString FormPlace::defaultText() {
    return WindowPlacement().toText().chopped(1);
}

bool FormPlace::read() {
    return m_owner && read(*m_owner);
}

bool FormPlace::write() {
    return m_owner && write(*m_owner);
}

bool FormPlace::read(QWidget& window) {
    const QString key = identifier.isEmpty() ? window.objectName() : identifier;
    std::unique_ptr<QSettings> settings = openStore(*this);
    if (!settings || key.isEmpty())
        return false;
    const SettingsStore store(std::move(settings));
    const QString group = section.isEmpty() ? window.objectName() : section;
    const WindowPlacement placement =
        WindowPlacement::fromText(store.readString(group, key, defaultText()));
    if (!placement.hasNormalRect())
        return false;
    applyPlacement(placement, window);
    return true;
}

bool FormPlace::write(const QWidget& window) {
    const QString key = identifier.isEmpty() ? window.objectName() : identifier;
    std::unique_ptr<QSettings> settings = openStore(*this);
    if (!settings || key.isEmpty())
        return false;
    SettingsStore store(std::move(settings));
    const QString group = section.isEmpty() ? window.objectName() : section;
    store.writeString(group, key, placementOf(window).toText());
    return store.sync();
}

WindowPlacement FormPlace::placementOf(const QWidget& window) {
    WindowPlacement placement;
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) {
        placement.showCmd = 2;
        if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
            placement.flags = WindowPlacement::RestoreToMaximized;
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        placement.showCmd = 3;
    }
    // The normal rectangle: the frame's position and the window's size in the normal state.
    QRect frame;
    if (placement.showCmd == 1) {
        frame = QRect(window.pos(), window.size());
    } else if (window.normalGeometry() == window.property(kRecordedNormal).toRect()) {
        frame = window.property(kPlacedFrame).toRect();
    } else {
        const QRect normal = window.normalGeometry();
        const QVariant kept = window.property(kNormalFrameOffset);
        const QPoint frameOffset =
            kept.isValid() ? kept.toPoint()
                           : window.geometry().topLeft() - window.frameGeometry().topLeft();
        frame = QRect(normal.topLeft() - frameOffset, normal.size());
    }
    frame.translate(-workAreaOrigin());
    placement.left = frame.left();
    placement.top = frame.top();
    placement.right = frame.left() + frame.width();
    placement.bottom = frame.top() + frame.height();
    return placement;
}

void FormPlace::applyPlacement(const WindowPlacement& placement, QWidget& window) {
    keepNormalFrameOffset(window);
    // The rectangle is set in the normal state, so that it is the one a maximised or minimised
    // window is restored to.
    window.setWindowState(window.windowState() &
                          ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect frame(QPoint(placement.left, placement.top) + workAreaOrigin(),
                      QSize(placement.right - placement.left, placement.bottom - placement.top));
    window.move(frame.topLeft());
    window.resize(frame.size());
    Qt::WindowStates state = Qt::WindowNoState;
    if (placement.showCmd == 3)
        state = Qt::WindowMaximized;
    else if (isMinimizedShowCmd(placement.showCmd))
        state = (placement.flags & WindowPlacement::RestoreToMaximized)
                    ? Qt::WindowMinimized | Qt::WindowMaximized
                    : Qt::WindowMinimized;
    window.setWindowState(window.windowState() | state);
    window.setProperty(kRecordedNormal,
                       state == Qt::WindowNoState ? QRect() : window.normalGeometry());
    window.setProperty(kPlacedFrame, frame);
}
