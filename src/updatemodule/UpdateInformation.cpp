/*
 * Reads and verifies the update information file using OpenSSL's Ed25519. VersionText reads only
 * the Version line, unsigned, so that "no update" can be reported without trusting anything.
 * Verified takes the last line as the signature and checks it over the bytes before it. Only then
 * does it read the fields, and only from those signed bytes. Section headers and lines without a
 * key before "=" are skipped.
 */
#include "updatemodule/UpdateInformation.h"

#include <memory>

#include <QList>

#include <openssl/evp.h>

namespace {

constexpr int kPublicKeySize = 32;
constexpr int kSignatureSize = 64;
constexpr int kHashSize = 32;

bool SignatureVerifies(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    if (!UpdateInformation::IsPublicKey(publicKey) || signature.size() != kSignatureSize)
        return false;
    // Builds the key from exactly 32 raw bytes; OpenSSL returns null if it refuses them.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), kPublicKeySize),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 is verified in one step with no separate digest, hence the null digest type.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            kSignatureSize, reinterpret_cast<const unsigned char *>(message.constData()),
                            static_cast<std::size_t>(message.size()))
           == 1;
}

// Calls `take(key, value)` for each "key=value" line of `bytes`.
template <typename Take>
void ForEachField(const QByteArray &bytes, Take take)
{
    // Each line is split at its first "=", so "SHA256=ab=cd" gives key "SHA256" and value "ab=cd".
    // A line that starts with "=" is skipped.
    for (const QByteArray &rawLine : bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('[')) || equals <= 0)
            continue;
        take(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

}  // namespace

bool UpdateInformation::IsPublicKey(const QByteArray &publicKey)
{
    return publicKey.size() == kPublicKeySize;
}

std::optional<QString> UpdateInformation::VersionText(const QByteArray &bytes)
{
    QString text;
    ForEachField(bytes, [&text](const QString &key, const QString &value) {
        if (key == QLatin1String("Version"))
            text = value;
    });
    // Nothing but a version number: the text may reach a message unverified.
    qsizetype suffix = 0;
    // The whole text must parse as a version: for "1.82" the suffix is 4, its length. For
    // "1.82beta" it is 4 against 8, so it is refused, and a text with no Version line parses as
    // null.
    if (QVersionNumber::fromString(text, &suffix).isNull() || suffix != text.size())
        return std::nullopt;
    return text;
}

std::optional<UpdateInformation> UpdateInformation::Verified(const QByteArray &bytes, const QByteArray &publicKey)
{
    // The signature line is the last line; the bytes before it are signed.
    const QByteArray trimmed = bytes.trimmed();
    // With no newline, lastIndexOf gives -1, so the whole text is the signature line and nothing
    // is signed.
    const qsizetype lineStart = trimmed.lastIndexOf('\n') + 1;
    const QByteArray signatureLine = trimmed.mid(lineStart).trimmed();
    const QByteArray signatureKey = QByteArrayLiteral("Signature=");
    if (!signatureLine.startsWith(signatureKey))
        return std::nullopt;
    const auto signature = QByteArray::fromBase64Encoding(signatureLine.mid(signatureKey.size()),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    // Fields are read only from this signed part, so nothing after the signature line is ever
    // used.
    const QByteArray signedBytes = bytes.left(lineStart);
    if (!signature || !SignatureVerifies(publicKey, signedBytes, *signature))
        return std::nullopt;

    UpdateInformation information;
    QString size;
    QString hash;
    // A repeated key keeps its last value, except History, which collects every line in order.
    ForEachField(signedBytes, [&](const QString &key, const QString &value) {
        if (key == QLatin1String("Version"))
            information.versionText = value;
        else if (key == QLatin1String("History"))
            information.history.append(value);
        else if (key == QLatin1String("File"))
            information.file = value;
        else if (key == QLatin1String("Size"))
            size = value;
        else if (key == QLatin1String("SHA256"))
            hash = value;
    });
    bool sizeRead = false;
    // A Size that is not a number clears sizeRead and refuses the file below.
    information.size = size.toLongLong(&sizeRead);
    information.version = QVersionNumber::fromString(information.versionText);
    information.sha256 = QByteArray::fromHex(hash.toLatin1());
    // fromHex skips characters that are not hex, so both the 64-character text and the 32 decoded
    // bytes are checked.
    if (information.version.isNull() || information.file.isEmpty() || !sizeRead || information.size <= 0
        || hash.size() != 2 * kHashSize || information.sha256.size() != kHashSize)
        return std::nullopt;
    return information;
}
