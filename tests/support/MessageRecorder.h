#pragma once

#include <QString>
#include <QStringList>

#include "platform/MessageBox.h"

namespace tockly::test {

// Catches every message box while it lives; the texts shown, in order.
// Questions get the answer set with platform::MessageBox::setAnswer, "否" by default.
class MessageRecorder final {
public:
    MessageRecorder()
    {
        platform::MessageBox::setRecorder([this](const QString &text) { m_texts.append(text); });
    }
    ~MessageRecorder()
    {
        platform::MessageBox::setRecorder({});
        platform::MessageBox::setAnswer(false);
    }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const QStringList &texts() const { return m_texts; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void clear() { m_texts.clear(); }

private:
    QStringList m_texts;
};

}  // namespace tockly::test
