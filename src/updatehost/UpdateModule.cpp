/*
 * Hands out a checker from the update module, which is loaded on the first call. When the module
 * or its entry point cannot be found, it hands out a checker whose start only shows an error box.
 */
#include "updatehost/UpdateModule.h"

#include "platform/MessageBox.h"
#include "platform/ProgramModule.h"

namespace {

using CheckMaker = decltype(&tockly_update_check);

// Stands in for the checker of a module that is not there (a broken installation).
class MissingUpdateCheck final : public UpdateCheck {
public:
    explicit MissingUpdateCheck(QWidget *window)
        : m_window(window)
    {
    }

    void start() override
    {
        platform::MessageBox::ShowError(m_window, QStringLiteral("无法加载升级模块 tockly_update.so，请重新安装本程序！"));
    }

private:
    QWidget *const m_window;
};

CheckMaker LoadCheckMaker()
{
    // This function-local static loads the module at most once per process, and a failed lookup is
    // remembered rather than retried.
    static const CheckMaker maker = [] {
        QLibrary *module = platform::LoadProgramModule("tockly_update.so");
        return module != nullptr ? platform::ModuleEntry<CheckMaker>(*module, "tockly_update_check") : nullptr;
    }();
    return maker;
}

}  // namespace

std::unique_ptr<UpdateCheck> MakeUpdateCheck(const UpdateSettings &settings, QWidget *window)
{
    // The module's checker is wrapped at once so that its deletion belongs to the caller's
    // unique_ptr.
    if (const CheckMaker maker = LoadCheckMaker())
        return std::unique_ptr<UpdateCheck>(maker(settings, window));
    return std::make_unique<MissingUpdateCheck>(window);
}
