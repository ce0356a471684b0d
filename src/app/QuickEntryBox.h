#pragma once

// The quick-entry box above the main window's pages: one line in everyday
// words ("明天下午3点开会"), read at the clock's moment while it is typed and
// the reading shown under it. Enter asks for the task to be saved, Esc clears
// the line, "详细…" asks for the kind's editor filled in with what was read.
// It saves nothing itself: the application object answers its signals. It
// is a panel, so that every skin draws its reading dark on light.

#include <QFrame>

#include "quickentry/QuickEntryReader.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Clock;
}

class QuickEntryBox final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickEntryBox)

public:
    QuickEntryBox(const platform::Clock &clock, QWidget *parent);

    // The line, focused with its text selected, so that typing replaces it.
    void focusLine();
    void clear();
    // The current line read at the clock's moment.
    tockly::QuickEntryReading read() const;

    QLineEdit *const line;          // "quickEntryLine"
    QLabel *const readingLabel;     // "quickEntryReading": the reading, or what was not understood
    QPushButton *const detailButton;  // "详细…"

signals:
    // Enter on a line that reads: the task to save.
    void saveRequested(const tockly::QuickEntry &entry);
    // "详细…": the kind's editor, filled in with the task read, for what one line cannot say.
    void detailRequested(const tockly::Task &task);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showReading();
    void onEnter();
    void onDetail();

    const platform::Clock &m_clock;
};
