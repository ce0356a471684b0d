#pragma once

// Where the update check looks and what it trusts.

#include <filesystem>
#include <functional>

#include <QByteArray>
#include <QString>
#include <QUrl>

struct UpdateSettings {
    QString installedVersion;        // the version text, "1.81"
    QUrl informationFile;
    QString downloadServer;          // precedes the file path of the information
    QByteArray publicKey;            // raw Ed25519 key, 32 bytes; any other: nothing verifies
    std::filesystem::path programFile;
    int timeLimit{15000};            // milliseconds without a byte before a request is given up
    // Starts the new program and ends this one, after "完成".
    std::function<void(const std::filesystem::path &program)> restart;

    // The addresses and the public key the program was built with.
    static UpdateSettings Built(const QString &installedVersion, const std::filesystem::path &programFile,
                                std::function<void(const std::filesystem::path &program)> restart);
};
