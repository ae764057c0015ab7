// The view tests paint text, which needs a QGuiApplication (offscreen).
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GuiEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // A platform already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication holds on to argc and argv by reference, so they must outlive it.
        static int argc = 1;
        static char name[] = "tst_view";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};

// Registers during static initialisation, before the tests run; googletest then owns and deletes
// the environment.
const auto *const registered = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
