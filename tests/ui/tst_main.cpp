/*
 * Runs each registered test class in turn under one QApplication, adds up their failures and
 * returns 1 if there are any.
 */
#include "ShellFixture.h"

#include "app/Startup.h"

#include <QApplication>

namespace kinora {

std::vector<TestFactory> &testClasses()
{
    // A function-local static is ready at its first use, even during static initialisation.
    static std::vector<TestFactory> classes;
    return classes;
}

} // namespace kinora

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kinora::initKinoraResources();
    int failures = 0;
    for (const kinora::TestFactory &make : kinora::testClasses()) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
