#pragma once

// A fresh Ed25519 key pair for one test, made with OpenSSL: the raw public
// key the checker is given and signatures of the information files served.

#include <memory>

#include <QByteArray>

#include <openssl/evp.h>

namespace tockly::test {

class SigningKey final {
public:
    SigningKey()
        : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free)
    {
        if (!m_key)
            qFatal("cannot make an Ed25519 key");
    }

    QByteArray publicKey() const
    {
        QByteArray key(32, '\0');
        std::size_t size = 32;
        EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(key.data()), &size);
        return key;
    }

    QByteArray sign(const QByteArray &message) const
    {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        QByteArray signature(64, '\0');
        std::size_t size = 64;
        if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1
            || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                              reinterpret_cast<const unsigned char *>(message.constData()),
                              static_cast<std::size_t>(message.size()))
                   != 1)
            qFatal("cannot sign");
        return signature;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

}  // namespace tockly::test
