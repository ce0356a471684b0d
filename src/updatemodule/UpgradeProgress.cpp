/*
 * Builds the download window and updates its numbers as bytes arrive. received turns a byte count
 * into one percentage shown on both bars, a rate based on the time since construction, and the
 * time left as minutes:seconds. complete fills both bars and makes "完成" usable instead of "取消".
 * The checker connects the two public buttons itself.
 */
#include "updatemodule/UpgradeProgress.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPercent = 100;

QString sizeText(qint64 bytes)
{
    // C locale with 1024-based units and one decimal, so 1234567 bytes shows as "1.2 MB".
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

}  // namespace

UpgradeProgress::UpgradeProgress(const QString &source, qint64 size, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      fileBar(new QProgressBar),
      totalBar(new QProgressBar),
      finishButton(new QPushButton(QStringLiteral("完成"))),
      cancelButton(new QPushButton(QStringLiteral("取消"))),
      m_rate(new QLabel),
      m_timeLeft(new QLabel),
      m_size(size)
{
    setObjectName(QStringLiteral("UpgradeProgress"));
    setWindowTitle(QStringLiteral("升级更新"));
    setStyleSheet(QStringLiteral("UpgradeProgress { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    auto *fileGroup = new QGroupBox(QStringLiteral("当前文件"), this);
    auto *fileLayout = new QFormLayout(fileGroup);
    auto *sourceLabel = new QLabel(source);
    sourceLabel->setObjectName(QStringLiteral("sourceLabel"));
    fileLayout->addRow(QStringLiteral("来源："), sourceLabel);
    fileLayout->addRow(QStringLiteral("大小："), new QLabel(sizeText(size)));
    fileLayout->addRow(QStringLiteral("速度："), m_rate);
    fileLayout->addRow(QStringLiteral("剩余时间："), m_timeLeft);
    fileLayout->addRow(fileBar);
    layout->addWidget(fileGroup);
    auto *totalGroup = new QGroupBox(QStringLiteral("全部文件"), this);
    auto *totalLayout = new QVBoxLayout(totalGroup);
    totalLayout->addWidget(totalBar);
    layout->addWidget(totalGroup);
    for (QProgressBar *bar : {fileBar, totalBar}) {
        bar->setRange(0, kPercent);
        bar->setValue(0);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(finishButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // Finishing is possible only once complete has run.
    finishButton->setEnabled(false);
    setFixedWidth(380);
    // The timer starts with the window, so the rate also counts the wait before the first byte.
    m_elapsed.start();
}

UpgradeProgress::~UpgradeProgress() = default;

void UpgradeProgress::received(qint64 bytes)
{
    // Integer percentage: 600000 of 1234567 bytes gives 48. A size of zero shows 0 rather than
    // dividing by it.
    const int percent = m_size > 0 ? static_cast<int>(bytes * kPercent / m_size) : 0;
    fileBar->setValue(percent);
    totalBar->setValue(percent);
    const double seconds = static_cast<double>(m_elapsed.elapsed()) / 1000.0;
    // No rate before any time has passed or any byte has arrived, which avoids dividing by zero.
    if (seconds <= 0.0 || bytes <= 0)
        return;
    const double rate = static_cast<double>(bytes) / seconds;
    m_rate->setText(sizeText(static_cast<qint64>(rate)) + QStringLiteral("/s"));
    // For example, 600000 of 1234567 bytes after 4 s gives 150000 B/s, and 634567 / 150000
    // truncates to 4, shown as "00:04".
    const auto left = static_cast<int>(static_cast<double>(m_size - bytes) / rate);
    m_timeLeft->setText(QStringLiteral("%1:%2").arg(left / 60, 2, 10, QLatin1Char('0')).arg(left % 60, 2, 10, QLatin1Char('0')));
}

void UpgradeProgress::complete()
{
    fileBar->setValue(kPercent);
    totalBar->setValue(kPercent);
    m_timeLeft->setText(QStringLiteral("00:00"));
    finishButton->setEnabled(true);
    finishButton->setDefault(true);
    cancelButton->setEnabled(false);
}
