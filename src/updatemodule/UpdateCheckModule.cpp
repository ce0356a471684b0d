/*
 * Module entry point: returns a new UpdateChecker that the caller owns.
 */
#include "updatehost/UpdateModule.h"
#include "updatemodule/UpdateChecker.h"

UpdateCheck *tockly_update_check(const UpdateSettings &settings, QWidget *window)
{
    return new UpdateChecker(settings, window);
}
