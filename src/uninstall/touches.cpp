#include "uninstall/touches.h"

#include "ui_common/fermetures_tenues.h"
#include "ui_common/repetitions_x.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>

namespace désinstallation {

namespace {

class touches_tenues : public QObject, public QAbstractNativeEventFilter {
public:
    explicit touches_tenues(QObject* parent) : QObject(parent) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        serveur_.lit(type, message);
        return false;
    }

protected:
    // Each key reaches its window before the control that has the focus.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window manager repeats its own keys too: Alt+F4 held closes
        // the box it went down on, and no window it leaves the focus to.
        if (fermetures_.refusée(o, e))
            return true;
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !o->isWindowType())
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        // The keys a program sends itself come without the keyboard's code.
        if (k->nativeScanCode() == 0)
            return false;
        if (e->type() == QEvent::KeyRelease) {
            serveur_.relâchée(k);
            return false;
        }
        QPointer<QObject>& lieu = lieux_[k->nativeScanCode()];
        if (!serveur_.répétée(k)) {
            lieu = o;
            return false;
        }
        // Down in another window, one gone, or before the program started.
        if (lieu != o)
            return true;
        // Held, Enter and Space answer or click once.
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: return true;
        default: return false;
        }
    }

private:
    fermetures_tenues fermetures_;
    répétitions_x serveur_;
    QHash<quint32, QPointer<QObject>> lieux_;  // the window each key went down in
};

}  // namespace

void installe_touches()
{
    auto* filtre = new touches_tenues(qApp);
    qApp->installEventFilter(filtre);
    qApp->installNativeEventFilter(filtre);
}

}  // namespace désinstallation
