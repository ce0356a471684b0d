/*
 * Lays out and drives the quick-entry box: a line edit with the detail button to its right, and
 * under them a label that shows either a hint or the reading of the line. Each text change reads
 * the line again at the clock's current moment and updates the label and the button. Enter and the
 * button read the line once more, and they emit a signal only when that reading yields an entry.
 * An event filter on the line catches Esc.
 */
#include "app/QuickEntryBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Clock.h"

namespace {

constexpr int kMargin = 3;
constexpr int kLineHeight = 24;
constexpr int kButtonWidth = 64;
constexpr int kGap = 6;
constexpr const char *kHint = "例如：明天下午3点开会 · 每年农历八月十五 中秋 · 10分钟后喝茶 · tomorrow 3pm call mom";

}  // namespace

QuickEntryBox::QuickEntryBox(const platform::Clock &clock, QWidget *parent)
    : QFrame(parent),
      line(new QLineEdit(this)),
      readingLabel(new QLabel(this)),
      detailButton(new QPushButton(QStringLiteral("详细…"), this)),
      m_clock(clock)
{
    setObjectName(QStringLiteral("quickEntryBox"));
    setFrameShape(QFrame::StyledPanel);
    setProperty("look", QStringLiteral("panel"));
    line->setObjectName(QStringLiteral("quickEntryLine"));
    line->setPlaceholderText(QStringLiteral("快速添加：用一句话写下何时做什么，回车保存，Esc 清除"));
    line->setMaxLength(static_cast<int>(tockly::kQuickEntryLongest));
    line->setClearButtonEnabled(true);
    line->setAccessibleName(QStringLiteral("快速添加"));
    line->setAccessibleDescription(QStringLiteral("用一句话写下何时做什么，回车保存，Esc 清除；读到的内容在下一行"));
    readingLabel->setObjectName(QStringLiteral("quickEntryReading"));
    readingLabel->setProperty("look", QStringLiteral("description"));
    detailButton->setObjectName(QStringLiteral("quickEntryDetail"));
    detailButton->setToolTip(QStringLiteral("在编辑窗口里补充这一句写不下的内容"));
    // The line keeps the focus: the button is reached by the mouse or Tab.
    detailButton->setAutoDefault(false);

    connect(line, &QLineEdit::textChanged, this, &QuickEntryBox::showReading);
    connect(line, &QLineEdit::returnPressed, this, &QuickEntryBox::onEnter);
    connect(detailButton, &QPushButton::clicked, this, &QuickEntryBox::onDetail);
    line->installEventFilter(this);
    // Called once here so that the empty box shows the hint and a disabled button before any
    // typing.
    showReading();
}

void QuickEntryBox::resizeEvent(QResizeEvent *event)
{
    // For example, a box 600 pixels wide gives a line of 600 − 6 − 64 − 6 = 524 pixels, and the
    // button starts at 3 + 524 + 6 = 533, so it ends 3 pixels from the right edge.
    const int lineWidth = width() - 2 * kMargin - kButtonWidth - kGap;
    line->setGeometry(kMargin, kMargin, lineWidth, kLineHeight);
    detailButton->setGeometry(kMargin + lineWidth + kGap, kMargin, kButtonWidth, kLineHeight);
    const int readingTop = kMargin + kLineHeight + 1;
    // The reading starts one pixel below the line, is indented 3 pixels more on each side, and
    // reaches to one pixel above the bottom.
    readingLabel->setGeometry(kMargin + 3, readingTop, width() - 2 * kMargin - 6, height() - readingTop - 1);
    QFrame::resizeEvent(event);
}

void QuickEntryBox::focusLine()
{
    line->setFocus(Qt::ShortcutFocusReason);
    line->selectAll();
}

void QuickEntryBox::clear()
{
    line->clear();
}

tockly::QuickEntryReading QuickEntryBox::read() const
{
    return tockly::ReadQuickEntry(line->text().toStdString(), m_clock.now());
}

// Esc clears the line; the window never sees it.
bool QuickEntryBox::eventFilter(QObject *watched, QEvent *event)
{
    // Esc is swallowed only on a non-empty line; on an empty line the key goes on as usual.
    if (watched == line && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !line->text().isEmpty()) {
        clear();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void QuickEntryBox::showReading()
{
    // Whitespace alone counts as empty: the hint is shown and the button disabled without calling
    // the reader.
    if (line->text().trimmed().isEmpty()) {
        readingLabel->setText(QString::fromUtf8(kHint));
        detailButton->setEnabled(false);
        return;
    }
    const tockly::QuickEntryReading reading = read();
    readingLabel->setText(QString::fromStdString(reading.entry ? reading.entry->reading : "看不懂：" + reading.error));
    detailButton->setEnabled(reading.entry.has_value());
}

// Read again at Enter: the clock has moved on since the last key.
void QuickEntryBox::onEnter()
{
    const tockly::QuickEntryReading reading = read();
    // The label is refreshed as well, since the line's reading may have changed since the last
    // key.
    showReading();
    if (reading.entry)
        emit saveRequested(*reading.entry);
}

void QuickEntryBox::onDetail()
{
    // Reads afresh instead of relying on the button's state, so a line that no longer reads emits
    // nothing.
    const tockly::QuickEntryReading reading = read();
    if (reading.entry)
        emit detailRequested(reading.entry->task);
}
