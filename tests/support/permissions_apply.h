#pragma once
// The tests may run as root, who writes where the permissions say no.

#include <algorithm>
#include <iterator>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zel::test {

// While this lives the thread does not override file permissions.
class PermissionsApply {
public:
    PermissionsApply() {
        m_saved = syscall(SYS_capget, &m_header, m_caps) == 0;
        if (!m_saved) return;
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_caps), std::end(m_caps), std::begin(reduced));
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, reduced);
    }
    ~PermissionsApply() {
        if (m_saved) syscall(SYS_capset, &m_header, m_caps);
    }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_caps[_LINUX_CAPABILITY_U32S_3]{};
    bool m_saved = false;
};

}  // namespace zel::test
