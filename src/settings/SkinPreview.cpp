/*
 * Renders a skin preview on a throwaway dialog that lives on the stack and is never shown. The
 * dialog is styled with the given sheet and sized to twice the requested size. It holds three
 * tabs, a two-row table with a header, push buttons, a radio button, a check box and a status bar.
 * It is then grabbed into a pixmap and scaled down. Every widget hangs from the dialog or its
 * first page, so all of it goes when the function returns.
 */
#include "settings/SkinPreview.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

#include "platform/Utf8Text.h"
#include "store/TaskKinds.h"

namespace {

// The sample is drawn at twice the preview's size and scaled down, so that it
// shows whole controls rather than a corner of one.
constexpr int kScale = 2;

using platform::FromUtf8;

}  // namespace

QPixmap RenderSkinPreview(const QString &styleSheet, QSize size)
{
    // For example, 173×81 becomes a 346×162 sample.
    const QSize sampleSize = size * kScale;
    QDialog sample;
    sample.setAttribute(Qt::WA_DontShowOnScreen);
    sample.setStyleSheet(styleSheet);
    sample.setFixedSize(sampleSize);

    auto *pages = new QTabWidget(&sample);
    // The tab widget leaves 6 px at each side, 4 px above, and 30 px below for the 22 px status
    // bar set at the bottom.
    pages->setGeometry(6, 4, sampleSize.width() - 12, sampleSize.height() - 30);
    auto *page = new QWidget;
    pages->addTab(page, FromUtf8("首页"));
    pages->addTab(new QWidget, FromUtf8("日程提醒"));
    // The third tab's caption is taken from the alarm kind's description rather than written here.
    pages->addTab(new QWidget, FromUtf8(tockly::Describe(tockly::TaskKind::Alarm).pageCaption));

    auto *model = new QStandardItemModel(2, 2, &sample);
    model->setHorizontalHeaderLabels({FromUtf8("任务名称"), FromUtf8("提醒时间")});
    model->setItem(0, 0, new QStandardItem(FromUtf8("会议")));
    model->setItem(0, 1, new QStandardItem(FromUtf8("08:30")));
    model->setItem(1, 0, new QStandardItem(FromUtf8("生日")));
    model->setItem(1, 1, new QStandardItem(FromUtf8("每年")));
    auto *grid = new QTableView(page);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setFixedHeight(20);
    grid->setColumnWidth(0, 90);
    grid->setColumnWidth(1, 80);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a row selected, the picture also shows how the sheet draws a selection.
    grid->selectRow(0);
    grid->setGeometry(6, 6, 196, 66);

    auto *button = new QPushButton(FromUtf8("新建"), page);
    button->setGeometry(212, 6, 96, 25);
    auto *radio = new QRadioButton(FromUtf8("每天"), page);
    radio->setChecked(true);
    radio->move(212, 36);
    auto *check = new QCheckBox(FromUtf8("农历"), page);
    check->setChecked(true);
    check->move(262, 36);
    auto *ok = new QPushButton(FromUtf8("确定"), page);
    ok->setGeometry(212, 56, 96, 25);

    auto *statusBar = new QStatusBar(&sample);
    statusBar->setSizeGripEnabled(false);
    statusBar->setGeometry(0, sampleSize.height() - 22, sampleSize.width(), 22);
    statusBar->addWidget(new QLabel(FromUtf8("2011-11-05 08:00:00"), statusBar), 1);

    // The sample is exactly twice the target in both directions, so ignoring the aspect ratio does
    // not distort it.
    return sample.grab().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
