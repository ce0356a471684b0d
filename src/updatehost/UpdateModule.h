#pragma once

// The update module (src/updatemodule, tockly_update.so beside the executable):
// the checker, its two windows and the signature check. The program loads it
// at the first check, so that Qt Network and OpenSSL, with the Kerberos and
// proxy libraries Qt Network brings, are not loaded at start.

#include <memory>

#include "updatehost/UpdateCheck.h"
#include "updatehost/UpdateSettings.h"

class QWidget;

extern "C" {
// The module's entry point: a new check of `settings` whose windows and
// message boxes belong to `window`; the caller owns it.
UpdateCheck *tockly_update_check(const UpdateSettings &settings, QWidget *window);
}

// A check from the module, loaded at the first call. When the module cannot
// be loaded, a check whose start says so in an error box.
std::unique_ptr<UpdateCheck> MakeUpdateCheck(const UpdateSettings &settings, QWidget *window);
