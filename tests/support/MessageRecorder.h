#pragma once

#include <QString>
#include <QStringList>

#include "platform/MessageBox.h"

namespace tockly::test {

// Catches every message box while it lives; the texts shown, in order. A
// question is answered "否" unless the test says otherwise (`answerYes`).
class MessageRecorder final {
public:
    MessageRecorder()
    {
        platform::MessageBox::setRecorder([this](const QString &text) { m_texts.append(text); });
        platform::MessageBox::setAnswerer([this] { return m_yes; });
    }
    ~MessageRecorder()
    {
        platform::MessageBox::setRecorder({});
        platform::MessageBox::setAnswerer({});
    }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const QStringList &texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void clear() { m_texts.clear(); }
    void answerYes(bool yes) { m_yes = yes; }

private:
    QStringList m_texts;
    bool m_yes{false};
};

}  // namespace tockly::test
