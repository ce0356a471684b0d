// The update check against a server on 127.0.0.1: every outcome, the
// verified replacement of the program in a temporary program folder and the
// refusal of what does not verify.

#include <filesystem>
#include <memory>
#include <vector>

#include <QCryptographicHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "LocalHttpServer.h"
#include "SigningKey.h"
#include "support/MessageRecorder.h"
#include "support/TempProgramFolder.h"
#include "updatemodule/UpdateChecker.h"
#include "updatemodule/UpgradeProgress.h"
#include "updatemodule/UpgradeQuestion.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kInformationPath = "/ads/AutoUpdater.inf";
// information() writes this path into the File= line. The tests count requests to it to tell
// whether a download was ever started.
const QByteArray kProgramPath = "/bfsupdate/Zentick";
const std::string kOldProgram = "#!/bin/sh\necho 1.81\n";
// Old and new scripts have the same length. The "other bytes of the same size" row relies on this
// to fail only the hash, not the size.
const QByteArray kNewProgram = "#!/bin/sh\necho 1.82\n";
const QString kNoInformationFile = u"对不起，在服务器上找不到配置文件！"_s;
const QString kLostFile = u"对不起，服务器上没有新版本的主程序！"_s;
const QString kNoConnection = u"无法连接到升级服务器，请检查网络连接后再试！"_s;
const QString kUntrusted = u"服务器上的升级配置文件未通过签名验证，已拒绝升级！"_s;
const QString kUnreadable = u"服务器上的升级配置文件无法识别，已拒绝升级！"_s;
const QString kBadDownload = u"下载的主程序未通过校验，已拒绝升级，本机程序没有任何改动！"_s;

// Selects what endsWithItsMessage serves as the information file. Each value must end the check
// with one message and no download.
enum class Served { SameVersion, OtherKey, ChangedAfterSigning, Unsigned, NotAVersion, Missing, NeverAnswers };

// What a check ends with when the information file offers a version.
enum class Outcome { Latest, Question, Untrusted, NoKey };

// checker is declared last, so it is destroyed first. That happens before the window it was given
// and the server it talks to.
struct Rig {
    TempProgramFolder folder;
    LocalHttpServer server;
    SigningKey key;
    MessageRecorder messages;
    QWidget window;
    std::vector<std::filesystem::path> restarts;
    std::unique_ptr<UpdateChecker> checker;

    Rig()
    {
        folder.writeFile("Zentick", kOldProgram);
        // Mode 0755 makes the installed program executable. The upgrade test checks that the
        // replacement is executable too.
        std::filesystem::permissions(program(), std::filesystem::perms(0755));
    }

    std::filesystem::path program() const { return folder / "Zentick"; }

    // Each call replaces any earlier checker. withKey false gives an empty public key, which is
    // how the no-key rows are built.
    UpdateChecker &make(int timeLimit = 10000, bool withKey = true)
    {
        UpdateSettings settings;
        settings.installedVersion = u"1.81"_s;
        settings.informationFile = QUrl(server.address() + QString::fromLatin1(kInformationPath));
        settings.downloadServer = server.address();
        settings.publicKey = withKey ? key.publicKey() : QByteArray();
        settings.programFile = program();
        settings.timeLimit = timeLimit;
        // Restarting only records the file. The tests can then check that restart happens once,
        // with the program path, and only after Finish.
        settings.restart = [this](const std::filesystem::path &file) { restarts.push_back(file); };
        checker = std::make_unique<UpdateChecker>(settings, &window);
        return *checker;
    }

    // An information file for `version` naming a file with `fileBytes`, signed by `signer`.
    static QByteArray unsignedInformation(const QByteArray &version, const QByteArray &fileBytes)
    {
        // Signs with a throwaway key, then keeps only the text before "Signature=". The result is
        // the full file with its last line missing.
        const QByteArray text = information(SigningKey(), version, fileBytes);
        return text.left(text.indexOf("Signature="));
    }

    static QByteArray information(const SigningKey &signer, const QByteArray &version, const QByteArray &fileBytes)
    {
        // Size is fileBytes' length, and SHA256 is its lowercase hex digest. The signature covers
        // every byte up to and including the SHA256 line, and its base64 form is appended as the
        // final line. version is independent of fileBytes, so "1.81" can be signed alongside the
        // new program's hash.
        const QByteArray text = "[AutoUpdater]\r\nVersion=" + version
                                + "\r\nHistory=1.82 提醒可以选每月的最后一天\r\nHistory=1.81 修正了倒计时的显示\r\nFile="
                                + kProgramPath + "\r\nSize=" + QByteArray::number(fileBytes.size()) + "\r\nSHA256="
                                + QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex() + "\r\n";
        return text + "Signature=" + signer.sign(text).toBase64() + "\r\n";
    }

    void serveNewVersion(const QByteArray &servedProgram = kNewProgram)
    {
        // The information always describes kNewProgram, while servedProgram may differ from it.
        // This lets download tests serve bytes that fail Size or SHA256.
        server.answer(kInformationPath, information(key, "1.82", kNewProgram));
        server.answer(kProgramPath, servedProgram);
    }

    // Starts a check and answers its question with "Yes!".
    void upgrade()
    {
        make().start();
        QTRY_VERIFY(checker->question() != nullptr);
        QTest::mouseClick(checker->question()->yesButton, Qt::LeftButton);
    }

    // Besides the original content, no .new or .old file may be left behind after a declined or
    // failed upgrade.
    void verifyProgramUnchanged() const
    {
        QCOMPARE(QString::fromStdString(folder.readFile("Zentick")), QString::fromStdString(kOldProgram));
        QVERIFY(!std::filesystem::exists(folder / "Zentick.new"));
        QVERIFY(!std::filesystem::exists(folder / "Zentick.old"));
    }
};

}  // namespace

class UpdateCheckerTest final : public QObject {
    Q_OBJECT

private slots:
    void endsWithItsMessage_data()
    {
        QTest::addColumn<Served>("served");
        QTest::addColumn<QString>("message");
        QTest::newRow("same version")
            << Served::SameVersion << u"您使用的是最新版本，本机版本号：1.81\r\n服务器上程序版本号：1.81"_s;
        QTest::newRow("signed by another key") << Served::OtherKey << kUntrusted;
        QTest::newRow("changed after signing") << Served::ChangedAfterSigning << kUntrusted;
        QTest::newRow("no signature") << Served::Unsigned << kUntrusted;
        QTest::newRow("version that is not a number") << Served::NotAVersion << kUnreadable;
        QTest::newRow("no information file") << Served::Missing << kNoInformationFile;
        QTest::newRow("server never answers") << Served::NeverAnswers << kNoConnection;
    }

    // Only the information file varies between rows. The program is always served, yet it must
    // never be requested, because none of these outcomes reaches a download.
    void endsWithItsMessage()
    {
        QFETCH(Served, served);
        QFETCH(QString, message);
        Rig rig;
        const QByteArray newer = Rig::information(rig.key, "1.82", kNewProgram);
        switch (served) {
        case Served::SameVersion:
            rig.server.answer(kInformationPath, Rig::information(rig.key, "1.81", kNewProgram));
            break;
        case Served::OtherKey:
            rig.server.answer(kInformationPath, Rig::information(SigningKey(), "1.82", kNewProgram));
            break;
        case Served::ChangedAfterSigning:
            // The signature is the one made before the version was altered, so verifying it
            // against the changed text must fail.
            rig.server.answer(kInformationPath, QByteArray(newer).replace("Version=1.82", "Version=1.92"));
            break;
        case Served::Unsigned:
            rig.server.answer(kInformationPath, Rig::unsignedInformation("1.82", kNewProgram));
            break;
        case Served::NotAVersion:
            // This file is unsigned, yet the row expects kUnreadable rather than kUntrusted.
            rig.server.answer(kInformationPath, Rig::unsignedInformation("1.81 <a href=x>", kNewProgram));
            break;
        // Nothing is registered, so the server answers 404.
        case Served::Missing:
            break;
        case Served::NeverAnswers:
            rig.server.neverAnswer(kInformationPath);
            break;
        }
        rig.server.answer(kProgramPath, kNewProgram);
        // A short time limit here lets the check give up well inside the 10 s wait below.
        UpdateChecker &checker = rig.make(served == Served::NeverAnswers ? 300 : 10000);
        checker.start();
        // busy is true right after start, since the check runs on the event loop.
        QVERIFY(checker.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!checker.busy(), 10000);
        QCOMPARE(rig.messages.texts(), QStringList({message}));
        QVERIFY(checker.question() == nullptr);
        QCOMPARE(rig.server.requests(kProgramPath), 0);
        rig.verifyProgramUnchanged();
        if (served == Served::SameVersion)
            QCOMPARE(checker.serverVersion(), u"1.81"_s);
    }

    // The table has 2×3×2 = 12 rows. For 1.80 and 1.81 every row expects the up-to-date message,
    // whatever the signature or key. Only 1.82, newer than 1.81, depends on them: NoKey without a
    // key, Question when signed with the key, Untrusted when unsigned.
    void onlyANewerVersionMustBeSigned_data()
    {
        QTest::addColumn<bool>("signedFile");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<Outcome>("outcome");
        for (const bool signedFile : {false, true}) {
            for (const QByteArray version : {"1.80", "1.81", "1.82"}) {
                for (const bool withKey : {false, true}) {
                    Outcome outcome = Outcome::Latest;
                    if (version == "1.82")
                        outcome = !withKey ? Outcome::NoKey : signedFile ? Outcome::Question : Outcome::Untrusted;
                    QTest::addRow("%s %s, %s", signedFile ? "signed" : "unsigned", version.constData(),
                                  withKey ? "key built in" : "no key")
                        << signedFile << version << withKey << outcome;
                }
            }
        }
    }

    void onlyANewerVersionMustBeSigned()
    {
        QFETCH(bool, signedFile);
        QFETCH(QByteArray, version);
        QFETCH(bool, withKey);
        QFETCH(Outcome, outcome);
        Rig rig;
        rig.server.answer(kInformationPath, signedFile ? Rig::information(rig.key, version, kNewProgram)
                                                       : Rig::unsignedInformation(version, kNewProgram));
        rig.server.answer(kProgramPath, kNewProgram);
        UpdateChecker &checker = rig.make(10000, withKey);
        checker.start();
        if (outcome == Outcome::Question) {
            QTRY_VERIFY(checker.question() != nullptr);
            // Later closes the question without a message, and then the check ends.
            QTest::mouseClick(checker.question()->laterButton, Qt::LeftButton);
        }
        QTRY_VERIFY(!checker.busy());
        switch (outcome) {
        case Outcome::Latest:
            QCOMPARE(rig.messages.texts(),
                     QStringList({u"您使用的是最新版本，本机版本号：1.81\r\n服务器上程序版本号："_s + QString::fromLatin1(version)}));
            break;
        case Outcome::Question:
            QVERIFY(rig.messages.texts().isEmpty());
            break;
        case Outcome::Untrusted:
            QCOMPARE(rig.messages.texts(), QStringList({kUntrusted}));
            break;
        case Outcome::NoKey:
            QCOMPARE(rig.messages.texts().size(), 1);
            // Only the start and one phrase of this message are fixed; the rest is not compared.
            QVERIFY(rig.messages.last().startsWith(u"服务器上有新版本：1.82，本机版本号：1.81。"_s));
            QVERIFY(rig.messages.last().contains(u"不能自行升级"_s));
            break;
        }
        QCOMPARE(rig.server.requests(kProgramPath), 0);
        rig.verifyProgramUnchanged();
    }

    void newerVersionIsAskedForDownloadedAndPutInPlace()
    {
        Rig rig;
        rig.serveNewVersion();
        rig.make().start();
        QTRY_VERIFY(rig.checker->question() != nullptr);
        UpgradeQuestion *question = rig.checker->question();
        QCOMPARE(question->windowTitle(), u"系统升级"_s);
        QVERIFY(question->findChild<QLabel *>(u"installedLabel"_s)->text().startsWith(u"您的本机版本为："_s));
        QVERIFY(question->findChild<QLabel *>(u"installedLabel"_s)->text().contains(u"1.81"_s));
        QVERIFY(question->findChild<QLabel *>(u"newLabel"_s)->text().contains(u"1.82"_s));
        // History lines appear in file order, joined by \n, without their "History=" prefix or \r.
        QCOMPARE(question->historyBox->toPlainText(), u"1.82 提醒可以选每月的最后一天\n1.81 修正了倒计时的显示"_s);
        QVERIFY(question->historyBox->isReadOnly());
        QVERIFY(question->yesButton->isDefault());
        QCOMPARE(question->laterButton->text(), u"Later"_s);
        QTest::mouseClick(question->yesButton, Qt::LeftButton);

        QTRY_VERIFY(rig.checker->progress() != nullptr);
        UpgradeProgress *progress = rig.checker->progress();
        QCOMPARE(progress->windowTitle(), u"升级更新"_s);
        QVERIFY(progress->windowFlags() & Qt::WindowStaysOnTopHint);
        // Finish becomes enabled once the replacement is done. By then the new bytes are in place,
        // the old ones are kept as .old, no .new remains and the file is executable.
        QTRY_VERIFY(progress->finishButton->isEnabled());
        QCOMPARE(progress->totalBar->value(), 100);
        QCOMPARE(QByteArray::fromStdString(rig.folder.readFile("Zentick")), kNewProgram);
        QCOMPARE(QString::fromStdString(rig.folder.readFile("Zentick.old")), QString::fromStdString(kOldProgram));
        QVERIFY(!std::filesystem::exists(rig.folder / "Zentick.new"));
        QVERIFY((std::filesystem::status(rig.program()).permissions() & std::filesystem::perms::owner_exec)
                != std::filesystem::perms::none);
        // The check stays busy until Finish is clicked, and only that click calls restart.
        QVERIFY(rig.checker->busy());
        QVERIFY(rig.restarts.empty());
        QTest::mouseClick(progress->finishButton, Qt::LeftButton);
        QCOMPARE(rig.restarts, std::vector<std::filesystem::path>{rig.program()});
        QVERIFY(!rig.checker->busy());
        QVERIFY(rig.messages.texts().isEmpty());

        // The new program removes the old one when it starts.
        ProgramReplacement::RemoveOldProgram(rig.program());
        QVERIFY(!std::filesystem::exists(rig.folder / "Zentick.old"));
    }

    void laterLeavesEverything()
    {
        Rig rig;
        rig.serveNewVersion();
        rig.make().start();
        QTRY_VERIFY(rig.checker->question() != nullptr);
        // Later ends the check at once. The program file is never requested and the installed
        // program is untouched.
        QTest::mouseClick(rig.checker->question()->laterButton, Qt::LeftButton);
        QVERIFY(!rig.checker->busy());
        QCOMPARE(rig.server.requests(kProgramPath), 0);
        QVERIFY(rig.messages.texts().isEmpty());
        rig.verifyProgramUnchanged();
    }

    void downloadThatDoesNotVerifyReplacesNothing_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("message");
        // A missing program gets a 404 and kLostFile. The other rows serve bytes that fail the
        // size or the hash, and expect kBadDownload.
        QTest::newRow("no program file") << true << QByteArray() << kLostFile;
        QTest::newRow("other bytes of the same size") << false << QByteArray(kNewProgram).replace("1.82", "6.66")
                                                      << kBadDownload;
        QTest::newRow("shorter") << false << kNewProgram.left(5) << kBadDownload;
        QTest::newRow("longer") << false << kNewProgram + "rm -rf ~\n" << kBadDownload;
    }

    void downloadThatDoesNotVerifyReplacesNothing()
    {
        QFETCH(bool, missing);
        QFETCH(QByteArray, served);
        QFETCH(QString, message);
        Rig rig;
        rig.server.answer(kInformationPath, Rig::information(rig.key, "1.82", kNewProgram));
        if (!missing)
            rig.server.answer(kProgramPath, served);
        rig.upgrade();
        QTRY_VERIFY(!rig.checker->busy());
        QCOMPARE(rig.messages.texts(), QStringList({message}));
        // After a failed download no progress window remains, and no restart is asked for.
        QVERIFY(rig.checker->progress() == nullptr);
        QVERIFY(rig.restarts.empty());
        rig.verifyProgramUnchanged();
    }

    void cancelReplacesNothing()
    {
        Rig rig;
        rig.server.answer(kInformationPath, Rig::information(rig.key, "1.82", kNewProgram));
        // The download hangs, and waiting for its one request makes sure Cancel is clicked while
        // it is running.
        rig.server.neverAnswer(kProgramPath);
        rig.upgrade();
        QTRY_VERIFY(rig.checker->progress() != nullptr);
        QTRY_COMPARE(rig.server.requests(kProgramPath), 1);
        QTest::mouseClick(rig.checker->progress()->cancelButton, Qt::LeftButton);
        QTRY_VERIFY(!rig.checker->busy());
        QVERIFY(rig.messages.texts().isEmpty());
        rig.verifyProgramUnchanged();
    }

    void installedProgramIsNeverReplacedInPlace()
    {
        Rig rig;
        rig.serveNewVersion();
        // A read-only folder means nothing can be written beside the program. The check is
        // expected to end with one message naming the package manager, without asking anything or
        // downloading.
        std::filesystem::permissions(rig.folder.path(), std::filesystem::perms(0555));
        rig.make().start();
        QTRY_VERIFY(!rig.checker->busy());
        // Permissions are restored before any comparison can return early, so the temporary folder
        // can still be removed.
        std::filesystem::permissions(rig.folder.path(), std::filesystem::perms(0755));
        QCOMPARE(rig.messages.texts().size(), 1);
        QVERIFY(rig.messages.last().startsWith(u"服务器上有新版本：1.82，本机版本号：1.81。"_s));
        QVERIFY(rig.messages.last().contains(u"软件包管理器"_s));
        QVERIFY(rig.checker->question() == nullptr);
        QCOMPARE(rig.server.requests(kProgramPath), 0);
        rig.verifyProgramUnchanged();
    }

    void secondStartWhileCheckingIsIgnored()
    {
        Rig rig;
        rig.server.answer(kInformationPath, Rig::information(rig.key, "1.81", kNewProgram));
        UpdateChecker &checker = rig.make();
        checker.start();
        // The second start, made while the first check runs, makes no request of its own. Only one
        // request and one message follow.
        checker.start();
        QTRY_VERIFY(!checker.busy());
        QCOMPARE(rig.server.requests(kInformationPath), 1);
        QCOMPARE(rig.messages.texts().size(), 1);
        // Once it has ended, a check starts again.
        checker.start();
        QTRY_VERIFY(!checker.busy());
        // A start after the end counts a second request.
        QCOMPARE(rig.server.requests(kInformationPath), 2);
    }
};

QTEST_MAIN(UpdateCheckerTest)
#include "UpdateCheckerTest.moc"
