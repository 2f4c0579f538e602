#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// The tests may run as root, whom a file's mode does not stop: while this
// object lives, the calling thread works without the capabilities that
// override it, so that a file without read permission fails to open as it
// would for anyone else. A thread without them is unchanged.
class WithoutFileOverride
{
public:
    WithoutFileOverride()
    {
        if (::syscall(SYS_capget, &mHeader, mSaved) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        mChanged = ::syscall(SYS_capset, &mHeader, reduced) == 0;
    }
    ~WithoutFileOverride()
    {
        if (mChanged) {
            ::syscall(SYS_capset, &mHeader, mSaved);
        }
    }
    WithoutFileOverride(const WithoutFileOverride &) = delete;
    WithoutFileOverride &operator=(const WithoutFileOverride &) = delete;

private:
    __user_cap_header_struct mHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct mSaved[2]{};
    bool mChanged = false;
};
