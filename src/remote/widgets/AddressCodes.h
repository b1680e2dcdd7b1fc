#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;
class QWidget;

// A page's addresses as QR codes, each with its address under it in letters: the browser
// remote's in the pairing panel, the check-in page's in the check-in window.
class AddressCodes {
public:
    enum class Letters {
        OneLine, // the address kept whole, in a slightly smaller font
        Wrapped  // the address wrapped to the width
    };

    // Adds a code and its address per url; the widgets are named name + "Code" and
    // name + "Url", and shown at once (a dialog measures them before the event loop runs).
    static void add(QBoxLayout *layout, QWidget *parent, const QStringList &urls,
                    const QString &name, Letters letters);
    // Takes every widget out of the layout and deletes it.
    static void clear(QBoxLayout *layout);
};
