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
// program it names.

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

    // The information of `bytes` when their signature verifies against the
    // raw Ed25519 `publicKey` (32 bytes) and every field is there and well
    // formed; nothing otherwise.
    static std::optional<UpdateInformation> Verified(const QByteArray &bytes, const QByteArray &publicKey);
};
