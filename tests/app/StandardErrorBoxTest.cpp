// The standard error box: an error of a handler is shown once, not once a
// second while it repeats.

#include <stdexcept>

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "app/StandardErrorBox.h"
#include "support/FakeClock.h"
#include "support/MessageRecorder.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

class StandardErrorBoxTest final : public QObject {
    Q_OBJECT

private slots:
    void showsWhatAHandlerThrows()
    {
        MessageRecorder messages;
        FakeClock clock;
        StandardErrorBox box(clock, nullptr);
        bool after = false;
        box.guard([&after] {
            throw std::runtime_error("'x' is not a valid integer value");
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(messages.texts(), QStringList({u"'x' is not a valid integer value"_s}));
        box.guard([] {});
        QCOMPARE(messages.texts().size(), 1);
    }

    void aRepeatingErrorShowsOnce()
    {
        MessageRecorder messages;
        FakeClock clock;
        clock.setTickCount(5000);
        StandardErrorBox box(clock, nullptr);
        const auto failingTick = [] { throw std::runtime_error("'2011-13-01' is not a valid date"); };
        for (int tick = 0; tick < 60; ++tick) {
            box.guard(failingTick);
            clock.advance(1);
        }
        QCOMPARE(messages.texts().size(), 1);

        // Another error still shows while the first keeps repeating.
        box.guard([] { throw std::runtime_error("disk full"); });
        box.guard(failingTick);
        QCOMPARE(messages.texts(), QStringList({u"'2011-13-01' is not a valid date"_s, u"disk full"_s}));

        // Once it has stopped for a while, the same error is news again.
        clock.advance(3);
        box.guard(failingTick);
        QCOMPARE(messages.texts().size(), 3);
    }

    void theTickCountWrapping()
    {
        MessageRecorder messages;
        FakeClock clock;
        clock.setTickCount(0xFFFFFF00u);
        StandardErrorBox box(clock, nullptr);
        box.show(QStringLiteral("again"));
        clock.advance(1);  // past the wrap of the 32-bit count
        QVERIFY(clock.tickCount() < 0xFFFFFF00u);
        box.show(QStringLiteral("again"));
        QCOMPARE(messages.texts().size(), 1);
    }

    // The real box: it returns at once, stays open, and one box stands for
    // one failure however long it lasts.
    void theRealBoxDoesNotWaitNorPileUp()
    {
        FakeClock clock;
        StandardErrorBox box(clock, nullptr);
        const auto failingTick = [] { throw std::runtime_error("'2011-13-01' is not a valid date"); };
        for (int tick = 0; tick < 10; ++tick) {
            box.guard(failingTick);
            clock.advance(5);  // longer than the span: only the open box holds it back
        }
        QCOMPARE(openBoxes().size(), 1);
        QCOMPARE(openBoxes().front()->text(), u"'2011-13-01' is not a valid date"_s);

        // Answered while the failure goes on each second: no new box until it has stopped.
        box.guard(failingTick);
        openBoxes().front()->buttons().front()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openBoxes().isEmpty());
        for (int tick = 0; tick < 5; ++tick) {
            clock.advance(1);
            box.guard(failingTick);
        }
        QVERIFY(openBoxes().isEmpty());

        // Stopped for a while, then back: news again.
        clock.advance(3);
        box.guard(failingTick);
        QCOMPARE(openBoxes().size(), 1);
        qDeleteAll(openBoxes());
    }

private:
    static QList<QMessageBox *> openBoxes()
    {
        QList<QMessageBox *> boxes;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *messageBox = qobject_cast<QMessageBox *>(widget); messageBox != nullptr && messageBox->isVisible())
                boxes.append(messageBox);
        }
        return boxes;
    }
};

QTEST_MAIN(StandardErrorBoxTest)
#include "StandardErrorBoxTest.moc"
