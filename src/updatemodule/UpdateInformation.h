#pragma once

// The information file on the maker's server that names the newest version:
// an INI text in UTF-8 whose last line signs everything before it.
//
//   [AutoUpdater]
//   Version=1.82
//   History=1.82 每月的最后一天可以选作提醒日     (one line each, any number)
//   File=/bfsupdate/Zentick                        (path on the download server)
//   Size=1234567
//   SHA256=<64 hex digits of the file>
//   Signature=<Base64 of the Ed25519 signature of the bytes before this line>
//
// The signature covers the file's hash, so a verified file vouches for the
// program it names. Only the version is read before the signature: a file that
// offers nothing newer needs no trust.

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

struct UpdateInformation {
    QVersionNumber version;
    QString versionText;
    QStringList history;
    QString file;
    qint64 size{0};
    QByteArray sha256;  // the 32 bytes of the hash

    // Whether `publicKey` can verify anything: a raw Ed25519 key of 32 bytes.
    static bool IsPublicKey(const QByteArray &publicKey);

    // The text of the Version line when it is a plain version number ("1.82"),
    // signed or not; nothing otherwise.
    static std::optional<QString> VersionText(const QByteArray &bytes);

    // The information of `bytes` when their signature verifies against the
    // raw Ed25519 `publicKey` (32 bytes) and every field is there and well
    // formed; nothing otherwise.
    static std::optional<UpdateInformation> Verified(const QByteArray &bytes, const QByteArray &publicKey);
};
