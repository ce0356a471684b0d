// Every text of every shipped skin stands out from what it is drawn on: a
// contrast of at least 4.5:1 (relative luminance, as WCAG counts it) against
// each colour of its background, every stop of a gradient, translucent
// colours laid over the window beneath. Disabled texts are not counted.

#include <algorithm>
#include <cmath>
#include <map>

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "SkinFolder.h"

using namespace Qt::StringLiterals;

namespace {

using Rules = std::map<QString, std::map<QString, QString>>;

// A text, where its colour is set and where the colour it is drawn on is set;
// each a list of rules, the first that sets the property counts.
struct Drawn {
    // Name used in failure messages.
    const char *what;
    // Tried in order; the first rule that sets textProperty counts. Each entry must equal a skin
    // file's selector text after whitespace is collapsed, because Value looks selectors up as
    // exact map keys.
    QStringList textRules;
    const char *textProperty;
    QStringList backRules;
    const char *backProperty;
    // A selector whose "background" supplies the colours beneath translucent text or backgrounds.
    const char *beneath;  // what shows through a translucent background
};

// A comma list such as kEdits is one key and matches only a skin rule written with that same list
// in that same order.
const QString kDialog = u"QDialog"_s;
const QString kWindow = u"QWidget#MainForm"_s;
const QString kEdits = u"QLineEdit, QDialog QPlainTextEdit, QAbstractSpinBox, QComboBox"_s;
const QString kPlainText = u"QLabel, QRadioButton, QCheckBox"_s;

// Where a specific rule may leave a property unset, later selectors in a list act as fallbacks, as
// in "main window button" falling back to plain QPushButton.
const Drawn kDrawn[] = {
    {"dialog text", {kPlainText}, "color", {kDialog}, "background", "QDialog"},
    {"dialog link", {u"QLabel[look=\"link\"]"_s}, "color", {kDialog}, "background", "QDialog"},
    {"page text", {kPlainText}, "color", {u"QTabWidget::pane"_s}, "background", "QDialog"},
    {"main window text", {u"QWidget#MainForm > QLabel"_s}, "color", {kWindow}, "background", "QWidget#MainForm"},
    {"main window link", {u"QWidget#MainForm > QLabel[look=\"link\"]"_s}, "color", {kWindow}, "background",
     "QWidget#MainForm"},
    {"description", {u"QLabel[look=\"description\"]"_s}, "color", {u"QFrame[look=\"panel\"]"_s}, "background",
     "QDialog"},
    {"tool tip", {u"QToolTip"_s}, "color", {u"QToolTip"_s}, "background", "QDialog"},
    {"tab", {u"QTabBar::tab"_s}, "color", {u"QTabBar::tab"_s}, "background", "QWidget#MainForm"},
    {"tab under the mouse", {u"QTabBar::tab:hover:!selected"_s}, "color", {u"QTabBar::tab:hover:!selected"_s},
     "background", "QWidget#MainForm"},
    {"chosen tab", {u"QTabBar::tab:selected"_s}, "color", {u"QTabBar::tab:selected"_s}, "background",
     "QWidget#MainForm"},
    {"grid", {u"QTableView"_s}, "color", {u"QTableView"_s}, "background", "QDialog"},
    {"grid's other rows", {u"QTableView"_s}, "color", {u"QTableView"_s}, "alternate-background-color", "QDialog"},
    {"grid selection", {u"QTableView"_s}, "selection-color", {u"QTableView"_s}, "selection-background-color",
     "QDialog"},
    {"grid header", {u"QHeaderView::section"_s}, "color", {u"QHeaderView::section"_s}, "background", "QDialog"},
    {"button", {u"QPushButton"_s}, "color", {u"QPushButton"_s}, "background", "QDialog"},
    {"button under the mouse", {u"QPushButton:hover"_s}, "color", {u"QPushButton:hover"_s}, "background",
     "QDialog"},
    {"pressed button", {u"QPushButton:pressed"_s}, "color", {u"QPushButton:pressed"_s}, "background", "QDialog"},
    {"main window button", {u"QWidget#MainForm > QPushButton"_s, u"QPushButton"_s}, "color",
     {u"QWidget#MainForm > QPushButton"_s, u"QPushButton"_s}, "background", "QWidget#MainForm"},
    {"main window button under the mouse",
     {u"QWidget#MainForm > QPushButton:hover"_s, u"QWidget#MainForm > QPushButton"_s, u"QPushButton:hover"_s},
     "color", {u"QWidget#MainForm > QPushButton:hover"_s, u"QPushButton:hover"_s}, "background",
     "QWidget#MainForm"},
    {"tool button", {u"QToolButton"_s}, "color", {u"QToolButton"_s}, "background", "QDialog"},
    {"edit", {kEdits}, "color", {kEdits}, "background", "QDialog"},
    {"edit selection", {kEdits}, "selection-color", {kEdits}, "selection-background-color", "QDialog"},
    {"drop-down list", {u"QComboBox QAbstractItemView"_s}, "color", {u"QComboBox QAbstractItemView"_s},
     "background", "QDialog"},
    {"drop-down list selection", {u"QComboBox QAbstractItemView"_s}, "selection-color",
     {u"QComboBox QAbstractItemView"_s}, "selection-background-color", "QDialog"},
    {"group box title", {u"QGroupBox::title"_s}, "color", {u"QGroupBox"_s}, "background", "QDialog"},
    {"menu", {u"QMenu"_s}, "color", {u"QMenu"_s}, "background", "QDialog"},
    {"chosen menu item", {u"QMenu::item:selected"_s}, "color", {u"QMenu::item:selected"_s}, "background",
     "QDialog"},
    {"status bar", {u"QStatusBar QLabel"_s}, "color", {u"QStatusBar"_s}, "background", "QWidget#MainForm"},
};

// Reads a .qss into selector → property → value; a later block with the same selector overrides
// earlier values for the same property.
Rules ReadRules(const QString &file)
{
    QFile sheet(file);
    // qFatal ends the run; a missing skin file is not reported as one failing row.
    if (!sheet.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    QString text = QString::fromUtf8(sheet.readAll());
    text.remove(QRegularExpression(u"/\\*.*?\\*/"_s, QRegularExpression::DotMatchesEverythingOption));
    Rules rules;
    // The selector is everything back to the previous brace; simplified() turns "QLabel,\n
    // QRadioButton" into "QLabel, QRadioButton".
    static const QRegularExpression rule(u"([^{}]+)\\{([^}]*)\\}"_s);
    for (const QRegularExpressionMatch &match : rule.globalMatch(text)) {
        const QString selector = match.captured(1).simplified();
        for (const QString &declaration : match.captured(2).split(u';')) {
            const qsizetype colon = declaration.indexOf(u':');
            // colon > 0 drops the empty piece after the last ';' and anything with no property
            // name; splitting at the first colon keeps colons inside values.
            if (colon > 0)
                rules[selector][declaration.left(colon).trimmed()] = declaration.mid(colon + 1).simplified();
        }
    }
    return rules;
}

// Returns an empty QString when no selector sets the property; Colours turns that into an empty
// list, which the tests then reject.
QString Value(const Rules &rules, const QStringList &selectors, const QString &property)
{
    for (const QString &selector : selectors) {
        const auto found = rules.find(selector);
        if (found != rules.end() && found->second.contains(property))
            return found->second.at(property);
    }
    return {};
}

// The colours of a value, a gradient's stops one by one; translucent ones
// laid over each colour of `beneath`.
QList<QColor> Colours(const QString &value, const QList<QColor> &beneath)
{
    // Only six-digit hex and rgba() are read; a gradient such as "stop:0 #ffffff, stop:1 #e0e0e0"
    // yields two colours, one per stop.
    static const QRegularExpression colour(u"#[0-9a-fA-F]{6}|rgba\\(([^)]*)\\)"_s);
    QList<QColor> colours;
    for (const QRegularExpressionMatch &match : colour.globalMatch(value)) {
        // An empty group 1 means the hex branch matched.
        if (match.captured(1).isEmpty()) {
            colours.append(QColor::fromString(match.captured(0)));
            continue;
        }
        const QStringList parts = match.captured(1).split(u',');
        // Alpha is the fourth part, as a fraction: rgba(0,0,0,0.5) over #ffffff mixes to
        // lround(0.5·0 + 0.5·255) = 128 per channel, giving #808080.
        const double alpha = parts.at(3).toDouble();
        // One blended colour per colour beneath; with nothing beneath, a translucent colour yields
        // nothing.
        for (const QColor &under : beneath) {
            const auto mix = [alpha](int over, int below) { return int(std::lround(alpha * over + (1 - alpha) * below)); };
            colours.append(QColor(mix(parts.at(0).toInt(), under.red()), mix(parts.at(1).toInt(), under.green()),
                                  mix(parts.at(2).toInt(), under.blue())));
        }
    }
    return colours;
}

double Luminance(const QColor &colour)
{
    // The standard sRGB linearisation, with its 0.03928 threshold.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor &one, const QColor &other)
{
    const double first = Luminance(one);
    const double second = Luminance(other);
    // Symmetric in its arguments; black against white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace

class SkinContrastTest final : public QObject {
    Q_OBJECT

private slots:
    void everyTextStandsOut_data()
    {
        QTest::addColumn<QString>("skin");
        // One data row per skin name in kSkinNames.
        for (const char *name : tockly::test::kSkinNames)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyTextStandsOut()
    {
        QFETCH(QString, skin);
        // The u"" prefix makes the literal pasted from TOCKLY_SKINS a UTF-16 literal, so _s
        // applies to the joined path.
        const Rules rules = ReadRules(u"" TOCKLY_SKINS "/"_s + skin + u".qss"_s);
        QStringList faint;
        for (const Drawn &drawn : kDrawn) {
            const QString beneath = QString::fromLatin1(drawn.beneath);
            // The window beneath is read with nothing under it, so a translucent window background
            // gives no colours and fails below.
            const QList<QColor> under = Colours(Value(rules, {beneath}, u"background"_s), {});
            const QList<QColor> text = Colours(Value(rules, drawn.textRules, QString::fromLatin1(drawn.textProperty)), under);
            const QList<QColor> back = Colours(Value(rules, drawn.backRules, QString::fromLatin1(drawn.backProperty)), under);
            // The text must resolve to exactly one colour, so gradient text fails here; the
            // background and the window beneath need at least one.
            QVERIFY2(text.size() == 1 && !back.isEmpty() && !under.isEmpty(), drawn.what);
            // Every colour of the background, such as each gradient stop, is compared, and all
            // faint pairs are gathered into one report.
            for (const QColor &colour : back) {
                const double contrast = Contrast(text.constFirst(), colour);
                if (contrast < 4.5)
                    faint.append(u"%1: %2 on %3 is %4:1"_s.arg(QString::fromLatin1(drawn.what), text.constFirst().name(),
                                                                colour.name(), QString::number(contrast, 'f', 2)));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u"; "_s)));
    }

    // Uses the same one-row-per-skin data.
    void focusRingsStandOut_data() { everyTextStandsOut_data(); }

    // The keyboard's focus shows: its ring stands out from what lies around
    // the control by at least 3:1, as WCAG asks of what is not text.
    void focusRingsStandOut()
    {
        QFETCH(QString, skin);
        const Rules rules = ReadRules(u"" TOCKLY_SKINS "/"_s + skin + u".qss"_s);
        struct Ring {
            const char *what;
            QString rule;
            const char *property;
            QStringList around;
        };
        // A "border" shorthand such as "2px solid #rrggbb" still yields its single hex colour
        // through Colours.
        const Ring rings[] = {
            {"controls in dialogs and on pages",
             u"QPushButton:focus, QLineEdit:focus, QDialog QPlainTextEdit:focus, QAbstractSpinBox:focus, "
             u"QComboBox:focus, QTableView:focus"_s,
             "border", {kDialog, u"QTabWidget::pane"_s}},
            {"radio buttons and check boxes", u"QRadioButton:focus, QCheckBox:focus"_s, "border-color",
             {kDialog, u"QTabWidget::pane"_s}},
            {"the main window's own buttons and the tabs", u"QWidget#MainForm > QPushButton:focus, QTabBar::tab:focus"_s,
             "border", {kWindow}},
        };
        QStringList faint;
        for (const Ring &ring : rings) {
            const QList<QColor> ringColour = Colours(Value(rules, {ring.rule}, QString::fromLatin1(ring.property)), {});
            // The ring must resolve to exactly one colour, so a translucent or gradient ring fails
            // here.
            QVERIFY2(ringColour.size() == 1, ring.what);
            for (const QString &around : ring.around) {
                // Each ring is compared with every background colour of every surrounding rule.
                for (const QColor &colour : Colours(Value(rules, {around}, u"background"_s), {})) {
                    const double contrast = Contrast(ringColour.constFirst(), colour);
                    if (contrast < 3)
                        faint.append(u"%1: %2 by %3 is %4:1"_s.arg(QString::fromLatin1(ring.what),
                            ringColour.constFirst().name(), colour.name(), QString::number(contrast, 'f', 2)));
                }
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u"; "_s)));
    }
};

QTEST_MAIN(SkinContrastTest)
#include "SkinContrastTest.moc"
