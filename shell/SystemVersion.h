#pragma once

#include <memory>

// The running system's platform family and version, as the compatibility check reads them.
struct SystemVersion
{
    static constexpr int platformNT = 2;

    int platformId = 0;
    int major = 0;
    int minor = 0;

    // The one system whose account control keeps the program from reading its database.
    bool isVista() const { return platformId == platformNT && major == 6 && minor == 0; }
};

class SystemVersionProvider
{
public:
    virtual ~SystemVersionProvider() = default;
    virtual SystemVersion read() const = 0;

    // The provider the start window asks; tests put a fake in its place.
    static const SystemVersionProvider &current();
    static void setCurrent(std::unique_ptr<SystemVersionProvider> provider);
};

// This system: not of the NT family, with the kernel's version numbers.
class HostSystemVersion : public SystemVersionProvider
{
public:
    SystemVersion read() const override;
};
