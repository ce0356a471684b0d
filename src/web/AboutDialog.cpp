/*
 * Builds the about dialog as one label of titles with a value label beside four of its lines. The
 * value labels line up with their titles because the titles are laid out again with QTextLayout to
 * find each line's baseline. The version label is filled from the callback at each showing. The
 * site link opens the home page, and each mail link starts a new mail to its own caption.
 */
#include "web/AboutDialog.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QUrl>

#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

namespace {

// Eleven lines; the values stand beside lines 2, 6, 8 and 10 (0-based).
constexpr const char *kLines = "软件名称：Tockly2011\n\n产品版本：\n\n\n\n官方网站：\n\n客户服务：\n\n商务合作：";
// Top-left corner of the titles label in the dialog; each value's top is measured from kTop as
// well.
constexpr int kLeft = 16;
constexpr int kTop = 12;

// The baselines of the lines of `text` as a label draws it in `font`, from
// its top. A Chinese line is as high as the face that has its characters,
// which may be higher than the label's own font says.
std::vector<qreal> Baselines(QString text, const QFont &font)
{
    // QTextLayout treats "\n" as a paragraph break, so each one becomes a LineSeparator to keep
    // all eleven lines in one paragraph.
    QTextLayout layout(text.replace(u'\n', QChar::LineSeparator), font);
    const qreal leading = QFontMetricsF(font).leading();
    std::vector<qreal> baselines;
    qreal top = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A very wide line never wraps, so only the separators break lines and there is one
        // baseline per text line.
        line.setLineWidth(std::numeric_limits<int>::max() / 2);
        top += leading;
        line.setPosition({0, top});
        // The ascent is the line's own, taken from whichever face drew its characters.
        baselines.push_back(top + line.ascent());
        top += line.height();
    }
    layout.endLayout();
    return baselines;
}

}  // namespace

AboutDialog::AboutDialog(std::function<QString()> versionText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      versionLabel(new QLabel(QStringLiteral("1.81"), this)),
      siteLink(new LinkLabel(QUrl(SiteAddresses::server()).host(), this)),
      serviceLink(new LinkLabel(SiteAddresses::contactMail(), this)),
      businessLink(new LinkLabel(SiteAddresses::contactMail(), this)),
      m_versionText(std::move(versionText))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("关于我们"));
    setFixedSize(240, 198);
    auto *lines = new QLabel(QString::fromUtf8(kLines), this);
    lines->setObjectName(QStringLiteral("linesLabel"));
    lines->move(kLeft, kTop);
    lines->adjustSize();
    const QFontMetrics metrics(lines->font());
    const std::vector<qreal> baselines = Baselines(lines->text(), lines->font());
    // Every title is four characters and a colon, so the width of one title is the left edge of
    // all values.
    const int valueLeft = kLeft + metrics.horizontalAdvance(QStringLiteral("产品版本："));
    const std::array<std::pair<QLabel *, const char *>, 4> values{{
        {versionLabel, "Label1"}, {siteLink, "sWebLabel1"}, {serviceLink, "sWebLabel2"}, {businessLink, "sWebLabel3"}}};
    // Indexes into the eleven baselines; at() throws if the layout gives fewer lines.
    constexpr std::array<int, 4> kValueLines{2, 6, 8, 10};
    for (std::size_t value = 0; value < values.size(); ++value) {
        QLabel *label = values[value].first;
        label->setObjectName(QString::fromUtf8(values[value].second));
        // On the baseline of its title.
        const qreal baseline = baselines.at(static_cast<std::size_t>(kValueLines[value]));
        // Label top = kTop + baseline − the label's ascent; a baseline of 40.6 and an ascent of
        // 13.2 give 12 + qRound(27.4) = 39.
        label->move(valueLeft, kTop + qRound(baseline - QFontMetricsF(label->font()).ascent()));
        label->adjustSize();
    }
    // The caption is only the server's host name; a click opens the full home page.
    connect(siteLink, &LinkLabel::clicked, this, [] { LinkLabel::openAddress(SiteAddresses::home()); });
    // Each mail link starts a mail to its own caption, so both follow contactMail().
    for (LinkLabel *mail : {serviceLink, businessLink})
        connect(mail, &LinkLabel::clicked, this, [mail] { LinkLabel::openMail(mail->text()); });
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::showEvent(QShowEvent *event)
{
    // adjustSize lets a longer version text widen the label instead of being clipped.
    versionLabel->setText(m_versionText());
    versionLabel->adjustSize();
    QDialog::showEvent(event);
}
