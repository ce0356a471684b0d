#pragma once

// Where each of the thirteen web panels stands, what it shows and what it
// falls back to: its host panel, the name of its view and of its cover, the
// view's place inside the host, the page's path on the maker's server and the
// local page under AD/Ads.

#include <array>
#include <string_view>

#include <QRect>

struct WebPanelPlace {
    const char *window;  // the objectName of the window
    const char *host;
    const char *view;
    const char *cover;
    QRect viewPlace;
    const char *page;
    const char *fallback;
};

namespace WebPanelPages {
inline constexpr const char *kTopStrip = "/ads/Main468X15.htm";
inline constexpr const char *kSide = "/ads/all185X80.html";
inline constexpr const char *kBanner = "/ads/Main468X60.htm";
inline constexpr const char *kBox = "/ads/sy153x60.htm";
inline constexpr const char *kNoteBanner = "/ads/Today468X60.htm";
inline constexpr const char *kNoteStrip = "/ads/baidu360X30.htm";
}  // namespace WebPanelPages

// The main window's nine in the order they are navigated, then the note's two,
// the reminder popup's and the shutdown warning's.
inline constexpr std::array<WebPanelPlace, 13> kWebPanelPlaces{{
    {"MainForm", "sPanel2", "allWebBrowser1", "web2Panel", {-4, -3, 500, 40}, WebPanelPages::kTopStrip, "TJ468X15.html"},
    {"MainForm", "sPanel3", "allwebBrowser2", "web3Panel", {-5, -3, 210, 97}, WebPanelPages::kSide, "tj185X80.html"},
    {"MainForm", "sPanel1", "MainWebBrowser1", "web1Panel", {-3, -2, 490, 80}, WebPanelPages::kBanner, "TJ468X60.html"},
    {"MainForm", "sPanel5", "MainWebBrowser3", "web5Panel", {-4, -2, 175, 80}, WebPanelPages::kBox, "tj153X60.html"},
    {"MainForm", "sPanel10", "TodayWebBrowsercomm", "todaycommPanel", {-5, -3, 210, 97}, WebPanelPages::kSide, "tj185X80.html"},
    {"MainForm", "sPanel17", "ClockWebBrowsercomm", "ColckcommPanel", {-5, -3, 210, 97}, WebPanelPages::kSide, "tj185X80.html"},
    {"MainForm", "sPanel22", "TimeWebBrowsercomm", "timecommPanel", {-5, -3, 210, 97}, WebPanelPages::kSide, "tj185X80.html"},
    {"MainForm", "sPanel27", "ExeWebBrowsercomm", "ExecommPanel", {-5, -3, 210, 97}, WebPanelPages::kSide, "tj185X80.html"},
    {"MainForm", "sPanel32", "OffWebBrowsercomm", "OffcommPanel", {-5, -3, 210, 97}, WebPanelPages::kSide, "tj185X80.html"},
    // The note's banner host is smaller than the main window's and its view
    // stands a pixel higher: a page of its own lies exactly on it.
    {"note", "sPanel1", "WebBrowser1", "web1Panel", {-3, -3, 494, 85}, WebPanelPages::kNoteBanner, "TJ466X59.html"},
    {"note", "Panel2", "WebBrowser2", "web2Panel", {-2, -2, 400, 65}, WebPanelPages::kNoteStrip, "TJ360X30.html"},
    {"HintForm", "sPanel1", "WebBrowser1", "web1Panel", {-3, -2, 490, 72}, WebPanelPages::kNoteBanner, "TJ468X60_8.html"},
    // The shutdown warning shows the popup's pages, so its view stands where
    // the popup's does: a page's box then lies whole inside the host.
    {"OffHintForm", "sPanel1", "WebBrowser1", "web1Panel", {-3, -2, 490, 72}, WebPanelPages::kNoteBanner, "TJ468X60_8.html"},
}};

inline constexpr std::size_t kMainWindowPanels = 9;
inline constexpr std::size_t kNoteBannerPanel = 9;
inline constexpr std::size_t kNoteStripPanel = 10;
