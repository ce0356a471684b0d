#pragma once

// The check for a newer version: fetches the signed information file, compares
// its version with the installed one and, when the server has a newer one,
// asks "系统升级", downloads the program file beside the running program
// ("升级更新"), checks its size and SHA-256 against the verified information
// and puts it in the program's place. Everything runs on the event loop; a
// request that receives nothing for the time limit is given up. Every outcome
// ends with a message box, except an upgrade declined or cancelled.

#include <filesystem>
#include <optional>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include "updatehost/ProgramReplacement.h"
#include "updatehost/UpdateCheck.h"
#include "updatehost/UpdateSettings.h"
#include "updatemodule/UpdateInformation.h"

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;
class UpgradeProgress;
class UpgradeQuestion;

class UpdateChecker final : public QObject, public UpdateCheck {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateChecker)

public:
    // Message boxes and the two windows belong to `window`.
    UpdateChecker(UpdateSettings settings, QWidget *window);
    ~UpdateChecker() override;

    void start() override;
    bool busy() const { return m_busy; }
    // The version number the last information file named.
    const QString &serverVersion() const { return m_serverVersion; }

    // While shown: the question and the download window.
    UpgradeQuestion *question() const;
    UpgradeProgress *progress() const;

signals:
    // A check ended, whatever its outcome.
    void finished();

private:
    QNetworkReply *get(const QString &address);
    void onInformation(QNetworkReply *reply);
    void offer(const UpdateInformation &information);
    void download(const UpdateInformation &information);
    void onDownloadData(QNetworkReply *reply);
    void onDownloaded();
    void cancelDownload();
    // Not busy any more; `message`, when there is one, in a message box.
    void end(const QString &message = {});

    const UpdateSettings m_settings;
    QWidget *const m_window;
    QNetworkAccessManager *const m_network;
    const ProgramReplacement m_replacement;
    bool m_busy{false};
    QString m_serverVersion;
    std::optional<UpdateInformation> m_offered;
    QPointer<QNetworkReply> m_download;
    QFile m_newFile;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received{0};
    bool m_cancelled{false};
    QPointer<UpgradeQuestion> m_question;
    QPointer<UpgradeProgress> m_progress;
};
