#pragma once

// The maker's addresses, fixed when the program is built (CMake cache
// variables): the web server the pages and the home page lie on, the
// feedback page and the two mail addresses the dialogs show.

#include <QString>

class SiteAddresses final {
public:
    // The server without a trailing "/", for example "http://www.tockly2011.com".
    static QString server();
    // The home page: the server with "/".
    static QString home();
    // The web-navigation page "/tools".
    static QString tools();
    // A page of the server by its path ("/ads/Main468X60.htm").
    static QString page(const char *path);
    static QString feedbackPage();
    static QString supportMail();
    static QString contactMail();
};
