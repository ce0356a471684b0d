#pragma once

// A page that never shows a dialog of its own: script alerts, questions and
// prompts go unanswered, console messages are dropped, new windows are refused.
// Every panel's page shares one profile off the record: nothing is written to
// disk and nothing is cached, the panels' few small pages need no cache.

#include <QWebEnginePage>

class SilentWebPage final : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SilentWebPage)

public:
    explicit SilentWebPage(QObject *parent);

    // The panels' profile, made with the first page; the application owns it.
    static QWebEngineProfile *PanelProfile();
    ~SilentWebPage() override;

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceId) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
};
