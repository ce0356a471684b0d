// The desktop note: its show sequence over settings files in either encoding,
// its heights, its menu, its place and its saving, which never puts the
// built-in text over a stored note.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "config/IniFile.h"
#include "config/SettingKey.h"
#include "note/NotePanel.h"
#include "NoteRig.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;
using Encoding = TextCodec::Encoding;

// Registering these types lets them serve as QTest::addColumn types, and lets QFETCH and QTEST
// read and compare them.
Q_DECLARE_METATYPE(Encoding)
Q_DECLARE_METATYPE(note::NoteHeights)

namespace {

// Collects the object name of each checked QAction under the note's menu and sorts the names. The
// expected lists can then be written in sorted order, for example N10, N17, N5, whatever order the
// menu holds its items in.
QStringList CheckedItems(const DesktopNote &note)
{
    QStringList checked;
    for (const QAction *item : note.menu->findChildren<QAction *>()) {
        if (item->isChecked())
            checked.append(item->objectName());
    }
    checked.sort();
    return checked;
}

// What of the text field's text is out of sight, in words; empty when the
// first line stands at its top and the last ends above its lower edge.
QString HiddenText(QPlainTextEdit &field)
{
    QTextDocument *document = field.document();
    const QRect view = field.viewport()->rect();
    // The corner lies in viewport coordinates, so once the field has scrolled, the first line's
    // top-left falls above the viewport and `contains` fails.
    const QPoint top = field.cursorRect(QTextCursor(document->firstBlock())).topLeft();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    // The bottom of the cursor rectangle at the document's end is where the last line ends,
    // wrapped lines included.
    const int bottom = field.cursorRect(end).bottom();
    // All three must hold: no scrolling, the first line's corner inside the viewport, and the last
    // line ending no lower than the viewport's bottom edge.
    if (field.verticalScrollBar()->value() == 0 && view.contains(top) && bottom <= view.bottom())
        return {};
    // The numbers go into the failure text of QVERIFY2, so a failing row shows how far the text
    // overran.
    return u"scrolled %1 lines, first line at %2, last line ending at %3, field %4 high"_s
        .arg(field.verticalScrollBar()->value()).arg(top.y()).arg(bottom).arg(view.height());
}

}  // namespace

// Each private slot is a QtTest function. A slot ending in `_data` fills the rows for the slot of
// the same name, which reads them with QFETCH or QTEST.
class DesktopNoteTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The offscreen platform cannot cut windows and says so at every
        // mask; the mask itself is tested.
        static QtMessageHandler testLog = nullptr;
        // A capture-less lambda converts to a QtMessageHandler, so the previous handler is kept in
        // a static that the lambda can reach. Every message except the mask complaint is passed on
        // to it.
        testLog = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(u"setting window masks"_s))
                testLog(type, context, message);
        });
    }

    // An empty mainConfig or fontConfig means that file is not written at all. `encoding` applies
    // to both files.
    void showSequence_data()
    {
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<QString>("mainConfig");
        QTest::addColumn<QString>("fontConfig");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("hasPicture");
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<bool>("boldItalic");

        // In these rows, skin 1, 2, 3 and 5 check N15, N16, N17 and N20, formtype 1 and 2 check N3
        // and N5, and formcolor n checks N(n+6). For example, formcolor 4 checks N10.
        const QString look = u"[Today]\r\nskin=3\r\nformtype=2\r\nformcolor=4\r\n"_s;
        // `[title]`, `font-size` and `Font-style` differ in case from other rows and are still
        // read. font-color 16711680 (0xFF0000) gives blue, because the low byte is red: 255 comes
        // back as QColor(255, 0, 0) in fontChoiceIsStoredAndRestored.
        const QString font = u"[title]\r\nfont-size=14\r\nfont-color=16711680\r\nfont-name=宋体\r\n"
                             u"Font-style=fsItalic,fsBold\r\n"_s;
        const QStringList painted{u"N10"_s, u"N17"_s, u"N5"_s};
        // With no files at all, the note takes its defaults. Picture, mode and colour 1 check N15,
        // N3 and N7, the text is green 黑体, and the font is neither bold nor italic.
        QTest::newRow("no settings: fox, see-through, blue") << Encoding::Gbk << QString() << QString()
            << QStringList{u"N15"_s, u"N3"_s, u"N7"_s} << true << true << u"黑体"_s << QColor(0, 128, 0) << false;
        QTest::newRow("GBK files") << Encoding::Gbk << look << font << painted << true << false << u"宋体"_s
                                   << QColor(0, 0, 255) << true;
        // The same bytes stored as UTF-16 LE must yield exactly the GBK row's results.
        QTest::newRow("UTF-16 files") << Encoding::Utf16Le << look << font << painted << true << false << u"宋体"_s
                                      << QColor(0, 0, 255) << true;
        // Lower-case `[today]` and `SKIN` are matched too. Colour 7 is still checked as N13, while
        // formtype 1 keeps the note see-through.
        QTest::newRow("see-through hides the colour") << Encoding::Gbk
            << u"[today]\r\nSKIN=5\r\nformtype=1\r\nformcolor=7\r\n"_s << QString()
            << QStringList{u"N13"_s, u"N20"_s, u"N3"_s} << true << true << u"黑体"_s << QColor(0, 128, 0) << false;
        // skin 9, formtype 0 and formcolor 8 leave the default items checked and the note
        // see-through. With skin 9, though, no picture is shown.
        QTest::newRow("numbers out of range change nothing") << Encoding::Gbk
            << u"[Today]\r\nskin=9\r\nformtype=0\r\nformcolor=8\r\n"_s << QString()
            << QStringList{u"N15"_s, u"N3"_s, u"N7"_s} << false << true << u"黑体"_s << QColor(0, 128, 0) << false;
    }

    void showSequence()
    {
        QFETCH(Encoding, encoding);
        QFETCH(QString, mainConfig);
        QFETCH(QString, fontConfig);
        NoteRig rig;
        if (!mainConfig.isEmpty())
            rig.writeText("Config/MainConfig.ini", mainConfig.toStdString(), encoding);
        if (!fontConfig.isEmpty())
            rig.writeText("Config/FontConfig.ini", fontConfig.toStdString(), encoding);
        // The recorder is created before the note, so messages from building and from showing are
        // both caught.
        MessageRecorder messages;
        const auto note = rig.makeNote();
        note->show();

        // The note must show without reporting anything. When it does report, the last message
        // becomes the failure text.
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.last()));
        QTEST(CheckedItems(*note), "checked");
        QTEST(note->isSeeThrough(), "seeThrough");
        QTEST(!note->picture->pixmap().isNull(), "hasPicture");
        const QFont font = note->textEdit->font();
        QTEST(font.family(), "fontName");
        QTEST(note->textEdit->palette().color(QPalette::Text), "textColour");
        QTEST(font.bold() && font.italic(), "boldItalic");
    }

    void paintedColours()
    {
        NoteRig rig;
        rig.writeText("Config/MainConfig.ini", "[Today]\r\nformtype=2\r\nformcolor=4\r\n");
        const auto note = rig.makeNote();
        note->show();
        // In painted mode, colour 4 fills the background with #FDF2D1, and the window gets no
        // mask.
        QCOMPARE(note->backgroundColour(), QColor(0xFD, 0xF2, 0xD1));
        QVERIFY(note->mask().isEmpty());
    }

    void heights_data()
    {
        // NoteHeights lists text, panel and window in that order. The panel is always text + 30
        // and the window text + 203. At 12 points each line adds 18 pixels to a 24-pixel base, so
        // 24 + 9 × 18 = 186.
        QTest::addColumn<QString>("storedText");  // empty: no Today.txt
        QTest::addColumn<QString>("fontConfig");
        QTest::addColumn<note::NoteHeights>("heights");

        QTest::newRow("nine built-in lines at 12 points") << QString() << QString() << note::NoteHeights{186, 216, 389};
        // A Today.txt holding only a byte-order mark is a stored note with no text, giving the
        // 24-pixel base alone.
        QTest::newRow("empty text") << u"\uFEFF"_s << QString() << note::NoteHeights{24, 54, 227};
        QTest::newRow("two lines at 10 points") << u"one\r\ntwo"_s << u"[Title]\r\nFont-size=10\r\n"_s
                                                << note::NoteHeights{52, 82, 255};
        // `one\r\n` counts as one line and sizes like `one`, at 42.
        QTest::newRow("a final line break opens no line") << u"one\r\n"_s << QString() << note::NoteHeights{42, 72, 245};
        // Heights stored under [Height] are ignored once the note sizes itself to its text: one
        // line still gives 42, 72 and 245.
        QTest::newRow("stored heights give way to the text") << u"one"_s
            << u"[Height]\r\nFormh=500\r\nPanelh=300\r\nMemoh=250\r\n"_s << note::NoteHeights{42, 72, 245};
    }

    void heights()
    {
        QFETCH(QString, storedText);
        QFETCH(QString, fontConfig);
        NoteRig rig;
        // A leading byte-order mark stores the text as UTF-8.
        if (!storedText.isEmpty())
            rig.folder.writeFile("Config/Today.txt", storedText.toStdString());
        // FontConfig.ini is written even when the column is empty, so the note reads an empty
        // file.
        rig.writeText("Config/FontConfig.ini", fontConfig.toStdString());
        const auto note = rig.makeNote();
        note->show();
        QTEST(note->heights(), "heights");
    }

    // The note is sized to the text as it stood before each key. `a` sizes the empty text at 24.
    // Return sizes `a` at 42. `b` sizes `a\n`, whose empty last line does not count, at 42. `c`
    // sizes `a\nb` at 60.
    void keyPressSizesBeforeTheKey()
    {
        NoteRig rig;
        rig.folder.writeFile("Config/Today.txt", "");
        const auto note = rig.makeNote();
        note->show();
        QCOMPARE(note->heights().text, 24);
        QTest::keyClick(note->textEdit, Qt::Key_A);
        QCOMPARE(note->heights().text, 24);
        QTest::keyClick(note->textEdit, Qt::Key_Return);
        QCOMPARE(note->heights().text, 42);
        // An empty last line is no line yet.
        QTest::keyClick(note->textEdit, Qt::Key_B);
        QCOMPARE(note->heights().text, 42);
        QTest::keyClick(note->textEdit, Qt::Key_C);
        QCOMPARE(note->heights().text, 60);
        // Typing saves nothing.
        QCOMPARE(rig.folder.readFile("Config/Today.txt"), std::string());
    }

    void grownNoteShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("typed");  // "\n" is the Return key
        QTest::addColumn<int>("pointSize");
        // The rows cover many short lines, one line long enough to wrap, and large and small type,
        // where line heights differ.
        QTest::newRow("thirty short lines") << u"line\n"_s.repeated(30) + u"last"_s << 12;
        QTest::newRow("a line longer than the field") << u"a long line of the note "_s.repeated(8) << 12;
        QTest::newRow("twenty lines at 20 points") << u"line\n"_s.repeated(20) + u"last"_s << 20;
        QTest::newRow("twenty lines at 8 points") << u"line\n"_s.repeated(20) + u"last"_s << 8;
    }

    // Typed line by line and sized at every key, the note ends with every
    // line of its text in sight: the first at the top, the last above the
    // field's lower edge.
    void grownNoteShowsItsWholeText()
    {
        QFETCH(QString, typed);
        QFETCH(int, pointSize);
        NoteRig rig;
        rig.folder.writeFile("Config/Today.txt", "");
        // The point size goes under [Title] Font-size, the key the note reads its size from.
        rig.writeText("Config/FontConfig.ini", "[Title]\r\nFont-size=" + std::to_string(pointSize) + "\r\n");
        const auto note = rig.makeNote();
        note->show();
        // A `\n` becomes a Return key press and every other character is typed on its own. The
        // note is therefore resized at each key, as when a user types.
        for (const QChar character : typed) {
            if (character == u'\n')
                QTest::keyClick(note->textEdit, Qt::Key_Return);
            else
                QTest::keyClicks(note->textEdit, QString(character));
        }
        // The key after the last: the note is sized to all of it.
        QTest::keyClick(note->textEdit, Qt::Key_End);
        // Pending layout and resize events are handled before the viewport and cursor rectangles
        // are measured.
        QCoreApplication::processEvents();
        const QString hidden = HiddenText(*note->textEdit);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    void menuItemsWriteTheirKeys_data()
    {
        // Each row is named by the menu item's text. `item` is the action's object name, and `key`
        // and `value` are what it must store under [Today] in MainConfig.ini.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("纯白色") << u"N9"_s << u"formcolor"_s << u"3"_s;
        QTest::newRow("纯黑色") << u"N13"_s << u"formcolor"_s << u"7"_s;
        QTest::newRow("不透明") << u"N5"_s << u"formtype"_s << u"2"_s;
        QTest::newRow("透明") << u"N3"_s << u"formtype"_s << u"1"_s;
        QTest::newRow("白雪公主") << u"N16"_s << u"skin"_s << u"2"_s;
        QTest::newRow("铅笔") << u"N20"_s << u"skin"_s << u"5"_s;
    }

    void menuItemsWriteTheirKeys()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        NoteRig rig;
        // MainConfig.ini is stored as UTF-16 LE, so the write must keep that encoding: the file
        // must start with the FF FE byte-order mark.
        rig.writeText("Config/MainConfig.ini", "[Today]\r\nformtype=3\r\n", Encoding::Utf16Le);
        const auto note = rig.makeNote();
        note->show();
        // The recorder starts after showing, so only messages from the menu choice are counted.
        MessageRecorder messages;
        note->menuItem(item)->trigger();
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.last()));
        QVERIFY(note->menuItem(item)->isChecked());
        QTEST(QString::fromStdString(rig.config.ReadMainConfig("Today", key.toStdString(), "")), "value");
        // The file keeps its encoding.
        QVERIFY(rig.folder.readFile("Config/MainConfig.ini").starts_with("\xFF\xFE"));
    }

    // A colour chosen in "透明" shows at once, until the next showing; "透明"
    // chosen in "不透明" waits for the next showing.
    void modesAndColours()
    {
        // With no settings, the note starts see-through.
        NoteRig rig;
        const auto note = rig.makeNote();
        note->show();
        QVERIFY(note->isSeeThrough());
        // Colour N9 switches the note to painted white at once, yet the mode item N3 stays
        // checked.
        note->menuItem(u"N9"_s)->trigger();
        QVERIFY(!note->isSeeThrough());
        QCOMPARE(note->backgroundColour(), QColor(Qt::white));
        QVERIFY(note->menuItem(u"N3"_s)->isChecked());

        // Showing again goes back to the stored mode, see-through.
        note->hide();
        note->show();
        QVERIFY(note->isSeeThrough());
        // 不透明 (N5) takes effect at once, and the background is still the white chosen earlier.
        note->menuItem(u"N5"_s)->trigger();
        QVERIFY(!note->isSeeThrough());
        QCOMPARE(note->backgroundColour(), QColor(Qt::white));

        // Choosing 透明 (N3) leaves the note painted; it turns see-through only after a hide and
        // show.
        note->menuItem(u"N3"_s)->trigger();
        QVERIFY(!note->isSeeThrough());
        note->hide();
        note->show();
        QVERIFY(note->isSeeThrough());
    }

    void fontChoiceIsStoredAndRestored()
    {
        NoteRig rig;
        {
            const auto note = rig.makeNote();
            note->show();
            QFont font(u"宋体"_s, 15);
            font.setBold(true);
            font.setItalic(true);
            note->applyFontChoice(font, QColor(255, 0, 0));
            // The formula's 9 x 21 + 30 pixels, or more where the built-in
            // lines wrap in type this large.
            QVERIFY(note->heights().text >= 9 * 21 + 30);
            QCOMPARE(HiddenText(*note->textEdit), QString());
        }
        const std::string style = rig.config.ReadFontConfig("Title", "Font-style");
        QVERIFY(style.find("fsBold") != std::string::npos && style.find("fsItalic") != std::string::npos);
        // 15 points is stored as `15`. Red is stored as 255, with the low byte holding red, and
        // the family name is stored as chosen.
        QCOMPARE(rig.config.ReadFontConfig("Title", "font-size"), "15");
        QCOMPARE(rig.config.ReadFontConfig("Title", "font-color"), "255");
        QCOMPARE(rig.config.ReadFontConfig("Title", "font-name"), "宋体");

        // A new note shows bold italic red type at 15 points, and no underline, taken from the
        // stored settings alone.
        const auto again = rig.makeNote();
        again->show();
        const QFont restored = again->textEdit->font();
        QVERIFY(restored.bold() && restored.italic() && !restored.underline());
        QCOMPARE(restored.pointSize(), 15);
        QCOMPARE(again->textEdit->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    void closingSavesTextAndHeights()
    {
        NoteRig rig;
        // Today.txt is stored as UTF-8, so it is saved back in UTF-8, with its byte-order mark.
        rig.writeText("Config/Today.txt", "old", Encoding::Utf8);
        const auto note = rig.makeNote();
        note->show();
        // setPlainText presses no key, so the note stays sized to the one-line `old`.
        note->textEdit->setPlainText(u"第一行\n第二行"_s);
        // Choosing N2 hides the note and saves it. The text is written with CR LF line breaks.
        note->menuItem(u"N2"_s)->trigger();
        QVERIFY(note->isHidden());
        QCOMPARE(rig.folder.readFile("Config/Today.txt"), "\xEF\xBB\xBF第一行\r\n第二行");
        // The heights saved are the current one-line ones, 245, 72 and 42 for window, panel and
        // text, not those of the two lines now shown.
        QCOMPARE(rig.config.ReadFontConfig("Height", "Formh"), "245");
        QCOMPARE(rig.config.ReadFontConfig("Height", "Panelh"), "72");
        QCOMPARE(rig.config.ReadFontConfig("Height", "Memoh"), "42");

        // Showing again loads the saved text and sizes it to two lines: 24 + 2 × 18 = 60.
        note->show();
        QCOMPARE(note->textEdit->toPlainText(), u"第一行\n第二行"_s);
        QCOMPARE(note->heights().text, 60);
    }

    void windowPlaceRoundTrip()
    {
        NoteRig rig;
        const IniFile place{rig.placeFile()};
        const auto placeKey = [&place](const char *key) {
            return QString::fromStdString(place.read("TodayForm Position", key, ""));
        };
        // The four place keys are written before any note exists, so the first note's geometry
        // must come from them.
        for (const auto &[key, value] : {std::pair{"Left", "100"}, {"Top", "50"}, {"Width", "500"}, {"Height", "400"}})
            place.write("TodayForm Position", key, value);
        {
            const auto note = rig.makeNote();
            QCOMPARE(note->geometry(), QRect(100, 50, 500, 400));
            note->move(300, 200);
        }
        QCOMPARE(placeKey("Left"), u"300"_s);
        QCOMPARE(placeKey("Top"), u"200"_s);
        QCOMPARE(placeKey("WindowState"), u"0"_s);
        {
            const auto note = rig.makeNote();
            QCOMPARE(note->pos(), QPoint(300, 200));
            note->setWindowState(Qt::WindowMaximized);
        }
        // A maximised note keeps its last normal place.
        QCOMPARE(placeKey("WindowState"), u"2"_s);
        QCOMPARE(placeKey("Left"), u"300"_s);
        {
            // Under Wayland a window's place is not reported (Qt says 0,0):
            // the place read is kept, the size is saved.
            const auto note = rig.makeNote(true, false);
            note->setWindowState(Qt::WindowNoState);
            note->setGeometry(0, 0, 480, 300);
        }
        QCOMPARE(placeKey("Left"), u"300"_s);
        QCOMPARE(placeKey("Top"), u"200"_s);
        QCOMPARE(placeKey("Height"), u"300"_s);
    }

    // Nothing is lost: a stored note that did not load is never replaced by
    // the text the note happens to hold, and the field takes no typing that
    // could not be kept; the heights are saved all the same.
    void aFailedLoadNeverOverwrites()
    {
        NoteRig rig;
        // Turning Today.txt into a directory makes reading the stored note fail.
        std::filesystem::create_directory(rig.folder / "Config/Today.txt");
        MessageRecorder messages;
        const auto note = rig.makeNote();
        note->show();
        // One message is reported. It names the failed read and says the note cannot be changed;
        // the built-in text is then shown, read-only.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.last().contains(u"cannot read"_s), qPrintable(messages.last()));
        QVERIFY2(messages.last().contains(u"记事不能修改"_s), qPrintable(messages.last()));
        QVERIFY(note->textEdit->toPlainText().startsWith(u"VintraTockly欢迎您！"_s));
        QVERIFY(note->textEdit->isReadOnly());
        QTest::keyClicks(note->textEdit, u"typed"_s);
        QVERIFY(!note->textEdit->toPlainText().contains(u"typed"_s));

        // Closing adds no message and leaves the directory in place, yet the window height is
        // still saved.
        note->close();
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(note->isHidden());
        QVERIFY(std::filesystem::is_directory(rig.folder / "Config/Today.txt"));
        QVERIFY(!rig.config.ReadFontConfig("Height", "Formh").empty());

        // Readable again: the next showing loads it and takes typing.
        std::filesystem::remove(rig.folder / "Config/Today.txt");
        rig.writeText("Config/Today.txt", "stored note");
        note->show();
        QCOMPARE(note->textEdit->toPlainText(), u"stored note"_s);
        QVERIFY(!note->textEdit->isReadOnly());
    }

    // A showing stopped early by a setting that is no number still loads the
    // text, so what the user types then is kept, and no stored note is lost.
    void typingAfterAStoppedShowingIsKept_data()
    {
        QTest::addColumn<QString>("mainConfig");
        QTest::addColumn<QString>("fontConfig");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("error");
        // formtype=abc, or Formh=tall in the height row, stops the showing. The `error` column is
        // the single message expected.
        const QString noNumber = u"[Today]\r\nformtype=abc\r\n"_s;
        QTest::newRow("look, a stored note") << noNumber << QString() << true << u"'abc' is not a valid integer"_s;
        QTest::newRow("look, no note yet") << noNumber << QString() << false << u"'abc' is not a valid integer"_s;
        QTest::newRow("height, a stored note") << QString() << u"[Height]\r\nFormh=tall\r\n"_s << true
                                               << u"'tall' is not a valid integer"_s;
    }

    void typingAfterAStoppedShowingIsKept()
    {
        QFETCH(QString, mainConfig);
        QFETCH(QString, fontConfig);
        QFETCH(bool, stored);
        QFETCH(QString, error);
        NoteRig rig;
        // Both files are written, the unused one with empty content.
        rig.writeText("Config/MainConfig.ini", mainConfig.toStdString());
        rig.writeText("Config/FontConfig.ini", fontConfig.toStdString());
        if (stored)
            rig.writeText("Config/Today.txt", "stored note");
        MessageRecorder messages;
        const auto note = rig.makeNote();
        note->show();
        QCOMPARE(messages.texts(), QStringList{error});
        // With no stored note, `before` is whatever the field shows, so the saved file must be
        // that text plus the typing.
        const QString before = note->textEdit->toPlainText();
        if (stored)
            QCOMPARE(before, u"stored note"_s);
        note->textEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(note->textEdit, u" typed"_s);
        note->close();
        QVERIFY(note->isHidden());
        // The expected bytes convert the field's `\n` line breaks to CR LF and encode the result
        // as GBK.
        const QString kept = QString(before + u" typed"_s).replace(u'\n', u"\r\n"_s);
        QCOMPARE(rig.folder.readFile("Config/Today.txt"), NoteText::encode(kept.toStdString(), Encoding::Gbk));
    }

    // A missing picture is reported once; the rest of the showing goes on,
    // so the stored note still loads and may be saved.
    void aMissingPictureStillLoadsTheText()
    {
        NoteRig rig;
        // The picture is removed from the copy of the shipped Skin folder, so only this note's
        // folder is affected.
        std::filesystem::remove(rig.folder / "Skin/fox.png");
        rig.writeText("Config/Today.txt", "stored note");
        MessageRecorder messages;
        const auto note = rig.makeNote();
        note->show();
        // One message names fox.png. The stored one-line text still loads and is sized at 42.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().contains(u"fox.png"_s));
        QCOMPARE(note->textEdit->toPlainText(), u"stored note"_s);
        QCOMPARE(note->heights().text, 42);
    }

    // A height that is no number stops the showing there: the font colour
    // before it is applied, the sizing to the text after it is not.
    void aHeightThatIsNoNumberStopsTheShowing()
    {
        NoteRig rig;
        // Font-color comes before Formh in reading order and is applied. Memoh=99, which comes
        // after the bad value, is not.
        rig.writeText("Config/FontConfig.ini", "[Title]\r\nFont-color=255\r\n[Height]\r\nFormh=tall\r\nMemoh=99\r\n");
        MessageRecorder messages;
        const auto note = rig.makeNote();
        note->show();
        QCOMPARE(messages.texts(), QStringList{u"'tall' is not a valid integer"_s});
        QCOMPARE(note->textEdit->palette().color(QPalette::Text), QColor(255, 0, 0));
        // The text height is 149, not the stored Memoh of 99.
        QCOMPARE(note->heights().text, 149);
    }

    // The note's menu keeps its blue look whatever skin styles the program.
    void menuKeepsItsLookInASkin()
    {
        // The stylesheet is the skin shipped in the copied Skin folder, applied to the whole
        // application.
        NoteRig rig;
        QFile skin(QString::fromStdString((rig.folder / "Skin/beijing.qss").string()));
        QVERIFY(skin.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
        const auto note = rig.makeNote();
        note->menu->popup(QPoint(0, 0));
        // popup shows the menu asynchronously, so QTRY_VERIFY waits until it is visible.
        QTRY_VERIFY(note->menu->isVisible());
        const QImage drawn = note->menu->grab().toImage();
        note->menu->hide();
        // The application stylesheet is cleared before any check. If a check fails, QVERIFY
        // returns at once, and clearing first keeps the stylesheet from leaking into later tests.
        qApp->setStyleSheet({});
        const QColor gutter = drawn.pixelColor(4, drawn.height() / 2);
        // The pixel 4 pixels in from the left at mid-height must be blue by a margin over red of
        // more than 40.
        QVERIFY2(gutter.blue() > gutter.red() + 40, qPrintable(gutter.name()));
        // Right of the last item, "关闭显示", which has no submenu arrow.
        QCOMPARE(drawn.pixelColor(drawn.width() - 6, drawn.height() - 8).name(), u"#f6f6f6"_s);
    }

    // See-through, the note is cut out to its picture and panel; clicks
    // elsewhere reach the windows beneath.
    void seeThroughSurface_data()
    {
        QTest::addColumn<bool>("compositing");
        QTest::newRow("with a compositor") << true;
        QTest::newRow("without a compositor") << false;
    }

    void seeThroughSurface()
    {
        QFETCH(bool, compositing);
        NoteRig rig;
        // With `compositing` false, the window is cut out without a translucent background.
        // WA_TranslucentBackground must match the flag.
        const auto note = rig.makeNote(compositing);
        note->show();
        const QRegion surface = note->mask();
        QVERIFY(surface.contains(note->panel->geometry().center()));
        QVERIFY(surface.contains(note->picture->geometry().center()));
        // Both web panels show their pages, the bottom one wherever the edge goes.
        const QRect bottomPage = note->bottomWebHolder->geometry().translated(note->bottomWebPanel->pos());
        QCOMPARE(surface.intersected(note->topWebPanel->geometry()), QRegion(note->topWebPanel->geometry()));
        QCOMPARE(surface.intersected(bottomPage), QRegion(bottomPage));
        // Growing the note by 40 pixels must move the shown bottom page down by 40 as well,
        // proving the mask is rebuilt on resize.
        note->resize(note->width(), note->height() + 40);
        QCOMPARE(note->mask().intersected(bottomPage.translated(0, 40)), QRegion(bottomPage.translated(0, 40)));
        QVERIFY(!surface.contains(QPoint(490, 10)));
        QVERIFY(!surface.contains(note->panel->geometry().topRight()));  // a rounded corner
        QCOMPARE(note->testAttribute(Qt::WA_TranslucentBackground), compositing);
        note->menuItem(u"N5"_s)->trigger();
        // Painted mode (N5) removes the mask entirely.
        QVERIFY(note->mask().isEmpty());
    }

    void dragging_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<bool>("moves");
        // Pressing the bare surface or the picture drags the whole note. Pressing the panel or the
        // text field does not move it.
        QTest::newRow("the surface") << QPoint(300, 20) << true;
        QTest::newRow("the picture") << QPoint(40, 40) << true;
        QTest::newRow("the panel") << QPoint(300, 90) << false;
        QTest::newRow("the text field") << QPoint(300, 150) << false;
    }

    void dragging()
    {
        QFETCH(QPoint, pressAt);
        NoteRig rig;
        const auto note = rig.makeNote();
        // The note is switched to painted mode first, so it has no mask and every press point lies
        // on the window.
        note->menuItem(u"N5"_s)->trigger();
        note->show();
        const QPoint before = note->pos();
        // The press goes to the widget under the point, or to the note itself where there is no
        // child, in that widget's local coordinates, as a real click would.
        QWidget *target = note->childAt(pressAt) != nullptr ? note->childAt(pressAt) : note.get();
        const QPoint local = target->mapFrom(note.get(), pressAt);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QTest::mouseMove(target, local + QPoint(25, 15));
        QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(25, 15));
        // A dragging press must move the note by exactly the mouse's 25 by 15 offset.
        QTEST(note->pos() == before + QPoint(25, 15), "moves");
    }
};

QTEST_MAIN(DesktopNoteTest)
#include "DesktopNoteTest.moc"
