/*
 * Keeps the one provider of the system's version, made on first use; the host's own reports
 * platform 0, so isVista() is false whatever the kernel's numbers.
 */
#include "shell/SystemVersion.h"

#include <QSysInfo>
#include <QVersionNumber>

namespace {
std::unique_ptr<SystemVersionProvider> &slot()
{
    static std::unique_ptr<SystemVersionProvider> provider = std::make_unique<HostSystemVersion>();
    return provider;
}
} // namespace

const SystemVersionProvider &SystemVersionProvider::current()
{
    return *slot();
}

void SystemVersionProvider::setCurrent(std::unique_ptr<SystemVersionProvider> provider)
{
    // Null brings the host's provider back; references taken from current() before this dangle.
    slot() = provider ? std::move(provider) : std::make_unique<HostSystemVersion>();
}

SystemVersion HostSystemVersion::read() const
{
    const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
    constexpr int platformUnix = 0;
    return {platformUnix, kernel.majorVersion(), kernel.minorVersion()};
}
