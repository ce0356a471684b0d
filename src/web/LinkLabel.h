#pragma once

// A caption in blue, underlined, with a hand cursor, that acts when clicked:
// a link to an address of the maker's site or a mail address.

#include <QLabel>

class LinkLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkLabel)

public:
    explicit LinkLabel(const QString &caption, QWidget *parent = nullptr);

    // The address in the user's default browser, or a new mail in the
    // default mail program for a "mailto:" address. A failure shows nothing.
    static void openAddress(const QString &address);
    static void openMail(const QString &mailAddress);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
