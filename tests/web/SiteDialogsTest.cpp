// The feedback and about dialogs: their texts, sizes and links.

#include <algorithm>
#include <cstdlib>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "support/OpenedAddresses.h"
#include "web/AboutDialog.h"
#include "web/FeedbackDialog.h"
#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

class SiteDialogsTest final : public QObject {
    Q_OBJECT

private slots:
    // Checks the dialog's fixed size, title and invitation text, the mail link and the button, and
    // then that each click opens its own address, in click order.
    void feedbackDialogInvitesAndLinks()
    {
        FeedbackDialog dialog;
        QCOMPARE(dialog.windowTitle(), u"咨询反馈"_s);
        QCOMPARE(dialog.size(), QSize(340, 185));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.findChild<QLabel *>(u"invitationLabel"_s)->text(),
                 u"您的意见和建议，是软件前进的动力！\n\n欢迎您提出宝贵意见和建议！\n\n"
                 "您留下的每个字都将被用来改善我们的服务。\n\n您也可以与我们的客服邮箱联系："_s);
        QCOMPARE(dialog.mailLink->objectName(), u"sWebLabel1"_s);
        QCOMPARE(dialog.mailLink->text(), QStringLiteral(TOCKLY_SUPPORT_MAIL));
        QCOMPARE(dialog.feedbackButton->text(), u"在线咨询反馈"_s);
        // The dialog is shown before the geometry check because Qt applies a widget's layout only
        // when it is shown, so child geometry is final only after this call.
        dialog.show();
        // Everything fits inside the dialog.
        for (const QWidget *control : dialog.findChildren<QWidget *>())
            QVERIFY2(dialog.rect().contains(control->geometry()), qPrintable(control->objectName()));

        // After the two clicks, desktop.addresses must hold exactly two entries in click order:
        // the mailto address of the support mail, then the feedback page.
        OpenedAddresses desktop;
        QTest::mouseClick(dialog.mailLink, Qt::LeftButton);
        QTest::mouseClick(dialog.feedbackButton, Qt::LeftButton);
        QCOMPARE(desktop.addresses, QStringList({u"mailto:"_s + QStringLiteral(TOCKLY_SUPPORT_MAIL),
                                                 SiteAddresses::feedbackPage()}));
    }

    void aboutDialogShowsTheRunningVersionAndLinks()
    {
        QString version = u"2.05"_s;
        // The lambda captures version by reference, so the dialog reads the current value each
        // time it asks. Changing it between showings shows whether the label is refreshed on each
        // show rather than fixed when the dialog is built.
        AboutDialog dialog([&version] { return version; });
        QCOMPARE(dialog.windowTitle(), u"关于我们"_s);
        QCOMPARE(dialog.size(), QSize(240, 198));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const QString lines = dialog.findChild<QLabel *>(u"linesLabel"_s)->text();
        // Eleven lines: the titles, with empty lines where the separate value labels stand. The
        // lineHeight below divides the label's height by this count.
        QCOMPARE(lines.split(u'\n'), QStringList({u"软件名称：Tockly2011"_s, {}, u"产品版本："_s, {}, {}, {},
                                                 u"官方网站："_s, {}, u"客户服务："_s, {}, u"商务合作："_s}));
        dialog.show();
        QCOMPARE(dialog.versionLabel->text(), u"2.05"_s);
        dialog.hide();
        version = u"2.06"_s;
        dialog.show();
        QCOMPARE(dialog.versionLabel->text(), u"2.06"_s);
        for (const QWidget *control : dialog.findChildren<QWidget *>())
            QVERIFY2(dialog.rect().contains(control->geometry()), qPrintable(control->objectName()));
        // Each value stands on the line of its title, as drawn: the lowest
        // inked row of the value and of the title beside it (the text's
        // baseline, or a pixel below it for the Chinese colon) are at most two
        // pixels apart.
        dialog.show();
        // The dialog is grabbed into an image so that placement is judged by the pixels actually
        // drawn, not by widget rectangles.
        const QImage drawn = dialog.grab().toImage();
        const QLabel *linesLabel = dialog.findChild<QLabel *>(u"linesLabel"_s);
        // lowestInk returns the lowest row y in [top, bottom), clipped to the image, that has a
        // pixel in columns [left, right) whose lightness differs from the paper colour at (1, 1)
        // by more than 96. It returns -1 if there is none. For example, paper lightness 240 and
        // text lightness 30 differ by 210, so that pixel counts as ink.
        const auto lowestInk = [&drawn](int left, int right, int top, int bottom) {
            const QColor paper = drawn.pixelColor(1, 1);
            int lowest = -1;
            for (int y = std::max(top, 0); y < std::min(bottom, drawn.height()); ++y)
                for (int x = left; x < right; ++x)
                    if (std::abs(drawn.pixelColor(x, y).lightness() - paper.lightness()) > 96)
                        lowest = y;
            return lowest;
        };
        // One value a line, an empty line between: each stands lower than the one before.
        const int lineHeight = linesLabel->height() / 11;
        QCOMPARE(dialog.siteLink->y() - dialog.versionLabel->y() >= 3 * lineHeight, true);
        // The service and business titles are each two lines below the one before. Asking for one
        // and a half line heights tolerates rounding, for example 30 pixels when lineHeight is 20.
        QCOMPARE(dialog.serviceLink->y() - dialog.siteLink->y() >= lineHeight + lineHeight / 2, true);
        QCOMPARE(dialog.businessLink->y() - dialog.serviceLink->y() >= lineHeight + lineHeight / 2, true);
        for (QLabel *label : {static_cast<QLabel *>(dialog.versionLabel), static_cast<QLabel *>(dialog.siteLink),
                              static_cast<QLabel *>(dialog.serviceLink), static_cast<QLabel *>(dialog.businessLink)}) {
            // The band reaches 4 pixels above and below the value label, so the title's ink in the
            // same rows falls inside it.
            const int top = label->y() - 4;
            const int bottom = label->geometry().bottom() + 4;
            const int value = lowestInk(label->x(), label->geometry().right(), top, bottom);
            // The title is searched from the left edge of the lines label to one pixel left of the
            // value. This keeps the value's own ink out of the title's measurement.
            const int title = lowestInk(linesLabel->x(), label->x() - 1, top, bottom);
            QVERIFY2(value >= 0 && title >= 0 && std::abs(value - title) <= 2,
                     qPrintable(u"%1: value %2, title %3"_s.arg(label->objectName()).arg(value).arg(title)));
        }

        // The three clicks are expected to open the home page, then the contact mail twice,
        // because the service and business links share one address.
        OpenedAddresses desktop;
        for (LinkLabel *link : {dialog.siteLink, dialog.serviceLink, dialog.businessLink})
            QTest::mouseClick(link, Qt::LeftButton);
        const QString mail = u"mailto:"_s + QStringLiteral(TOCKLY_CONTACT_MAIL);
        QCOMPARE(dialog.siteLink->text(), QUrl(QStringLiteral(TOCKLY_WEB_SERVER)).host());
        QCOMPARE(desktop.addresses, QStringList({SiteAddresses::home(), mail, mail}));
    }
};

QTEST_MAIN(SiteDialogsTest)
#include "SiteDialogsTest.moc"
