/*
 * A panel fills its host, with an optional view at the place given and a cover widget above it.
 * Each navigate or reload starts the single-shot load timer. The view's finished callback stops
 * the timer and either hides the cover and emits completed or emits navigationFailed. A timeout
 * stops the view and counts as a failure. LocalPage builds a file URL under AD/Ads with the lunar
 * date as its query.
 */
#include "web/WebPanel.h"

#include <system_error>

#include <QDate>
#include <QTimer>
#include <QUrlQuery>

#include "lunar/LunarNames.h"
#include "web/WebView.h"

WebPanel::WebPanel(const QRect &viewPlace, const QString &coverName, const WebViewFactory &makeView, QWidget *host)
    : QWidget(host),
      cover(new QWidget(this)),
      loadTimer(new QTimer(this)),
      m_view(makeView(this))
{
    // A host named "sPanel1" gives "sPanel1Web".
    setObjectName(host->objectName() + QStringLiteral("Web"));
    setGeometry(host->rect());
    if (m_view) {
        m_view->widget()->setGeometry(viewPlace);
        // Without a view there is no callback, and the timer never starts.
        m_view->finished = [this](bool documentComplete) { onFinished(documentComplete); };
    }
    cover->setObjectName(coverName);
    cover->setAutoFillBackground(true);
    cover->setGeometry(rect());
    // The cover sits above the view until a page completes.
    cover->raise();
    loadTimer->setObjectName(QStringLiteral("loadTimer"));
    loadTimer->setSingleShot(true);
    loadTimer->setInterval(kLoadTimeLimit);
    connect(loadTimer, &QTimer::timeout, this, [this] {
        // The timer only starts where a view exists, so m_view is set here.
        m_view->stop();
        emit navigationFailed();
    });
}

WebPanel::~WebPanel() = default;

void WebPanel::navigate(const QUrl &address)
{
    // The address is kept even without a view, so address() reports it.
    m_address = address;
    if (!m_view)
        return;
    startLoading();
    m_view->navigate(address);
}

void WebPanel::reload()
{
    if (!m_view)
        return;
    startLoading();
    m_view->reload();
}

bool WebPanel::covered() const
{
    // A hidden cover means a page has completed; nothing in this file shows it again.
    return !cover->isHidden();
}

std::optional<QUrl> WebPanel::LocalPage(const std::filesystem::path &programFolder, const char *fileName)
{
    const QDate today = QDate::currentDate();
    return LocalPage(programFolder, fileName, {today.year(), today.month(), today.day()});
}

std::optional<QUrl> WebPanel::LocalPage(const std::filesystem::path &programFolder, const char *fileName,
                                        const tockly::Date &today)
{
    // A missing file, or an error while checking it, gives nullopt.
    const std::filesystem::path file = programFolder / "AD" / "Ads" / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    QUrl page = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    // The browser's own Chinese calendar differs from the official one in
    // some months: the page shows ours. Outside our table it shows none.
    try {
        // A date outside the table throws ConversionError, and the page then has no query.
        const tockly::LunarNames lunar = tockly::GetLunarNames(today);
        page.setQuery(QUrlQuery{{QStringLiteral("lunarYear"), QString::fromStdString(lunar.year)},
                                {QStringLiteral("lunarDate"), QString::fromStdString(lunar.month + lunar.day)}});
    } catch (const tockly::ConversionError &) {
    }
    return page;
}

void WebPanel::startLoading()
{
    loadTimer->start();
}

void WebPanel::onFinished(bool documentComplete)
{
    // A result after the time limit has already been counted as an error.
    if (!loadTimer->isActive())
        return;
    loadTimer->stop();
    if (!documentComplete) {
        emit navigationFailed();
        return;
    }
    // The cover is hidden only for a complete document; a failure leaves it as it was.
    cover->hide();
    emit completed();
}
