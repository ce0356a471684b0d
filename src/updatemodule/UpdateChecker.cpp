/*
 * Runs one check as a chain of event-loop callbacks. start fetches the information file and
 * onInformation judges it; offer shows the question, and download streams the program into
 * "<program>.new" while hashing it. onDownloaded then checks the file and installs it. m_busy
 * guards the whole chain, and every way out passes through end, which clears it, emits finished
 * and shows any message. The cancel button and the download window closing both abort the reply,
 * which makes onDownloaded run and discard the file.
 */
#include "updatemodule/UpdateChecker.h"

#include <system_error>
#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>

#include "config/AtomicFile.h"
#include "platform/MessageBox.h"
#include "updatemodule/UpgradeProgress.h"
#include "updatemodule/UpgradeQuestion.h"
#include "web/SiteAddresses.h"

namespace {

// The information file is small; a larger answer is not one.
constexpr qint64 kInformationLimit = 64 * 1024;

const QString kNoUpdate = QStringLiteral("您使用的是最新版本，本机版本号：%1\r\n服务器上程序版本号：%2");
const QString kNoInformationFile = QStringLiteral("对不起，在服务器上找不到配置文件！");
const QString kLostFile = QStringLiteral("对不起，服务器上没有新版本的主程序！");
const QString kNoConnection = QStringLiteral("无法连接到升级服务器，请检查网络连接后再试！");
const QString kUntrusted = QStringLiteral("服务器上的升级配置文件未通过签名验证，已拒绝升级！");
const QString kUnreadable = QStringLiteral("服务器上的升级配置文件无法识别，已拒绝升级！");
const QString kNoKey
    = QStringLiteral("服务器上有新版本：%1，本机版本号：%2。\r\n本程序编译时没有内置升级签名密钥，不能自行升级，"
                     "请到 %3 下载新版本。");
const QString kBadDownload = QStringLiteral("下载的主程序未通过校验，已拒绝升级，本机程序没有任何改动！");
const QString kNotReplaced = QStringLiteral("无法替换主程序，本机程序没有任何改动：%1");
const QString kInstalledByPackage
    = QStringLiteral("服务器上有新版本：%1，本机版本号：%2。\r\n本程序由系统的软件包管理器安装，不能自行升级，"
                     "请用软件包管理器升级，或到 %3 下载新版本。");

// HTTP 404 and 410 count as a file missing on the server; every other error is reported as no
// connection.
bool IsMissing(const QNetworkReply *reply)
{
    return reply->error() == QNetworkReply::ContentNotFoundError || reply->error() == QNetworkReply::ContentGoneError;
}

}  // namespace

UpdateChecker::UpdateChecker(UpdateSettings settings, QWidget *window)
    : QObject(window),
      m_settings(std::move(settings)),
      m_window(window),
      m_network(new QNetworkAccessManager(this)),
      m_replacement(m_settings.programFile)
{
}

// A download still running is aborted together with the checker.
UpdateChecker::~UpdateChecker()
{
    if (m_download)
        cancelDownload();
}

UpgradeQuestion *UpdateChecker::question() const
{
    return m_question;
}

UpgradeProgress *UpdateChecker::progress() const
{
    return m_progress;
}

void UpdateChecker::start()
{
    // A second start during a check, its question or its download does nothing.
    if (m_busy)
        return;
    m_busy = true;
    QNetworkReply *reply = get(m_settings.informationFile.toString());
    // A reply that grows past 64 KiB is aborted; finished then arrives with an error and ends the
    // check as no connection.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kInformationLimit)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onInformation(reply); });
}

QNetworkReply *UpdateChecker::get(const QString &address)
{
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(m_settings.timeLimit);
    return m_network->get(request);
}

void UpdateChecker::onInformation(QNetworkReply *reply)
{
    // deleteLater, not delete, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    if (IsMissing(reply))
        return end(kNoInformationFile);
    if (reply->error() != QNetworkReply::NoError)
        return end(kNoConnection);
    const QByteArray bytes = reply->readAll();
    // A file that offers nothing newer asks for no trust: it only says so.
    const std::optional<QString> versionText = UpdateInformation::VersionText(bytes);
    if (!versionText)
        return end(kUnreadable);
    m_serverVersion = *versionText;
    // For example, server "1.82" against installed "1.81" goes on; equal or older versions end
    // here with both numbers shown.
    if (QVersionNumber::fromString(m_serverVersion) <= QVersionNumber::fromString(m_settings.installedVersion))
        return end(kNoUpdate.arg(m_settings.installedVersion, m_serverVersion));
    // What is offered must be signed by the key built in; without one nothing is.
    if (!UpdateInformation::IsPublicKey(m_settings.publicKey))
        return end(kNoKey.arg(m_serverVersion, m_settings.installedVersion, SiteAddresses::home()));
    const std::optional<UpdateInformation> information = UpdateInformation::Verified(bytes, m_settings.publicKey);
    if (!information)
        return end(kUntrusted);
    // An installed package is the package manager's to replace.
    if (!tockly::MayWrite(m_settings.programFile.parent_path()))
        return end(kInstalledByPackage.arg(m_serverVersion, m_settings.installedVersion, SiteAddresses::home()));
    offer(*information);
}

void UpdateChecker::offer(const UpdateInformation &information)
{
    m_question = new UpgradeQuestion(m_settings.installedVersion, information.versionText, information.history,
                                     m_window);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    // Yes leads to the download of this same offer; any other way of closing the question ends the
    // check without a message.
    connect(m_question, &QDialog::finished, this, [this, information](int answer) {
        if (answer == QDialog::Accepted)
            download(information);
        else
            end();
    });
    m_question->show();
}

void UpdateChecker::download(const UpdateInformation &information)
{
    // Kept so that onDownloadData and onDownloaded can compare the bytes with the size and hash
    // that were signed.
    m_offered = information;
    const QString source = m_settings.downloadServer + information.file;
    m_newFile.setFileName(QString::fromStdString(m_replacement.newFile().string()));
    // If the side file cannot be opened, the check ends before any request is sent.
    if (!m_newFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return end(kNotReplaced.arg(m_newFile.fileName() + QStringLiteral(": ") + m_newFile.errorString()));
    // The checker can run many checks, so the hash, count and cancel flag start fresh for each
    // download.
    m_hash.reset();
    m_received = 0;
    m_cancelled = false;
    m_progress = new UpgradeProgress(source, information.size, m_window);
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_progress->cancelButton, &QPushButton::clicked, this, &UpdateChecker::cancelDownload);
    // The button is enabled only after a successful install; restart receives the program path,
    // which now holds the new file.
    connect(m_progress->finishButton, &QPushButton::clicked, this, [this] {
        m_progress->close();
        m_settings.restart(m_settings.programFile);
    });
    // Closed in any other way: the check ends, the download with it.
    connect(m_progress, &QDialog::finished, this, [this] {
        // While the reply runs, closing the window cancels it and onDownloaded cleans up.
        // Afterwards, for example after "完成", closing only ends the check.
        if (m_download)
            cancelDownload();
        else
            end();
    });
    m_progress->show();
    m_download = get(source);
    // The reply is captured as a raw pointer because m_download is cleared in onDownloaded.
    connect(m_download, &QNetworkReply::readyRead, this, [this, reply = m_download.data()] { onDownloadData(reply); });
    connect(m_download, &QNetworkReply::finished, this, &UpdateChecker::onDownloaded);
}

void UpdateChecker::onDownloadData(QNetworkReply *reply)
{
    const QByteArray bytes = reply->readAll();
    m_received += bytes.size();
    // More than the information promised is not the file it names.
    if (m_received > m_offered->size || m_newFile.write(bytes) != bytes.size()) {
        reply->abort();
        return;
    }
    m_hash.addData(bytes);
    if (m_progress)
        m_progress->received(m_received);
}

void UpdateChecker::onDownloaded()
{
    // Clearing m_download first keeps the window's finished handler and the destructor from
    // cancelling a reply that has already ended.
    QNetworkReply *reply = m_download;
    m_download = nullptr;
    reply->deleteLater();
    // Bytes not yet delivered by readyRead are read here, with the same size check.
    if (reply->error() == QNetworkReply::NoError)
        onDownloadData(reply);
    m_newFile.close();
    // Every refusal removes the side file and closes the window without its finished handler, so
    // end shows this message instead of a silent end.
    const auto refuse = [this](const QString &message) {
        m_replacement.discard();
        if (m_progress) {
            // Closed here, the window does not end the check without its message.
            disconnect(m_progress, &QDialog::finished, this, nullptr);
            m_progress->close();
        }
        end(message);
    };
    // A cancelled download ends quietly; an empty message shows no box.
    if (m_cancelled)
        return refuse({});
    if (IsMissing(reply))
        return refuse(kLostFile);
    // An abort caused by too many bytes skips this test and is reported below as a bad download.
    if (reply->error() != QNetworkReply::NoError && m_received <= m_offered->size)
        return refuse(kNoConnection);
    // Both the exact size and the SHA-256 must match the signed values.
    if (m_received != m_offered->size || m_hash.result() != m_offered->sha256)
        return refuse(kBadDownload);
    try {
        m_replacement.install();
    } catch (const std::system_error &error) {
        return refuse(kNotReplaced.arg(QString::fromLocal8Bit(error.what())));
    }
    // The check stays busy after a successful install until the window is closed.
    if (m_progress)
        m_progress->complete();
}

void UpdateChecker::cancelDownload()
{
    m_cancelled = true;
    if (m_download)
        m_download->abort();
}

// Repeated calls do nothing, so finished is emitted once per check, before any message box.
void UpdateChecker::end(const QString &message)
{
    if (!m_busy)
        return;
    m_busy = false;
    m_offered.reset();
    emit finished();
    if (!message.isEmpty())
        platform::MessageBox::ShowMessage(m_window, message);
}
