#pragma once

// Receives what the desktop would be asked to open ("http", "https" and
// "mailto" addresses) instead of the desktop, while it lives.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tockly::test {

class OpenedAddresses final : public QObject {
    Q_OBJECT

public:
    OpenedAddresses()
    {
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~OpenedAddresses() override
    {
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QStringList addresses;

public slots:
    void open(const QUrl &url) { addresses.append(url.toString()); }

private:
    static constexpr const char *kSchemes[] = {"http", "https", "mailto"};
};

}  // namespace tockly::test
