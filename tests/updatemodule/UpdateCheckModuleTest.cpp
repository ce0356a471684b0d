// The update check as the program makes it: from the module it loads at the
// first check, with the module's own real message box, against a server on
// 127.0.0.1. Only the check's interface is linked here, as in the program.

#include <memory>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "LocalHttpServer.h"
#include "SigningKey.h"
#include "updatehost/UpdateModule.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

class UpdateCheckModuleTest final : public QObject {
    Q_OBJECT

private slots:
    // The module fetches, verifies and answers with its message box, which
    // waits for its "确定" inside the event loop.
    void checksThroughTheModule()
    {
        LocalHttpServer server;
        SigningKey key;
        const QByteArray text = "[AutoUpdater]\r\nVersion=1.81\r\nHistory=1.81\r\nFile=/bfsupdate/Zentick\r\nSize=4\r\n"
                                "SHA256=" + QByteArray(64, '0') + "\r\n";
        server.answer("/ads/AutoUpdater.inf", text + "Signature=" + key.sign(text).toBase64() + "\r\n");
        UpdateSettings settings;
        settings.installedVersion = u"1.81"_s;
        settings.informationFile = QUrl(server.address() + u"/ads/AutoUpdater.inf"_s);
        settings.downloadServer = server.address();
        settings.publicKey = key.publicKey();
        settings.programFile = "/nonexistent/Zentick";
        QWidget window;
        const std::unique_ptr<UpdateCheck> check = MakeUpdateCheck(settings, &window);

        QString shown;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&shown] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box != nullptr && box->isVisible()) {
                    shown = box->text();
                    box->buttons().constFirst()->click();
                }
        });
        answerer.start(10);
        check->start();
        QTRY_COMPARE(shown, u"您使用的是最新版本，本机版本号：1.81\r\n服务器上程序版本号：1.81"_s);
    }
};

QTEST_MAIN(UpdateCheckModuleTest)
#include "UpdateCheckModuleTest.moc"
